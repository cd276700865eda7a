/*
 * Keeps the hand row in step with the page's two lists of hand tiles, displaySelectBlocks and
 * animationBlocks. The layout methods size, scale and lower the same few areas from BaseBlock's
 * static measures, and each area is optional. Awake must have recorded the resting position before
 * SetAreaPosY is used. Saving writes card numbers only, and loading rebuilds the tiles through the
 * page's builder and fills both lists.
 */
#include "tile/engine2d/MoveRoot.h"

#include "tile/TileGameArchive.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

}  // namespace

// The gaps include one at each end. With 7 slots, tiles 100 wide and a gap of 10 the width is 80 +
// 700 + 78 = 858.
float MoveRoot::HandWidth(int slots, float tileWidth, float gap) {
    return gap * static_cast<float>(slots + 1) + tileWidth * static_cast<float>(slots) + 78;
}

// The last factor widens the shift with the run: in a pair each tile moves half an interval, in a
// run of three the outer two move a whole interval and the middle one stays. Other lengths give 0.
float MoveRoot::GetGroupOffsetBySum(int n, int k) {
    float f = 0;
    if (n == 2) f = k == 1 ? 1.0f : k == 2 ? -1.0f : 0.0f;
    if (n == 3) f = k == 1 ? 1.0f : k == 3 ? -1.0f : 0.0f;
    return f * BaseBlock::selectedInterval * 0.5f * static_cast<float>(n - 1);
}

// The resting place of the hand, from which SetAreaPosY measures.
void MoveRoot::Awake() {
    if (engine::RectTransform* hand = trans_selected.Get()) selectedPos = hand->gameObject()->LocalPosition();
}

void MoveRoot::SetAreaRect() {
    // Without a page the row is laid out for 7 slots.
    const int n = uiTileGame ? uiTileGame->handsBlockNum : 7;
    const float w = BaseBlock::blockWidth;
    const float g = BaseBlock::selectedInterval;
    const float width = HandWidth(n, w, g);
    SetWidth(trans_selected.Get(), width);
    SetWidth(trans_selectedBlocks.Get(), width);
    SetWidth(trans_selectedLine.Get(), width);
    SetWidth(trans_effect.Get(), width + 108);
    SetWidth(trans_effect_Cheg.Get(), width + 108);
    if (engine::RectTransform* line = trans_selectedLine.Get()) {
        // One marker a slot, one slot apart.
        const auto& markers = line->gameObject()->Children();
        // Children count from 0 and slots from 1, so child 0 stands at slot 1. Markers beyond the
        // slot count are switched off but still placed.
        for (size_t i = 0; i < markers.size(); ++i) {
            engine::GameObject* marker = markers[i];
            marker->SetActive(static_cast<int>(i) < n);
            if (auto* rect = engine::RectTransform::Of(marker)) {
                rect->SetAnchoredPosition({BaseBlock::SlotX(static_cast<int>(i) + 1, uiTileGame ? uiTileGame->offsetFactor : -4, 0),
                                           BaseBlock::selectedPosY});
            }
        }
    }
}

void MoveRoot::SetAreaScale() {
    const float s = BaseBlock::shrinkScale;
    for (engine::RectTransform* r : {trans_selected.Get(), trans_selectedBlocks.Get()}) {
        if (r) r->gameObject()->SetLocalScale({s, s, 1});
    }
    for (engine::RectTransform* r : {trans_effect.Get(), trans_effect_Cheg.Get()}) {
        if (r) r->gameObject()->SetLocalScale({s + 0.015f, s + 0.015f, 1});
    }
}

// Half the height lost by shrinking: at height 200 and scale 0.8 this is 20. With a centred pivot,
// lowering the hand by that much keeps its bottom edge where it was.
float MoveRoot::GetSelectMoveDownY() const {
    const engine::RectTransform* hand = trans_selected.Get();
    return hand ? hand->SizeDelta().y * (1 - BaseBlock::shrinkScale) * 0.5f : 0;
}

void MoveRoot::SetAreaPosY(float d) {
    // Measured from the recorded position, not the current one, so repeated calls do not add up.
    const engine::Vec3 p{0, selectedPos.y - d, 0};
    for (engine::RectTransform* r : {trans_selected.Get(), trans_selectedBlocks.Get(), trans_effect_Cheg.Get(), trans_effect.Get()}) {
        if (r) r->gameObject()->SetLocalPosition(p);
    }
}

