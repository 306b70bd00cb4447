#include "gui/app/MainWindow.h"

#include "gui/app/AboutLinks.h"
#include "gui/app/BudgetDock.h"
#include "gui/app/CommandActions.h"
#include "app/CrashRecovery.h"
#include "gui/app/FileDropRelay.h"
#include "gui/app/FocusCycle.h"
#include "app/FrameCommands.h"
#include "gui/app/IntroBar.h"
#include "gui/app/KeyRouter.h"
#include "gui/app/LayerBarDock.h"
#include "gui/app/MainToolbar.h"
#include "gui/app/MenuBuilder.h"
#include "gui/app/OverviewDock.h"
#include "gui/app/RecentFileSection.h"
#include "app/RecentFiles.h"
#include "gui/app/RecoveryNotice.h"
#include "gui/app/RefreshOnProjectChange.h"
#include "gui/app/ShortcutsWindow.h"
#include "app/Startup.h"
#include "gui/app/TilePageWatcher.h"
#include "gui/controls/FocusFrame.h"
#include "gui/layers/LayerBar.h"
#include "gui/preview/GbaPreviewDock.h"
#include "gui/tools/ToolWindowsHost.h"
#include "gui/view/CanvasChoice.h"
#include "gui/view/CanvasInput.h"
#include "gui/view/MapCanvas.h"
#include "gui/tools/PaletteRemapperDock.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

// Where the bars' docking layout is kept, beside the program's settings.
constexpr const char* kLayoutKey = "Window/Layout";
constexpr int kLayerBarWidth = 260;

// Read before the window's own settings exist: the canvas comes first.
CanvasDrawing chosenDrawing() {
    const qtcore::QtSettingsStore settings;
    return ChooseCanvasDrawing(app::ReadMapDrawing(settings));
}

