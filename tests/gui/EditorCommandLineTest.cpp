// The editor's command line: help and version, the map to open, and what a
// mistyped option gets.

#include "gui/app/EditorCommandLine.h"

#include <QtTest>

using brixa::gui::EditorCommandLine;
using brixa::gui::ReadEditorCommandLine;
using Request = brixa::gui::EditorCommandLine::Request;

// Lets QTest keep a Request in a data column, since addColumn and QFETCH carry values in a
// QVariant. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Request)

namespace {

// Puts a program name in front of the arguments, as argv has it, so the rows below list only what
// the user typed.
std::vector<std::string> commandLine(const QList<QByteArray>& arguments) {
    std::vector<std::string> line{"/build/brixa"};
    // The size goes along with the pointer, so the bytes are copied as they are and nothing is
    // decoded on the way.
    for (const QByteArray& argument : arguments)
        line.emplace_back(argument.constData(), std::size_t(argument.size()));
    return line;
}

} // namespace

class EditorCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // The values of a row are streamed in the order of these columns, and QFETCH in reads() finds
    // them by the same names and types.
    void reads_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("mapPath");
        QTest::addColumn<QString>("text"); // what the text starts with

        // Only the first line of the help, because reads() compares just the beginning of the
        // text.
        const QString usage = "Usage: brixa [options] [map]\n";
        QTest::newRow("nothing") << QList<QByteArray>{} << Request::OpenEditor << QByteArray()
                                 << QString();
        QTest::newRow("a map") << QList<QByteArray>{"/maps/level 1.brx"} << Request::OpenEditor
                               << QByteArray("/maps/level 1.brx") << QString();
        // The two words come back joined by one space and without their quotes: "/maps/level and
        // 1.brx" give /maps/level 1.brx.
        QTest::newRow("a path the shell split, quotes left in")
            << QList<QByteArray>{"\"/maps/level", "1.brx\""} << Request::OpenEditor
            << QByteArray("/maps/level 1.brx") << QString();
        // The bytes ff fe are not valid UTF-8. This is why the path column holds a QByteArray: a
        // QString would replace them and the comparison would lose its point.
        QTest::newRow("a name that is not text")
            << QList<QByteArray>{"/maps/\xff\xfe.brx"} << Request::OpenEditor
            << QByteArray("/maps/\xff\xfe.brx") << QString();
        // After "--" nothing counts as an option, so --help is the file to open here and not a
        // request for help.
        QTest::newRow("a map named like an option, after --")
            << QList<QByteArray>{"--", "--help"} << Request::OpenEditor << QByteArray("--help")
            << QString();
        QTest::newRow("--help") << QList<QByteArray>{"--help"} << Request::ShowHelp << QByteArray()
                                << usage;
        QTest::newRow("-h") << QList<QByteArray>{"-h"} << Request::ShowHelp << QByteArray()
                            << usage;
        QTest::newRow("help beside a map")
            << QList<QByteArray>{"map.brx", "--help"} << Request::ShowHelp << QByteArray() << usage;
        // Before the window system has taken out its own options: -stylesheet
        // is one word, not a row of letters holding an h.
        QTest::newRow("help beside the window system's options")
            << QList<QByteArray>{"-stylesheet", "a.qss", "--help"} << Request::ShowHelp
            << QByteArray() << usage;
        // The refusal names the option whole and without its dash, and a.qss is not taken for a
        // map: the path stays empty.
        QTest::newRow("the window system's option alone")
            << QList<QByteArray>{"-stylesheet", "a.qss"} << Request::Refuse << QByteArray()
            << QString("brixa: Unknown option 'stylesheet'.\n");
        QTest::newRow("--version") << QList<QByteArray>{"--version"} << Request::ShowVersion
                                   << QByteArray() << QString("Brixa v0.99\n");
        // A map that follows the unknown option is not opened either; the request is Refuse and
        // the path is empty.
        QTest::newRow("an unknown option")
            << QList<QByteArray>{"--bogus", "map.brx"} << Request::Refuse << QByteArray()
            << QString("brixa: Unknown option 'bogus'.\nTry 'brixa --help' for the options.\n");
    }

    void reads() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(Request, request);
        QFETCH(QByteArray, mapPath);
        QFETCH(QString, text);
        const EditorCommandLine read = ReadEditorCommandLine(commandLine(arguments));
        QCOMPARE(read.request, request);
        QCOMPARE(QByteArray::fromStdString(read.mapPath), mapPath);
        QVERIFY2(read.text.startsWith(text), qPrintable(read.text));
        // Every text starts with an empty string, so the check above says nothing for the rows
        // that expect none. This one makes sure that opening the editor comes with no text at all.
        QCOMPARE(read.text.isEmpty(), text.isEmpty());
    }

    // The help names every option and the map.
    void helpListsTheOptions() {
        const QString help = ReadEditorCommandLine(commandLine({"--help"})).text;
        for (const char* part : {"-h, --help", "--version", "map"})
            QVERIFY2(help.contains(part), part);
    }
};

QTEST_MAIN(EditorCommandLineTest)
#include "EditorCommandLineTest.moc"
