#pragma once

#include "layers/ImportSourceDialogModel.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace brixa::gui {

// Import Layer from .h/.c/.cpp: three source files and the arrays found in
// each. Turning the arrays into a layer is not there yet, so OK stays grey.
class ImportSourceDialog final : public QDialog {
    Q_OBJECT
public:
    ImportSourceDialog(platform::Services& services, const std::string& programTitle,
                       layers::ImportSourceDialogModel& model, QWidget* parent = nullptr);

private:
    void browse(int row);
    void scan(int row);

    platform::Services& services_;
    std::string programTitle_;
    layers::ImportSourceDialogModel& model_;
    std::array<QLineEdit*, layers::ImportSourceDialogModel::kRowCount> files_{};
    std::array<QComboBox*, layers::ImportSourceDialogModel::kRowCount> names_{};
};

} // namespace brixa::gui
