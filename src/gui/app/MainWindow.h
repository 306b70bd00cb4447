#pragma once

#include "model/BrushSet.h"
#include "model/Workspace.h"
#include "platform/QtServices.h"
#include "qtcore/QtSettingsStore.h"
#include "view/DisplayState.h"
#include "view/MapView.h"

#include <QMainWindow>
#include <QString>
#include <memory>

namespace brixa::gui {

class GlCanvas;

// The editor's main window: the map view in the middle, the status bar below,
// and the engine state they show.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    GlCanvas* mapView() const { return canvas_; }
    model::Workspace& workspace() { return *workspace_; }

    // The map named on the command line, opened once the window is up.
    void setStartupMapPath(const QString& path) { startupMapPath_ = path; }

signals:
    // Start-up work is done: the collision tileset is registered and the
    // map named on the command line, if any, has been opened.
    void engineStarted();

private:
    // Runs once the view's GL context exists, since tilesets need textures.
    void startEngine();

    GlCanvas* canvas_;
    std::unique_ptr<QtServices> services_;
    std::unique_ptr<qtcore::QtSettingsStore> settings_;
    std::unique_ptr<model::Workspace> workspace_;
    view::DisplayState display_;
    model::BrushSet brushes_;
    std::unique_ptr<view::MapView> mapEngine_;
    QString startupMapPath_;
    bool engineStarted_ = false;
};

} // namespace brixa::gui
