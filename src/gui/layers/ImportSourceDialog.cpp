#include "gui/layers/ImportSourceDialog.h"

#include "gui/controls/DialogConventions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

ImportSourceDialog::ImportSourceDialog(platform::Services& services,
                                       const std::string& programTitle,
                                       layers::ImportSourceDialogModel& model, QWidget* parent)
    : QDialog(parent), services_(services), programTitle_(programTitle), model_(model) {
    setWindowTitle(QString::fromStdString(layers::ImportSourceDialogModel::caption(programTitle)));
    setWindowIcon(QIcon(":/icons/brixa.svg"));

    const QString rowNames[] = {tr("Palette File:"), tr("Tile Data File:"), tr("Map Data File:")};
    auto* grid = new QGridLayout;
    for (int row = 0; row < layers::ImportSourceDialogModel::kRowCount; ++row) {
        auto* label = new QLabel(rowNames[row], this);
        auto* file = new QLineEdit(this);
        label->setBuddy(file);
        auto* browse = new QPushButton("...", this);
        browse->setAccessibleName(rowNames[row] + tr(" browse"));
        browse->setAutoDefault(false);
        auto* names = new QComboBox(this);
        names->setAccessibleName(rowNames[row] + tr(" array name"));
        names->setMinimumWidth(140);
        auto* scan = new QPushButton("<", this);
        scan->setAccessibleName(rowNames[row] + tr(" read array names"));
        scan->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(file, row, 1);
        grid->addWidget(browse, row, 2);
        grid->addWidget(names, row, 3);
        grid->addWidget(scan, row, 4);
        file->setText(QString::fromStdString(model_.rows[std::size_t(row)].path));
        files_[std::size_t(row)] = file;
        names_[std::size_t(row)] = names;
        connect(browse, &QPushButton::clicked, this, [this, row] { this->browse(row); });
        connect(scan, &QPushButton::clicked, this, [this, row] { this->scan(row); });
    }
    auto* widthLabel = new QLabel(tr("Map Width:"), this);
    auto* width = new QLineEdit(this);
    width->setMaximumWidth(80);
    widthLabel->setBuddy(width);
    grid->addWidget(widthLabel, 3, 0);
    grid->addWidget(width, 3, 1, Qt::AlignLeft);

    auto* note = new QLabel(layers::ImportSourceDialogModel::kNotReadyNote, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(model_.okEnabled());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(buttons);
    FollowDialogConventions(*this);
}

void ImportSourceDialog::browse(int row) {
    model_.rows[std::size_t(row)].path = files_[std::size_t(row)]->text().toStdString();
    if (model_.browse(services_, row))
        files_[std::size_t(row)]->setText(
            QString::fromStdString(model_.rows[std::size_t(row)].path));
}

void ImportSourceDialog::scan(int row) {
    model_.rows[std::size_t(row)].path = files_[std::size_t(row)]->text().toStdString();
    if (!model_.scan(services_, programTitle_, row))
        return;
    QComboBox* names = names_[std::size_t(row)];
    names->clear();
    for (const std::string& name : model_.rows[std::size_t(row)].arrayNames)
        names->addItem(QString::fromStdString(name));
    names->setCurrentIndex(model_.rows[std::size_t(row)].selectedName);
}

} // namespace brixa::gui
