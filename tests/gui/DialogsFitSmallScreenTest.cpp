// At a display scale of 2 on a 1600 x 1000 screen (800 x 500 logical pixels)
// every dialog and tool window fits the screen with its OK button on it.
// The test program runs on a virtual screen of that size (see the test
// list) and sets the scale itself.

#include "DialogCatalogue.h"
#include "PrivateSettings.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using brixa::testing::DialogBench;
using brixa::testing::DialogCatalogue;

namespace {

const QRect kSmallScreen(0, 0, 800, 500);

QPushButton* okOf(QWidget& dialog) {
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

} // namespace

class DialogsFitSmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettings();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    void everyDialogAndToolWindowFitsWithItsOkButtonOnScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const auto& entry : DialogCatalogue()) {
            DialogBench bench;
            std::unique_ptr<QWidget> dialog = entry.make(bench);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->move(screen.topLeft());
            const QSize size = dialog->frameGeometry().size();
            QVERIFY2(size.width() <= kSmallScreen.width() && size.height() <= kSmallScreen.height(),
                     qPrintable(QString("%1 is %2 x %3")
                                    .arg(entry.name)
                                    .arg(size.width())
                                    .arg(size.height())));
            if (QPushButton* ok = okOf(*dialog)) {
                QVERIFY2(ok->isVisible(), entry.name);
                const QRect button(ok->mapTo(dialog.get(), QPoint(0, 0)), ok->size());
                QVERIFY2(dialog->rect().contains(button), entry.name);
                // On the screen too, when it is the small one this test is made for.
                if (screen.width() >= kSmallScreen.width() &&
                    screen.height() >= kSmallScreen.height())
                    QVERIFY2(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())),
                             entry.name);
            }
        }
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    DialogsFitSmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DialogsFitSmallScreenTest.moc"
