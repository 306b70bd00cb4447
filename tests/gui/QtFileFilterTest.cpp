// File-dialog filters of the engine's "description|patterns|...||" form as Qt
// wants them.

#include "gui/platform/QtFileFilter.h"

#include <QtTest>

using brixa::gui::defaultSuffix;
using brixa::gui::toQtFileFilter;

// Checks the filter conversion as a table, one row per shape of input, and the trimming of a
// default suffix. Descriptions and patterns alternate between bars; Qt wants the patterns in
// brackets, separated by blanks, and the entries joined by two semicolons.
class QtFileFilterTest : public QObject {
    Q_OBJECT

private slots:
    void converts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one entry") << "Map Files|*.brx||"
                                   << "Map Files (*.brx)";
        QTest::newRow("several patterns") << "Image Files|*.bmp;*.pcx|All Files|*.*||"
                                          << "Image Files (*.bmp *.pcx);;All Files (*.*)";
        QTest::newRow("description already names its patterns")
            << "Bitmap (*.bmp)|*.bmp|Collision Sets (*.cll)|*.cll||"
            << "Bitmap (*.bmp);;Collision Sets (*.cll)";
        // Brackets in the description count as its patterns only if they list the same ones. Here
        // *.dib is missing from them, so the full list is added after them.
        QTest::newRow("description names other patterns") << "Bitmap (*.bmp)|*.bmp;*.dib||"
                                                          << "Bitmap (*.bmp) (*.bmp *.dib)";
        QTest::newRow("without the closing bars") << "Raw|*.raw"
                                                  << "Raw (*.raw)";
        QTest::newRow("blanks around patterns") << "C Source| *.c ; *.h ||"
                                                << "C Source (*.c *.h)";
        // An entry with an empty pattern part still has to match files, so it becomes a lone star,
        // whereas a wholly empty filter stays empty.
        QTest::newRow("no patterns means everything") << "Anything||||"
                                                      << "Anything (*)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void converts() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(toQtFileFilter(filter), expected);
    }

    // A suffix given without a dot passes through unchanged, and an empty one stays empty.
    void defaultSuffixLosesItsDot() {
        QCOMPARE(defaultSuffix(".brx"), QString("brx"));
        QCOMPARE(defaultSuffix("bmp"), QString("bmp"));
        QCOMPARE(defaultSuffix(""), QString());
    }
};

QTEST_MAIN(QtFileFilterTest)
#include "QtFileFilterTest.moc"
