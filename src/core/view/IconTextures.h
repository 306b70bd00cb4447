#pragma once

#include "model/Workspace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::view {

inline constexpr int kFlagIconCount = 16;
inline constexpr int kFlagIconSize = 32;
inline constexpr int kSpriteSheetWidth = 256;
inline constexpr int kSpriteSheetHeight = 32;

// The flag icons by name, in the order of their textures.
inline constexpr std::array<const char*, kFlagIconCount> kFlagIconNames{
    "$uparrow",    "$sidearrow",  "$solid",       "$trigger",     "$death",     "$donotenter",
    "$upleftdot",  "$uprightdot", "$lowleftdot",  "$lowrightdot", "$centerdot", "$upleftbox",
    "$uprightbox", "$lowleftbox", "$lowrightbox", "$fullbox"};

inline constexpr const char* kIconTexturesFailedText =
    "Brixa was not able to bind icon textures that are used for the UI. The application can "
    "continue, but things may not appear correctly";

// An RGBA picture, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The textures of the flag icons and of the entity sprite sheet; -1 where an
// upload failed.
struct IconTextures {
    std::array<int64_t, kFlagIconCount> flagIcons;
    int64_t entitySprites = -1;

    IconTextures() { flagIcons.fill(-1); }
    // The texture of a flag icon by name, or -1.
    int64_t flagIcon(const std::string& name) const;
};

// Uploads the sixteen flag icons followed by the sprite sheet. When any of
// them is refused (or missing or of the wrong size), tells the user once and
// goes on without it.
IconTextures BuildIconTextures(model::Workspace& workspace, const std::vector<RgbaImage>& images);

} // namespace brixa::view
