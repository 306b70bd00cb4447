#pragma once

#include "app/NewMapWizardModel.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// The Create New Map Wizard over its model. OK copies the fields into the
// model and hands it to `onOk`, which makes the map (or shows why not) and
// says whether the dialog closes.
class NewMapWizardDialog final : public QDialog {
    Q_OBJECT
public:
    using OkHandler = std::function<bool(const app::NewMapWizardModel&)>;

    NewMapWizardDialog(app::NewMapWizardModel& model, platform::Services& services,
                       const std::string& programTitle, OkHandler onOk, QWidget* parent = nullptr);

private:
    // The widgets of one secondary layer.
    struct SecondaryGroup {
        QGroupBox* box = nullptr;
        QCheckBox* enable = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* width = nullptr;
        QLineEdit* height = nullptr;
        QComboBox* widthUnit = nullptr;
        QComboBox* heightUnit = nullptr;
        QComboBox* background = nullptr;
        QList<QWidget*> controls; // enabled with the group
        QList<QLabel*> pictures;  // shown with the group
    };

    QWidget* buildPrimaryGroup();
    QWidget* buildSecondaryGroup(SecondaryGroup& group, const QString& title,
                                 const QString& layerName);
    void fromModel();
    void copyFieldsTo(app::NewMapWizardModel& model) const;
    void applyGroupRules();
    // The video mode the chosen kinds need, below the groups.
    void showVideoMode();
    void ok();

    app::NewMapWizardModel& model_;
    platform::Services& services_;
    std::string programTitle_;
    OkHandler onOk_;

    QLineEdit* primaryName_ = nullptr;
    QLineEdit* primaryWidth_ = nullptr;
    QLineEdit* primaryHeight_ = nullptr;
    QComboBox* primaryWidthUnit_ = nullptr;
    QComboBox* primaryHeightUnit_ = nullptr;
    QCheckBox* hasCollision_ = nullptr;
    QCheckBox* hasEntity_ = nullptr;
    QComboBox* primaryBackground_ = nullptr;
    QLabel* videoMode_ = nullptr;
    SecondaryGroup second_;
    SecondaryGroup third_;
    QCheckBox* unoptimised_ = nullptr;
};

} // namespace brixa::gui
