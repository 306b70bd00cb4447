#pragma once

#include "app/CommandTable.h"
#include "app/Editor.h"
#include "gui/app/QtDialogHost.h"
#include "gui/platform/QtServices.h"
#include "qtcore/QtSettingsStore.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class QMenu;
class QToolBar;

namespace brixa::app {
class CrashRecovery;
}

namespace brixa::gui {

class BudgetDock;
class CommandActions;
class MapCanvas;
class KeyRouter;
class GbaPreviewDock;
class OverviewDock;
class PaletteRemapperDock;
class LayerBarDock;
class TilePageWatcher;
class RefreshOnProjectChange;
class RecoveryNotice;
class ToolWindowsHost;

// The editor's main window: menus, toolbar and keys made from the engine's
// command table, the map view in the middle, the layer bar docked at a side,
// the hardware budget's dock, the status bar below, and the engine they all talk to.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `environment` is what start-up found; without it the window looks
    // beside the running program.
    explicit MainWindow(app::StartupEnvironment environment, QWidget* parent = nullptr);
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    MapCanvas* mapView() const { return canvas_; }
    app::Editor& editor() { return *editor_; }
    model::Workspace& workspace() { return editor_->workspace; }

    // The dock the layer bar lives in; its content is set with setLayerBar.
    LayerBarDock* layerBarDock() const { return layerBar_; }
    // The map running on the console, hidden until View > GBA Preview shows it.
    GbaPreviewDock* previewDock() const { return preview_; }
    // The hardware budget's dock (View > Hardware Budget).
    BudgetDock* budgetDock() const { return budgetDock_; }
    // The whole map drawn small (View > Overview), hidden until shown.
    OverviewDock* overviewDock() const { return overview_; }
    QToolBar* toolbar() const { return toolbar_; }
    // Above the map view while recovery copies cannot be written.
    RecoveryNotice* recoveryNotice() const { return recoveryNotice_; }
    // The menu bar's Layers menu, which a layer row's settings button opens too.
    QMenu* layersMenu() const;
    // The map view's context menus (tile page, map page), made from the table.
    QMenu* contextMenu(app::MenuId menu) const;

    // Asks the engine again which commands are enabled and checked, and
    // shows the bars as it says. Called after every command; whoever changes
    // the engine's state some other way calls it too.
    void refreshCommandStates();

    // Help > Keyboard Shortcuts, made once and shown again.
    void showShortcuts();
    QDialog* shortcutsWindow() const { return shortcuts_; }

    // The map named on the command line, opened once the window is up: as
    // bytes, since a file name need not be valid text.
    void setStartupMapPath(const std::string& path) { startupMapPath_ = path; }
    void setStartupMapPath(const QString& path);

signals:
    // Start-up work is done: the collision tileset is registered and the
    // map named on the command line, if any, has been opened.
    void engineStarted();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildBars();
    void plugInWindowCommands();
    void restoreLayout();
    void saveLayout() const;
    void openDroppedFiles(const std::vector<std::string>& paths);
    // Runs once the view's GL context exists, since tilesets need textures.
    void startEngine();
    // A recovery copy when one is due, and what to tell while none can be written.
    void tickRecovery();

    MapCanvas* canvas_;
    std::unique_ptr<QtServices> services_;
    std::unique_ptr<qtcore::QtSettingsStore> settings_;
    std::unique_ptr<QtDialogHost> dialogs_;
    std::unique_ptr<app::Editor> editor_;
    std::unique_ptr<ToolWindowsHost> toolWindows_;
    std::unique_ptr<TilePageWatcher> tilePageWatcher_;
    std::unique_ptr<RefreshOnProjectChange> refreshOnChange_;
    // Made once the engine has started, so the start-up offer can open a map.
    std::unique_ptr<app::CrashRecovery> recovery_;
    CommandActions* actions_ = nullptr;
    KeyRouter* keys_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    LayerBarDock* layerBar_ = nullptr;
    GbaPreviewDock* preview_ = nullptr;
    BudgetDock* budgetDock_ = nullptr;
    OverviewDock* overview_ = nullptr;
    RecoveryNotice* recoveryNotice_ = nullptr;
    PaletteRemapperDock* remapper_ = nullptr;
    QMenu* tilePageMenu_ = nullptr;
    QMenu* mapPageMenu_ = nullptr;
    std::string startupMapPath_;
    QPointer<QDialog> shortcuts_;
    bool engineStarted_ = false;
};

} // namespace brixa::gui
