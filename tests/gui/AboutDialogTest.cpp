// The About box: the program's name, icon and two links, closed with OK or
// Escape.

#include "gui/app/AboutDialog.h"

#include "gui/app/AboutLinks.h"
#include "gui/controls/HyperlinkStatic.h"
#include "platform/HeadlessServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace brixa::gui;

namespace {

// Drives a real AboutDialog with simulated mouse and key events and checks both what it shows and
// what it asks of its services. The services class logs the target of each open request and the
// text of each message box instead of acting on them, so clicking a link launches nothing. One
// test shows the dialog without blocking and inspects it; the other runs it modally and has to
// queue its input before exec().
class RecordingServices final : public brixa::platform::HeadlessServices {
public:
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    brixa::platform::MessageAnswer messageBox(const std::string&, const std::string& text,
                                              brixa::platform::MessageIcon,
                                              brixa::platform::MessageButtons) override {
        messages.push_back(text);
        return brixa::platform::MessageAnswer::Ok;
    }
    bool openWithAssociatedProgram(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
};

} // namespace

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheProgramAndItsLinks() {
        RecordingServices services;
        AboutDialog about("Brixa v0.99", services);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString("About Brixa v0.99"));
        QVERIFY(!about.windowIcon().isNull());

        QStringList texts;
        // The search takes in nested labels too, so the name may sit anywhere in the layout.
        for (QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains("Brixa v0.99"));
        QCOMPARE(about.homepageLink()->text(), QString("Brixa Homepage"));
        QCOMPARE(about.feedbackLink()->text(), QString("Report a bug. Suggest a feature"));

        // Built without addresses of its own, both links open the shipped README.
        QCOMPARE(about.homepageLink()->target(), ShippedReadmePath());
        QCOMPARE(about.feedbackLink()->target(), ShippedReadmePath());
        QVERIFY(ShippedReadmePath().endsWith("/README.md"));

        QTest::mouseClick(about.homepageLink(), Qt::LeftButton, {},
                          about.homepageLink()->rect().center());
        // Comparing the whole list also fails the test if one click opens the target twice.
        QCOMPARE(services.opened, std::vector<std::string>{ShippedReadmePath().toStdString()});
        QVERIFY(about.isVisible());
        QCOMPARE(about.homepageLink()->textColour(), QColor(128, 0, 128));
    }

    void okAndEscapeCloseTheBox() {
        RecordingServices services;
        for (const bool useEscape : {false, true}) {
            AboutDialog about("Brixa v0.99", services);
            // exec() blocks in its own event loop, so the closing input is queued first; the zero
            // timer fires once that loop runs. Capturing the dialog by reference works because
            // exec() returns before it leaves scope.
            QTimer::singleShot(0, [&about, useEscape] {
                QVERIFY(QTest::qWaitForWindowExposed(&about));
                if (useEscape) {
                    QTest::keyClick(&about, Qt::Key_Escape);
                } else {
                    auto* box = about.findChild<QDialogButtonBox*>();
                    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                }
            });
            const int result = about.exec();
            // The casts give both sides the type int, as QCOMPARE needs matching types.
            QCOMPARE(result, useEscape ? int(QDialog::Rejected) : int(QDialog::Accepted));
            QVERIFY(!about.isVisible());
        }
    }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
