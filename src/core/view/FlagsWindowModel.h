#pragma once

#include "view/FlagPainting.h"

#include <cstdint>

namespace brixa::view {

// The rules of the Flags tool window: a marker list, a damage-type list, the
// "Solid" and "Jump Through" boxes and the Add/Remove/Replace buttons build a
// flags value, and every change goes straight to the tool's settings. The
// window starts with the first entry of each list and "Add".
class FlagsWindowModel {
public:
    explicit FlagsWindowModel(FlagPaintSettings& target);

    int markerSelection() const { return markerSelection_; }
    int damageSelection() const { return damageSelection_; }
    bool solid() const { return solid_; }
    bool jumpThrough() const { return jumpThrough_; }
    FlagPaintMode mode() const { return target_.flagPaintMode; }
    uint16_t value() const { return value_; }

    // An entry whose name says "reserved" is not for use: the list goes back
    // to its first entry.
    void SelectMarker(int index);
    void SelectDamageType(int index);
    void SetSolid(bool on);
    void SetJumpThrough(bool on);
    void SetMode(FlagPaintMode mode);

private:
    void handOver();

    FlagPaintSettings& target_;
    uint16_t value_ = 0;
    int markerSelection_ = 0;
    int damageSelection_ = 0;
    bool solid_ = false;
    bool jumpThrough_ = false;
};

} // namespace brixa::view
