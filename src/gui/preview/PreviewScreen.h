#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace brixa::gui {

// The console's screen: the last frame at the largest whole scale from 1x to
// 4x that fits, each console pixel a square of screen pixels (no smoothing),
// centred on a dark ground. While it has the focus the arrow keys and B are
// the console's d-pad and B button.
class PreviewScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargestScale = 4;

    // `keysChanged` gets the console's key bits each time the held keys change.
    explicit PreviewScreen(std::function<void(uint32_t)> keysChanged, QWidget* parent = nullptr);

    // A frame of 240 x 160 pixels, 0xXXBBGGRR each.
    void showFrame(const std::vector<uint32_t>& pixels);
    const QImage& picture() const { return picture_; }
    // Where the picture is drawn and at what scale.
    int scale() const;
    QRect pictureArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHeld(uint32_t held);
    void nameForScale();

    std::function<void(uint32_t)> keysChanged_;
    QImage picture_;
    uint32_t held_ = 0;
};

} // namespace brixa::gui
