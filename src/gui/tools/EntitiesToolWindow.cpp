/*
 * Builds the window in which an entity type is picked and spawned, and from which the selected
 * entity is deleted or cloned. The model owns the selection: a change in the list goes to the
 * model, and the description is then read back from it. The buttons change nothing themselves but
 * call the functions in actions_, where an empty one makes its button do nothing.
 */
#include "gui/tools/EntitiesToolWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

EntitiesToolWindow::EntitiesToolWindow(view::EntitiesWindowModel& model, EntityActions actions,
                                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model),
      actions_(std::move(actions)), list_(new QComboBox(this)),
      description_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral(" Entities"));
    setObjectName(QStringLiteral("EntitiesToolWindow"));
    // Entries go in by catalogue order, so a list index is also the index that the model gets.
    for (const view::EntityType& type : view::kEntityCatalogue)
        list_->addItem(QString::fromUtf8(type.name));
    list_->setAccessibleName(QStringLiteral("Entity List"));
    description_->setReadOnly(true);
    description_->setAccessibleName(QStringLiteral("Entity Description"));
    description_->setMaximumHeight(fontMetrics().height() * 5);

    auto* listLabel = new QLabel(QStringLiteral("Entity &List"), this);
    listLabel->setBuddy(list_);
    auto* descriptionLabel = new QLabel(QStringLiteral("Entity &Description"), this);
    descriptionLabel->setBuddy(description_);
    auto* spawn = new QPushButton(QStringLiteral("&Spawn"), this);
    auto* remove = new QPushButton(QStringLiteral("D&elete Selected Entity"), this);
    auto* clone = new QPushButton(QStringLiteral("&Clone Selected Entity"), this);
    spawn->setAccessibleName(QStringLiteral("Spawn"));
    remove->setAccessibleName(QStringLiteral("Delete Selected Entity"));
    clone->setAccessibleName(QStringLiteral("Clone Selected Entity"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list_);
    layout->addWidget(descriptionLabel);
    layout->addWidget(description_);
    layout->addWidget(spawn);
    layout->addWidget(remove);
    layout->addWidget(clone);

    // Connected only after the list is filled: the first item added to an empty combo box becomes
    // current, and that signal would overwrite the model's selection with 0.
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.Select(index);
        description_->setPlainText(QString::fromStdString(model_.description()));
    });
    connect(spawn, &QPushButton::clicked, this, [this] {
        // A negative type means there is nothing to spawn.
        if (model_.spawnType() >= 0 && actions_.spawn)
            actions_.spawn(model_.spawnType());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (actions_.deleteSelected)
            actions_.deleteSelected();
    });
    connect(clone, &QPushButton::clicked, this, [this] {
        if (actions_.cloneSelected)
            actions_.cloneSelected();
    });
    showModel();
}

// Setting the index signals only when it differs from the current one. With selection 0 the filled
// list is already there and no signal comes, so the description has to be set here as well.
void EntitiesToolWindow::showModel() {
    list_->setCurrentIndex(model_.selection());
    description_->setPlainText(QString::fromStdString(model_.description()));
}

} // namespace brixa::gui
