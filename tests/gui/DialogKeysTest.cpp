// Every dialog opens with the keyboard in its first field, and Return means
// OK wherever in the fields the focus is, the Resize Layer anchors included;
// the chosen anchor is checked for screen readers too.

#include "DialogCatalogue.h"
#include "PrivateSettings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using brixa::testing::DialogBench;
using brixa::testing::DialogCatalogue;

namespace {

// Gives the OK of the first button box that has one, or null when no box does, so a dialog can
// hold other button boxes without confusing the search.
QPushButton* okOf(QWidget& dialog) {
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

// Gives the name to compare and to print on failure. A null widget becomes "(nothing)", and one
// without an accessible interface falls back on its object name.
QString nameOf(QWidget* widget) {
    if (!widget)
        return "(nothing)";
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    return spoken ? spoken->text(QAccessible::Name) : widget->objectName();
}

} // namespace

class DialogKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettings(); }

    void everyDialogStartsInItsFirstFieldAndReturnIsOk() {
        // The field each dialog should start in, by the name a screen reader says.
        const std::map<QString, QString> firstFields{
            {"New Map Wizard", "Primary layer name"},
            {"Preferences", "Unlimited"},
            {"Export", "Export Path"},
            {"Export Map As grit", "Export Folder"},
            {"Export Tiled Map", "File"},
            {"Customize Export", "palette file name"},
            {"Make .CLL Wizard", "BG Tileset"},
            {"Add Layer", "Secondary BG"},
            {"Resize Layer", "Width:"},
            {"Layer Properties", "Regular, 16 colours"},
            {"Shift Layer", "Horizontal shift"},
            // A list is spoken as its current choice.
            {"Import Layer From C Source", "Brixa C export"},
        };
        for (const auto& entry : DialogCatalogue()) {
            if (!entry.hasOk)
                continue;
            DialogBench bench;
            std::unique_ptr<QWidget> dialog = entry.make(bench);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && dialog->isAncestorOf(focus), entry.name);
            QVERIFY2(nameOf(focus) == firstFields.at(entry.name),
                     qPrintable(QString("%1 starts in %2").arg(entry.name, nameOf(focus))));

            QPushButton* ok = okOf(*dialog);
            QVERIFY2(ok && ok->isDefault(), entry.name);
            QSignalSpy pressed(ok, &QAbstractButton::clicked);
            QTest::keyClick(focus, Qt::Key_Return);
            // The C source import keeps its OK greyed until its fields are filled.
            QVERIFY2(pressed.count() == (ok->isEnabled() ? 1 : 0), entry.name);
        }
    }

    void returnOnAnAnchorIsOkAndTheChosenAnchorIsCheckedForScreenReaders() {
        DialogBench bench;
        std::unique_ptr<QWidget> dialog;
        for (const auto& entry : DialogCatalogue())
            if (QString(entry.name) == "Resize Layer")
                dialog = entry.make(bench);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QPushButton* centre = nullptr;
        QPushButton* topLeft = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Centre")
                centre = button;
            if (button->accessibleName() == "Top left")
                topLeft = button;
        }
        QVERIFY(centre && topLeft);
        // Starting from another anchor than the centre shows that a click moves the choice: the
        // new one becomes checked and the centre must not stay so.
        QTest::mouseClick(topLeft, Qt::LeftButton);
        QVERIFY(QAccessible::queryAccessibleInterface(topLeft)->state().checkable);
        QVERIFY(QAccessible::queryAccessibleInterface(topLeft)->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(centre)->state().checked);
        // The chosen one looks different from the others, not only to AT-SPI.
        QVERIFY(topLeft->grab().toImage() != centre->grab().toImage());

        topLeft->setFocus();
        QSignalSpy pressed(okOf(*dialog), &QAbstractButton::clicked);
        QTest::keyClick(topLeft, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        // Return has to press OK and leave the choice alone, so the anchor must still be checked
        // after the key.
        QVERIFY(topLeft->isChecked());
    }
};

QTEST_MAIN(DialogKeysTest)
#include "DialogKeysTest.moc"
