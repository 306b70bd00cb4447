#pragma once

#include "view/DrawList.h"

#include <QColor>

class QPainter;

namespace brixa::gui {

QColor ToQColor(const view::Colour& colour);

// The op's text with the painter, as the map view shows text on either way of
// drawing: the view's font, hard-edged, only the glyph pixels written, and
// written opaque while the list replaces instead of blending.
void DrawViewText(QPainter& painter, const view::TextOp& op, view::BlendMode blend);

} // namespace brixa::gui
