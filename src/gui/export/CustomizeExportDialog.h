#pragma once

#include "export/CustomizeExportModel.h"

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

class PageTabCtrl;

// The Customize Export dialog: the export definition on five pages, one per
// data file and one for the extern files. "Export Def." and "Import Def."
// save the pages to a definition file or fill them from one; only OK keeps
// what the pages hold (the caller stores the model then).
class CustomizeExportDialog final : public QDialog {
    Q_OBJECT
public:
    CustomizeExportDialog(exporting::CustomizeExportModel& model, platform::Services& services,
                          const std::string& programTitle, const std::string& programFolder,
                          QWidget* parent = nullptr);

    PageTabCtrl* tabs() const { return tabs_; }

private:
    // The widgets of one data file's page.
    struct FilePage {
        QLineEdit* fileName = nullptr;
        QPlainTextEdit* includes = nullptr;
        QPlainTextEdit* format = nullptr;
        std::array<QRadioButton*, 3> externStates{};
        QLabel* externLabel = nullptr;
        QPlainTextEdit* externString = nullptr;
        QPushButton* externReset = nullptr;
        QCheckBox* autoPad = nullptr; // the palette page only
    };

    QWidget* buildFilePage(exporting::DataKind kind);
    QWidget* buildMiscPage();
    void fromModel();
    void toModel();
    void applyExternRules(exporting::DataKind kind);
    void ok();

    exporting::CustomizeExportModel& model_;
    platform::Services& services_;
    std::string programTitle_;
    std::string programFolder_;

    PageTabCtrl* tabs_ = nullptr;
    std::array<FilePage, exporting::kDataKindCount> filePages_;
    QLineEdit* file1Name_ = nullptr;
    QPlainTextEdit* file1Includes_ = nullptr;
    QLineEdit* file2Name_ = nullptr;
    QPlainTextEdit* file2Includes_ = nullptr;
    QLineEdit* numAutoGen_ = nullptr;
};

} // namespace brixa::gui
