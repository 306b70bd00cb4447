/*
 * Keeps one flags word in step with the window's choices. Each setter for a list or box replaces
 * its own part of that word and then copies the whole word to the target, while the mode is stored
 * in the target alone. The target is held by reference and must outlive the model.
 */
#include "view/FlagsWindowModel.h"

#include "model/CollisionFlags.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brixa::view {

namespace {

bool saysReserved(const char* name) {
    // Searches a lower-case copy, so capitals in the name make no difference.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("reserved") != std::string::npos;
}

template <std::size_t N> int usableEntry(const std::array<const char*, N>& names, int index) {
    // The range tests come first because they guard the array access after them.
    if (index < 0 || index >= int(N) || saysReserved(names[std::size_t(index)]))
        return 0;
    return index;
}

} // namespace

FlagsWindowModel::FlagsWindowModel(FlagPaintSettings& target) : target_(target) {
    target_.flagPaintMode = FlagPaintMode::FlagAdd;
}

void FlagsWindowModel::handOver() {
    target_.flagValue = value_;
}

void FlagsWindowModel::SelectMarker(int index) {
    markerSelection_ = usableEntry(model::kMarkerNames, index);
    value_ = model::WithMarkerIndex(value_, markerSelection_);
    handOver();
}

void FlagsWindowModel::SelectDamageType(int index) {
    damageSelection_ = usableEntry(model::kDamageTypeNames, index);
    value_ = model::WithDamageIndex(value_, damageSelection_);
    handOver();
}

void FlagsWindowModel::SetSolid(bool on) {
    solid_ = on;
    value_ = model::WithBit(value_, model::kSolidBit, on);
    handOver();
}

void FlagsWindowModel::SetJumpThrough(bool on) {
    jumpThrough_ = on;
    value_ = model::WithBit(value_, model::kJumpThroughBit, on);
    handOver();
}

void FlagsWindowModel::SetMode(FlagPaintMode mode) {
    target_.flagPaintMode = mode;
}

} // namespace brixa::view
