#pragma once

#include "layers/ResizeLayerDialogModel.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brixa::gui {

// Resize Active Layer: the new size (or scroll factor), the anchor grid and
// the stretch and secondary-layer choices, over the dialog's model.
class ResizeLayerDialog final : public QDialog {
    Q_OBJECT
public:
    ResizeLayerDialog(model::Workspace& workspace, layers::ResizeLayerDialogModel& model,
                      QWidget* parent = nullptr);

    void accept() override;

private:
    void copyFieldsToModel();
    void showAnchors();

    model::Workspace& workspace_;
    layers::ResizeLayerDialogModel& model_;
    QLineEdit* newWidth_;
    QLineEdit* newHeight_;
    QCheckBox* stretchH_;
    QCheckBox* stretchV_;
    QCheckBox* resizeSecondary_;
    QRadioButton* keepParallax_;
    QRadioButton* keepSize_;
    std::array<QPushButton*, 9> anchors_{};
    QButtonGroup* anchorGroup_;
};

} // namespace brixa::gui
