/*
 * Keeps the links between covering and covered tiles in step: AddPreset and Remove edit the
 * records at both ends, while RemovePerset and RemoveChild each edit one end.
 */
#include "tile/engine2d/TileRecords.h"

#include <algorithm>

#include "tile/engine2d/BaseBlock.h"

namespace lexora {

void PosData::AddChild(BaseBlock* tile) {
    if (std::find(children.begin(), children.end(), tile) == children.end()) children.push_back(tile);
}

void PosData::AddPreset(BaseBlock* tile) {
    if (std::find(presets.begin(), presets.end(), tile) != presets.end()) return;
    presets.push_back(tile);
    if (tile) tile->posData.children.push_back(block);
}

void PosData::Remove() {
    for (BaseBlock* child : children) {
        if (child) child->posData.RemovePerset(block);
    }
    children.clear();
    for (BaseBlock* preset : presets) {
        if (preset) preset->posData.RemoveChild(block);
    }
    presets.clear();
}

void PosData::RemovePerset(BaseBlock* tile) {
    presets.erase(std::remove(presets.begin(), presets.end(), tile), presets.end());
    // The mask fades once no cover is left, except while the gray and the second mask both show; a
    // record without a view is passed over.
    if (presets.empty() && block && block->HasGrayMask() && !(block->GrayMaskShowing() && block->SecondMaskShowing())) {
        block->HideGrayMask();
    }
}

void PosData::RemoveChild(BaseBlock* tile) { children.erase(std::remove(children.begin(), children.end(), tile), children.end()); }

// Covers, sort and view stay untouched, so a tile can take over another place without inheriting
// links that belong to the place's former tile.
void PosData::SetBaseData(const PosData& other) {
    posId = other.posId;
    isLook = other.isLook;
    floor = other.floor;
    index = other.index;
}

void PosData::SetBaseData(const CreateData& other) {
    posId = other.posId;
    isLook = other.isLook;
    floor = other.floor;
    index = other.index;
}

}  // namespace lexora
