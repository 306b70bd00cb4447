#pragma once

#include "export/ValidateTilesetDialogModel.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace brixa::gui {

// The Validate Tileset tool: a tile page on disk, what counts as an error and
// how it is reported. "Validate" checks and reports and the dialog stays
// open for the next file; "Close" ends it.
class ValidateTilesetDialog final : public QDialog {
    Q_OBJECT
public:
    ValidateTilesetDialog(exporting::ValidateTilesetDialogModel& model, model::Workspace& workspace,
                          QWidget* parent = nullptr);

private:
    void toModel();
    void validate();

    exporting::ValidateTilesetDialogModel& model_;
    model::Workspace& workspace_;

    QLineEdit* path_ = nullptr;
    QRadioButton* textReport_ = nullptr;
    QRadioButton* outputImage_ = nullptr;
    QCheckBox* checkInvalid_ = nullptr;
    QCheckBox* checkSparse_ = nullptr;
    QLineEdit* threshold_ = nullptr;
};

} // namespace brixa::gui
