#pragma once

#include "export/ExportDialogModel.h"

#include <QDialog>
#include <string>

class QLabel;
namespace brixa::gui {
class CaptionedLabel;
}
class QCheckBox;
class QLineEdit;
class QSlider;

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::gui {

// The Export dialog in front of the "Header" and "Binary" exports: the
// folder, the offsets and the colour shifts. OK fills the model; the caller
// stores it and runs the export. The folder chosen with "..." and the
// definition edited through "Customize Export" are stored at once.
class ExportDialog final : public QDialog {
    Q_OBJECT
public:
    ExportDialog(exporting::ExportDialogModel& model, platform::Services& services,
                 platform::SettingsStore& settings, const std::string& programTitle,
                 const std::string& programFolder, QWidget* parent = nullptr);

private:
    QWidget* buildTileGroup();
    QWidget* buildPaletteGroup();
    void fromModel();
    void toModel();
    void refreshLabels();
    void customize();
    void ok();

    exporting::ExportDialogModel& model_;
    platform::Services& services_;
    platform::SettingsStore& settings_;
    std::string programTitle_;
    std::string programFolder_;

    QLineEdit* folder_ = nullptr;
    QLineEdit* tileOffset_ = nullptr;
    QCheckBox* screenBlocks_ = nullptr;
    QSlider* bankOffset_ = nullptr;
    QSlider* saturation_ = nullptr;
    QSlider* luminance_ = nullptr;
    CaptionedLabel* bankOffsetLabel_ = nullptr;
    CaptionedLabel* saturationLabel_ = nullptr;
    CaptionedLabel* luminanceLabel_ = nullptr;
};

} // namespace brixa::gui
