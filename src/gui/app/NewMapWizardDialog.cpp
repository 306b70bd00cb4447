/*
 * Shows the new-map form over a model: a primary layer, two optional layers and a line with the
 * video mode for the present choices. The constructor builds the widgets, connects them and loads
 * them with fromModel(). The enable boxes write to the model when clicked and applyGroupRules()
 * reads back what is live, while the other fields reach it only in ok(), through copyFieldsTo().
 * showVideoMode() uses the same copying on a scratch model. The caller's handler decides whether
 * OK closes the dialog.
 */
#include "gui/app/NewMapWizardDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "gui/layers/BackgroundKindChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

// N comes from the array, so the list holds exactly its names in order. The model stores a unit as
// the index: names[0] is saved as 0, so reordering an array changes what a stored unit means.
template <std::size_t N>
QComboBox* makeUnitList(const char* const (&names)[N], const QString& accessibleName,
                        QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* name : names)
        list->addItem(name);
    list->setAccessibleName(accessibleName);
    return list;
}

} // namespace

// The model and services are held by reference and must outlive the dialog, while the title is
// copied. onOk must hold a callable, since ok() calls it without a test. The groups and videoMode_
// must exist before the connections are made and the fields loaded.
NewMapWizardDialog::NewMapWizardDialog(app::NewMapWizardModel& model, platform::Services& services,
                                       const std::string& programTitle, OkHandler onOk,
                                       QWidget* parent)
    : QDialog(parent), model_(model), services_(services), programTitle_(programTitle),
      onOk_(std::move(onOk)) {
    setWindowTitle(qt(app::NewMapWizardModel::caption(programTitle)));
    setProgramIcon(*this);

    // Made in the order of the Tab key: the layer groups first, the mode last.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPrimaryGroup());
    // The two parallax layers side by side keep the wizard short enough for
    // a small screen.
    auto* secondary = new QHBoxLayout;
    secondary->addWidget(buildSecondaryGroup(second_, "Second Layer", "Second layer"));
    secondary->addWidget(buildSecondaryGroup(third_, "Third Layer", "Third layer"));
    layout->addLayout(secondary);
    videoMode_ = new QLabel(this);
    videoMode_->setAccessibleName("Video mode");
    videoMode_->setWordWrap(true);
    layout->addWidget(videoMode_);

    unoptimised_ = new QCheckBox("Use un-optimized mode", this);
    auto* help = new QPushButton("?", this);
    help->setAccessibleName("About un-optimized mode");
    // Without this, Enter would press the help button whenever it has the focus.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this,
            [this] { app::NewMapWizardModel::showUnoptimisedHelp(services_, programTitle_); });
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(unoptimised_);
    modeRow->addWidget(help);
    modeRow->addStretch(1);

    layout->addLayout(modeRow);
    layout->addWidget(makeOkCancel(this, &NewMapWizardDialog::ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked() fires for the user's clicks but not for setChecked(), so applyGroupRules() can set
    // these boxes without calling back into the model.
    connect(second_.enable, &QCheckBox::clicked, this, [this](bool checked) {
        model_.setSecondEnabled(checked);
        applyGroupRules();
    });
    connect(third_.enable, &QCheckBox::clicked, this, [this](bool checked) {
        model_.setThirdEnabled(checked);
        applyGroupRules();
    });
    for (QComboBox* kind : {primaryBackground_, second_.background, third_.background})
        connect(kind, &QComboBox::currentIndexChanged, this, &NewMapWizardDialog::showVideoMode);
    for (QLineEdit* size : {primaryWidth_, primaryHeight_, second_.width, second_.height,
                            third_.width, third_.height})
        connect(size, &QLineEdit::textChanged, this, &NewMapWizardDialog::showVideoMode);
    // The connections are already live, so loading a field can run showVideoMode() with the form
    // half filled. The model is not overwritten by that, because only a copy is written.
    fromModel();
    FollowDialogConventions(*this);
}

QWidget* NewMapWizardDialog::buildPrimaryGroup() {
    auto* box = new QGroupBox("Primary Layer", this);
    primaryName_ = makeEdit("Primary layer name", box);
    primaryWidth_ = makeDigitEdit("Primary layer width", box);
    primaryHeight_ = makeDigitEdit("Primary layer height", box);
    primaryWidthUnit_ = makeUnitList(app::kPrimaryUnitNames, "Units of the primary width", box);
    primaryHeightUnit_ = makeUnitList(app::kPrimaryUnitNames, "Units of the primary height", box);
    hasCollision_ = new QCheckBox("Has collision layer", box);
    hasEntity_ = new QCheckBox("Has entity layer", box);
    primaryBackground_ = makeBackgroundKindChoice(model_.primaryBackground, box);
    primaryBackground_->setAccessibleName("Primary layer background");

    // Labels and pictures stand in column 0, sizes in 1 and units in 3; the name and background
    // fields span 1 to 3.
    auto* grid = new QGridLayout(box);
    grid->addWidget(makeBuddyLabel("Layer &Name", primaryName_, box), 0, 0);
    grid->addWidget(primaryName_, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Size", box), 1, 1);
    grid->addWidget(new QLabel("Units", box), 1, 3);
    grid->addWidget(makePicture(":/icons/arrow-across.svg", "Width", box), 2, 0, Qt::AlignRight);
    grid->addWidget(primaryWidth_, 2, 1);
    grid->addWidget(primaryWidthUnit_, 2, 3);
    grid->addWidget(makePicture(":/icons/arrow-down.svg", "Height", box), 3, 0, Qt::AlignRight);
    grid->addWidget(primaryHeight_, 3, 1);
    grid->addWidget(primaryHeightUnit_, 3, 3);
    grid->addWidget(makeBuddyLabel("&Background", primaryBackground_, box), 4, 0);
    grid->addWidget(primaryBackground_, 4, 1, 1, 3);
    grid->addWidget(hasCollision_, 5, 0, 1, 4);
    grid->addWidget(hasEntity_, 6, 0, 1, 4);
    return box;
}

// Fills the group passed in, so one function serves both optional layers. title is the box's
// caption, while layerName builds the accessible names: "Second layer" gives "Second layer name"
// and "Enable the second layer".
QWidget* NewMapWizardDialog::buildSecondaryGroup(SecondaryGroup& group, const QString& title,
                                                 const QString& layerName) {
    group.box = new QGroupBox(title, this);
    group.enable = new QCheckBox("Enable", group.box);
    group.enable->setAccessibleName("Enable the " + layerName.toLower());
    group.name = makeEdit(layerName + " name", group.box);
    group.width = makeEdit(layerName + " width", group.box);
    group.height = makeEdit(layerName + " height", group.box);
    group.widthUnit = makeUnitList(model::kLayerSizeUnitNames,
                                   "Units of the " + layerName.toLower() + " width", group.box);
    group.heightUnit = makeUnitList(model::kLayerSizeUnitNames,
                                    "Units of the " + layerName.toLower() + " height", group.box);
    auto* nameLabel = new QLabel("Layer Name", group.box);
    nameLabel->setBuddy(group.name);
    auto* sizeLabel = new QLabel("Size", group.box);
    auto* unitsLabel = new QLabel("Units", group.box);
    QLabel* across = makePicture(":/icons/arrow-across.svg", "Width", group.box);
    QLabel* down = makePicture(":/icons/arrow-down.svg", "Height", group.box);
    group.background = makeBackgroundKindChoice(model::BackgroundKind::Regular4, group.box);
    group.background->setAccessibleName(layerName + " background");
    auto* backgroundLabel = new QLabel("Background", group.box);
    backgroundLabel->setBuddy(group.background);

    auto* grid = new QGridLayout(group.box);
    grid->addWidget(group.enable, 0, 0, 1, 4);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(group.name, 1, 1, 1, 3);
    grid->addWidget(sizeLabel, 2, 1);
    grid->addWidget(unitsLabel, 2, 3);
    grid->addWidget(across, 3, 0, Qt::AlignRight);
    grid->addWidget(group.width, 3, 1);
    grid->addWidget(group.widthUnit, 3, 3);
    grid->addWidget(down, 4, 0, Qt::AlignRight);
    grid->addWidget(group.height, 4, 1);
    grid->addWidget(group.heightUnit, 4, 3);
    grid->addWidget(backgroundLabel, 5, 0);
    grid->addWidget(group.background, 5, 1, 1, 3);

    // The enable box is left out: if it were greyed with the rest, a group that is off could not
    // be turned on again. Disabling the whole group box would have the same effect, as it disables
    // its children.
    group.controls = {nameLabel,       group.name,      sizeLabel,       unitsLabel,
                      group.width,     group.height,    group.widthUnit, group.heightUnit,
                      backgroundLabel, group.background};
    group.pictures = {across, down};
    // The pictures keep their place while hidden, so the group does not jump.
    for (QLabel* picture : group.pictures) {
        QSizePolicy policy = picture->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        picture->setSizePolicy(policy);
    }
    return group.box;
}

void NewMapWizardDialog::fromModel() {
    primaryName_->setText(qt(model_.primaryName));
    primaryWidth_->setText(qt(model_.widthText));
    primaryHeight_->setText(qt(model_.heightText));
    primaryWidthUnit_->setCurrentIndex(model_.widthUnit);
    primaryHeightUnit_->setCurrentIndex(model_.heightUnit);
    hasCollision_->setChecked(model_.hasCollision);
    hasEntity_->setChecked(model_.hasEntity);
    for (auto [group, fields] : {std::pair{&second_, &model_.second}, {&third_, &model_.third}}) {
        group->name->setText(qt(fields->name));
        group->width->setText(qt(fields->widthText));
        group->height->setText(qt(fields->heightText));
        group->widthUnit->setCurrentIndex(fields->widthUnit);
        group->heightUnit->setCurrentIndex(fields->heightUnit);
        // The list is searched by the kind stored as item data, not by position. A kind that is
        // not listed gives -1, which leaves the box with no selection.
        group->background->setCurrentIndex(group->background->findData(int(fields->background)));
    }
    primaryBackground_->setCurrentIndex(
        primaryBackground_->findData(int(model_.primaryBackground)));
    unoptimised_->setChecked(model_.unoptimised);
    // Needed at the end: the enable boxes are not set until here, and the setters above emit
    // nothing when a value is unchanged, so the video mode might not be shown yet.
    applyGroupRules();
}

// Copies the fields but not the enable flags, which the model already has from the clicks. The
// target is a parameter so that ok() can write the real model and showVideoMode() a throwaway one.
// Size texts go over as typed, with no check here.
void NewMapWizardDialog::copyFieldsTo(app::NewMapWizardModel& model) const {
    model.primaryName = std8(primaryName_->text());
    model.widthText = std8(primaryWidth_->text());
    model.heightText = std8(primaryHeight_->text());
    model.widthUnit = primaryWidthUnit_->currentIndex();
    model.heightUnit = primaryHeightUnit_->currentIndex();
    model.hasCollision = hasCollision_->isChecked();
    model.hasEntity = hasEntity_->isChecked();
    for (auto [group, fields] : {std::pair{&second_, &model.second}, {&third_, &model.third}}) {
        fields->name = std8(group->name->text());
        fields->widthText = std8(group->width->text());
        fields->heightText = std8(group->height->text());
        fields->widthUnit = group->widthUnit->currentIndex();
        fields->heightUnit = group->heightUnit->currentIndex();
        fields->background = chosenBackgroundKind(*group->background);
    }
    model.primaryBackground = chosenBackgroundKind(*primaryBackground_);
    model.unoptimised = unoptimised_->isChecked();
}

// Makes the widgets match the model after a load or a click on either enable box. Both boxes are
// set again from the model, so a rule there that ties one layer to the other shows at once.
void NewMapWizardDialog::applyGroupRules() {
    second_.enable->setChecked(model_.secondGroupEnabled());
    third_.enable->setChecked(model_.thirdGroupEnabled());
    third_.enable->setEnabled(model_.thirdEnableBoxEnabled());
    for (auto [group, on] : {std::pair{&second_, model_.secondGroupEnabled()},
                             {&third_, model_.thirdGroupEnabled()}}) {
        // Greyed controls keep their contents, so switching a group off and on again loses nothing
        // typed.
        for (QWidget* control : group->controls)
            control->setEnabled(on);
        for (QLabel* picture : group->pictures)
            picture->setVisible(on);
    }
    showVideoMode();
}

void NewMapWizardDialog::showVideoMode() {
    // The fields as typed, leaving the model as it is until OK.
    app::NewMapWizardModel shown = model_;
    // The copy already has the enable flags, which copyFieldsTo() leaves out.
    copyFieldsTo(shown);
    videoMode_->setText(qt(shown.videoModeText(app::ScreenTiles{})));
}

void NewMapWizardDialog::ok() {
    copyFieldsTo(model_);
    // When the handler returns false the dialog stays open, though model_ already holds the
    // fields; the next OK copies them afresh.
    if (onOk_(model_))
        accept();
}

} // namespace brixa::gui
