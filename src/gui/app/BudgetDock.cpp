#include "app/BudgetDock.h"

#include "app/BudgetCommands.h"
#include "app/Editor.h"
#include "app/VideoMemoryPlanView.h"
#include "controls/CaptionedLabel.h"
#include "controls/WrappingButton.h"

#include <QGridLayout>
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
    connect(warning_, &QPushButton::clicked, this, [this] {
        if (app::ScrollToFirstOverBudgetCell(editor_))
            emit scrolledToOverBudgetCell();
    });
    layout->addWidget(warning_);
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
        if (refreshQueued_ || isHidden())
            return;
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            refresh();
        });
    };
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
    });
    refresh();
}

void BudgetDock::refresh() {
    // The rows depend on the layers, so they are made anew.
    while (QLayoutItem* item = figuresLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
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
    for (const exporting::BudgetRow& row : report.rows) {
        auto* item = new QWidget(figures_);
        auto* grid = new QGridLayout(item);
        grid->setContentsMargins(0, 2, 0, 2);
        auto* name = new QLabel(qt(row.name), item);
        setUp(name, row.warning);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        name->setAccessibleName(qt(row.name));
        // Heard as "Unique palettes: 17 of 16, over by 1".
        auto* value = new CaptionedLabel(qt(row.name), item);
        value->showText(qt(row.text));
        setUp(value, row.warning);
        value->setObjectName(qt(row.name));
        name->setBuddy(value);
        grid->addWidget(name, 0, 0);
        grid->addWidget(value, 1, 0);
        figuresLayout_->addWidget(item);
    }
}

} // namespace brixa::gui