app::StartupEnvironment findEnvironment() {
    return app::FindStartupEnvironment(
        app::RunningProgramPath(QCoreApplication::applicationFilePath().toStdString()));
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(findEnvironment(), parent) {}

MainWindow::MainWindow(app::StartupEnvironment environment, QWidget* parent)
    : QMainWindow(parent), canvas_(new MapCanvas(chosenDrawing(), this)),
      services_(std::make_unique<QtServices>(*this)),
      settings_(std::make_unique<qtcore::QtSettingsStore>()),
      dialogs_(std::make_unique<QtDialogHost>(*this, *services_, model::kProgramTitle)),
      editor_(std::make_unique<app::Editor>(*services_, *settings_, *canvas_, *dialogs_,
                                            std::move(environment))) {
    dialogs_->setEditor(*editor_);
    setWindowTitle(QString::fromStdString(workspace().title) + "[*]");
    setWindowIcon(QIcon(":/icons/brixa.svg"));
    // The getting-started bar sits above the map view, never over it.
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (IntroBar::wanted()) {
        auto* intro = new IntroBar(centre);
        connect(intro, &IntroBar::shortcutsRequested, this, &MainWindow::showShortcuts);
        column->addWidget(intro);
    }
    recoveryNotice_ = new RecoveryNotice(*statusBar(), centre);
    column->addWidget(recoveryNotice_);
    auto* framed = new FocusFrame(canvas_, centre);
    // However narrow the window, the bar's text never squeezes the view away.
    framed->setMinimumSize(120, 120);
    column->addWidget(framed, 1);
    setCentralWidget(centre);
    canvas_->setAccessibleName("Map View");
    canvas_->setFocusPolicy(Qt::StrongFocus);
    services_->setRepaint([this] { canvas_->requestFrame(); });
    canvas_->setEngine(&editor_->mapView);

    actions_ = new CommandActions(*editor_, this);
    buildBars();
    plugInWindowCommands();
    buildMenus();
    layerBar_->setLayerBar(new LayerBar(editor_->layerBar, [this] { return layersMenu(); }));
    // Wide enough for a row's name field and buttons until the user says otherwise.
    resizeDocks({layerBar_}, {kLayerBarWidth}, Qt::Horizontal);
    keys_ = new KeyRouter(*editor_, *this, *canvas_);
    new FocusCycle(*this, *canvas_, [this] {
        editor_->pressKey(platform::KeyChord::plain(platform::Key::F6), true);
        refreshCommandStates();
    });
    toolWindows_ = std::make_unique<ToolWindowsHost>(editor_->tools, this, *canvas_,
                                                     [this] { canvas_->setFocus(); });
    new FileDropRelay(*canvas_,
                      [this](const std::vector<std::string>& paths) { openDroppedFiles(paths); });
    tilePageWatcher_ =
        std::make_unique<TilePageWatcher>(workspace(), [this] { refreshCommandStates(); });
    connect(actions_, &CommandActions::commandIssued, this, &MainWindow::refreshCommandStates);
    connect(keys_, &KeyRouter::commandIssued, this, &MainWindow::refreshCommandStates);
    refreshOnChange_ =
        std::make_unique<RefreshOnProjectChange>(workspace(), [this] { refreshCommandStates(); });
    restoreLayout();
    app::FrameCreated(*editor_);
    refreshCommandStates();
    canvas_->setFocus();

    // Queued: the context signal comes from inside the first paint, and
    // opening a map may ask questions.
    connect(canvas_, &MapCanvas::contextReady, this, &MainWindow::startEngine,
            Qt::QueuedConnection);
}

// The layer bar shows the engine's rows, so it goes first; the project goes
// before the canvas, whose textures the tilesets name.
MainWindow::~MainWindow() {
    layerBar_->disconnect(this);
    delete layerBar_;
    delete preview_;
    delete overview_;
    delete remapper_;
    budgetDock_->disconnect(this);
    editor_->budget.onChange = nullptr;
    delete budgetDock_;
    canvas_->setEngine(nullptr);
    toolWindows_.reset();
    tilePageWatcher_.reset();
    refreshOnChange_.reset();
    // A window that goes away normally leaves no copy behind; this waits for
    // a copy being written.
    if (recovery_)
        recovery_->discardCopy();
    recovery_.reset();
    editor_.reset();
}

// The commands the window system itself answers: the bars and Exit.
void MainWindow::plugInWindowCommands() {
    app::CommandRegistry& commands = editor_->commands;
    commands.setHandler(app::CommandId::Toolbar,
                        {[this] { toolbar_->setVisible(toolbar_->isHidden()); },
                         [this] { return !toolbar_->isHidden(); }});
    commands.setHandler(app::CommandId::StatusBar,
                        {[this] { statusBar()->setVisible(statusBar()->isHidden()); },
                         [this] { return !statusBar()->isHidden(); }});
    commands.setHandler(app::CommandId::GbaPreview,
                        {[this] { preview_->setVisible(preview_->isHidden()); },
                         [this] { return !preview_->isHidden(); }});
    commands.setHandler(app::CommandId::Overview,
                        {[this] { overview_->setVisible(overview_->isHidden()); },
                         [this] { return !overview_->isHidden(); }});
    commands.setHandler(app::CommandId::Exit, {[this] { close(); }});
    commands.setHandler(app::CommandId::KeyboardShortcuts, {[this] { showShortcuts(); }});
    commands.setHandler(app::CommandId::UserGuide, {[this] {
                            const QString guide = ShippedReadmePath();
                            if (!services_->openWithAssociatedProgram(guide.toStdString()))
                                services_->messageBox(
                                    workspace().title,
                                    "The user guide could not be opened: " + guide.toStdString(),
                                    platform::MessageIcon::Warning, platform::MessageButtons::Ok);
                        }});
}

void MainWindow::buildMenus() {
    const bool romBase = editor_->environment.romBasePresent;
    BuildMenuBar(*menuBar(), app::BuildMenuTree(app::MenuId::Main, romBase), *actions_);
    tilePageMenu_ =
        BuildContextMenu(app::BuildMenuTree(app::MenuId::TilePage, romBase), *actions_, this);
    mapPageMenu_ =
        BuildContextMenu(app::BuildMenuTree(app::MenuId::MapPage, romBase), *actions_, this);
    canvas_->setPopupMenus(tilePageMenu_, mapPageMenu_);

    const app::CommandEntry& recent = app::CommandEntryFor(app::CommandId::RecentFile);
    QAction* placeholder = actions_->action(
        app::CommandId::RecentFile, app::CommandSurface::MainMenu, recent.placements.front().text);
    QMenu* fileMenu = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(placeholder))
            fileMenu = top->menu();
    new RecentFileSection(
        *fileMenu, *placeholder,
        [this] { return app::RecentFiles(workspace().settings).entries(); },
        [this](std::size_t index) {
            app::OpenRecentFile(*editor_, index);
            refreshCommandStates();
        });
}

