/*
 * Collects a tileset path, a report form and the error conditions, then runs the validation as
 * often as the user asks. The constructor wires the buttons and fills the widgets from the model.
 * Each press of "Validate" copies the widgets back and passes the model to the validation together
 * with the workspace. Nothing here calls accept(), so the dialog ends through reject().
 */
#include "gui/export/ValidateTilesetDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "export/TilesetValidation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brixa::gui {

ValidateTilesetDialog::ValidateTilesetDialog(exporting::ValidateTilesetDialogModel& model,
                                             model::Workspace& workspace, QWidget* parent)
    : QDialog(parent), model_(model), workspace_(workspace) {
    setWindowTitle(qt(workspace.caption("Validate Tileset")));
    setProgramIcon(*this);

    auto* tilesetGroup = new QGroupBox("Tileset", this);
    path_ = makeEdit("Tileset path", tilesetGroup);
    path_->setMinimumWidth(320);
    auto* browse = new QPushButton("...", tilesetGroup);
    browse->setAccessibleName("Choose the tileset");
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The edit is refilled only when browse() returns true; otherwise the typed text stays as
        // it is.
        if (model_.browse(workspace_))
            path_->setText(qt(model_.path));
    });
    auto* pathRow = new QHBoxLayout(tilesetGroup);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);

    auto* reportGroup = new QGroupBox("Error Report Generation", this);
    textReport_ = new QRadioButton("Show simple text report", reportGroup);
    outputImage_ = new QRadioButton("Output image", reportGroup);
    auto* reportLayout = new QVBoxLayout(reportGroup);
    reportLayout->addWidget(textReport_);
    reportLayout->addWidget(outputImage_);

    auto* errorGroup = new QGroupBox("Generate Error When...", this);
    checkInvalid_ = new QCheckBox("Invalid 16 colour tile", errorGroup);
    checkSparse_ = new QCheckBox("Tile contains", errorGroup);
    threshold_ = makeDigitEdit("Pixel count threshold", errorGroup);
    // Caps the edit at the width of five digits in its own font. This limits the space it takes,
    // not the number of digits that can be typed.
    threshold_->setMaximumWidth(threshold_->fontMetrics().horizontalAdvance("00000"));
    // The new state is stored before thresholdEnabled() is asked, so the model answers for the box
    // as it now stands. This keeps checkSparse current between runs, while the other options wait
    // for toModel().
    connect(checkSparse_, &QCheckBox::toggled, this, [this](bool checked) {
        model_.checkSparse = checked;
        threshold_->setEnabled(model_.thresholdEnabled());
    });
    auto* errorLayout = new QGridLayout(errorGroup);
    errorLayout->addWidget(checkInvalid_, 0, 0, 1, 3);
    errorLayout->addWidget(new QLabel("or", errorGroup), 1, 0, 1, 3);
    errorLayout->addWidget(checkSparse_, 2, 0);
    errorLayout->addWidget(threshold_, 2, 1);
    errorLayout->addWidget(new QLabel("less non-transparent pixels", errorGroup), 2, 2);

    auto* buttons = new QDialogButtonBox(this);
    // A button with the action role does not emit accepted(), so its click is connected directly
    // and the dialog is not closed by it. Close has the reject role and arrives through
    // rejected().
    QPushButton* validateButton = buttons->addButton("Validate", QDialogButtonBox::ActionRole);
    validateButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    connect(validateButton, &QPushButton::clicked, this, &ValidateTilesetDialog::validate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(reportGroup);
    options->addWidget(errorGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tilesetGroup);
    layout->addLayout(options);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    path_->setText(qt(model_.path));
    (model_.reportForm == exporting::ValidationReportForm::TextReport ? textReport_ : outputImage_)
        ->setChecked(true);
    checkInvalid_->setChecked(model_.checkInvalid);
    checkSparse_->setChecked(model_.checkSparse);
    threshold_->setText(qt(model_.thresholdText));
    // Set explicitly because toggled fires only on a change: with checkSparse false, the fresh box
    // is already unchecked, the handler above never runs, and the threshold would keep its initial
    // enabled state.
    threshold_->setEnabled(model_.thresholdEnabled());
    FollowDialogConventions(*this);
}

void ValidateTilesetDialog::toModel() {
    model_.path = std8(path_->text());
    // The two radio buttons exclude each other, so testing one is enough; the text report is the
    // fallback.
    model_.reportForm = outputImage_->isChecked() ? exporting::ValidationReportForm::OutputImage
                                                  : exporting::ValidationReportForm::TextReport;
    model_.checkInvalid = checkInvalid_->isChecked();
    model_.checkSparse = checkSparse_->isChecked();
    model_.thresholdText = std8(threshold_->text());
}

void ValidateTilesetDialog::validate() {
    // The validation takes its settings from the model, so the widgets are copied first. Fields
    // edited after the last run and followed by Close are not copied by this method.
    toModel();
    exporting::RunTilesetValidation(workspace_, model_);
}

} // namespace brixa::gui
