/*
 * Keeps the selection at -1 or a valid catalogue row, so description() needs no upper bound check.
 */
#include "view/EntitiesWindowModel.h"

namespace brixa::view {

void EntitiesWindowModel::Select(int index) {
    selection_ = index >= 0 && index < int(kEntityCatalogue.size()) ? index : -1;
}

std::string EntitiesWindowModel::description() const {
    return selection_ < 0 ? std::string() : kEntityCatalogue[std::size_t(selection_)].description;
}

} // namespace brixa::view
