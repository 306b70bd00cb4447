#pragma once

#include <QAbstractButton>
#include <QColor>

namespace brixa::gui {

// A button showing one colour in a sunken well; a click opens the colour
// chooser with that colour preselected, and OK there takes the new colour.
class ColorButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    QColor GetColour() const { return colour_; }

    QSize sizeHint() const override;

signals:
    // The user chose a new colour in the chooser.
    void colourChosen(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void chooseColour();

    QColor colour_{0, 0, 0};
};

} // namespace brixa::gui
