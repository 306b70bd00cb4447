// Message boxes as the engine asks for them: the icon that goes with each kind
// of message, the caption and text, the buttons, and the answer given back.

#include "gui/platform/QtServices.h"

#include "gui/platform/DesktopAssociation.h"
#include "gui/platform/ProgramSearch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using brixa::gui::DesktopCanOpen;
using brixa::gui::FindProgram;
using brixa::gui::QtServices;
using brixa::platform::MessageAnswer;
using brixa::platform::MessageButtons;
using brixa::platform::MessageIcon;

// Tests the desktop side of the editor against real message boxes and real processes. Message
// boxes block their caller, so a timer set beforehand looks at the box and presses a button from
// within its event loop. Programs are stood in for by small shell scripts in temporary folders,
// and PATH is pointed at those folders, so the outcome does not depend on what the machine has
// installed. The declarations here let the enums be used as columns of a test table.
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

// What the box looked like when it came up.
struct SeenBox {
    // Stays false if no box ever came up, which tells that case from a box with the wrong look.
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Writes an executable shell script.
bool writeScript(const QString& path, const QByteArray& body) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body);
    script.close();
    // Without the execute permission the file would not count as a program when it is searched
    // for.
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The PATH for as long as the object lives.
class ScopedPath {
public:
    // The old value is saved in the initialiser, before the body overwrites it. Restoring it in
    // the destructor also covers a failed check, which leaves the test function early.
    explicit ScopedPath(const QByteArray& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path); }
    ~ScopedPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

// Waits for the message box to come up, notes how it looks and presses `press`.
void answerWhenShown(SeenBox& seen, QMessageBox::StandardButton press, int triesLeft = 200) {
    // Looks again every 10 ms, up to 201 times, so it gives up after about two seconds. `seen` is
    // held by reference and must outlive the last try.
    QTimer::singleShot(10, [&seen, press, triesLeft] {
        // Gives null both when nothing modal is open and when the modal widget is something other
        // than a message box.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0)
                answerWhenShown(seen, press, triesLeft - 1);
            return;
        }
        // Noted before the button is pressed, as the box may be gone afterwards.
        seen = {true, box->icon(), box->windowTitle(), box->text(), box->standardButtons()};
        // If the expected button is missing, the box is dismissed anyway; otherwise the call
        // waiting on it would never return and the test would hang.
        if (QAbstractButton* button = box->button(press))
            button->click();
        else
            box->reject();
    });
}

} // namespace

class QtServicesTest : public QObject {
    Q_OBJECT

private slots:
    void messageBox_data() {
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("expectedButtons");
        QTest::addColumn<MessageAnswer>("expectedAnswer");
        // Plain integers, because the table's columns are int and combined buttons such as ok |
        // cancel are no longer a single enum value.
        const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
                  no = QMessageBox::No;
        QTest::newRow("warning is the exclamation mark")
            << MessageIcon::Warning << MessageButtons::Ok << ok << int(QMessageBox::Warning) << ok
            << MessageAnswer::Ok;
        QTest::newRow("error is the stop sign")
            << MessageIcon::Error << MessageButtons::Ok << ok << int(QMessageBox::Critical) << ok
            << MessageAnswer::Ok;
        QTest::newRow("information")
            << MessageIcon::Information << MessageButtons::OkCancel << cancel
            << int(QMessageBox::Information) << (ok | cancel) << MessageAnswer::Cancel;
        QTest::newRow("question answered no")
            << MessageIcon::Question << MessageButtons::YesNo << no << int(QMessageBox::Question)
            << (yes | no) << MessageAnswer::No;
        QTest::newRow("three buttons answered yes")
            << MessageIcon::Warning << MessageButtons::YesNoCancel << yes
            << int(QMessageBox::Warning) << (yes | no | cancel) << MessageAnswer::Yes;
        QTest::newRow("no icon") << MessageIcon::None << MessageButtons::Ok << ok
                                 << int(QMessageBox::NoIcon) << ok << MessageAnswer::Ok;
    }

    void messageBox() {
        QFETCH(MessageIcon, icon);
        QFETCH(MessageButtons, buttons);
        QFETCH(int, press);
        QFETCH(int, expectedIcon);
        QFETCH(int, expectedButtons);
        QFETCH(MessageAnswer, expectedAnswer);

        QMainWindow window;
        QtServices services(window);
        window.show();
        SeenBox seen;
        // Must come before messageBox(), which does not return until the box is closed.
        answerWhenShown(seen, QMessageBox::StandardButton(press));

        const MessageAnswer answer = services.messageBox(
            "Brixa v0.99 - Export", "First line\n\nsecond  line ", icon, buttons);

        QVERIFY(seen.found);
        QCOMPARE(int(seen.icon), expectedIcon);
        QCOMPARE(seen.caption, QString("Brixa v0.99 - Export"));
        // The blank line, the double blank and the trailing blank must all survive.
        QCOMPARE(seen.text, QString("First line\n\nsecond  line "));
        QCOMPARE(int(seen.buttons), expectedButtons);
        QCOMPARE(answer, expectedAnswer);
    }

