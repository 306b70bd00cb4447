/*
 * Fills the first two entries of the flag table; the third, left unused, is where a reader of the
 * table stops.
 */
#include "view/FlagDefinitions.h"

#include "model/CollisionFlags.h"

namespace brixa::view {

FlagDefinitionTable BuiltInFlagDefinitions() {
    FlagDefinitionTable table;
    table.entries[0] = {true, "Solid", model::kSolidBit, "$fullbox", {255, 0, 255, 100}};
    table.entries[1] = {true, "Jump Through", model::kJumpThroughBit, "$uparrow", {0, 255, 0, 176}};
    return table;
}

} // namespace brixa::view
