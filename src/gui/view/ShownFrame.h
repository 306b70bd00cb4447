#pragma once

#include "view/DrawList.h"
#include "view/FrameDamage.h"

#include <QtGlobal>
#include <optional>

namespace brixa::gui {

// The draw list a canvas's kept picture shows, and where the next list
// differs from it. Both ways of drawing the map view keep the last frame and
// draw a new list only where it changed.
class ShownFrame {
public:
    // Where `list`, drawn over a view of width x height pixels at the given
    // device pixel ratio, differs from the list shown: everything when
    // nothing is shown or the size changed.
    const view::FrameDamage& damageFor(const view::DrawList& list, int width, int height,
                                       qreal ratio);
    // `list` is shown from now on; hands back the one shown before.
    view::DrawList show(view::DrawList list);
    // The picture no longer shows the last list (it was made afresh).
    void forget() { shown_.reset(); }
    // What the last damageFor found.
    const view::FrameDamage& lastDamage() const { return lastDamage_; }

private:
    std::optional<view::DrawList> shown_;
    int width_ = 0;
    int height_ = 0;
    qreal ratio_ = 0.0;
    view::FrameDamage lastDamage_;
};

} // namespace brixa::gui
