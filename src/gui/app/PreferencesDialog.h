#pragma once

#include "app/PreferencesModel.h"

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
namespace brixa::gui {
class CaptionedLabel;
}
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

class ColorButton;
class PageTabCtrl;

// The Preferences dialog: four pages on tabs over the preference models. OK
// copies every page into the model, which the caller then stores and puts
// into effect; Cancel leaves everything as it was.
class PreferencesDialog final : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(app::PreferencesModel& model, platform::Services& services,
                      const std::string& programTitle, QWidget* parent = nullptr);

    PageTabCtrl* tabs() const { return tabs_; }

private:
    // One group of the Default Paths page.
    struct FolderWidgets {
        QRadioButton* recent = nullptr;
        QRadioButton* useDefault = nullptr;
        QLineEdit* folder = nullptr;
        QPushButton* browse = nullptr;
    };

    QWidget* buildUndoLevelsPage();
    QWidget* buildDefaultPathsPage();
    QWidget* buildFolderGroup(FolderWidgets& widgets, const QString& title, const QString& what,
                              QWidget* parent);
    QWidget* buildScreenSizePage();
    QWidget* buildColorsPage();
    void fromModel();
    void toModel();
    void applyUndoRules();
    void applyFolderRules();
    void ok();

    app::PreferencesModel& model_;
    platform::Services& services_;
    std::string programTitle_;

    PageTabCtrl* tabs_ = nullptr;
    QCheckBox* unlimited_ = nullptr;
    QSlider* undoSlider_ = nullptr;
    CaptionedLabel* undoLabel_ = nullptr;
    QSpinBox* undoMemory_ = nullptr;
    QSpinBox* recoveryDelay_ = nullptr;
    FolderWidgets mapFolder_;
    FolderWidgets tilesetFolder_;
    QLineEdit* screenWidth_ = nullptr;
    QLineEdit* screenHeight_ = nullptr;
    QComboBox* drawing_ = nullptr;
    std::array<ColorButton*, app::ColorsPageModel::kButtonCount> colourButtons_{};
    std::array<QSlider*, app::ColorsPageModel::kSliderCount> alphaSliders_{};
    QCheckBox* showBackdrop_ = nullptr;
};

} // namespace brixa::gui
