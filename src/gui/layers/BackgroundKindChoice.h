#pragma once

#include "model/MapLayer.h"

class QComboBox;
class QWidget;

namespace brixa::gui {

// A list of the three background kinds, `current` chosen; the item data is the kind's number.
QComboBox* makeBackgroundKindChoice(model::BackgroundKind current, QWidget* parent);
model::BackgroundKind chosenBackgroundKind(const QComboBox& choice);

} // namespace brixa::gui
