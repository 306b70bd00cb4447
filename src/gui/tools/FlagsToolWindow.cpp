/*
 * Builds the window whose controls write to the flags model and are set from it again. A choice in
 * either list updates the model and then rereads every control through showModel; a check box or
 * mode button passes on its one value and calls focusView_. The read-out stands apart from the
 * model: its text comes from outside through setTileProperties.
 */
#include "gui/tools/FlagsToolWindow.h"

#include "gui/controls/CaptionedLabel.h"
#include "model/CollisionFlags.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

// Takes any range of C strings. The items keep the order of the names, so a list index is an index
// into that table, which is what the model's Select methods are given.
QComboBox* listOf(const auto& names, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* name : names)
        list->addItem(QString::fromUtf8(name));
    return list;
}

QPushButton* modeButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setAccessibleName(text);
    return button;
}

} // namespace

// The model is held by reference and must outlive the window. focusView must be callable, as the
// click handlers call it without a test.
FlagsToolWindow::FlagsToolWindow(view::FlagsWindowModel& model, std::function<void()> focusView,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model),
      focusView_(std::move(focusView)), markers_(listOf(model::kMarkerNames, this)),
      damageTypes_(listOf(model::kDamageTypeNames, this)),
      solid_(new QCheckBox(QStringLiteral("Solid"), this)),
      jumpThrough_(new QCheckBox(QStringLiteral("Jump Through"), this)),
      add_(modeButton(QStringLiteral("Add"), this)),
      remove_(modeButton(QStringLiteral("Remove"), this)),
      replace_(modeButton(QStringLiteral("Replace"), this)), readOut_(new CaptionedLabel(QStringLiteral("Cursor Tile Properties"), this)) {
    setWindowTitle(QStringLiteral(" Flags"));
    setObjectName(QStringLiteral("FlagsToolWindow"));

    auto* form = new QFormLayout;
    auto* markersLabel = new QLabel(QStringLiteral("&Markers"), this);
    markersLabel->setBuddy(markers_);
    markers_->setAccessibleName(QStringLiteral("Markers"));
    form->addRow(markersLabel, markers_);
    auto* damageLabel = new QLabel(QStringLiteral("&Damage Type"), this);
    damageLabel->setBuddy(damageTypes_);
    damageTypes_->setAccessibleName(QStringLiteral("Damage Type"));
    form->addRow(damageLabel, damageTypes_);

    solid_->setAccessibleName(solid_->text());
    jumpThrough_->setAccessibleName(jumpThrough_->text());

    // A button group is exclusive by default: pressing one mode releases the others, and a click
    // on the pressed one leaves it pressed. One mode therefore stays shown once showModel has set
    // it.
    auto* modes = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout;
    for (QPushButton* button : {add_, remove_, replace_}) {
        modes->addButton(button);
        modeRow->addWidget(button);
    }

    auto* readOutBox = new QGroupBox(QStringLiteral("Cursor Tile Properties"), this);
    auto* readOutLayout = new QVBoxLayout(readOutBox);
    readOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the height of about seven lines even when the read-out is shorter or empty.
    readOut_->setMinimumHeight(fontMetrics().height() * 7);
    readOutLayout->addWidget(readOut_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(solid_);
    layout->addWidget(jumpThrough_);
    layout->addLayout(modeRow);
    layout->addWidget(readOutBox);

    // The activated signal comes only from the user's choice, so the setCurrentIndex calls in
    // showModel do not lead back here. Rereading the model shows whatever else the selection
    // changed in it. The two lists do not call focusView_.
    connect(markers_, &QComboBox::activated, this, [this](int index) {
        model_.SelectMarker(index);
        showModel();
    });
    connect(damageTypes_, &QComboBox::activated, this, [this](int index) {
        model_.SelectDamageType(index);
        showModel();
    });
    // Listens to clicked, not toggled: setChecked in showModel would emit toggled, writing the
    // value back to the model and moving the focus without a click.
    connect(solid_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetSolid(on);
        focusView_();
    });
    connect(jumpThrough_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetJumpThrough(on);
        focusView_();
    });
    const std::pair<QPushButton*, view::FlagPaintMode> modeButtons[] = {
        {add_, view::FlagPaintMode::FlagAdd},
        {remove_, view::FlagPaintMode::FlagRemove},
        {replace_, view::FlagPaintMode::FlagReplace}};
    // The mode is captured by copy, since the array and the loop's bindings are gone by the time a
    // button is clicked.
    for (const auto& [button, mode] : modeButtons)
        connect(button, &QPushButton::clicked, this, [this, mode] {
            model_.SetMode(mode);
            focusView_();
        });
    showModel();
}

// The order of the three mode buttons does not matter. Going from Add to Remove, the exclusive
// group ignores the unchecking of Add, and checking Remove then releases it; going from Replace to
// Add, checking Add releases Replace at once.
void FlagsToolWindow::showModel() {
    markers_->setCurrentIndex(model_.markerSelection());
    damageTypes_->setCurrentIndex(model_.damageSelection());
    solid_->setChecked(model_.solid());
    jumpThrough_->setChecked(model_.jumpThrough());
    add_->setChecked(model_.mode() == view::FlagPaintMode::FlagAdd);
    remove_->setChecked(model_.mode() == view::FlagPaintMode::FlagRemove);
    replace_->setChecked(model_.mode() == view::FlagPaintMode::FlagReplace);
}

void FlagsToolWindow::setTileProperties(const QString& text) {
    if (readOut_->text() != text)
        readOut_->showText(text);
}

QString FlagsToolWindow::tileProperties() const {
    return readOut_->text();
}

} // namespace brixa::gui
