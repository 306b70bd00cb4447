#pragma once

#include "layers/ShiftLayerDialogModel.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSlider;

namespace brixa::gui {

// Shift Active Layer: two sliders move the active layer's cells, shown live
// on the map. OK keeps the shift; Cancel or closing the window undoes it.
class ShiftLayerDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ShiftLayerDialog(model::Workspace& workspace, QWidget* parent = nullptr);

    // False when the dialog could not open (no tile layer, or no memory).
    bool canOpen() const { return model_.isOpen(); }

    void accept() override;
    void reject() override;

private:
    void showShift();

    layers::ShiftLayerDialogModel model_;
    QSlider* horizontal_;
    QSlider* vertical_;
    QLineEdit* shiftX_;
    QLineEdit* shiftY_;
    QCheckBox* wrapH_;
    QCheckBox* wrapV_;
};

} // namespace brixa::gui
