#pragma once

#include "model/Brush.h"
#include "model/EditorSinks.h"

#include <map>
#include <memory>

namespace brixa::model {

// The brushes of the editor: one per registered tileset, made and destroyed
// with it, and the rubber-stamp brush, which lives as long as the set.
class BrushSet final : public BrushSink {
public:
    void CreateBrush(int tilesetId) override;
    void DestroyBrush(int tilesetId) override;
    void DestroyBrushesExcept(int keepTilesetId) override;
    void EmptyRubberStamp() override { ClearBrush(stampBrush); }

    // The brush of a tileset, or null when it has none.
    Brush* find(int tilesetId) const;
    std::size_t size() const { return brushes_.size(); }

    Brush stampBrush;

private:
    // Each brush is 18 KB; held by pointer so the map stays small to move.
    std::map<int, std::unique_ptr<Brush>> brushes_;
};

} // namespace brixa::model
