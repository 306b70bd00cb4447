/*
 * Lets the user describe a new layer and passes the description to the model, which decides
 * whether it is accepted. The constructor fills the widgets from the model and only then connects
 * the kind buttons. Each change of kind copies all fields into the model and asks it which of them
 * apply, so the rules for enabling live there. OK copies the fields once more and closes the
 * dialog if the model accepts them for the workspace and screen size.
 */
#include "gui/layers/AddLayerDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/layers/BackgroundKindChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

using Model = layers::AddLayerDialogModel;

// The list position is later cast to the model's unit type, so the names must stand in the order
// of that type's values.
QComboBox* unitList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    for (const char* unit : model::kLayerSizeUnitNames)
        list->addItem(unit);
    list->setAccessibleName(name);
    return list;
}

QLabel* picture(const QString& path, const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The plain pixmap is loaded just to learn the picture's own size; the icon then supplies the
    // picture for that size.
    label->setPixmap(QIcon(path).pixmap(QPixmap(path).size()));
    label->setAccessibleName(name);
    return label;
}

} // namespace

// The input widgets are created in the initialiser list, in the order the members are declared.
// The screen size in tiles is kept solely to be handed to the model's accept().
AddLayerDialog::AddLayerDialog(model::Workspace& workspace, layers::AddLayerDialogModel& model,
                               int screenTilesWide, int screenTilesHigh, QWidget* parent)
    : QDialog(parent), workspace_(workspace), model_(model), screenTilesWide_(screenTilesWide),
      screenTilesHigh_(screenTilesHigh), secondary_(new QRadioButton(tr("&Secondary BG"), this)),
      collision_(new QRadioButton(tr("&Collision"), this)),
      entity_(new QRadioButton(tr("&Entity"), this)), name_(new QLineEdit(this)),
      width_(new QLineEdit(this)), height_(new QLineEdit(this)),
      widthUnit_(unitList(this, tr("Width unit"))), heightUnit_(unitList(this, tr("Height unit"))),
      background_(makeBackgroundKindChoice(model.background, this)) {
    setWindowTitle(QString::fromStdString(Model::caption(workspace.title)));
    setWindowIcon(QIcon(":/icons/brixa.svg"));

    auto* kinds = new QGroupBox(tr("Layer Type"), this);
    auto* kindColumn = new QVBoxLayout(kinds);
    // Adding the buttons to this layout moves them from the dialog into the group box. They stay
    // siblings, which is what makes them exclude each other.
    kindColumn->addWidget(secondary_);
    kindColumn->addWidget(collision_);
    kindColumn->addWidget(entity_);
    secondary_->setChecked(model.kind == Model::Kind::Secondary);
    collision_->setChecked(model.kind == Model::Kind::Collision);
    entity_->setChecked(model.kind == Model::Kind::Entity);

    auto* nameLabel = new QLabel(tr("&Name:"), this);
    nameLabel->setBuddy(name_);
    name_->setText(QString::fromStdString(model.name));
    // Setting the limit also cuts a longer name that is already in the edit. The limit is one
    // below kLayerNameSize.
    name_->setMaxLength(model::kLayerNameSize - 1);

    width_->setText(QString::fromStdString(model.widthText));
    height_->setText(QString::fromStdString(model.heightText));
    width_->setAccessibleName(tr("Width"));
    height_->setAccessibleName(tr("Height"));
    // The unit's number is used as the list position, the reverse of the cast in
    // copyFieldsToModel().
    widthUnit_->setCurrentIndex(int(model.widthUnit));
    heightUnit_->setCurrentIndex(int(model.heightUnit));
    auto* sizeLabel = new QLabel(tr("Size"), this);
    auto* unitsLabel = new QLabel(tr("Units"), this);
    QLabel* widthArrow = picture(":/layers/width-arrow.svg", tr("Width"), this);
    QLabel* heightArrow = picture(":/layers/height-arrow.svg", tr("Height"), this);

    auto* size = new QGridLayout;
    size->addWidget(sizeLabel, 0, 1);
    size->addWidget(unitsLabel, 0, 2);
    size->addWidget(widthArrow, 1, 0);
    size->addWidget(width_, 1, 1);
    size->addWidget(widthUnit_, 1, 2);
    size->addWidget(heightArrow, 2, 0, Qt::AlignHCenter);
    size->addWidget(height_, 2, 1);
    size->addWidget(heightUnit_, 2, 2);
    // The two lists are treated differently by followKind(): these widgets are greyed out when the
    // size does not apply, while the arrows are hidden.
    sizeWidgets_ = {width_, height_, widthUnit_, heightUnit_, sizeLabel, unitsLabel};
    arrows_ = {widthArrow, heightArrow};

    auto* nameRow = new QFormLayout;
    nameRow->addRow(nameLabel, name_);
    backgroundLabel_ = new QLabel(tr("&Background:"), this);
    backgroundLabel_->setBuddy(background_);
    nameRow->addRow(backgroundLabel_, background_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddLayerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(nameRow);
    layout->addLayout(size);
    layout->addWidget(buttons);

    // Connected after the fields are filled, since followKind() copies every widget into the model
    // and an earlier signal would overwrite values not yet shown. One change of kind emits toggled
    // from the button going off and from the one going on; the second run just repeats the copy.
    for (QRadioButton* kind : {secondary_, collision_, entity_})
        connect(kind, &QRadioButton::toggled, this, &AddLayerDialog::followKind);
    // The buttons were set before they were connected, so the first enabling has to be done by
    // hand.
    followKind();
    FollowDialogConventions(*this);
}

void AddLayerDialog::copyFieldsToModel() {
    Model& model = model_;
    // Secondary is the fallback: it is chosen when neither of the other two buttons is checked.
    model.kind = collision_->isChecked() ? Model::Kind::Collision
                 : entity_->isChecked()  ? Model::Kind::Entity
                                         : Model::Kind::Secondary;
    model.name = name_->text().toStdString();
    model.widthText = width_->text().toStdString();
    model.heightText = height_->text().toStdString();
    model.widthUnit = Model::Unit(widthUnit_->currentIndex());
    model.heightUnit = Model::Unit(heightUnit_->currentIndex());
    model.background = chosenBackgroundKind(*background_);
}

void AddLayerDialog::followKind() {
    // The model answers the questions below from its own fields, so the new kind must be in it
    // first. The model thus takes the current fields at each change of kind, not just on OK.
    copyFieldsToModel();
    const bool sized = model_.sizeFieldsEnabled();
    for (QWidget* widget : sizeWidgets_)
        widget->setEnabled(sized);
    for (QWidget* arrow : arrows_)
        arrow->setVisible(sized);
    background_->setEnabled(model_.backgroundEnabled());
    backgroundLabel_->setEnabled(model_.backgroundEnabled());
}

// Overrides the dialog's own accept, so closing with success always passes the model's checks.
// When the model refuses, the base method is not called and the fields stay as typed.
void AddLayerDialog::accept() {
    copyFieldsToModel();
    if (model_.accept(workspace_, screenTilesWide_, screenTilesHigh_))
        QDialog::accept();
}

} // namespace brixa::gui
