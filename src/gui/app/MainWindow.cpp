#include "app/MainWindow.h"

#include "app/MapFileCommands.h"
#include "base/SettingsTable.h"
#include "io/CollisionTileset.h"
#include "view/CanvasInput.h"
#include "view/GlCanvas.h"

namespace brixa::gui {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), canvas_(new GlCanvas(this)),
      services_(std::make_unique<QtServices>(*this)),
      settings_(std::make_unique<qtcore::QtSettingsStore>()),
      workspace_(std::make_unique<model::Workspace>(*services_, *settings_, *canvas_)) {
    setWindowTitle(QString::fromStdString(workspace_->title));
    setCentralWidget(canvas_);
    services_->setRepaintTarget(canvas_);
    workspace_->brushes = &brushes_;
    mapEngine_ = std::make_unique<view::MapView>(*workspace_, display_, brushes_);
    canvas_->setEngine(mapEngine_.get());
    // Queued: the context signal comes from inside the first paint, and
    // opening a map may ask questions.
    connect(canvas_, &GlCanvas::contextReady, this, &MainWindow::startEngine, Qt::QueuedConnection);
}

void MainWindow::startEngine() {
    if (engineStarted_)
        return;
    engineStarted_ = true;
    model::Workspace& ws = *workspace_;
    base::InstallDefaultSettings(ws.settings);
    view::LoadViewSettings(ws, display_); // the undo depth too
    view::LoadColorSettings(ws.settings, display_);
    mapEngine_->icons = view::BuildIconTextures(ws, LoadViewPictures());
    io::LoadCollisionTileset(ws);
    if (!startupMapPath_.isEmpty())
        app::LoadMap(ws, startupMapPath_.toStdString());
    canvas_->update();
    emit engineStarted();
}

// The project goes before the canvas, whose textures the tilesets name.
MainWindow::~MainWindow() {
    canvas_->setEngine(nullptr);
    mapEngine_.reset();
    workspace_.reset();
}

} // namespace brixa::gui
