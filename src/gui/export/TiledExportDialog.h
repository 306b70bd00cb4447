#pragma once

#include "export/TiledExportDialogModel.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// Export Map As > Tiled Map: the file (typed or chosen with "..."), CSV or
// zlib-compressed cells, tilesets inside the map or beside it. OK fills the
// model and closes once the file names a Tiled format; the caller stores the
// model and writes the map.
class TiledExportDialog final : public QDialog {
    Q_OBJECT
public:
    TiledExportDialog(exporting::TiledExportDialogModel& model, platform::Services& services,
                      const std::string& programTitle, QWidget* parent = nullptr);

private:
    void toModel();
    void ok();

    exporting::TiledExportDialogModel& model_;
    platform::Services& services_;
    std::string programTitle_;

    QLineEdit* file_ = nullptr;
    QRadioButton* zlib_ = nullptr;
    QRadioButton* csv_ = nullptr;
    QCheckBox* embed_ = nullptr;
};

} // namespace brixa::gui
