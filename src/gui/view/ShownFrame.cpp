/*
 * Compares each new draw list with the one kept by the last show, so damageFor has to be called
 * before show replaces that list.
 */
#include "gui/view/ShownFrame.h"

#include <utility>

namespace brixa::gui {

const view::FrameDamage& ShownFrame::damageFor(const view::DrawList& list, int width, int height,
                                               qreal ratio) {
    const bool sameFrame = shown_ && width_ == width && height_ == height && ratio_ == ratio;
    lastDamage_ = view::DamageBetween(sameFrame ? &*shown_ : nullptr, list, width, height);
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    return lastDamage_;
}

view::DrawList ShownFrame::show(view::DrawList list) {
    // Moving from the optional leaves it holding a moved-from list, which the next line
    // overwrites.
    view::DrawList before = shown_ ? std::move(*shown_) : view::DrawList{};
    shown_ = std::move(list);
    return before;
}

} // namespace brixa::gui
