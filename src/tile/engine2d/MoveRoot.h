// The hand of the 2D tile page: the row of slots below the board into which taken tiles fly. It sizes
// the hand and its effect areas for the page's slot count, shrinks and lowers them when the board needs
// room, keeps the hand in the tile save (the card of each hand tile, in hand order) and brings it back.
// What enters and leaves the hand is the rule's; the tiles move themselves.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BaseBlock;
class UITileGame;

class MoveRoot : public engine::Component {
public:
    // Hand width for n slots of tile width w and gap g: g * (n + 1) + w * n + 78.
    static float HandWidth(int slots, float tileWidth, float gap);
    // Effect areas are 108 wider than the hand.
    static float EffectWidth(int slots, float tileWidth, float gap) { return HandWidth(slots, tileWidth, gap) + 108; }
    // Member k (from 1) of a run of n neighbouring tiles of one card moves half a gap toward the middle.
    static float GetGroupOffsetBySum(int n, int k);

    // Sizes the areas for the page's slot count and tile width (at every opening).
    void SetAreaRect();
    void SetAreaScale();
    float GetSelectMoveDownY() const;
    void SetAreaPosY(float d);
    void SaveSelectBlockArchive();
    // The saved hand back as selected tiles in its slots; false when none was saved.
    bool LoadSelectBlockArchive();
    // Landing hook: the landed tile's group (no visible effect).
    void RefreshColorBGAndBlockPos(int slot);
    std::vector<BaseBlock*> GetGroupBlocks(int slot) const;
    void RefreshGroupOffset();
    void WhenFail() {}
    void Show(bool on);

    void Awake() override;

    UITileGame* uiTileGame = nullptr;
    engine::Handle<engine::RectTransform> trans_selected;
    engine::Handle<engine::RectTransform> trans_selectedBlocks;
    engine::Handle<engine::RectTransform> trans_effect;
    engine::Handle<engine::RectTransform> trans_effect_Cheg;
    engine::Handle<engine::RectTransform> trans_selectedLine;
    engine::Vec3 selectedPos;

private:
    void SetGroupOffset(int n, int first);

    LEXORA_FIELDS(MoveRoot, trans_selected, trans_selectedBlocks, trans_effect, trans_effect_Cheg, trans_selectedLine);
};

}  // namespace lexora
