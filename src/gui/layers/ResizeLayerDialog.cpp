/*
 * Builds the resize form from a model that holds the rules, and hands the user's choices back to
 * it. Anchor clicks, stretch ticks and the secondary layers tick reach the model at once, and the
 * controls are then set to what the model allows. The size texts and the choice between parallax
 * and size wait for copyFieldsToModel on OK. After that the model's own accept works on the
 * workspace and decides whether the dialog closes.
 */
#include "gui/layers/ResizeLayerDialog.h"

#include "gui/controls/DialogConventions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

// The anchor buttons in grid order with their picture (none in the centre).
struct AnchorButton {
    // A resource name without folder or ending; null leaves the button without an icon.
    const char* picture;
    const char* name;
};
// The position in this table is also the button id, the grid place and the anchor number given to
// the model, so the order must not change. It runs row by row, from 0 at the top left over 4 in
// the centre to 8 at the bottom right.
constexpr AnchorButton kAnchors[9] = {
    {"anchor-up-left", "Top left"},
    {"anchor-vertical", "Top"},
    {"anchor-up-right", "Top right"},
    {"anchor-horizontal", "Left"},
    {nullptr, "Centre"},
    {"anchor-horizontal", "Right"},
    {"anchor-down-left", "Bottom left"},
    {"anchor-vertical", "Bottom"},
    {"anchor-down-right", "Bottom right"},
};

QLabel* labelFor(const std::string& text, QWidget* parent) {
    return new QLabel(QString::fromStdString(text), parent);
}

} // namespace

