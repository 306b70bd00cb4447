// The editor window as it comes up: its title, the map view in the middle and
// the empty-workspace page drawn by the GL canvas.

#include "gui/app/MainWindow.h"

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "model/ProjectEditing.h"
#include "qtcore/QtSettingsStore.h"
#include "gui/view/MapCanvas.h"
#include "view/ReadableColour.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>

using brixa::gui::MainWindow;
using brixa::gui::MapCanvas;

// Checks the main window from outside: each test builds its own MainWindow, drives it through its
// title, workspace and map view, and reads back pixels, project state or stored settings. The two
// tests that open a map first save one through another window and destroy that window, so what
// they read comes from disk. The recent-file list outlives a window, so the test that compares it
// clears it before and after.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Runs ahead of the test slots, so no window is built before the settings are switched.
        UsePrivateSettingsAsBrixa();
    }

    void emptyWorkspaceShowsTheNewMapHint() {
        MainWindow window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // windowTitle() returns the raw text: [*] is Qt's placeholder, shown as an asterisk once
        // the window is marked modified.
        QCOMPARE(window.windowTitle(), QString("Brixa v0.99[*]"));
        MapCanvas* view = window.mapView();
        QVERIFY(window.centralWidget()->isAncestorOf(view));

        // RGB32 gives each pixel an alpha of 255, as qRgb() does, so whole QRgb values can be
        // compared directly.
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        // The text scans read up to x = 440 and y = 35, so the frame must be at least this large
        // before pixel() is called.
        QVERIFY(frame.width() >= 450 && frame.height() >= 200);

        // The text: glyph pixels of one colour along the baseline at y = 30
        // from x = 20, reaching well to the right, readable on the black
        // background (contrast at least 4.5:1).
        std::map<QRgb, int> colours;
        for (int y = 15; y <= 35; ++y)
            for (int x = 20; x <= 440; ++x)
                if (frame.pixel(x, y) != qRgb(0, 0, 0))
                    ++colours[frame.pixel(x, y)];
        // On an empty map max_element returns end(), which must not be dereferenced below.
        QVERIFY(!colours.empty());
        const QRgb textColour =
            std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                // Compares by pixel count, so the most frequent colour wins and rarer shades at
                // glyph edges don't.
                return a.second < b.second;
            })->first;
        const brixa::view::Colour text{float(qRed(textColour)) / 255.0f,
                                       float(qGreen(textColour)) / 255.0f,
                                       float(qBlue(textColour)) / 255.0f, 1.0f};
        QVERIFY2(brixa::view::ContrastRatio(text, brixa::view::Colour{0, 0, 0, 1}) >= 4.5,
                 qPrintable(QString::number(textColour, 16)));
        QVERIFY(qBlue(textColour) > qRed(textColour));
        int textPixels = 0, rightmost = 0, leftmost = frame.width();
        for (int y = 15; y <= 35; ++y) {
            for (int x = 20; x <= 440; ++x) {
                if (frame.pixel(x, y) == textColour) {
                    ++textPixels;
                    rightmost = std::max(rightmost, x);
                    leftmost = std::min(leftmost, x);
                }
            }
        }
        QVERIFY2(textPixels > 150, qPrintable(QString("text pixels: %1").arg(textPixels)));
        // The first glyph may begin up to 6 pixels after x = 20, which leaves room for its side
        // bearing.
        QVERIFY(leftmost <= 26);
        QVERIFY(rightmost >= 200);

        // Everything away from the text is the black background.
        int stray = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                // The scanned box widened by 4 pixels to the left, 20 to the right and 3 above and
                // below, so glyph parts just outside it don't count as stray.
                const bool nearText = x >= 16 && x <= 460 && y >= 12 && y <= 38;
                if (!nearText && frame.pixel(x, y) != qRgb(0, 0, 0))
                    ++stray;
            }
        }
        QCOMPARE(stray, 0);
    }

    void startUpRegistersTheCollisionTilesetAndOpensTheMapNamedOnTheCommandLine() {
        QTemporaryDir folder;
        const std::string mapPath = folder.filePath("start.brx").toStdString();
        {
            // A map saved by a window of its own, which is never shown.
            MainWindow author;
            brixa::model::Workspace& ws = author.workspace();
            QVERIFY(brixa::model::CreateLayer(ws, "ground", 32, 20, 1.0f, 1.0f,
                                              brixa::model::LayerKind::Primary, false));
            ws.project.path = mapPath;
            QVERIFY(brixa::app::SaveMap(ws, false));
        }

        MainWindow window;
        // Set before the window is shown, because the checks below expect the map to be open once
        // the engine has started.
        window.setStartupMapPath(mapPath);
        QVERIFY(showAndAwaitEngineStart(window, 400, 300));

        brixa::model::Workspace& ws = window.workspace();
        QVERIFY(ws.project.collisionTileset != nullptr);
        QVERIFY(ws.project.firstLayer != nullptr);
        QCOMPARE(ws.project.firstLayer->nameString(), std::string("ground"));
        QCOMPARE(ws.project.path, mapPath);
        QCOMPARE(window.windowTitle(), QString::fromStdString("Brixa v0.99 - " + mapPath + "[*]"));
        // Opening a map fills the project but must not count as an edit.
        QVERIFY(!ws.project.modified);
    }

    void aMapNameThatIsNotUtf8IsOpenedListedAndDroppedByteForByte() {
        QTemporaryDir folder;
        // The bytes FF and FE never occur in UTF-8. They are appended after encodeName(), since a
        // trip through QString would replace them.
        const std::string mapPath = QFile::encodeName(folder.path()).toStdString() + "/map\xFF\xFE.brx";
        {
            MainWindow author;
            brixa::model::Workspace& ws = author.workspace();
            QVERIFY(brixa::model::CreateLayer(ws, "ground", 32, 20, 1.0f, 1.0f,
                                              brixa::model::LayerKind::Primary, false));
            ws.project.path = mapPath;
            QVERIFY(brixa::app::SaveMap(ws, false));
        }
        // The comparison below expects exactly one entry, so names left by earlier tests have to
        // go.
        QSettings().remove("Recent File List");

        MainWindow window;
        window.setStartupMapPath(mapPath);
        QVERIFY(showAndAwaitEngineStart(window, 400, 300));
        brixa::model::Workspace& ws = window.workspace();
        QCOMPARE(ws.project.path, mapPath);
        // A title is Unicode text and can't hold the two bytes; each shows as one replacement
        // character.
        QVERIFY(window.windowTitle().endsWith(QString("/map\uFFFD\uFFFD.brx[*]")));
        // The recent list keeps the bytes, also for the next start.
        QCOMPARE(brixa::app::RecentFiles(ws.settings).entries(),
                 std::vector<std::string>{mapPath});
        // A second store object reads the list back from the settings rather than from the
        // window's own store.
        brixa::qtcore::QtSettingsStore fresh;
        QCOMPARE(brixa::app::RecentFiles(fresh).entries(), std::vector<std::string>{mapPath});

        // Dropped from a file manager, the name comes percent-encoded.
        ws.project.path.clear();
        QMimeData data;
        // FF and FE become %FF and %FE, while the slashes stay as they are; fromEncoded() keeps
        // the escapes instead of decoding them to text.
        data.setUrls({QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(mapPath).toPercentEncoding("/"))});
        MapCanvas* view = window.mapView();
        const QPointF middle = QRectF(view->rect()).center();
        QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &drop);
        // Retries while events are processed, so the map may finish opening after the drop event
        // has returned.
        QTRY_COMPARE(ws.project.path, mapPath);
        QVERIFY(ws.project.firstLayer != nullptr);
        QSettings().remove("Recent File List");
    }

    void texturesAreUploadedWithinTheDriversLimit() {
        MainWindow window;
        window.resize(300, 200);
        MapCanvas* view = window.mapView();
        // 16 x 8 pixels of 4 bytes each, 512 bytes in total.
        const std::vector<uint8_t> pixels(16 * 8 * 4, 200);
        // Without a GL context (window not shown) nothing can be uploaded.
        QVERIFY(!view->uploadRgba(pixels.data(), 16, 8).has_value());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::optional<int64_t> texture = view->uploadRgba(pixels.data(), 16, 8);
        QVERIFY(texture.has_value());
        QVERIFY(*texture > 0);
        QVERIFY(!view->uploadRgba(pixels.data(), 0, 8).has_value());
        // A width of 1048576 would need far more than the 512 bytes at hand, so the refusal must
        // come before any pixel is read.
        QVERIFY(!view->uploadRgba(pixels.data(), 1 << 20, 1).has_value());
        // Deleted while the window, and with it the GL context, still exists.
        view->deleteTexture(*texture);
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated moc code is included right after
// main().
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
