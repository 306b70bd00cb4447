/*
 * Fills its controls from the model, lists what the chosen kind would lose, and copies the other
 * choices back on OK. The kind enters the model as soon as it changes, because showKind asks the
 * model what that kind allows. Wrap and the two blocks wait in their controls until accept, so
 * Cancel leaves those model fields as they were.
 */
#include "gui/layers/LayerPropertiesDialog.h"

#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "gui/layers/BackgroundKindChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

// "Automatic" then the block numbers; the item data is the pin (-1: none).
QComboBox* blockChoice(int blocks, int pinned, const QString& name, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setAccessibleName(name);
    // Stored as a plain int, like the block numbers below, so one toInt call reads either sort of
    // item.
    choice->addItem(QObject::tr("Automatic"), int(model::kUnpinned));
    for (int block = 0; block < blocks; ++block)
        choice->addItem(QObject::tr("Block %1").arg(block), block);
    // Looked up by data because "Automatic" shifts the positions: block 2 is the item at index 3.
    choice->setCurrentIndex(choice->findData(pinned));
    return choice;
}

} // namespace

LayerPropertiesDialog::LayerPropertiesDialog(const std::string& programTitle,
                                             layers::LayerPropertiesDialogModel& model,
                                             QWidget* parent)
    : QDialog(parent), model_(model), kind_(makeBackgroundKindChoice(model.kind, this)),
      wrap_(new QCheckBox(tr("&Wrap: the map repeats past its edges"), this)),
      charBlock_(blockChoice(4, model.charBlock, tr("Character block"), this)),
      screenBlock_(blockChoice(32, model.screenBlock, tr("Screen block"), this)),
      lost_(new QLabel(this)) {
    setWindowTitle(qt(layers::LayerPropertiesDialogModel::caption(programTitle)));
    setProgramIcon(*this);
    wrap_->setChecked(model_.wrap);
    wrap_->setAccessibleName(tr("Wrap"));
    lost_->setWordWrap(true);
    lost_->setAccessibleName(tr("What cannot be kept"));
    lost_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    form->addRow(makeBuddyLabel(tr("Background &kind:"), kind_, this), kind_);
    form->addRow(QString(), wrap_);
    form->addRow(makeBuddyLabel(tr("&Character block:"), charBlock_, this), charBlock_);
    form->addRow(makeBuddyLabel(tr("&Screen block:"), screenBlock_, this), screenBlock_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lost_);
    layout->addWidget(makeOkCancel(this, &LayerPropertiesDialog::accept));

    // The model must have the new kind before showKind puts its questions to it.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        model_.kind = chosenBackgroundKind(*kind_);
        showKind();
    });
    // The kind was set before the connection existed, so the first report needs its own call.
    showKind();
    FollowDialogConventions(*this);
}

void LayerPropertiesDialog::showKind() {
    wrap_->setEnabled(model_.wrapEnabled());
    const std::vector<std::string> lost = model_.whatCannotBeKept();
    QString text;
    // The first sentence gets the heading and the later ones a line break: two sentences make
    // three lines, and none leaves the text empty.
    for (const std::string& sentence : lost)
        text += (text.isEmpty() ? tr("Cannot be kept on the console:\n") : QString("\n")) +
                qt(sentence);
    lost_->setText(text);
    // With nothing to report the label is hidden, so it takes no room in the layout.
    lost_->setVisible(!text.isEmpty());
}

void LayerPropertiesDialog::accept() {
    // The tick is read even while the box is disabled, so it goes to the model whatever the kind.
    model_.wrap = wrap_->isChecked();
    model_.charBlock = charBlock_->currentData().toInt();
    model_.screenBlock = screenBlock_->currentData().toInt();
    QDialog::accept();
}

} // namespace brixa::gui
