#pragma once

#include "layers/ImportSourceDialogModel.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brixa::gui {

// Import Layer from C source: what wrote the files, the palette, tile and map
// files with their arrays (or grit's symbol base name), the tile depth and
// map width where the files do not say them, and the tile page to write. OK
// is enabled once the format's fields are filled; it imports the layer or
// says what could not be read, and stays open then.
class ImportSourceDialog final : public QDialog {
    Q_OBJECT
public:
    ImportSourceDialog(const std::string& programTitle, layers::ImportSourceDialogModel& model,
                       QWidget* parent = nullptr);

    void accept() override;

private:
    void browse(int row);
    void browsePage();
    void scan(int row);
    void copyFieldsToModel();
    void showModel();
    void followFormat();

    layers::ImportSourceDialogModel& model_;
    QComboBox* format_;
    std::array<QLineEdit*, layers::ImportSourceDialogModel::kRowCount> files_{};
    std::array<QComboBox*, layers::ImportSourceDialogModel::kRowCount> names_{};
    std::array<QPushButton*, layers::ImportSourceDialogModel::kRowCount> scans_{};
    QLineEdit* symbol_;
    QComboBox* depth_;
    QLineEdit* width_;
    QCheckBox* screenBlocks_;
    QLineEdit* tileOffset_;
    QLineEdit* bankOffset_;
    QLineEdit* page_;
    QPushButton* ok_ = nullptr;
    bool showing_ = false;
};

} // namespace brixa::gui
