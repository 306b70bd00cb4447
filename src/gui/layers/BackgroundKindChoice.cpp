/*
 * Builds a drop-down list of background kinds and reads the chosen kind back through the number
 * stored with each item.
 */
#include "gui/layers/BackgroundKindChoice.h"

#include "layers/LayerPropertiesDialogModel.h"

#include <QComboBox>

namespace brixa::gui {

QComboBox* makeBackgroundKindChoice(model::BackgroundKind current, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    for (const model::BackgroundKind kind :
         {model::BackgroundKind::Regular4, model::BackgroundKind::Regular8,
          model::BackgroundKind::Affine})
        choice->addItem(QString::fromStdString(layers::BackgroundKindName(kind)), int(kind));
    // Looked up by number, so the rows need not follow the kinds' numbering. A kind not listed
    // gives -1, which leaves no row chosen.
    choice->setCurrentIndex(choice->findData(int(current)));
    choice->setAccessibleName(QObject::tr("Background kind"));
    return choice;
}

model::BackgroundKind chosenBackgroundKind(const QComboBox& choice) {
    // With no row chosen the data is empty and converts to 0.
    return model::BackgroundKind(choice.currentData().toInt());
}

} // namespace brixa::gui
