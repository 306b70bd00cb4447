#pragma once

#include "model/EditorSinks.h"

#include <string>
#include <vector>

namespace brixa::testing {

// Layer bar that notes every call in order ("rebuild", "select", "clear").
class RecordingLayerBar : public model::LayerBarSink {
public:
    void RebuildLayerBar() override { calls.emplace_back("rebuild"); }
    void SelectLayerRow(model::MapLayer* layer) override {
        calls.emplace_back("select");
        selected.push_back(layer);
    }
    void ClearLayerBar() override { calls.emplace_back("clear"); }

    std::vector<std::string> calls;
    std::vector<model::MapLayer*> selected;
};

// Brush owner that notes every call in order, with the tileset identifier,
// and apart from that the identifiers of the brushes made and destroyed.
class RecordingBrushes : public model::BrushSink {
public:
    void CreateBrush(int tilesetId) override {
        calls.push_back("create " + std::to_string(tilesetId));
        created.push_back(tilesetId);
    }
    void DestroyBrush(int tilesetId) override {
        calls.push_back("destroy " + std::to_string(tilesetId));
        destroyed.push_back(tilesetId);
    }
    void DestroyBrushesExcept(int keepTilesetId) override {
        calls.push_back("destroyAllExcept " + std::to_string(keepTilesetId));
    }
    // Made in place: GCC 12 at -O3 warns, wrongly, of an overflow where a
    // temporary string is moved into the vector.
    void EmptyRubberStamp() override { calls.emplace_back("emptyRubberStamp"); }

    std::vector<std::string> calls;
    std::vector<int> created;
    std::vector<int> destroyed;
};

} // namespace brixa::testing
