#pragma once

#include "layers/LayerBarModel.h"

#include <QScrollArea>
#include <functional>
#include <vector>

class QMenu;
class QVBoxLayout;

namespace brixa::gui {

class LayerRowWidget;
class ToggleIconButton;

// The docked layer bar: one row per layer, the top layer first, in a
// scrolling column. It shows the engine's layer-bar model and is told by it
// whenever the rows change.
class LayerBar final : public QScrollArea, private layers::LayerBarObserver {
    Q_OBJECT
public:
    // `layersMenu` gives the menu a row's settings button opens.
    LayerBar(layers::LayerBarModel& model, std::function<QMenu*()> layersMenu,
             QWidget* parent = nullptr);
    ~LayerBar() override;

    // The row widgets in use, top layer first.
    std::vector<LayerRowWidget*> visibleRows() const;

private:
    void layerBarChanged() override;
    void layerBarGone() override;
    void fitWidthToRows();
    void openLayersMenu(ToggleIconButton* button);
    // The gap between rows nearest to a global point: 0 above the first row
    // ... the row count below the last.
    int slotAt(QPoint globalPosition) const;
    void showDropMark(int row, QPoint globalPosition);
    void drop(int row, QPoint globalPosition);

    layers::LayerBarModel* model_; // null once the model is gone
    std::function<QMenu*()> layersMenu_;
    QWidget* column_;
    QVBoxLayout* rowsLayout_;
    // Rows are made as needed and kept; those beyond the layer count hide.
    std::vector<LayerRowWidget*> rows_;
    // The line that shows where a dragged row would go.
    QWidget* dropMark_;
};

} // namespace brixa::gui
