#include "model/BrushSet.h"

#include <iterator>

namespace brixa::model {

// A tileset registered again under its identifier starts with an empty brush.
void BrushSet::CreateBrush(int tilesetId) {
    brushes_[tilesetId] = std::make_unique<Brush>();
}

void BrushSet::DestroyBrush(int tilesetId) {
    brushes_.erase(tilesetId);
}

void BrushSet::DestroyBrushesExcept(int keepTilesetId) {
    for (auto it = brushes_.begin(); it != brushes_.end();)
        it = it->first == keepTilesetId ? std::next(it) : brushes_.erase(it);
}

Brush* BrushSet::find(int tilesetId) const {
    const auto it = brushes_.find(tilesetId);
    return it == brushes_.end() ? nullptr : it->second.get();
}

} // namespace brixa::model
