/*
 * Asks for the export folder, the tile options and the palette options, and keeps them in a model
 * the caller owns. fromModel() fills the widgets once at the start. Slider moves go into the model
 * as they happen, because the value labels are worded by the model; the tile offset and the check
 * box are gathered by toModel() on OK. The Customize Export dialog is opened from here on a model
 * of its own, loaded from and saved to the settings.
 */
#include "gui/export/ExportDialog.h"

#include "gui/controls/CaptionedLabel.h"
#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "gui/export/CustomizeExportDialog.h"
#include "export/CustomizeExportModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

QSlider* makeSlider(int maximum, int tickInterval, const QString& accessibleName, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    // With a maximum of 200 and an interval of 25 the ticks fall at 0, 25, 50 and so on up to 200,
    // nine in all.
    slider->setTickInterval(tickInterval);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setAccessibleName(accessibleName);
    slider->setMinimumWidth(200);
    return slider;
}

QPushButton* makeButton(const QString& text, const QString& accessibleName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    // Keeps Enter for the dialog's default button; otherwise a browse, help or reset button could
    // take it.
    button->setAutoDefault(false);
    return button;
}

CaptionedLabel* makeValueLabel(const QString& caption, QWidget* parent) {
    auto* label = new CaptionedLabel(caption, parent);
    // Reserves room for a text as wide as "-100%", so the column does not change width as shorter
    // values come and go.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("-100%"));
    return label;
}

} // namespace

