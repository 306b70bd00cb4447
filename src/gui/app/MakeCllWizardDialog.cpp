/*
 * Lets the user pick a tile page and how its collision layer starts, passing the choices through a
 * model the caller owns. The constructor builds the widgets and then fills them from the model.
 * Browsing and the auto-generate box work on the model as they are used, while toModel() gathers
 * the whole form when ok() runs, just before the dialog is accepted.
 */
#include "gui/app/MakeCllWizardDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

MakeCllWizardDialog::MakeCllWizardDialog(app::MakeCllWizardModel& model,
                                         model::Workspace& workspace, QWidget* parent)
    : QDialog(parent), model_(model), workspace_(workspace) {
    setWindowTitle(qt(app::MakeCllWizardModel::caption(workspace)));
    setProgramIcon(*this);

    path_ = makeEdit(QString(), this);
    path_->setMinimumWidth(320);
    auto* browse = new QPushButton("...", this);
    browse->setAccessibleName("Choose the tileset");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // this one while it has the focus.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        if (model_.browse(workspace_))
            path_->setText(qt(model_.tilesetPath));
    });
    loadExisting_ = new QCheckBox("Load existing .CLL if there is one", this);
    autoGenerate_ =
        new QCheckBox("Auto-generate ideal collision set when no .CLL data exists", this);
    matchFilter_ = new QCheckBox("Enable minimum match filtering (90%)", this);
    connect(autoGenerate_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.setAutoGenerate(checked);
        matchFilter_->setEnabled(model_.matchFilterEnabled());
    });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeBuddyLabel("BG &Tileset", path_, this));
    layout->addLayout(pathRow);
    layout->addWidget(loadExisting_);
    layout->addWidget(autoGenerate_);
    layout->addWidget(matchFilter_);
    layout->addWidget(makeOkCancel(this, &MakeCllWizardDialog::ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    path_->setText(qt(model_.tilesetPath));
    loadExisting_->setChecked(model_.loadExisting);
    autoGenerate_->setChecked(model_.autoGenerate);
    matchFilter_->setChecked(model_.matchFilter);
    // Set here as well because setChecked() emits no clicked(), so the handler above does not run
    // while the form is filled.
    matchFilter_->setEnabled(model_.matchFilterEnabled());
    FollowDialogConventions(*this);
}

void MakeCllWizardDialog::toModel() {
    model_.tilesetPath = std8(path_->text());
    model_.loadExisting = loadExisting_->isChecked();
    // Goes before matchFilter, so the filter box as shown has the last word; a greyed box keeps
    // its tick and is copied too.
    model_.setAutoGenerate(autoGenerate_->isChecked());
    model_.matchFilter = matchFilter_->isChecked();
}

void MakeCllWizardDialog::ok() {
    toModel();
    accept();
}

} // namespace brixa::gui
