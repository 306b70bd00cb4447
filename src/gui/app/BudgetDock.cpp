/*
 * Shows the open map's budget as rows of figures and has its cartridge cost worked out in the
 * background. An edit sets off two paths: a queued refresh() that rebuilds the rows, and a timer
 * that leads to startCosting(), whose result arrives as another refresh(). editsSinceCosting_
 * joins them: while it is set, the last cost no longer fits the map and a placeholder stands in
 * for it. A hidden dock leaves both undone and catches up when it becomes visible.
 */
#include "gui/app/BudgetDock.h"

#include "app/BudgetCommands.h"
#include "app/Editor.h"
#include "gui/app/VideoMemoryPlanView.h"
#include "gui/controls/CaptionedLabel.h"
#include "gui/controls/WrappingButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

const QColor kWarningColour(200, 0, 0);

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Changes a copy of the label's own palette, so its other colours stay as they were.
void showAsWarning(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kWarningColour);
    label->setPalette(palette);
}

void setUp(QLabel* label, bool warning) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (warning)
        showAsWarning(label);
}

// Where the dock keeps the compression the user chose.
constexpr const char* kSettingsSection = "HardwareBudget";
constexpr const char* kCompressionKey = "Compression";

// A figure with its name above it, heard as "<name>: <text>".
QWidget* figureRow(QWidget* parent, const std::string& title, const std::string& text,
                   bool warning) {
    auto* item = new QWidget(parent);
    auto* grid = new QGridLayout(item);
    grid->setContentsMargins(0, 2, 0, 2);
    auto* name = new QLabel(qt(title), item);
    setUp(name, warning);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setAccessibleName(qt(title));
    // Heard as "Unique palettes: 17 of 16, over by 1".
    auto* value = new CaptionedLabel(qt(title), item);
    value->showText(qt(text));
    setUp(value, warning);
    // The title doubles as the object name, so a row's value can be looked up by it.
    value->setObjectName(qt(title));
    name->setBuddy(value);
    grid->addWidget(name, 0, 0);
    grid->addWidget(value, 1, 0);
    return item;
}

} // namespace

BudgetDock::BudgetDock(app::Editor& editor, QWidget* parent)
    : QDockWidget("Hardware Budget", parent), editor_(editor) {
    // The name under which the window's layout is saved.
    setObjectName("HardwareBudget");
    setAccessibleName("Hardware Budget");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    warning_ = new WrappingButton(content);
    showAsWarning(warning_->textLabel());
    QFont bold = warning_->textLabel()->font();
    bold.setBold(true);
    warning_->textLabel()->setFont(bold);
    warning_->hide();
    // The signal is sent only when a cell was found and scrolled to, so its receivers need not
    // check.
    connect(warning_, &QPushButton::clicked, this, [this] {
        if (app::ScrollToFirstOverBudgetCell(editor_))
            emit scrolledToOverBudgetCell();
    });
    layout->addWidget(warning_);
    auto* compressionRow = new QWidget(content);
    auto* compressionLayout = new QHBoxLayout(compressionRow);
    compressionLayout->setContentsMargins(0, 0, 0, 0);
    auto* compressionLabel = new QLabel("&Compression:", compressionRow);
    compression_ = new QComboBox(compressionRow);
    compression_->setAccessibleName("Compression");
    // Narrow enough for the dock's first width beside a vertical scroll bar.
    compression_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    compression_->setMinimumContentsLength(8);
    // Each entry carries the choice's name as its data; the name, not the label or the position,
    // is what gets saved and looked up again.
    for (const compress::ChoiceInfo& choice : compress::kChoices)
        compression_->addItem(QString(choice.label), QString(choice.name));
    const std::string saved =
        editor_.workspace.settings.readString(kSettingsSection, kCompressionKey, "lz77");
    const int savedIndex = compression_->findData(qt(saved));
    // findData gives -1 for a saved name that is no longer among the choices, and the second entry
    // is taken then. The index is set before the signal is connected, so restoring it neither
    // writes the setting back nor starts a costing.
    compression_->setCurrentIndex(savedIndex >= 0 ? savedIndex : 1);
    compressionLabel->setBuddy(compression_);
    compressionLayout->addWidget(compressionLabel);
    compressionLayout->addWidget(compression_, 1);
    layout->addWidget(compressionRow);
    connect(compression_, &QComboBox::currentIndexChanged, this, [this] {
        editor_.workspace.settings.writeString(
            kSettingsSection, kCompressionKey,
            compression_->currentData().toString().toStdString());
        // The flag is set before refresh(), so the rows show the placeholder and not a cost made
        // with the previous compression. One deliberate choice is not a burst of edits, so the
        // costing starts without the pause.
        editsSinceCosting_ = true;
        refresh();
        startCosting();
    });
    costTimer_ = new QTimer(this);
    // Starting a running single-shot timer begins its interval again, so edits 100 ms apart keep
    // putting the costing off until 300 ms pass without one.
    costTimer_->setSingleShot(true);
    costTimer_->setInterval(kCostPauseMs);
    connect(costTimer_, &QTimer::timeout, this, [this] { startCosting(); });
    // The rows have a container of their own, so refresh() can clear them without touching the
    // warning, the compression box or the plan.
    figures_ = new QWidget(content);
    figuresLayout_ = new QVBoxLayout(figures_);
    figuresLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(figures_);
    plan_ = new VideoMemoryPlanView(content);
    layout->addWidget(plan_);
    layout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setMinimumWidth(240);
    setWidget(scroll);

    // Edits come in bursts; the figures follow once the burst is over.
    editor_.budget.onChange = [this] {
        // This comes before the early return, so each edit restarts the pause even when a refresh
        // is already queued, and an edit made while the dock is hidden is still remembered.
        costLater();
        if (refreshQueued_ || isHidden())
            return;
        refreshQueued_ = true;
        // A zero timer fires once control is back in the event loop, so many changes made in one
        // go cost a single rebuild. The flag is cleared first, so a change from then on can queue
        // the next one.
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            refresh();
        });
    };
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            // Refreshes were skipped while the dock was hidden, so the rows may be out of date.
            // The cost is worked out again only if something changed since the last costing.
            refresh();
            if (editsSinceCosting_)
                costTimer_->start();
        }
    });
    refresh();
}

