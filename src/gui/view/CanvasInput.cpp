/*
 * Translates between Qt and the view engine's own types. Mouse, wheel and key events are reduced
 * to plain engine values, and in the other direction the engine's cursor shapes become Qt cursors.
 * It also loads the view's pictures from the application's resources as packed RGBA bytes. The
 * functions keep no state between calls.
 */
#include "gui/view/CanvasInput.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cstring>

namespace brixa::gui {

view::PointerEvent PointerEventFrom(const QMouseEvent& event) {
    view::PointerEvent out;
    const QPoint at = event.position().toPoint();
    out.x = at.x();
    out.y = at.y();
    // `button()` is the button that caused this event, and Qt reports none for a move, which gives
    // `None` here. The held flags below come from `buttons()`, so a drag is recognised by them and
    // not by `out.button`.
    switch (event.button()) {
    case Qt::LeftButton:
        out.button = view::MouseButton::Left;
        break;
    case Qt::MiddleButton:
        out.button = view::MouseButton::Middle;
        break;
    case Qt::RightButton:
        out.button = view::MouseButton::Right;
        break;
    default:
        out.button = view::MouseButton::None;
        break;
    }
    out.leftHeld = event.buttons().testFlag(Qt::LeftButton);
    out.middleHeld = event.buttons().testFlag(Qt::MiddleButton);
    out.modifiers.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    out.modifiers.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    return out;
}

view::WheelEvent WheelEventFrom(const QWheelEvent& event) {
    view::WheelEvent out;
    const QPoint at = event.position().toPoint();
    out.x = at.x();
    out.y = at.y();
    // Qt counts the angle in eighths of a degree, so a common mouse wheel gives 120 for one notch;
    // the value is passed on unscaled.
    out.delta = event.angleDelta().y();
    out.horizontalDelta = event.angleDelta().x();
    out.modifiers.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    out.modifiers.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    return out;
}

namespace {

view::ViewKey padKey(int key) {
    // Each pad key has two codes, the digit with Num Lock on and the navigation key with it off.
    // The 5 has no entry and yields `Other`.
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_End:
        return view::ViewKey::Pad1;
    case Qt::Key_2:
    case Qt::Key_Down:
        return view::ViewKey::Pad2;
    case Qt::Key_3:
    case Qt::Key_PageDown:
        return view::ViewKey::Pad3;
    case Qt::Key_4:
    case Qt::Key_Left:
        return view::ViewKey::Pad4;
    case Qt::Key_6:
    case Qt::Key_Right:
        return view::ViewKey::Pad6;
    case Qt::Key_7:
    case Qt::Key_Home:
        return view::ViewKey::Pad7;
    case Qt::Key_8:
    case Qt::Key_Up:
        return view::ViewKey::Pad8;
    case Qt::Key_9:
    case Qt::Key_PageUp:
        return view::ViewKey::Pad9;
    default:
        return view::ViewKey::Other;
    }
}

} // namespace

view::ViewKey ViewKeyFrom(const QKeyEvent& event) {
    // The modifier tells the pad from the rest of the keyboard: without this test, a 4 in the
    // digit row would count as `Pad4`. A pad key not in the table goes on to the switch below.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        const view::ViewKey pad = padKey(event.key());
        if (pad != view::ViewKey::Other)
            return pad;
    }
    switch (event.key()) {
    case Qt::Key_Control:
        return view::ViewKey::Control;
    case Qt::Key_Shift:
        return view::ViewKey::Shift;
    case Qt::Key_Menu:
        return view::ViewKey::Menu;
    default:
        return view::ViewKey::Other;
    }
}

namespace {

struct CursorPicture {
    const char* file;
    int hotX;
    int hotY;
};

CursorPicture pictureOf(view::CursorShape shape) {
    switch (shape) {
    case view::CursorShape::OpenHand:
        return {":/cursors/open-hand.svg", 16, 16};
    case view::CursorShape::Crosshair:
        return {":/cursors/crosshair.svg", 15, 15};
    case view::CursorShape::Stamp:
        return {":/cursors/stamp.svg", 6, 6};
    case view::CursorShape::PaintBucket:
        return {":/cursors/paint-bucket.svg", 6, 6};
    case view::CursorShape::PatternArrow:
        return {":/cursors/pattern-arrow.svg", 1, 1};
    case view::CursorShape::Flag:
        return {":/cursors/flag.svg", 6, 29};
    case view::CursorShape::Brush:
        return {":/cursors/brush.svg", 2, 29};
    // The arrow has no picture: the null file returned below makes `MakeViewCursor` use the
    // platform's own cursor.
    case view::CursorShape::Arrow:
        break;
    }
    return {nullptr, 0, 0};
}

} // namespace

QCursor MakeViewCursor(view::CursorShape shape) {
    const CursorPicture picture = pictureOf(shape);
    if (!picture.file)
        return QCursor(Qt::ArrowCursor);
    QSvgRenderer renderer{QString(picture.file)};
    if (!renderer.isValid())
        return QCursor(Qt::ArrowCursor);
    // The hot spots in `pictureOf` are pixels of this 32 by 32 picture, counted from its top-left
    // corner, so (6, 29) lies near the bottom left. Changing the size means changing them too.
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined, so it is cleared before the drawing goes on top.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting must end before the cursor is made from the pixmap.
    painter.end();
    return QCursor(pixmap, picture.hotX, picture.hotY);
}

namespace {

view::RgbaImage rgbaOf(const QString& path) {
    // This format fixes the byte order as red, green, blue, alpha on every platform. A picture
    // that fails to load stays null through the conversion.
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGBA8888);
    view::RgbaImage out;
    if (image.isNull())
        return out;
    out.width = image.width();
    out.height = image.height();
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    // Copies row by row from Qt's row addresses into a buffer without gaps: at a width of 32, row
    // 2 starts at byte 2 * 32 * 4 = 256.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + std::size_t(y) * std::size_t(out.width) * 4,
                    image.constScanLine(y), std::size_t(out.width) * 4);
    return out;
}

} // namespace

std::vector<view::RgbaImage> LoadViewPictures() {
    std::vector<view::RgbaImage> pictures;
    // A picture that fails to load still adds an entry without pixels, so the ones after it keep
    // their positions.
    for (const char* name : view::kFlagIconNames)
        pictures.push_back(rgbaOf(QString(":/flags/%1.png").arg(QString(name).mid(1))));
    pictures.push_back(rgbaOf(":/sprites/entities.png"));
    return pictures;
}

} // namespace brixa::gui
