/*
 * Turns pictures into textures by their position in the list: the flag icons first, then the
 * sprite sheet. Each upload stands alone, and a failure leaves -1 in its own slot and sets one
 * shared flag, which is looked at after the last upload.
 */
#include "view/IconTextures.h"

namespace brixa::view {

int64_t IconTextures::flagIcon(const std::string& name) const {
    // Relies on the names and the textures sharing one order; an unknown name gives -1.
    for (std::size_t i = 0; i < kFlagIconNames.size(); ++i) {
        if (name == kFlagIconNames[i])
            return flagIcons[i];
    }
    return -1;
}

namespace {

int64_t upload(model::Workspace& workspace, const RgbaImage* image, int width, int height,
               bool& failed) {
    // The upload gets a bare pointer without a length, so the buffer size is checked here: a 32 x
    // 32 icon needs 4096 bytes.
    if (!image || image->width != width || image->height != height ||
        image->rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        failed = true;
        return -1;
    }
    const std::optional<int64_t> texture =
        workspace.textures.uploadRgba(image->rgba.data(), width, height);
    if (!texture) {
        failed = true;
        return -1;
    }
    return *texture;
}

} // namespace

IconTextures BuildIconTextures(model::Workspace& workspace, const std::vector<RgbaImage>& images) {
    IconTextures textures;
    bool failed = false;
    // A list that is too short yields null, which counts as a failed upload.
    const auto image = [&](std::size_t i) { return i < images.size() ? &images[i] : nullptr; };
    for (std::size_t i = 0; i < std::size_t(kFlagIconCount); ++i)
        textures.flagIcons[i] = upload(workspace, image(i), kFlagIconSize, kFlagIconSize, failed);
    textures.entitySprites =
        upload(workspace, image(kFlagIconCount), kSpriteSheetWidth, kSpriteSheetHeight, failed);
    if (failed)
        workspace.services.messageBox("Error", kIconTexturesFailedText,
                                      platform::MessageIcon::Error, platform::MessageButtons::Ok);
    return textures;
}

} // namespace brixa::view
