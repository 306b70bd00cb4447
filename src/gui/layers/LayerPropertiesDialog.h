#pragma once

#include "layers/LayerPropertiesDialogModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace brixa::gui {

// Layer Properties: the active layer's background kind, the affine wrap and
// the character and screen blocks it is pinned to ("Automatic" leaves them
// to the video-memory plan). What the cells cannot keep under the chosen
// kind is listed as the kind changes.
class LayerPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    LayerPropertiesDialog(const std::string& programTitle,
                          layers::LayerPropertiesDialogModel& model, QWidget* parent = nullptr);

    void accept() override;

private:
    void showKind();

    layers::LayerPropertiesDialogModel& model_;
    QComboBox* kind_;
    QCheckBox* wrap_;
    QComboBox* charBlock_;
    QComboBox* screenBlock_;
    QLabel* lost_;
};

} // namespace brixa::gui
