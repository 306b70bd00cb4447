#pragma once

#include "export/targets/TargetExportDialogModel.h"

#include <QDialog>
#include <map>
#include <string>

class QComboBox;
class QLineEdit;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// The Export dialog of a tool-chain target: the folder and one field per
// option of the target (a list for an option with choices, else an edit),
// each with the option's help as its tooltip. OK fills the model; the caller
// remembers it and runs the export.
class TargetExportDialog final : public QDialog {
    Q_OBJECT
public:
    TargetExportDialog(exporting::TargetExportDialogModel& model, platform::Services& services,
                       const std::string& programTitle, QWidget* parent = nullptr);

private:
    void ok();

    exporting::TargetExportDialogModel& model_;
    platform::Services& services_;
    QLineEdit* folder_ = nullptr;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, QLineEdit*> edits_;
};

} // namespace brixa::gui
