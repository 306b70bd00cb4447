// A Tiled map dropped on the view, as a user drags it from a file manager, or
// named on the command line: its true-colour 16 x 16 tiles show on the map,
// a mirrored one mirrored.

#include "MapViewInput.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;

class TiledMapOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void aDroppedTmxShowsItsTiles() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // writeMap gives an empty path when the picture or the map file cannot be written.
        const QString map = writeMap(folder);

        MainWindow window;
        QVERIFY(showStartedWindow(window, 800, 600));
        app::Editor& editor = window.editor();
        // At zoom 2 an 8 x 8 cell covers 16 x 16 view pixels. The frame mask is switched off so
        // that it cannot change the colours expectTiles reads.
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;

        gui::MapCanvas* view = window.mapView();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(map)});
        const QPointF middle = QRectF(view->rect()).center();
        // The events are sent straight to the view, so Qt does not hold back a drop after a
        // refused enter. The test has to check the acceptance itself.
        QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &drop);
        // Waits, as the map need not be open yet when sendEvent returns. The grid is switched off
        // only afterwards because that setting belongs to the project, not to the display.
        QTRY_VERIFY(editor.workspace.project.firstLayer != nullptr);
        editor.workspace.project.showMapGrid = false;
        view->update();
        QTRY_VERIFY(window.windowTitle().contains("level.tmx"));
        expectTiles(view);
    }

    void aTmxNamedOnTheCommandLineOpensAsANewMap() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString map = writeMap(folder);

        MainWindow window;
        // Must be set before the window is shown: the map is opened during the engine's start, and
        // the checks below expect it there as soon as the start is signalled, without waiting
        // further.
        window.setStartupMapPath(map.toStdString());
        QVERIFY(showAndAwaitEngineStart(window, 800, 600));
        app::Editor& editor = window.editor();
        QVERIFY(editor.workspace.project.firstLayer != nullptr);
        QCOMPARE(editor.workspace.project.firstLayer->nameString(), std::string("ground"));
        // An opened Tiled map has a title but no file of its own yet, so the project's path stays
        // empty although the window names the .tmx.
        QVERIFY(editor.workspace.project.path.empty());
        QVERIFY(window.windowTitle().contains(map + "  (Tiled map, not yet saved)"));
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        editor.workspace.project.showMapGrid = false;
        window.mapView()->update();
        expectTiles(window.mapView());
    }

private:
    // A 2 x 1 map of one 16 x 16 true-colour tile (red, green / blue, white
    // quarters), the second cell mirrored.
    static QString writeMap(const QTemporaryDir& folder) {
        QImage tile(16, 16, QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tile.setPixelColor(
                    x, y, y < 8 ? (x < 8 ? Qt::red : Qt::green) : (x < 8 ? Qt::blue : Qt::white));
        // Saved beside the map because the tileset names its image by the relative path "art.png".
        if (!tile.save(folder.filePath("art.png"), "PNG"))
            return {};
        QFile map(folder.filePath("level.tmx"));
        if (!map.open(QIODevice::WriteOnly))
            return {};
        // The second cell is 2147483649 = 2147483648 + 1. The top bit is Tiled's flag for a
        // horizontal flip and the remaining 1 is the tile itself, the first of the tileset, whose
        // firstgid is 1.
        map.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="art" tilewidth="16" tileheight="16" tilecount="1" columns="1">
  <image source="art.png" width="16" height="16"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="1">
  <data encoding="csv">1,2147483649</data>
 </layer>
</map>
)");
        // The file is closed when `map` goes out of scope on return, so its content is on disk
        // before the caller opens it.
        return map.fileName();
    }

    // Cells of 8 x 8 at zoom 2: the tile, then the tile mirrored.
    static void expectTiles(gui::MapCanvas* view) {
        // Two 16 x 16 tiles side by side make 4 x 2 cells. In row 0 the plain tile gives red,
        // green and the mirrored one green, red: column 2 shows what column 1 shows, and column 3
        // repeats column 0.
        const QColor expected[2][4] = {{Qt::red, Qt::green, Qt::green, Qt::red},
                                       {Qt::blue, Qt::white, Qt::white, Qt::blue}};
        // Each cell is compared with retries, since the view repaints some time after update().
        // The table is indexed row first, while shownAt takes the column first.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                QTRY_COMPARE(shownAt(view, column, row), expected[row][column]);
    }
};

QTEST_MAIN(TiledMapOpeningTest)
#include "TiledMapOpeningTest.moc"