void MainWindow::buildBars() {
    toolbar_ = BuildMainToolbar(*actions_, this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // A button's prompt goes once the pointer has left the bar.
    toolbar_->installEventFilter(this);
    layerBar_ = new LayerBarDock(this);
    addDockWidget(Qt::LeftDockWidgetArea, layerBar_);
    // Closed from its own title bar, the bar counts as hidden by the command.
    connect(layerBar_, &QDockWidget::visibilityChanged, this,
            [this] { editor_->layerBarVisible = !layerBar_->isHidden(); });
    // Off until the user shows it; the saved layout remembers it from then on.
    preview_ = new GbaPreviewDock(*editor_, this);
    addDockWidget(Qt::RightDockWidgetArea, preview_);
    preview_->hide();
    // Off until the user asks for it; afterwards the saved layout says.
    budgetDock_ = new BudgetDock(*editor_, this);
    addDockWidget(Qt::RightDockWidgetArea, budgetDock_);
    budgetDock_->hide();
    connect(budgetDock_, &QDockWidget::visibilityChanged, this,
            [this] { editor_->budgetDockVisible = !budgetDock_->isHidden(); });
    connect(budgetDock_, &BudgetDock::scrolledToOverBudgetCell, this,
            [this] { canvas_->requestFrame(); });
    // Off until the user shows it; the saved layout remembers it from then on.
    overview_ = new OverviewDock(*editor_, this);
    addDockWidget(Qt::RightDockWidgetArea, overview_);
    overview_->hide();
    // The map page's part of the map moves only when the map page paints.
    connect(canvas_, &MapCanvas::frameShown, overview_, &OverviewDock::followMapView);
    remapper_ = AddPaletteRemapperDock(*this, *editor_);
}

void MainWindow::showShortcuts() {
    if (!shortcuts_)
        shortcuts_ = new ShortcutsWindow(QString::fromStdString(workspace().title), this);
    shortcuts_->show();
    shortcuts_->raise();
    shortcuts_->activateWindow();
}

QMenu* MainWindow::layersMenu() const {
    for (QAction* top : menuBar()->actions())
        if (top->text() == "&Layers")
            return top->menu();
    return nullptr;
}

QMenu* MainWindow::contextMenu(app::MenuId menu) const {
    switch (menu) {
    case app::MenuId::TilePage:
        return tilePageMenu_;
    case app::MenuId::MapPage:
        return mapPageMenu_;
    case app::MenuId::Main:
        break;
    }
    return nullptr;
}

void MainWindow::refreshCommandStates() {
    // The title's "*": a map with changes that are not saved.
    const model::MapProject& project = workspace().project;
    setWindowModified(project.firstLayer && project.modified);
    // A command may have saved the map or given its changes up.
    tickRecovery();
    layerBar_->setVisible(editor_->layerBarVisible);
    budgetDock_->setVisible(editor_->budgetDockVisible);
    for (QAction* button : toolbar_->actions())
        actions_->refresh(*button);
}

void MainWindow::restoreLayout() {
    QSettings store;
    restoreState(store.value(kLayoutKey).toByteArray());
    editor_->layerBarVisible = !layerBar_->isHidden();
    editor_->budgetDockVisible = !budgetDock_->isHidden();
}

void MainWindow::saveLayout() const {
    QSettings store;
    store.setValue(kLayoutKey, saveState());
}

// The engine saves the view settings and offers to save the map; Cancel there
// keeps the window, its bars and the map as they were.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolbar_ && event->type() == QEvent::Leave)
        statusBar()->clearMessage();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!app::RequestClose(*editor_)) {
        event->ignore();
        return;
    }
    saveLayout();
    // Saved, or the user chose not to: no copy is wanted any more.
    if (recovery_)
        recovery_->discardCopy();
    event->accept();
}

void MainWindow::openDroppedFiles(const std::vector<std::string>& paths) {
    app::DropFiles(*editor_, paths);
    refreshCommandStates();
}

void MainWindow::startEngine() {
    if (engineStarted_)
        return;
    engineStarted_ = true;
    editor_->mapView.icons = view::BuildIconTextures(workspace(), LoadViewPictures());
    app::ViewCreated(*editor_);
    recovery_ = std::make_unique<app::CrashRecovery>(workspace());
    recovery_->readDelaySetting();
    const bool restored = recovery_->offerLeftCopies();
    auto* recoveryTicks = new QTimer(this);
    connect(recoveryTicks, &QTimer::timeout, this, &MainWindow::tickRecovery);
    recoveryTicks->start(1000);
    // Restored work stays open: the map of the command line would only ask
    // whether to throw it away again.
    if (!restored && !startupMapPath_.empty())
        app::OpenMapFile(*editor_, startupMapPath_);
    canvas_->requestFrame();
    refreshCommandStates();
    emit engineStarted();
}

void MainWindow::tickRecovery() {
    if (!recovery_)
        return;
    recovery_->tick();
    recoveryNotice_->showProblem(recovery_->problem(), recovery_->problemInBrief());
}

void MainWindow::setStartupMapPath(const QString& path) {
    startupMapPath_ = QFile::encodeName(path).toStdString();
}

} // namespace brixa::gui
