#pragma once

#include "layers/AddLayerDialogModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace brixa::gui {

// Add New Layer: the kind, name and size of a new layer. OK runs the model's
// checks; a refusal shows its message and keeps the dialog open.
class AddLayerDialog final : public QDialog {
    Q_OBJECT
public:
    // The fields start from the model and go back into it on OK.
    AddLayerDialog(model::Workspace& workspace, layers::AddLayerDialogModel& model,
                   int screenTilesWide, int screenTilesHigh, QWidget* parent = nullptr);

    void accept() override;

private:
    void copyFieldsToModel();
    void followKind();

    model::Workspace& workspace_;
    layers::AddLayerDialogModel& model_;
    int screenTilesWide_;
    int screenTilesHigh_;
    QRadioButton* secondary_;
    QRadioButton* collision_;
    QRadioButton* entity_;
    QLineEdit* name_;
    QLineEdit* width_;
    QLineEdit* height_;
    QComboBox* widthUnit_;
    QComboBox* heightUnit_;
    QComboBox* background_;
    QLabel* backgroundLabel_ = nullptr;
    QList<QWidget*> sizeWidgets_;
    QList<QWidget*> arrows_;
};

} // namespace brixa::gui
