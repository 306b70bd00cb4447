/*
 * Shows one model row and sends what the user does back to the model under the row's fixed index.
 * Data comes in through showRow, which refills the controls. Toggles, a finished name and a plain
 * click go straight to the model, while drags and the settings menu are only announced by signals
 * for the owner to act on. The mouse handlers share pressed_ and dragging_, which decide whether a
 * release is a click or a drop.
 */
#include "gui/layers/LayerRowWidget.h"

#include "gui/controls/CaptionedLabel.h"
#include "gui/controls/LabelStatic.h"
#include "gui/controls/ToggleIconButton.h"
#include "gui/layers/LayerNameEdit.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace brixa::gui {

namespace {

// One picture name gives both icons: "lock" loads lock-on.svg and lock-off.svg. The name serves as
// tool tip and accessible name, since the button has no text.
ToggleIconButton* makeButton(const QString& picture, const QString& name, QWidget* parent) {
    auto* button = new ToggleIconButton(QIcon(":/layers/" + picture + "-on.svg"),
                                        QIcon(":/layers/" + picture + "-off.svg"), parent);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

LayerRowWidget::LayerRowWidget(layers::LayerBarModel& model, int index, QWidget* parent)
    : QFrame(parent), model_(model), index_(index), kind_(new LabelStatic(QString(), this)),
      name_(new LayerNameEdit(this)), size_(new CaptionedLabel(tr("Layer size"), this)),
      visible_(makeButton("visible", tr("Visible"), this)),
      alpha_(makeButton("alpha", tr("Translucent"), this)),
      lock_(makeButton("lock", tr("Locked"), this)),
      flags_(makeButton("flags", tr("Show collision flags"), this)),
      grouping_(makeButton("grouping", tr("Tile grouping"), this)),
      settings_(makeButton("settings", tr("Layer settings"), this)) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // A click on the row, its labels or its buttons gives the keyboard to the
    // row itself, which takes no keys, so the window's keys keep acting on
    // the map; only a click on the name field starts editing the name.
    setFocusPolicy(Qt::ClickFocus);
    kind_->SetBold(true);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (ToggleIconButton* button : {visible_, alpha_, lock_, flags_, grouping_})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setVerticalSpacing(2);
    grid->addWidget(kind_, 0, 0);
    grid->addWidget(settings_, 0, 1, Qt::AlignRight);
    grid->addWidget(name_, 1, 0, 1, 2);
    grid->addWidget(size_, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);

    // Comes on Enter and also when the field loses the focus, so applyName has to cope with calls
    // where nothing was typed.
    connect(name_, &QLineEdit::editingFinished, this, &LayerRowWidget::applyName);
    connect(visible_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setVisible(index_, on); });
    connect(alpha_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setAlpha(index_, on); });
    connect(lock_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setLocked(index_, on); });
    connect(flags_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setFlagsShown(index_, on); });
    connect(grouping_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setTileGrouping(index_, on); });
    // The order matters. The model hears first which row is meant, then the signal runs the menu
    // to its end, as the bar's slot is called directly. The button therefore looks pressed while
    // the menu is open and is released after it.
    connect(settings_, &QAbstractButton::toggled, this, [this](bool) {
        model_.openSettings(index_);
        emit settingsMenuRequested(settings_);
        settings_->setState(false);
    });
}

void LayerRowWidget::showRow(const layers::LayerBarRow& row) {
    kind_->setText(QString::fromStdString(row.kindLabel));
    name_->showStoredName(QString::fromStdString(row.name));
    size_->showText(QString::fromStdString(row.sizeLabel));
    // An empty size label is hidden, so it leaves no blank line in the grid.
    size_->setVisible(!row.sizeLabel.empty());
    visible_->setState(row.visibleOn);
    alpha_->setState(row.alphaOn);
    lock_->setState(row.lockOn);
    flags_->setState(row.flagOn);
    // The state above is set even for a button that is hidden here, so it is right when the button
    // appears again.
    flags_->setVisible(row.showsFlagButton);
    grouping_->setState(row.groupingOn);
    grouping_->setVisible(row.showsGroupingButton);

    // The active layer's row stands out in the selection colours.
    setBackgroundRole(row.selected ? QPalette::Highlight : QPalette::Window);
    // The text roles have to change together with the background role, or the text could become
    // unreadable against the highlight.
    kind_->setForegroundRole(row.selected ? QPalette::HighlightedText : QPalette::WindowText);
    size_->setForegroundRole(row.selected ? QPalette::HighlightedText : QPalette::WindowText);
    setAccessibleName(QString::fromStdString(row.kindLabel).trimmed() + " " +
                      QString::fromStdString(row.name));
    setProperty("selectedRow", row.selected);
    // Brings back a row that the bar hid while there were fewer layers.
    QFrame::show();
}

// A press on the row's free space (or its labels) may start a drag to a new
// place in the drawing order; the name field and the buttons keep theirs.
void LayerRowWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        dragging_ = false;
        // Kept in row coordinates, the same as the positions it is compared with in
        // mouseMoveEvent.
        pressedAt_ = event->position().toPoint();
    }
    QFrame::mousePressEvent(event);
}

void LayerRowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && event->buttons().testFlag(Qt::LeftButton)) {
        const QPoint at = event->position().toPoint();
        // The drag starts only after a small distance, so a shaky click stays a click. With a
        // start distance of 10, moving from (20, 8) to (26, 13) counts 6 + 5 = 11 and starts it.
        // Once started, moving back does not end it.
        if (!dragging_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        // Also runs for the very move that started the drag, so the drop mark shows at once.
        if (dragging_)
            emit dragMoved(index_, event->globalPosition().toPoint());
    }
    QFrame::mouseMoveEvent(event);
}

void LayerRowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Remembered because both flags are cleared before the signal or the model call. Either
        // may refresh the rows, and this one is then already idle.
        const bool wasDragging = dragging_;
        pressed_ = false;
        dragging_ = false;
        if (wasDragging) {
            unsetCursor();
            emit dragDropped(index_, event->globalPosition().toPoint());
        } else if (rect().contains(event->position().toPoint())) {
            // Reached only when no drag took place and the button came up inside the row, so a
            // press can be called off by leaving the row.
            model_.clickRow(index_);
        }
    }
    QFrame::mouseReleaseEvent(event);
}

void LayerRowWidget::applyName() {
    // Focus leaving for the refusal message ends the editing a second time.
    if (!name_->isModified())
        return;
    // Cleared before the rename, so a second call set off by it stops at the test above. It also
    // lets showStoredName replace the typed text with the model's name while the field still has
    // the focus.
    name_->setModified(false);
    model_.renameLayer(index_, name_->text().toStdString());
}

} // namespace brixa::gui
