#pragma once

#include "model/IndexedImage.h"

#include <QWidget>

namespace brixa::gui {

// A tile page's 256 colours as swatches, one row per 16-colour bank. A click
// chooses a colour; a double click, Enter or Space asks to edit it; the arrow
// keys move the choice.
class PaletteSwatches final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwatchSize = 16;

    explicit PaletteSwatches(QWidget* parent = nullptr);

    void setPalette256(const std::array<uint8_t, model::kPaletteBytes>& palette);
    int chosen() const { return chosen_; }
    void choose(int index);
    // Where the swatch of a palette entry lies, in this widget.
    QRect swatchRect(int index) const;
    QSize sizeHint() const override;

signals:
    void chosenChanged(int index);
    void editRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int indexAt(const QPoint& at) const;

    std::array<uint8_t, model::kPaletteBytes> palette_{};
    int chosen_ = 0;
};

} // namespace brixa::gui