ResizeLayerDialog::ResizeLayerDialog(model::Workspace& workspace,
                                     layers::ResizeLayerDialogModel& model, QWidget* parent)
    : QDialog(parent), workspace_(workspace), model_(model), newWidth_(new QLineEdit(this)),
      newHeight_(new QLineEdit(this)),
      stretchH_(new QCheckBox(tr("Stretch Data Horizontally"), this)),
      stretchV_(new QCheckBox(tr("Stretch Data Vertically"), this)),
      resizeSecondary_(new QCheckBox(tr("Resize Secondary Layers"), this)),
      keepParallax_(new QRadioButton(tr("Keep Parallax, Adjust Size"), this)),
      keepSize_(new QRadioButton(tr("Keep Size, Adjust Parallax"), this)),
      anchorGroup_(new QButtonGroup(this)) {
    setWindowTitle(
        QString::fromStdString(layers::ResizeLayerDialogModel::caption(workspace.title)));
    setWindowIcon(QIcon(":/icons/brixa.svg"));

    auto* oldSize = new QGroupBox(tr("Old Size"), this);
    auto* oldForm = new QFormLayout(oldSize);
    oldForm->addRow(labelFor(model_.oldFirstLabel, oldSize),
                    labelFor(model_.oldFirstValue, oldSize));
    oldForm->addRow(labelFor(model_.oldSecondLabel, oldSize),
                    labelFor(model_.oldSecondValue, oldSize));

    auto* newSize = new QGroupBox(tr("New Size"), this);
    auto* newForm = new QFormLayout(newSize);
    QLabel* newWidthLabel = labelFor(model_.newFirstLabel, newSize);
    QLabel* newHeightLabel = labelFor(model_.newSecondLabel, newSize);
    // The buddy link lets a shortcut letter in the label's text move the focus to the field.
    newWidthLabel->setBuddy(newWidth_);
    newHeightLabel->setBuddy(newHeight_);
    newWidth_->setText(QString::fromStdString(model_.newWidthText));
    newHeight_->setText(QString::fromStdString(model_.newHeightText));
    newForm->addRow(newWidthLabel, newWidth_);
    newForm->addRow(newHeightLabel, newHeight_);
    // A layer whose size needs one value hides the second pair. The hidden field keeps the model's
    // text, and OK still copies it back.
    newHeightLabel->setVisible(model_.newSecondVisible);
    newHeight_->setVisible(model_.newSecondVisible);

    auto* anchorBox = new QGroupBox(tr("Map Anchor"), this);
    auto* anchorGrid = new QGridLayout(anchorBox);
    anchorGrid->setSpacing(1);
    // The chosen anchor stands out in the selection colours, not only by the
    // faint pressed look of a checked button.
    anchorBox->setStyleSheet("QPushButton:checked { background-color: palette(highlight);"
                             " border: 2px solid palette(highlighted-text); }");
    for (int i = 0; i < 9; ++i) {
        auto* button = new QPushButton(anchorBox);
        button->setCheckable(true);
        button->setFixedSize(28, 28);
        button->setAccessibleName(tr(kAnchors[i].name));
        button->setToolTip(tr(kAnchors[i].name));
        if (kAnchors[i].picture)
            button->setIcon(QIcon(QString(":/layers/") + kAnchors[i].picture + ".svg"));
        // The group is exclusive, as is Qt's default, so checking one anchor releases the one
        // before.
        anchorGroup_->addButton(button, i);
        // Button 5 goes to row 5 / 3 = 1 and column 5 % 3 = 2, the right-hand middle.
        anchorGrid->addWidget(button, i / 3, i % 3);
        anchors_[std::size_t(i)] = button;
    }
    // idClicked comes from user clicks only, so the setChecked call in showAnchors does not lead
    // back here.
    connect(anchorGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        model_.clickAnchor(id);
        // The grid shows the anchor the model settled on, which need not be the button just
        // clicked.
        showAnchors();
    });

    auto* stretch = new QVBoxLayout;
    stretch->addWidget(stretchH_);
    stretch->addWidget(stretchV_);
    stretch->addStretch(1);
    // Ticked before the signals are connected, so filling the form does not call setStretch.
    stretchH_->setChecked(model_.stretchHorizontally);
    stretchV_->setChecked(model_.stretchVertically);
    auto stretchChanged = [this] {
        // Both ticks are passed whichever one changed, and the anchors are shown anew because the
        // model decides which of them may be used.
        model_.setStretch(stretchH_->isChecked(), stretchV_->isChecked());
        showAnchors();
    };
    connect(stretchH_, &QCheckBox::toggled, this, stretchChanged);
    connect(stretchV_, &QCheckBox::toggled, this, stretchChanged);

    auto* secondaryBox = new QGroupBox(tr("Secondary Layer Options"), this);
    auto* secondaryColumn = new QVBoxLayout(secondaryBox);
    // Joining the box's layout makes both radio buttons children of the box, and Qt lets only one
    // of such siblings be checked. One is checked below from the start, since copyFieldsToModel
    // takes "not keepSize_" to mean the other option.
    secondaryColumn->addWidget(keepParallax_);
    secondaryColumn->addWidget(keepSize_);
    (model_.secondaryOption ==
             layers::ResizeLayerDialogModel::SecondaryOption::KeepSizeAdjustParallax
         ? keepSize_
         : keepParallax_)
        ->setChecked(true);
    resizeSecondary_->setChecked(model_.resizeSecondary);
    resizeSecondary_->setEnabled(model_.resizeSecondaryEnabled());
    auto followSecondary = [this] {
        // Stored before the model is asked, so that its answer can take the new tick into account.
        model_.resizeSecondary = resizeSecondary_->isChecked();
        keepParallax_->setEnabled(model_.secondaryOptionsEnabled());
        keepSize_->setEnabled(model_.secondaryOptionsEnabled());
    };
    connect(resizeSecondary_, &QCheckBox::toggled, this, followSecondary);
    // The tick was set before the connection was made, so the two options need this call for their
    // first state.
    followSecondary();

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(oldSize);
    sizes->addWidget(newSize);
    auto* placement = new QHBoxLayout;
    placement->addWidget(anchorBox);
    placement->addLayout(stretch);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to this class's accept, which may keep the dialog open; Cancel closes it without
    // touching the workspace.
    connect(buttons, &QDialogButtonBox::accepted, this, &ResizeLayerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(placement);
    layout->addWidget(resizeSecondary_);
    layout->addWidget(secondaryBox);
    layout->addWidget(buttons);
    // Needs the nine entries of anchors_, so it comes after the loop that fills them.
    showAnchors();
    FollowDialogConventions(*this);
}

void ResizeLayerDialog::showAnchors() {
    for (int i = 0; i < 9; ++i)
        anchors_[std::size_t(i)]->setEnabled(model_.anchorEnabled(i));
    // The model's anchor is used as an index here and must lie between 0 and 8. The check works on
    // a disabled button too, so the anchor in force stays visible when it cannot be changed.
    anchors_[std::size_t(model_.shownAnchor())]->setChecked(true);
}

void ResizeLayerDialog::copyFieldsToModel() {
    // The sizes go over as typed. Nothing here turns them into numbers; that is left to the model.
    model_.newWidthText = newWidth_->text().toStdString();
    model_.newHeightText = newHeight_->text().toStdString();
    model_.resizeSecondary = resizeSecondary_->isChecked();
    model_.secondaryOption =
        keepSize_->isChecked()
            ? layers::ResizeLayerDialogModel::SecondaryOption::KeepSizeAdjustParallax
            : layers::ResizeLayerDialogModel::SecondaryOption::KeepParallaxAdjustSize;
}

void ResizeLayerDialog::accept() {
    // Must come first, since the model's accept has only its own fields to work from and would
    // otherwise use the old size texts.
    copyFieldsToModel();
    // On false the base accept is skipped, so the dialog stays open with the entries as typed.
    if (model_.accept(workspace_))
        QDialog::accept();
}

} // namespace brixa::gui