// The model, services and settings are held by reference and must outlive the dialog. Both groups
// are built before fromModel(), which needs their widgets and relies on the slider connections
// made there.
ExportDialog::ExportDialog(exporting::ExportDialogModel& model, platform::Services& services,
                           platform::SettingsStore& settings, const std::string& programTitle,
                           const std::string& programFolder, QWidget* parent)
    : QDialog(parent), model_(model), services_(services), settings_(settings),
      programTitle_(programTitle), programFolder_(programFolder) {
    setWindowTitle(qt(model.title(programTitle)));
    setProgramIcon(*this);

    folder_ = makeEdit(QString(), this);
    folder_->setMinimumWidth(320);
    QPushButton* browse = makeButton("...", "Choose the export folder", this);
    connect(browse, &QPushButton::clicked, this, [this] {
        // A typed folder is otherwise not in the model until OK, so without this step
        // chooseFolder() would work from an older one. Afterwards the field shows whatever folder
        // the model holds.
        model_.folder = std8(folder_->text());
        model_.chooseFolder(services_, settings_);
        folder_->setText(qt(model_.folder));
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(makeBuddyLabel("Export &Path:", folder_, this));
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);

    QPushButton* customize = makeButton("Customize Export", "Customize Export", this);
    connect(customize, &QPushButton::clicked, this, &ExportDialog::customize);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(customize);
    bottom->addStretch(1);
    bottom->addWidget(makeOkCancel(this, &ExportDialog::ok));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(buildTileGroup());
    layout->addWidget(buildPaletteGroup());
    layout->addLayout(bottom);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fromModel();
    FollowDialogConventions(*this);
}

QWidget* ExportDialog::buildTileGroup() {
    auto* group = new QGroupBox("Tile", this);
    tileOffset_ = makeDigitEdit(QString(), group);
    QPushButton* help = makeButton("?", "About the tile index offset", group);
    connect(help, &QPushButton::clicked, this,
            [this] { model_.showTileOffsetHelp(services_, programTitle_); });
    auto* row = new QHBoxLayout(group);
    row->addWidget(makeBuddyLabel("&Tile Index Offset:", tileOffset_, group));
    row->addWidget(tileOffset_);
    row->addWidget(help);
    row->addStretch(1);
    // Maps wider or taller than 32 cells as the hardware reads them.
    screenBlocks_ = new QCheckBox("Map arrays in &screen-block order", group);
    // The accessible name repeats the text without the "&" that marks the access key.
    screenBlocks_->setAccessibleName("Map arrays in screen-block order");
    screenBlocks_->setToolTip("32 x 32 blocks left to right, then top to bottom, as the hardware "
                              "reads maps wider or taller than 32 cells");
    row->addWidget(screenBlocks_);
    return group;
}

QWidget* ExportDialog::buildPaletteGroup() {
    auto* group = new QGroupBox("Palette", this);
    bankOffset_ = makeSlider(15, 1, QString(), group);
    saturation_ = makeSlider(200, 25, QString(), group);
    luminance_ = makeSlider(200, 25, QString(), group);
    bankOffsetLabel_ = makeValueLabel("Bank offset value", group);
    saturationLabel_ = makeValueLabel("Saturation value", group);
    luminanceLabel_ = makeValueLabel("Luminance value", group);
    QPushButton* help = makeButton("?", "About the palette bank offset", group);
    connect(help, &QPushButton::clicked, this,
            [this] { model_.showBankOffsetHelp(services_, programTitle_); });
    QPushButton* reset = makeButton("Reset", "Reset saturation and luminance", group);
    connect(reset, &QPushButton::clicked, this, [this] {
        model_.resetColours();
        // Moving the sliders is enough to renew the labels, as their valueChanged handler calls
        // refreshLabels().
        saturation_->setValue(model_.saturation);
        luminance_->setValue(model_.luminance);
    });

    auto* grid = new QGridLayout(group);
    grid->addWidget(makeBuddyLabel("&Bank Offset:", bankOffset_, group), 0, 0);
    grid->addWidget(bankOffset_, 0, 1);
    grid->addWidget(bankOffsetLabel_, 0, 2);
    grid->addWidget(help, 0, 3);
    grid->addWidget(makeBuddyLabel("&Saturation:", saturation_, group), 1, 0);
    grid->addWidget(saturation_, 1, 1);
    grid->addWidget(saturationLabel_, 1, 2);
    grid->addWidget(makeBuddyLabel("&Luminance:", luminance_, group), 2, 0);
    grid->addWidget(luminance_, 2, 1);
    grid->addWidget(luminanceLabel_, 2, 2);
    grid->addWidget(reset, 2, 3);

    // Pairs each slider with the model field it drives. The lambda copies the pointer to that
    // field, not the loop's own variables, so it stays valid as long as the model does.
    for (auto [slider, value] : {std::pair{bankOffset_, &model_.bankOffset},
                                 {saturation_, &model_.saturation},
                                 {luminance_, &model_.luminance}}) {
        connect(slider, &QSlider::valueChanged, this, [this, value](int position) {
            *value = position;
            // Comes after the store, because the labels take their text from the model and would
            // otherwise show the previous position.
            refreshLabels();
        });
    }
    return group;
}

// Setting a slider runs its handler, which writes the position back. A slider holds its value
// within its range, so a saturation of 250 would become 200 in the model as well.
void ExportDialog::fromModel() {
    folder_->setText(qt(model_.folder));
    tileOffset_->setText(qt(model_.tileOffsetText));
    screenBlocks_->setChecked(model_.screenBlocks);
    bankOffset_->setValue(model_.bankOffset);
    saturation_->setValue(model_.saturation);
    luminance_->setValue(model_.luminance);
    // Called outright because a slider that already stands at the wanted value, such as 0 on
    // opening, sends no signal and its label would stay unset.
    refreshLabels();
}

void ExportDialog::toModel() {
    model_.folder = std8(folder_->text());
    // The offset is passed on as typed; no number is made of it here.
    model_.tileOffsetText = std8(tileOffset_->text());
    model_.screenBlocks = screenBlocks_->isChecked();
    model_.bankOffset = bankOffset_->value();
    model_.saturation = saturation_->value();
    model_.luminance = luminance_->value();
}

void ExportDialog::refreshLabels() {
    bankOffsetLabel_->showText(qt(model_.bankOffsetLabel()));
    saturationLabel_->showText(qt(model_.saturationLabel()));
    luminanceLabel_->showText(qt(model_.luminanceLabel()));
}

void ExportDialog::customize() {
    // A local model, so cancelling simply drops the changes. Accepting saves them to the settings
    // at once, and they stay saved even if this export dialog is then cancelled.
    exporting::CustomizeExportModel customizeModel;
    customizeModel.load(settings_);
    CustomizeExportDialog dialog(customizeModel, services_, programTitle_, programFolder_, this);
    if (dialog.exec() == QDialog::Accepted)
        customizeModel.save(settings_);
}

void ExportDialog::ok() {
    // Gathers the fields that have no handler of their own before accept() ends the dialog.
    toModel();
    accept();
}

} // namespace brixa::gui
