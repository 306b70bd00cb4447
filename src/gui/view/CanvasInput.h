#pragma once

#include "view/IconTextures.h"
#include "view/ViewEvents.h"

#include <QCursor>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace brixa::gui {

// A Qt mouse event as the engine takes it.
view::PointerEvent PointerEventFrom(const QMouseEvent& event);
// A Qt wheel event as the engine takes it.
view::WheelEvent WheelEventFrom(const QWheelEvent& event);
// The view's own keys; Other for every key the engine leaves alone. The
// number pad counts with or without Num Lock.
view::ViewKey ViewKeyFrom(const QKeyEvent& event);
// The cursor pictures under res/cursors, with their hot spots.
QCursor MakeViewCursor(view::CursorShape shape);
// The flag icons and the entity sprite sheet under res/, in texture order.
std::vector<view::RgbaImage> LoadViewPictures();

} // namespace brixa::gui
