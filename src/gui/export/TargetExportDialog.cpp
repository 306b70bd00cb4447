/*
 * Builds a form from the options the model's target lists, so the set of fields follows the target
 * and not this code. The constructor creates one widget per option and files it in one of two maps
 * under the option's key. OK walks both maps and hands each value back to the model under that
 * same key. The folder can reach the model earlier, through the "..." button, while option values
 * wait for OK.
 */
#include "gui/export/TargetExportDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

TargetExportDialog::TargetExportDialog(exporting::TargetExportDialogModel& model,
                                       platform::Services& services,
                                       const std::string& programTitle, QWidget* parent)
    : QDialog(parent), model_(model), services_(services) {
    setWindowTitle(qt(model.title(programTitle)));
    setProgramIcon(*this);

    auto* form = new QFormLayout;
    folder_ = makeEdit(QString(), this);
    folder_->setMinimumWidth(320);
    folder_->setText(qt(model.folder));
    auto* browse = new QPushButton("...", this);
    browse->setAccessibleName("Choose the export folder");
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The typed folder goes into the model first, because the edit is refilled from the model
        // afterwards and unsaved typing would be lost.
        model_.folder = std8(folder_->text());
        model_.chooseFolder(services_);
        folder_->setText(qt(model_.folder));
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    form->addRow(makeBuddyLabel("Export &Folder:", folder_, this), folderRow);

    for (const exporting::TargetOption& option : model.target().options()) {
        QWidget* field = nullptr;
        if (option.choices.empty()) {
            auto* edit = makeEdit(QString(), this);
            edit->setText(qt(model.value(option.key)));
            if (option.key == "name")
                edit->setPlaceholderText("the map's file name");
            edits_[option.key] = edit;
            field = edit;
        } else {
            auto* list = new QComboBox(this);
            for (const std::string& choice : option.choices)
                list->addItem(qt(choice));
            // The list is not editable, so a stored value that matches no choice selects nothing
            // new and the first choice stays current.
            list->setCurrentText(qt(model.value(option.key)));
            lists_[option.key] = list;
            field = list;
        }
        field->setToolTip(qt(option.help));
        form->addRow(makeBuddyLabel(qt(option.label + ":"), field, this), field);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(makeOkCancel(this, &TargetExportDialog::ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FollowDialogConventions(*this);
}

void TargetExportDialog::ok() {
    model_.folder = std8(folder_->text());
    // Values are stored as shown text, not as list positions, and accept() follows without a check
    // here.
    for (const auto& [key, list] : lists_)
        model_.setValue(key, std8(list->currentText()));
    for (const auto& [key, edit] : edits_)
        model_.setValue(key, std8(edit->text()));
    accept();
}

} // namespace brixa::gui
