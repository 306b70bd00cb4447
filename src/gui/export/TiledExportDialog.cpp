/*
 * Edits the target file, the layer data format and the tileset placement of a Tiled export. The
 * constructor fills the widgets from the model, and OK copies them back before asking the model to
 * check them. A refused check shows the model's message and leaves the dialog open; a passed one
 * closes it. The "..." button exchanges just the path with the model, so the other fields wait for
 * OK.
 */
#include "gui/export/TiledExportDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brixa::gui {

TiledExportDialog::TiledExportDialog(exporting::TiledExportDialogModel& model,
                                     platform::Services& services, const std::string& programTitle,
                                     QWidget* parent)
    : QDialog(parent), model_(model), services_(services), programTitle_(programTitle) {
    setWindowTitle(qt(exporting::TiledExportDialogModel::title(programTitle)));
    setProgramIcon(*this);

    file_ = makeEdit(QString(), this);
    file_->setMinimumWidth(360);
    file_->setText(qt(model_.path));
    auto* browse = new QPushButton("...", this);
    browse->setAccessibleName("Choose the Tiled map file");
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        // Storing the typed path first keeps it when the edit is refilled from the model two lines
        // below.
        model_.path = std8(file_->text());
        model_.chooseFile(services_);
        file_->setText(qt(model_.path));
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(makeBuddyLabel("&File:", file_, this));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* formatNote =
        new QLabel("The extension chooses the format: .tmx for XML, .tmj for JSON.", this);
    formatNote->setAccessibleName("About the file's format");

    auto* cells = new QGroupBox("Layer Data", this);
    // Both buttons share the group box as parent, which makes them exclude each other, so checking
    // one of them is enough to set the pair.
    zlib_ = new QRadioButton("&Compressed (zlib, base64)", cells);
    csv_ = new QRadioButton("C&SV", cells);
    zlib_->setAccessibleName("Compressed layer data");
    csv_->setAccessibleName("CSV layer data");
    (model_.csv ? csv_ : zlib_)->setChecked(true);
    auto* cellsLayout = new QVBoxLayout(cells);
    cellsLayout->addWidget(zlib_);
    cellsLayout->addWidget(csv_);

    embed_ = new QCheckBox("&Embed tilesets in the map", this);
    embed_->setAccessibleName("Embed tilesets in the map");
    embed_->setToolTip("Otherwise each tile page gets a tileset file beside its PNG");
    embed_->setChecked(model_.embedTilesets);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(formatNote);
    layout->addWidget(cells);
    layout->addWidget(embed_);
    layout->addWidget(makeOkCancel(this, &TiledExportDialog::ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FollowDialogConventions(*this);
}

void TiledExportDialog::toModel() {
    model_.path = std8(file_->text());
    // One flag stands for the pair: csv_ checked gives true, zlib_ checked gives false.
    model_.csv = csv_->isChecked();
    model_.embedTilesets = embed_->isChecked();
}

void TiledExportDialog::ok() {
    // The check works on the model, so the widgets must be copied first. After a refusal the model
    // therefore already holds the refused values.
    toModel();
    std::string message;
    if (!model_.check(message)) {
        services_.messageBox(programTitle_ + " - Export Tiled Map", message,
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        // Focus returns to the path once the message is closed, ready for a correction, and the
        // return skips accept().
        file_->setFocus();
        return;
    }
    accept();
}

} // namespace brixa::gui
