#pragma once

#include "layers/LayerBarModel.h"

#include <QFrame>
#include <QPoint>

class QLabel;

namespace brixa::gui {

class CaptionedLabel;
class LabelStatic;
class LayerNameEdit;
class ToggleIconButton;

// One row of the layer bar: the layer's kind, name and size with its toggle
// buttons. It shows what the model's row says and hands every click and name
// edit back to the model by row index.
class LayerRowWidget final : public QFrame {
    Q_OBJECT
public:
    LayerRowWidget(layers::LayerBarModel& model, int index, QWidget* parent = nullptr);

    void showRow(const layers::LayerBarRow& row);

    LayerNameEdit* nameEdit() const { return name_; }
    ToggleIconButton* visibilityButton() const { return visible_; }
    ToggleIconButton* settingsButton() const { return settings_; }

signals:
    // The settings button asks for the Layers menu below it.
    void settingsMenuRequested(ToggleIconButton* button);
    // The row is being dragged to a new place; the pointer in global
    // coordinates. Dropped ends the drag there.
    void dragMoved(int row, QPoint globalPosition);
    void dragDropped(int row, QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyName();

    layers::LayerBarModel& model_;
    int index_;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    LabelStatic* kind_;
    LayerNameEdit* name_;
    CaptionedLabel* size_;
    ToggleIconButton* visible_;
    ToggleIconButton* alpha_;
    ToggleIconButton* lock_;
    ToggleIconButton* flags_;
    ToggleIconButton* grouping_;
    ToggleIconButton* settings_;
};

} // namespace brixa::gui