    // A program is looked up on the PATH and gets its arguments as they are,
    // spaces and all; a name found nowhere starts nothing.
    void startProgramFindsItOnThePath() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = folder.filePath("brixa-test-emulator");
        const QString said = folder.filePath("arguments.txt");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // printf repeats its format for every argument, so each one ends in a bar and a blank
        // inside an argument cannot pass for a separator. arg() fills in %1 and leaves %s alone.
        script.write(QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(said).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // Put in front of the old PATH, which stays usable behind it.
        qputenv("PATH", folder.path().toLocal8Bit() + ":" + path);

        QMainWindow window;
        QtServices services(window);
        const bool started =
            services.startProgram("brixa-test-emulator", {"/maps/my map.gba", "two"});
        const bool missing = services.startProgram("brixa-no-such-program", {});
        // Restored before the checks, since a failing one returns at once and would leave the
        // changed PATH to the tests that follow.
        qputenv("PATH", path);
        QVERIFY(started);
        QVERIFY(!missing);
        QFile written(said);
        // The script runs on its own after startProgram returns. The shell creates the file before
        // printf fills it, so waiting for the file alone could find it empty.
        QTRY_VERIFY(written.exists() && written.size() > 0);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), "/maps/my map.gba|two|");
    }

    // Debian puts mgba-qt in /usr/games, which root's PATH lacks: programs
    // are looked for there after the PATH, and the PATH wins.
    void programsAreFoundBesideThePath() {
        QTemporaryDir onPath;
        QTemporaryDir games;
        QVERIFY(onPath.isValid() && games.isValid());
        QVERIFY(writeScript(games.filePath("brixa-test-game"), "exit 0\n"));
        QVERIFY(writeScript(games.filePath("brixa-test-both"), "exit 0\n"));
        QVERIFY(writeScript(onPath.filePath("brixa-test-both"), "exit 0\n"));
        // PATH holds this one folder, so the first program can be found only through the extra
        // folders. The scripts are looked up here and not run.
        const ScopedPath path(onPath.path().toLocal8Bit());

        QCOMPARE(FindProgram("brixa-test-game", {games.path()}), games.filePath("brixa-test-game"));
        QCOMPARE(FindProgram("brixa-test-game", {}), QString());
        // Present in both places, and the copy on the PATH is the one returned.
        QCOMPARE(FindProgram("brixa-test-both", {games.path()}),
                 onPath.filePath("brixa-test-both"));
        QCOMPARE(FindProgram("brixa-no-such-program", {games.path()}), QString());
        QVERIFY(brixa::gui::kGamesFolders.contains("/usr/games"));
    }

    // Whether the desktop would open a file, from the answers of its
    // file-type tool; without its opener nothing is tried.
    void desktopCanOpen_data() {
        QTest::addColumn<bool>("opener");
        QTest::addColumn<QByteArray>("mimeTool"); // empty: no xdg-mime
        QTest::addColumn<bool>("expected");
        // Imitates the tool's two questions, told apart by the second argument: the type of a
        // file, and the default program for a type. %1 is the second answer, filled in per row.
        const QByteArray answers = "case \"$2\" in filetype) echo application/x-gba-rom;; "
                                   "default) echo %1;; esac\n";
        QTest::newRow("no opener at all") << false << QByteArray() << false;
        // Not being able to ask counts as yes, and so does a tool that fails. Only a tool that
        // answers with no program gives false.
        QTest::newRow("an opener that cannot be asked") << true << QByteArray() << true;
        // replace() changes the array it is called on, hence the copy of the shared text.
        QTest::newRow("a program for the type")
            << true << QByteArray(answers).replace("%1", "io.mgba.mGBA.desktop") << true;
        QTest::newRow("no program for the type")
            << true << QByteArray(answers).replace("%1", "") << false;
        QTest::newRow("a tool that fails") << true << QByteArray("exit 3\n") << true;
    }

    void desktopCanOpen() {
        QFETCH(bool, opener);
        QFETCH(QByteArray, mimeTool);
        QFETCH(bool, expected);
        QTemporaryDir tools;
        QVERIFY(tools.isValid());
        if (opener)
            QVERIFY(writeScript(tools.filePath("xdg-open"), "exit 0\n"));
        if (!mimeTool.isEmpty())
            QVERIFY(writeScript(tools.filePath("xdg-mime"), mimeTool));
        // Hides the machine's own xdg tools. The scripts still run, because they name /bin/sh by
        // its full path and use nothing but shell built-ins.
        const ScopedPath path(tools.path().toLocal8Bit());
        // The file is never created; the fake tool answers without looking at it.
        QCOMPARE(DesktopCanOpen(tools.filePath("mergedRom.gba")), expected);
    }

    // Where the desktop has no opener, asking it to open a file says so by
    // its result alone: nothing is printed on the terminal (the caller goes
    // on to an emulator it finds itself).
    void openingWithoutAnOpenerPrintsNothing() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QFile image(empty.filePath("mergedRom.gba"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        image.close();
        QMainWindow window;
        QtServices services(window);
        // A message handler is a plain function pointer, so the lambda cannot capture anything and
        // needs a static list to write to.
        static QStringList printed;
        printed.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { printed << text; });
        // Starts as true, so that the false checked below must come from the call.
        bool opened = true;
        {
            const ScopedPath path(empty.path().toLocal8Bit());
            opened = services.openWithAssociatedProgram(image.fileName().toStdString());
        }
        // Put back before the checks, so that a failure is reported in the usual way and the
        // handler does not stay behind.
        qInstallMessageHandler(previous);
        QVERIFY(!opened);
        QCOMPARE(printed, QStringList());
    }
};

QTEST_MAIN(QtServicesTest)
#include "QtServicesTest.moc"
