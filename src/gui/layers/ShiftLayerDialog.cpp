/*
 * Builds a dialog whose sliders, step buttons and check boxes pass their input to a shift model,
 * and whose fields show what the model answers. A slider's valueChanged hands the new position to
 * the model, and showShift then copies the model's positions and texts back into the widgets with
 * the sliders' signals blocked. The step buttons only move a slider, so they take the same path,
 * while Reset goes to the model directly. Closing ends in accept or reject, which settle the model
 * before the dialog itself.
 */
#include "gui/layers/ShiftLayerDialog.h"

#include "gui/controls/DialogConventions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

QSlider* slider(int maximum, int position, int ticks, const QString& name, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    // The range comes before the value, because a slider clamps its value to the range it has at
    // that moment and starts with 0 to 99.
    bar->setRange(0, maximum);
    bar->setValue(position);
    bar->setSingleStep(1);
    bar->setPageStep(layers::ShiftLayerDialogModel::kPageStep);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(ticks);
    bar->setAccessibleName(name);
    bar->setMinimumWidth(260);
    return bar;
}

QLineEdit* shiftField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit("0", parent);
    field->setReadOnly(true);
    // Disabled as well as read-only, so the field cannot take the focus; its text changes only
    // when showShift writes it.
    field->setEnabled(false);
    field->setAccessibleName(name);
    field->setMaximumWidth(60);
    return field;
}

QPushButton* stepButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(name);
    // In a dialog a push button is an auto-default button, which Enter would press while it has
    // the focus. Turning that off leaves Enter to the dialog's own buttons.
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    return button;
}

} // namespace

// The initialisers read the model through model_, which is declared before the widgets and so is
// already set. The sliders take their positions before any signal is connected, so building the
// dialog moves nothing.
ShiftLayerDialog::ShiftLayerDialog(const std::string& programTitle,
                                   layers::ShiftLayerDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model),
      horizontal_(slider(model_.horizontalMaximum(), model_.horizontalPosition(),
                         model_.horizontalTickInterval(), tr("Horizontal shift"), this)),
      vertical_(slider(model_.verticalMaximum(), model_.verticalPosition(),
                       model_.verticalTickInterval(), tr("Vertical shift"), this)),
      shiftX_(shiftField(tr("Horizontal shift in tiles"), this)),
      shiftY_(shiftField(tr("Vertical shift in tiles"), this)),
      wrapH_(new QCheckBox(tr("Wrap data horizontally"), this)),
      wrapV_(new QCheckBox(tr("Wrap data vertically"), this)) {
    setWindowTitle(QString::fromStdString(layers::ShiftLayerDialogModel::caption(programTitle)));
    setWindowIcon(QIcon(":/icons/brixa.svg"));

    QPushButton* left = stepButton("<", tr("Shift left"), this);
    QPushButton* right = stepButton(">", tr("Shift right"), this);
    QPushButton* up = stepButton("<", tr("Shift up"), this);
    QPushButton* down = stepButton(">", tr("Shift down"), this);
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Horizontal:"), this), 0, 0);
    grid->addWidget(left, 0, 1);
    grid->addWidget(horizontal_, 0, 2);
    grid->addWidget(right, 0, 3);
    grid->addWidget(shiftX_, 0, 4);
    grid->addWidget(new QLabel(tr("Vertical:"), this), 1, 0);
    grid->addWidget(up, 1, 1);
    grid->addWidget(vertical_, 1, 2);
    grid->addWidget(down, 1, 3);
    grid->addWidget(shiftY_, 1, 4);
    grid->addWidget(wrapH_, 2, 2);
    grid->addWidget(wrapV_, 3, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box places Reset by its role, but that role neither accepts nor rejects, so the
    // dialog stays open after a click.
    buttons->addButton(reset, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShiftLayerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShiftLayerDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(horizontal_, &QSlider::valueChanged, this, [this](int position) {
        model_.setHorizontalPosition(position);
        showShift();
    });
    connect(vertical_, &QSlider::valueChanged, this, [this](int position) {
        model_.setVerticalPosition(position);
        showShift();
    });
    // Stepping goes through the slider, whose range limits it: at position 0, setValue(-1) leaves
    // 0, no valueChanged follows and the model is not called.
    connect(left, &QPushButton::clicked, this,
            [this] { horizontal_->setValue(horizontal_->value() - 1); });
    connect(right, &QPushButton::clicked, this,
            [this] { horizontal_->setValue(horizontal_->value() + 1); });
    connect(up, &QPushButton::clicked, this,
            [this] { vertical_->setValue(vertical_->value() - 1); });
    connect(down, &QPushButton::clicked, this,
            [this] { vertical_->setValue(vertical_->value() + 1); });
    connect(wrapH_, &QCheckBox::toggled, this, [this](bool on) { model_.setWrapHorizontally(on); });
    connect(wrapV_, &QCheckBox::toggled, this, [this](bool on) { model_.setWrapVertically(on); });
    // The model is reset first and the widgets follow from it; the blocked signals in showShift
    // keep the sliders' jump from reaching the model as another shift.
    connect(reset, &QPushButton::clicked, this, [this] {
        model_.reset();
        showShift();
    });
    FollowDialogConventions(*this);
}

void ShiftLayerDialog::showShift() {
    // The blockers hold until the function returns. Without them, setting a slider to the model's
    // position could emit valueChanged and call the model again from inside its own update. The
    // handles still move, since a slider redraws without its signals.
    const QSignalBlocker quietH(horizontal_);
    const QSignalBlocker quietV(vertical_);
    horizontal_->setValue(model_.horizontalPosition());
    vertical_->setValue(model_.verticalPosition());
    shiftX_->setText(QString::fromStdString(model_.shiftXText()));
    shiftY_->setText(QString::fromStdString(model_.shiftYText()));
}

void ShiftLayerDialog::accept() {
    // The model comes first, since QDialog::accept hides the dialog and emits its signals, and
    // whoever hears them should find the shift settled.
    model_.accept();
    QDialog::accept();
}

// Cancel, Escape and the window's close button all arrive here, so the model is told to cancel
// whichever way the dialog is dismissed.
void ShiftLayerDialog::reject() {
    model_.cancel();
    QDialog::reject();
}

} // namespace brixa::gui
