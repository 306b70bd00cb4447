/*
 * Draws the emulator's frames and turns key events into a bit mask of held console keys. showFrame
 * copies the pixels into picture_ and asks for a repaint, and paintEvent draws picture_ into
 * pictureArea, whose size follows from scale. Key presses, key releases and the loss of focus all
 * end in setHeld, the one place that changes held_ and tells the owner.
 */
#include "gui/preview/PreviewScreen.h"

#include "emulator/EmulatorCore.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace brixa::gui {

namespace {

constexpr int kWidth = emulator::EmulatorCore::kWidth;
constexpr int kHeight = emulator::EmulatorCore::kHeight;
const QColor kGround(32, 32, 36);

// Zero stands for a key the console does not use; the key handlers then leave the event to
// QWidget.
uint32_t consoleKeyOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return emulator::EmulatorCore::kKeyLeft;
    case Qt::Key_Right:
        return emulator::EmulatorCore::kKeyRight;
    case Qt::Key_Up:
        return emulator::EmulatorCore::kKeyUp;
    case Qt::Key_Down:
        return emulator::EmulatorCore::kKeyDown;
    case Qt::Key_B:
        return emulator::EmulatorCore::kKeyB;
    default:
        return 0;
    }
}

} // namespace

PreviewScreen::PreviewScreen(std::function<void(uint32_t)> keysChanged, QWidget* parent)
    : QWidget(parent), keysChanged_(std::move(keysChanged)),
      picture_(kWidth, kHeight, QImage::Format_RGBX8888) {
    picture_.fill(kGround);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background for an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    nameForScale();
}

void PreviewScreen::showFrame(const std::vector<uint32_t>& pixels) {
    // A frame of another size is dropped and the last picture stays, which also keeps the row
    // copies below inside the vector.
    if (pixels.size() != std::size_t(kWidth) * kHeight)
        return;
    // The emulator's pixels are red, green, blue and a spare byte in memory
    // order, which is what this image format holds.
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(picture_.scanLine(y), pixels.data() + std::size_t(y) * kWidth, kWidth * 4);
    update(pictureArea());
}

// The divisions round down: a widget of 1000 x 500 gives 4 across and 3 down, so 3. Below the size
// of one console screen they give 0, which the clamp raises to 1.
int PreviewScreen::scale() const {
    return std::clamp(std::min(width() / kWidth, height() / kHeight), 1, kLargestScale);
}

QRect PreviewScreen::pictureArea() const {
    const QSize size(kWidth * scale(), kHeight * scale());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize PreviewScreen::sizeHint() const {
    return {kWidth * 2, kHeight * 2};
}

QSize PreviewScreen::minimumSizeHint() const {
    return {kWidth, kHeight};
}

void PreviewScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pictureArea(), picture_);
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle it is given,
        // hence the pixel less each way.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PreviewScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    nameForScale();
}

void PreviewScreen::nameForScale() {
    setAccessibleName(QString("GBA Preview: the console's screen at %1x").arg(scale()));
}

void PreviewScreen::keyPressEvent(QKeyEvent* event) {
    const uint32_t key = consoleKeyOf(event->key());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        setHeld(held_ | key);
    event->accept();
}

void PreviewScreen::keyReleaseEvent(QKeyEvent* event) {
    const uint32_t key = consoleKeyOf(event->key());
    if (!key) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Auto-repeat can send releases while the key is still down; counting them would make the
    // console see the key let go and pressed again.
    if (!event->isAutoRepeat())
        setHeld(held_ & ~key);
    event->accept();
}

void PreviewScreen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

// Keys held when the focus leaves would stay down on the console.
void PreviewScreen::focusOutEvent(QFocusEvent* event) {
    setHeld(0);
    QWidget::focusOutEvent(event);
    update();
}

// held_ is stored before the call, and an unchanged mask is not reported. The function given to
// the constructor must be callable, as it is not tested here.
void PreviewScreen::setHeld(uint32_t held) {
    if (held == held_)
        return;
    held_ = held;
    keysChanged_(held_);
}

} // namespace brixa::gui