void MoveRoot::Show(bool on) {
    for (engine::RectTransform* r : {trans_selected.Get(), trans_selectedBlocks.Get(), trans_selectedLine.Get()}) {
        if (r) r->gameObject()->SetActive(on);
    }
}

// An emptied hand is stored as an empty list, which loading treats like no saved hand.
void MoveRoot::SaveSelectBlockArchive() {
    if (!uiTileGame) return;
    std::vector<int> cards;
    cards.reserve(uiTileGame->displaySelectBlocks.size());
    for (BaseBlock* b : uiTileGame->displaySelectBlocks) cards.push_back(b->cardData.card);
    TileGameArchive::SetSelectBlockData(cards);
}

bool MoveRoot::LoadSelectBlockArchive() {
    if (!uiTileGame || !uiTileGame->Builder()) return false;
    const std::optional<std::vector<int>> cards = TileGameArchive::GetSelectBlockData();
    if (!cards || cards->empty()) return false;
    for (size_t k = 0; k < cards->size(); ++k) {
        CreateData data;
        data.card = data.showCard = (*cards)[k];
        // The save holds no tile indexes, so the hand tiles get -1, -2, -3 and so on, distinct
        // from one another.
        data.index = -1 - static_cast<int>(k);
        BaseBlock* tile = uiTileGame->Builder()->AddBlockToSelectArea(data);
        // A card the builder makes no tile for is left out of both lists.
        if (!tile) continue;
        uiTileGame->displaySelectBlocks.push_back(tile);
        uiTileGame->animationBlocks.push_back(tile);
        RefreshColorBGAndBlockPos(static_cast<int>(k) + 1);
        tile->SetSelectedState(true);
        tile->SetLocalScale(tile->selectScale, tile->selectScale);
    }
    // Slots are taken from the position in the list, not from the save, so a card left out above
    // leaves no hole in the row.
    for (size_t k = 0; k < uiTileGame->animationBlocks.size(); ++k) {
        BaseBlock* tile = uiTileGame->animationBlocks[k];
        tile->MoveInSelectArea(tile->GetBlockInSelectedPos(static_cast<int>(k) + 1));
    }
    return true;
}

// Looks from slot 1 up to the given slot and returns at most the first two tiles of that slot's
// card. For cards 5, 8, 5, 5 and slot 4 these are the tiles in slots 1 and 3. A slot outside the
// hand gives an empty group.
std::vector<BaseBlock*> MoveRoot::GetGroupBlocks(int slot) const {
    std::vector<BaseBlock*> group;
    if (!uiTileGame || slot < 1 || static_cast<size_t>(slot) > uiTileGame->animationBlocks.size()) return group;
    const int card = uiTileGame->animationBlocks[static_cast<size_t>(slot) - 1]->cardData.card;
    for (int i = 0; i < slot && group.size() < 2; ++i) {
        BaseBlock* b = uiTileGame->animationBlocks[static_cast<size_t>(i)];
        if (b->cardData.card == card) group.push_back(b);
    }
    return group;
}

void MoveRoot::RefreshColorBGAndBlockPos(int slot) {
    // The group's hook has no visible effect; the group is found for it all the same.
    (void)GetGroupBlocks(slot);
}

// Here first counts from 0 and k from 1: first 2 with n 3 writes entries 2, 3 and 4. The caller
// guarantees the page and the range.
void MoveRoot::SetGroupOffset(int n, int first) {
    for (int k = 1; k <= n; ++k) uiTileGame->displaySelectBlocks[static_cast<size_t>(first + k - 1)]->groupOffset = GetGroupOffsetBySum(n, k);
}

void MoveRoot::RefreshGroupOffset() {
    if (!uiTileGame) return;
    auto& hand = uiTileGame->displaySelectBlocks;
    size_t i = 0;
    // Splits the hand into runs of neighbours with one card, at most three long: 4, 4, 4, 4, 9
    // becomes runs of 3, 1 and 1.
    while (i < hand.size()) {
        size_t n = 1;
        while (i + n < hand.size() && n < 3 && hand[i + n]->cardData.card == hand[i]->cardData.card) ++n;
        if (n == 1) {
            if (ColorBG* bg = hand[i]->colorBG.Get()) bg->HideBG();
        }
        // Called for single tiles too, which sets their offset back to 0 after a neighbour has
        // left.
        SetGroupOffset(static_cast<int>(n), static_cast<int>(i));
        i += n;
    }
}

}  // namespace lexora
