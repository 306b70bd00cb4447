#pragma once

#include "app/MakeCllWizardModel.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace brixa::gui {

// The Make .CLL Wizard: a tile page and how its collision layer starts. OK
// fills the model; the caller builds the collision-set project from it.
class MakeCllWizardDialog final : public QDialog {
    Q_OBJECT
public:
    MakeCllWizardDialog(app::MakeCllWizardModel& model, model::Workspace& workspace,
                        QWidget* parent = nullptr);

private:
    void toModel();
    void ok();

    app::MakeCllWizardModel& model_;
    model::Workspace& workspace_;

    QLineEdit* path_ = nullptr;
    QCheckBox* loadExisting_ = nullptr;
    QCheckBox* autoGenerate_ = nullptr;
    QCheckBox* matchFilter_ = nullptr;
};

} // namespace brixa::gui
