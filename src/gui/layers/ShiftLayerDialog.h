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
    // The model must be open (isOpen()).
    ShiftLayerDialog(const std::string& programTitle, layers::ShiftLayerDialogModel& model,
                     QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    void showShift();

    layers::ShiftLayerDialogModel& model_;
    QSlider* horizontal_;
    QSlider* vertical_;
    QLineEdit* shiftX_;
    QLineEdit* shiftY_;
    QCheckBox* wrapH_;
    QCheckBox* wrapV_;
};

} // namespace brixa::gui