void BudgetDock::costLater() {
    editsSinceCosting_ = true;
    if (!isHidden())
        costTimer_->start();
}

void BudgetDock::startCosting() {
    // Returning before the flag is cleared keeps the costing owed, so it can start when the dock
    // is shown or the next edit arrives.
    if (isHidden() || !editor_.workspace.project.firstLayer)
        return;
    // Cleared before the work starts, not when it ends: an edit made meanwhile sets it again, and
    // the result, by then out of date, is not shown.
    editsSinceCosting_ = false;
    const auto choice = compress::ChoiceNamed(compression_->currentData().toString().toStdString());
    cost_.start(editor_.workspace.project, editor_.workspace.registry,
                editor_.budget.exportOptions(), choice.value_or(compress::Choice::None), [this] {
                    // The cost is worked out on another thread, but widgets may be touched only on
                    // theirs. The queued call moves refresh() to the dock's thread.
                    QMetaObject::invokeMethod(
                        this, [this] { refresh(); }, Qt::QueuedConnection);
                });
}

void BudgetDock::addCostRows() {
    const std::optional<exporting::CartridgeCost> cost =
        editsSinceCosting_ ? std::nullopt : cost_.latest();
    // No cost is available before the first result or after an edit; the placeholder keeps the row
    // in place until then.
    if (!cost) {
        figuresLayout_->addWidget(figureRow(figures_, "ROM bytes of the map", "…", false));
        return;
    }
    figuresLayout_->addWidget(
        figureRow(figures_, "ROM bytes of the map", std::to_string(cost->totalBytes), false));
    for (const exporting::AssetCost& asset : cost->assets)
        figuresLayout_->addWidget(figureRow(figures_, "Cartridge: " + asset.name,
                                            exporting::AssetCostText(asset), false));
    if (!cost->message.empty())
        figuresLayout_->addWidget(figureRow(figures_, "Compression failed", cost->message, true));
}

void BudgetDock::refresh() {
    // The rows depend on the layers, so they are made anew.
    while (QLayoutItem* item = figuresLayout_->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted; deleting the item alone
        // would leave the old row on show in figures_.
        delete item->widget();
        delete item;
    }
    // Without a first layer there is no map to report on, so the function ends before the budget
    // is asked for anything.
    if (!editor_.workspace.project.firstLayer) {
        warning_->hide();
        plan_->hide();
        auto* none = new CaptionedLabel("Hardware budget", figures_);
        none->showText("No map is open.");
        figuresLayout_->addWidget(none);
        return;
    }
    const exporting::BudgetReport report = editor_.budget.report();
    plan_->showPlan(editor_.budget.plan());
    plan_->show();
    if (report.verdict.withinBudget()) {
        warning_->hide();
    } else {
        const QString text = "Over budget:\n" + qt(report.verdict.overText()) +
                             "\nClick to show the first cell past the limit.";
        warning_->setWrappedText(text);
        warning_->show();
    }
    for (const exporting::BudgetRow& row : report.rows)
        figuresLayout_->addWidget(figureRow(figures_, row.name, row.text, row.warning));
    // The cost rows come last, and are made anew here too because the loop above deleted them with
    // the others.
    addCostRows();
}

} // namespace brixa::gui
