// The small records of one 2D tile: where it lies and what covers it (PosData), which card it shows
// (CardData), the board builder's description of it (CreateData) and a floor's horizontal extent.
//
// The cover lists keep their insertion order and hold each tile once (presets); children may repeat
// a tile, as nothing depends on them beyond membership.
#pragma once

#include <vector>

namespace lexora {

class BaseBlock;

// Special tile kinds; only Normal is ever written.
enum class BlockType : int { Normal = -1, Gold = 0, Magic = 1, Bomb = 2, Exchange = 3 };

struct CreateData {
    int index = 0;
    int posId = 0;
    int floor = 0;
    bool isLook = true;
    float y = 0;
    int card = 0;
    int showCard = 0;
    int sort = 0;
    BlockType blockType = BlockType::Normal;
    bool isTop = false;
    BaseBlock* block = nullptr;
    int topFloor = 0;
    float delayDropTime = 0;
    float scrollDelayTime = 0;
    int prop1BlocksCol = 0;
    bool isPropShow = false;

    void MarkTop() { isTop = true; }
    bool IsTop() const { return isTop; }
    void SetBlock(BaseBlock* pBlock) { block = pBlock; }
    // Larger y first: the standard comparison of other.y with this y.
    int CompareTo(const CreateData& other) const { return other.y < y ? -1 : (other.y > y ? 1 : 0); }
};

struct PosData {
    int index = 0;
    int posId = 0;
    int floor = 0;
    bool isLook = true;
    int sort = 0;
    BaseBlock* block = nullptr;
    std::vector<BaseBlock*> presets;   // tiles that lie on this one
    std::vector<BaseBlock*> children;  // tiles this one lies on

    PosData() = default;
    explicit PosData(const CreateData& data)
        : index(data.index), posId(data.posId), floor(data.floor), isLook(data.isLook), block(data.block) {}

    void Reset() {
        presets.clear();
        children.clear();
    }
    void AddChild(BaseBlock* tile);
    // Adds the tile to the covers (once) and this record's view to the tile's children.
    void AddPreset(BaseBlock* tile);
    // Takes this tile out of the cover graph on both sides.
    void Remove();
    // Removes a cover; the last one gone fades the view's gray mask.
    void RemovePerset(BaseBlock* tile);
    void RemoveChild(BaseBlock* tile);
    void SetBaseData(const PosData& other);
    void SetBaseData(const CreateData& other);
    PosData CloneData() const { return *this; }
};

struct CardData {
    int card = 0;
    int showCard = 0;
    int colorId = 0;
    int collectType = 0;

    CardData() = default;
    explicit CardData(const CreateData& data) : card(data.card), showCard(data.showCard) {}
    CardData CloneData() const { return *this; }
};

struct CardFloorInfo {
    float minX = 0;
    float maxX = 0;
    float bottomY = 0;
};

}  // namespace lexora
