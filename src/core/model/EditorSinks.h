#pragma once

namespace brixa::model {

struct MapLayer;

// The layer bar as the model sees it.
class LayerBarSink {
public:
    virtual ~LayerBarSink() = default;
    virtual void RebuildLayerBar() = 0;
    virtual void SelectLayerRow(MapLayer* layer) = 0;
    virtual void ClearLayerBar() = 0;
};

// The per-tileset brushes and the rubber stamp as the model sees them.
class BrushSink {
public:
    virtual ~BrushSink() = default;
    virtual void CreateBrush(int tilesetId) = 0;
    virtual void DestroyBrush(int tilesetId) = 0;
    // Destroys every brush but the one of keepTilesetId (none kept when -1).
    virtual void DestroyBrushesExcept(int keepTilesetId) = 0;
    virtual void EmptyRubberStamp() = 0;
};

// Used until the editor plugs in the real ones.
class NullLayerBar final : public LayerBarSink {
public:
    void RebuildLayerBar() override {}
    void SelectLayerRow(MapLayer*) override {}
    void ClearLayerBar() override {}
};

class NullBrushes final : public BrushSink {
public:
    void CreateBrush(int) override {}
    void DestroyBrush(int) override {}
    void DestroyBrushesExcept(int) override {}
    void EmptyRubberStamp() override {}
};

} // namespace brixa::model
