// The editor for a user of the keyboard and of a screen reader: the status
// panes and a layer row's size say their text, the focus keys move between
// the map view, the layer bar and the docks with the focus marked, and a
// toolbar prompt goes when the pointer leaves the toolbar.

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/LayerBarDock.h"
#include "gui/app/MainWindow.h"
#include "gui/controls/FocusFrame.h"
#include "gui/layers/LayerBar.h"
#include "gui/layers/LayerNameEdit.h"
#include "gui/layers/LayerRowWidget.h"
#include "model/ProjectEditing.h"
#include "gui/view/MapCanvas.h"

#include <QAccessible>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using brixa::gui::MainWindow;

namespace {

QString spoken(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList paneNames(MainWindow& window) {
    QStringList names;
    for (QLabel* pane :
         window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        names << spoken(pane);
    return names;
}

} // namespace

class KeyboardAndScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void init() {
        QSettings().remove("Window/Layout");
        window_ = std::make_unique<MainWindow>();
        QVERIFY(showAndAwaitEngineStart(*window_, 1000, 700));
        QVERIFY(makeActive(*window_));
        QVERIFY(brixa::model::CreateLayer(window_->workspace(), "ground", 60, 40, 1.0f, 1.0f,
                                          brixa::model::LayerKind::Primary, false));
        window_->refreshCommandStates();
    }

    void cleanup() { window_.reset(); }

    void statusPanesAndLayerSizesSayTheirTextAndFollowIt() {
        QWidget* view = window_->mapView();
        view->setFocus();
        auto* cell = window_->statusBar()->findChildren<QLabel*>(
            QString(), Qt::FindDirectChildrenOnly)[2];
        for (const QPoint at : {QPoint(300, 200), QPoint(340, 216)}) {
            QTest::mouseMove(view, at);
            QTRY_VERIFY(!cell->text().isEmpty());
            QTRY_COMPARE(spoken(cell), "Cell: " + cell->text().trimmed());
        }
        QVERIFY(cell->text().startsWith(" ("));
        // Paint locking by key: the pane's own text already names it.
        QTest::keyClick(view, Qt::Key_Up);
        QTRY_VERIFY(paneNames(*window_).contains("Paint Locking: allow vertical only"));
        QTest::keyClick(view, Qt::Key_Down);
        QTRY_VERIFY(paneNames(*window_).contains("Paint Locking: disabled"));

        auto* bar = window_->layerBarDock()->findChild<brixa::gui::LayerBar*>();
        QVERIFY(bar);
        QLabel* size = nullptr;
        for (QLabel* label : bar->visibleRows().front()->findChildren<QLabel*>())
            if (label->text().contains("tiles"))
                size = label;
        QVERIFY(size);
        QCOMPARE(spoken(size), QString("Layer size: 60x40 tiles"));
    }

    void focusKeysMoveBetweenTheMapViewTheLayerBarAndEveryDock() {
        // A dock of some other part of the editor joins the round as it is.
        auto* other = new QDockWidget("Other", window_.get());
        auto* field = new QLineEdit(other);
        field->setAccessibleName("Other field");
        other->setWidget(field);
        window_->addDockWidget(Qt::RightDockWidgetArea, other);
        other->show();

        QWidget* view = window_->mapView();
        auto* frame = window_->centralWidget()->findChild<brixa::gui::FocusFrame*>();
        QVERIFY(frame);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QVERIFY(frame->marked());
        const QImage markedFrame = frame->grab().toImage();

        auto* bar = window_->layerBarDock()->findChild<brixa::gui::LayerBar*>();
        QLineEdit* name = bar->visibleRows().front()->nameEdit();
        QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(name->hasFocus());
        QVERIFY(!frame->marked());
        // The mark goes with the focus: the border is drawn differently now.
        QVERIFY(frame->grab().toImage() != markedFrame);

        QTest::keyClick(name, Qt::Key_F6);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(view->hasFocus());
        // Backwards, with both keys.
        QTest::keyClick(view, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(view->hasFocus());
        // Letters typed in the layer bar's field stay there.
        QCOMPARE(name->text(), QString("ground"));

        // A dock whose content shows no focus of its own (a scroll area with
        // a text) still shows that it has it.
        auto* quiet = new QDockWidget("Quiet", window_.get());
        auto* area = new QScrollArea(quiet);
        area->setWidget(new QLabel("Nothing to press here"));
        quiet->setWidget(area);
        window_->addDockWidget(Qt::RightDockWidgetArea, quiet);
        quiet->show();
        other->close();
        QTest::qWait(50);
        const QImage unfocused = quiet->grab().toImage();
        QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier); // the layer bar
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(quiet->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY(quiet->grab().toImage() != unfocused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(view->hasFocus());
        quiet->close();

        // A closed dock is left out.
        QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(view->hasFocus());
    }

    void toolbarPromptGoesWhenThePointerLeavesTheToolbar() {
        QToolBar* toolbar = window_->toolbar();
        QAction* save = toolbar->actions()[5];
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(save));
        QVERIFY(button);
        QTest::mouseMove(button);
        QTRY_COMPARE(window_->statusBar()->currentMessage(), QString("Save the map"));
        QTest::mouseMove(window_->mapView(), QPoint(100, 100));
        QTRY_COMPARE(window_->statusBar()->currentMessage(), QString());
    }

private:
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(KeyboardAndScreenReaderTest)
#include "KeyboardAndScreenReaderTest.moc"
