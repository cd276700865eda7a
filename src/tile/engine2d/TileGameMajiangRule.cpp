/*
 * Runs the mahjong mode: a tap selects a free tile, and a second tap on a free tile of the same
 * face removes the pair. Removed tiles leave the page's list at once, but their views live on
 * until the flight ends in PairEnded, which saves the board and decides between success, automatic
 * finish and failure. The latch ended_ stops taps and keeps a level from being won twice, while
 * Continue, Replay and MagnetEnded deal with a lost level. Masks, base colours, highlights and
 * hints are kept by tile pointer and must be dropped before a tile is destroyed.
 */
#include "tile/engine2d/TileGameMajiangRule.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "tile/HeartManager.h"
#include "tile/SlotFullPageMode.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/MajiangProps.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/guide/TileTripleGuides.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Pair flights, in board units (one world unit of the flight is 100 board units here).
constexpr float kApart = 70;
// Half the distance between the two tiles when they meet, so they end 70 apart.
constexpr float kMeet = 35;

// Null unless the manager exists and its activity is initialized, so callers test the result
// before use.
TileGameManager* Week() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub && hub->IsActivityInitialize() ? hub : nullptr;
}

void Erase(std::vector<BaseBlock*>& list, BaseBlock* tile) {
    auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end()) list.erase(it);
}

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

TileCell CellOf(const BaseBlock* b) { return TileUtils::IdToV2(b->posData.posId); }

// The index numbers tiles by their position in the list, so it holds only as long as that list is
// unchanged.
MahjongCellIndex IndexOf(const std::vector<BaseBlock*>& blocks) {
    std::vector<MahjongCellIndex::Tile> cells;
    cells.reserve(blocks.size());
    for (const BaseBlock* b : blocks) cells.push_back({b->posData.floor, CellOf(b)});
    MahjongCellIndex index;
    index.Build(cells);
    return index;
}

constexpr engine::Color kHighlight{1.0f, 0.84f, 0.45f, 1};
constexpr engine::Color kHinted{0.70f, 0.90f, 1.0f, 1};

// Holds one input-lock count while it lives (a routine stopped midway gives it back too).
class InputLockScope {
public:
    InputLockScope() {
        if (InputLockManager* locks = InputLockManager::Instance()) {
            locks->Lock();
            locked_ = true;
        }
    }
    ~InputLockScope() { Unlock(); }
    // May be called early; the destructor then finds the flag cleared and does not give back a
    // second count.
    void Unlock() {
        if (!locked_) return;
        locked_ = false;
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
    }

private:
    bool locked_ = false;
};

}  // namespace

// The props are created once the base is set up, since both take this rule by reference. The
// callback is kept in a member so that OnClose can remove the very one that was added.
TileGameMajiangRule::TileGameMajiangRule(UITileGame& page) : TileGameRuleBase(page) {
    if (MoveRoot* hand = page.moveRoot.Get()) hand->Show(false);
    if (PropRoot* props = page.propRoot.Get()) props->ShowMajiangProp();
    flashlight_ = std::make_unique<Flashlight>(page, *this);
    hint_ = std::make_unique<MajiangHint>(page, *this);
    continue_ = Callback<>(this, &TileGameMajiangRule::Continue);
    EventDispatcher::AddEventListener(EventKey::E_TileGameContinue, continue_);
    listening_ = true;
}

TileGameMajiangRule::~TileGameMajiangRule() { OnClose(); }

// Runs on closing and again from the destructor, so each step checks its flag first. The shadow is
// still on here when the page closes during the one-second wait of LevelFailed.
void TileGameMajiangRule::OnClose() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, continue_);
    listening_ = false;
    if (inputLocked_) {
        inputLocked_ = false;
        if (PageManager* pages = PageManager::CurrentInstance()) pages->SetTransparentShadowActive(false);
    }
}

// --- The side test ---

bool TileGameMajiangRule::CheckCanSelect(const BaseBlock* pBlock, const std::vector<BaseBlock*>& pBlocks) {
    // Only tiles on the same floor count here. A neighbour closes a side when it is one or two
    // columns away and at most one row off. For a tile at (4, 4), one at (2, 5) closes the left
    // and one at (6, 3) the right, and both together block it; one at (7, 4) is too far away.
    const TileCell c = CellOf(pBlock);
    bool left = false, right = false;
    for (const BaseBlock* q : pBlocks) {
        if (q == pBlock || q->posData.floor != pBlock->posData.floor) continue;
        const TileCell d = CellOf(q);
        const int dx = d.x - c.x, dy = d.y - c.y;
        if (std::abs(dy) > 1 || std::abs(dx) > 2 || dx == 0) continue;
        (dx < 0 ? left : right) = true;
        if (left && right) return false;
    }
    return true;
}

bool TileGameMajiangRule::IsFree(const BaseBlock* pBlock, const std::vector<BaseBlock*>& pBlocks) {
    // The side test says nothing about activity, so inactive tiles are ruled out here.
    return pBlock->IsActive() && CheckCanSelect(pBlock, pBlocks);
}

// Builds one cell index for the whole pass instead of running the pairwise side test for each
// tile. The result keeps the order of the list.
std::vector<BaseBlock*> TileGameMajiangRule::FreeTiles(const std::vector<BaseBlock*>& pBlocks) {
    const MahjongCellIndex index = IndexOf(pBlocks);
    std::vector<BaseBlock*> out;
    for (size_t i = 0; i < pBlocks.size(); ++i) {
        if (pBlocks[i]->IsActive() && !index.HemmedIn(static_cast<int>(i), [](int) { return true; })) out.push_back(pBlocks[i]);
    }
    return out;
}

bool TileGameMajiangRule::CheckCanFinish() const {
    // An empty board counts as playable, so callers that look for a lost level do not take a
    // cleared one for it.
    if (uiTileGame.blocks.empty()) return true;
    std::map<int, int> faces;
    for (const BaseBlock* b : FreeTiles(uiTileGame.blocks)) {
        // Free faces 3, 5, 3 give true at the third tile.
        if (++faces[b->cardData.showCard] >= 2) return true;
    }
    return false;
}

bool TileGameMajiangRule::CheckSuccess() const { return uiTileGame.blocks.empty(); }

void TileGameMajiangRule::SortBlock() {
    // Sorts a copy, leaving the page's list in its own order.
    std::vector<BaseBlock*> order = uiTileGame.blocks;
    std::stable_sort(order.begin(), order.end(), [](const BaseBlock* a, const BaseBlock* b) {
        if (a->posData.floor != b->posData.floor) return a->posData.floor < b->posData.floor;
        const TileCell ca = CellOf(a), cb = CellOf(b);
        // Within a floor, smaller x - y comes first: cell (2, 5) gives -3 and goes before (4, 3)
        // with 1.
        return ca.x - ca.y < cb.x - cb.y;
    });
    // Each tile moves to the end in turn, so the last one sorted becomes the last sibling.
    for (BaseBlock* b : order) b->gameObject()->SetAsLastSibling();
}

// --- Dealing ---

bool TileGameMajiangRule::ReDealBoard(BlockCreate* builder, const std::vector<BaseBlock*>& blocks, bool newVariant) {
    // The deal works with positions in the list, so tile pointers are translated through this map.
    std::map<const BaseBlock*, int> at;
    for (size_t i = 0; i < blocks.size(); ++i) at[blocks[i]] = static_cast<int>(i);
    std::vector<MahjongDeal::Tile> tiles;
    tiles.reserve(blocks.size());
    for (const BaseBlock* b : blocks) {
        MahjongDeal::Tile t;
        t.floor = b->posData.floor;
        t.cell = CellOf(b);
        t.card = b->cardData.card;
        for (const BaseBlock* p : b->posData.presets) {
            // Links to tiles outside the list have no position and are left out.
            if (auto it = at.find(p); it != at.end()) t.presets.push_back(it->second);
        }
        for (const BaseBlock* c : b->posData.children) {
            if (auto it = at.find(c); it != at.end()) t.children.push_back(it->second);
        }
        tiles.push_back(std::move(t));
    }
    // The deal changes only the copies. On failure nothing has been written back, so the board
    // stays as it was.
    if (!MahjongDeal::ReDeal(tiles, newVariant ? MahjongDeal::Order::CoversAndSides : MahjongDeal::Order::Covers)) {
        engine::Debug::Log("TileGameMajiangRule: the board keeps its deal (a kind count is odd or a tile is never reached)");
        return false;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        BaseBlock* b = blocks[i];
        b->cardData.card = b->cardData.showCard = tiles[i].card;
        if (builder) {
            // The builder's record gets the same card as the tile, so the two do not drift apart.
            if (CreateData* record = builder->GetCreateDataWithBlock(b)) record->card = record->showCard = tiles[i].card;
        }
        b->SetSprite(tiles[i].card);
    }
    return true;
}

bool TileGameMajiangRule::ReDeal(bool newVariant) { return ReDealBoard(uiTileGame.Builder(), uiTileGame.blocks, newVariant); }

// --- Opening ---

void TileGameMajiangRule::OnBeginOpen(bool pIsBack) {
    TileGameManager* hub = Week();
    // A repeat play leaves the heart preference untouched; LevelSuccess sets it back to 0.
    const bool replay = hub && hub->IsRepeatPlay();
    if (hub && !replay) UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    // Only a return from the page history plays the saved board on; every other opening deals anew.
    if (pIsBack) return;
    TileGameArchive::SetClickNum(0);
    uiTileGame.ClearArchive();
}

// The order matters: masks and base colours are collected before anything is tinted, dealing comes
// before the playability check, and the flashlight event comes last, when the final board stands.
void TileGameMajiangRule::Init(bool pIsNewLevel, const TileLevelConfig& pConfig, bool pIsBack) {
    if (pIsNewLevel) {
        if (PropRoot* props = uiTileGame.propRoot.Get()) {
            props->ClearAllState();
        } else {
            // Without a prop panel the flashlight state still has to end with the old level.
            Flashlight::ClearFlashlightState();
        }
    }
    for (BaseBlock* b : uiTileGame.blocks) {
        b->SetBG2();
        // Covered tiles are not grayed in this mode: the second mask dims them, and the flashlight's
        // tiles that cannot be taken (a template without one lends the gray mask).
        if (engine::Image* gray = b->img_mask.Get()) gray->gameObject()->SetActive(false);
        engine::Handle<engine::Image> mask = b->img_mask2.Get() ? b->img_mask2 : b->img_mask;
        if (mask.Get()) {
            mask->gameObject()->SetActive(false);
            masks_[b] = mask;
        }
        // From here on the mask is reached through masks_ alone; the tile's own handle is empty.
        b->img_mask = {};
        // The untinted colour, to which Tint returns when neither highlight nor hint applies.
        if (engine::Image* base = b->ShownBase()) baseColours_[b] = base->color();
    }
    // A board played on keeps its cards. Otherwise it is dealt again, up to kMaxReDeals times,
    // until a pair can be taken, and a deal that fails ends the attempts.
    if (!pIsBack) {
        const bool newVariant = uiTileGame.Builder() && uiTileGame.Builder()->newReDealCard;
        for (int i = 0; i < kMaxReDeals && !CheckCanFinish(); ++i) {
            if (!ReDeal(newVariant)) break;
        }
    }
    SortBlock();
    // A board restored from its save keeps its selection.
    selectedIndex_ = -1;
    if (!pIsNewLevel) {
        const int saved = TileGameArchive::GetSelectedBlock();
        for (BaseBlock* b : uiTileGame.blocks) {
            // The saved tile is selected only if it is still free on this board.
            if (saved >= 0 && b->posData.index == saved && IsFree(b, uiTileGame.blocks)) Select(b);
        }
    }
    // No tile matched, so the stored index is cleared.
    if (!selectedBlock) TileGameArchive::SetSelectedBlock(-1);
    TryShowGuide();
    // Reached with no free pair when the dealing did not help or the board was played on in that
    // state.
    if (!CheckCanFinish()) StartFailure();
    EventDispatcher::TriggerEvent<EventKey::E_MajiangFlashlight>(false);
}

void TileGameMajiangRule::TryShowGuide() { TryShowMajiangGuide(uiTileGame); }

// --- Taps ---

void TileGameMajiangRule::Tint(BaseBlock* pBlock) {
    engine::Image* base = pBlock->ShownBase();
    if (!base) return;
    const bool lit = std::find(highlighted_.begin(), highlighted_.end(), pBlock) != highlighted_.end();
    const bool hinted = std::find(hinted_.begin(), hinted_.end(), pBlock) != hinted_.end();
    auto it = baseColours_.find(pBlock);
    // Highlight goes before hint and hint before the stored colour, so a hinted tile that is
    // selected and released shows its hint again.
    base->SetColor(lit ? kHighlight : hinted ? kHinted : it != baseColours_.end() ? it->second : engine::Color());
}

void TileGameMajiangRule::Highlight(BaseBlock* pBlock, bool on) {
    // Removed before it is added, so a tile is listed at most once even when highlighted twice, as
    // RemovePair does with the selected one.
    EraseValue(highlighted_, static_cast<const BaseBlock*>(pBlock));
    if (on) highlighted_.push_back(pBlock);
    Tint(pBlock);
}

void TileGameMajiangRule::SetHinted(BaseBlock* pBlock, bool on) {
    EraseValue(hinted_, static_cast<const BaseBlock*>(pBlock));
    if (on) hinted_.push_back(pBlock);
    Tint(pBlock);
}

// Null when the tile has no mask or the image is already gone.
engine::Image* TileGameMajiangRule::MaskOf(const BaseBlock* pBlock) const {
    auto it = masks_.find(pBlock);
    return it == masks_.end() ? nullptr : it->second.Get();
}

void TileGameMajiangRule::ShowMajiangMask(BaseBlock* pBlock, bool anim) {
    engine::Image* mask = MaskOf(pBlock);
    if (!mask) return;
    // A tile with any preset left counts as covered.
    const bool covered = !pBlock->posData.presets.empty();
    mask->gameObject()->SetActive(covered);
    engine::Color c = mask->color();
    // With anim the fade starts from 0 and reaches MASK_A after 0.2 s; without it the mask has
    // MASK_A at once.
    c.a = covered && anim ? 0 : MASK_A;
    mask->SetColor(c);
    if (covered && anim) engine::Tweens::Fade(mask, MASK_A, 0.2f).SetTarget(mask);
}

void TileGameMajiangRule::HideMajiangMask(BaseBlock* pBlock) {
    if (engine::Image* mask = MaskOf(pBlock)) mask->gameObject()->SetActive(false);
}

// The index is stored at once, so a board opened from its save can select the tile again.
void TileGameMajiangRule::Select(BaseBlock* pBlock) {
    selectedBlock = pBlock;
    Highlight(pBlock, true);
    selectedIndex_ = pBlock->posData.index;
    TileGameArchive::SetSelectedBlock(selectedIndex_);
}

void TileGameMajiangRule::ClearSelection(bool unhighlight) {
    if (selectedBlock && unhighlight) Highlight(selectedBlock, false);
    selectedBlock = nullptr;
    // selectedIndex_ mirrors what Select stored, so the save is written only when there is
    // something to clear.
    if (selectedIndex_ != -1) TileGameArchive::SetSelectedBlock(-1);
    selectedIndex_ = -1;
}

void TileGameMajiangRule::Shake(BaseBlock* pBlock) {
    // The tile takes no taps for the half second of the shake, so punches do not pile up on a
    // shifted position. The handle covers a tile destroyed meanwhile.
    pBlock->SetImgRaycastTarget(false);
    engine::Handle<BaseBlock> tile(pBlock);
    engine::Tweens::PunchPosition(pBlock->gameObject(), {15, 0, 0}, 0.5f, 10, 1).SetTarget(pBlock->gameObject()).OnComplete([tile] {
        if (BaseBlock* b = tile.Get()) b->SetImgRaycastTarget(true);
    });
}

// The checks run in order: a finished level, the magnet, the side test, then the selection.
// Tapping the selected tile releases it, a different face moves the selection, and the same face
// takes the pair.
void TileGameMajiangRule::BlockTap(BaseBlock* pBlock, bool) {
    if (!pBlock) return;
    pBlock->SetImgRaycastTarget(true);
    if (uiTileGame.failed || ended_) return;
    AudioManager::Instance()->PlaySound(AudioName::Tile_Brick_Click);
    if (PropRoot* props = uiTileGame.propRoot.Get(); props && props->isUsingMagnetProp) {
        ClearSelection(true);
        // Read before the magnet is used, as the tile may be gone from the board afterwards.
        const bool hinted = pBlock->cardData.showCard == hint_->lastColorIndex;
        props->UseMajiangMagnet(pBlock);
        if (hinted) EventDispatcher::TriggerEvent<EventKey::E_HideMajiangEdgeEffect>();
        return;
    }
    // The magnet branch above returns before this test, so it also accepts tiles that are hemmed
    // in.
    if (!CheckCanSelect(pBlock, uiTileGame.blocks)) return Shake(pBlock);
    if (!selectedBlock) return Select(pBlock);
    if (selectedBlock == pBlock) return ClearSelection(true);
    if (selectedBlock->cardData.showCard != pBlock->cardData.showCard) {
        ClearSelection(true);
        return Select(pBlock);
    }
    RemovePair(pBlock, selectedBlock);
}

// Both tiles leave the board list before the flight starts, so the next tap already sees their
// neighbours as free and several pairs can fly at once.
void TileGameMajiangRule::RemovePair(BaseBlock* a, BaseBlock* b) {
    a->SetImgRaycastTarget(false);
    b->SetImgRaycastTarget(false);
    // The edges belong to the hinted face and go as soon as a pair of it is taken.
    if (a->cardData.showCard == hint_->lastColorIndex && !hint_->Edged().empty()) {
        EventDispatcher::TriggerEvent<EventKey::E_HideMajiangEdgeEffect>();
    }
    Erase(uiTileGame.blocks, a);
    Erase(uiTileGame.blocks, b);
    // Cleared without removing the highlight, since both tiles stay lit during the flight.
    selectedBlock = nullptr;
    selectedIndex_ = -1;
    TileGameArchive::SetSelectedBlock(-1);
    Highlight(a, true);
    // Where they part: one above the other, the upper goes left; else each away from the midpoint.
    const engine::Vec3 pa = a->gameObject()->LocalPosition();
    const engine::Vec3 pb = b->gameObject()->LocalPosition();
    const engine::Vec3 m{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, std::max(pa.z, pb.z)};
    float sa, sb;
    // In one column there is no left or right to go by, so the height decides.
    if (std::fabs(pa.x - pb.x) < 0.01f) {
        sa = pa.y > pb.y ? -1.0f : 1.0f;
        sb = -sa;
    } else {
        sa = pa.x - m.x < 0 ? -1.0f : 1.0f;
        sb = pb.x - m.x < 0 ? -1.0f : 1.0f;
    }
    for (BaseBlock* t : {a, b}) {
        // Puts the pair at the end of the siblings, past the tiles it flies over.
        t->gameObject()->SetAsLastSibling();
        t->posData.Remove();
        t->RemoveCreateBlocks();
    }
    engine::Handle<BaseBlock> ha(a), hb(b);
    // The sequence can outlive the rule. Its callbacks check this state first and only then touch
    // the rule.
    std::weak_ptr<engine::detail::ObjectState> life = LifetimeState();
    const bool instant = TileGameManager::levelDataTest;
    auto sequence = engine::Tweens::NewSequence();
    // The tiles part from 0.15 to 0.5 s and close in until 0.7 s, when PairEnded runs. Tiles at x
    // 0 and 200 part to -70 and 270 and meet at 65 and 135. In the level data test all times are
    // 0.
    sequence.Insert(instant ? 0 : 0.15f, engine::Tweens::LocalMove(a->gameObject(), {pa.x + kApart * sa, m.y, m.z}, instant ? 0 : 0.35f)
                                              .SetEase(engine::Ease::OutCubic))
        .Insert(instant ? 0 : 0.15f, engine::Tweens::LocalMove(b->gameObject(), {pb.x + kApart * sb, m.y, m.z}, instant ? 0 : 0.35f)
                                         .SetEase(engine::Ease::OutCubic))
        .Insert(instant ? 0 : 0.5f, engine::Tweens::LocalMove(a->gameObject(), {m.x + kMeet * sa, m.y, m.z}, instant ? 0 : 0.2f)
                                        .SetEase(engine::Ease::InCubic))
        .Insert(instant ? 0 : 0.5f, engine::Tweens::LocalMove(b->gameObject(), {m.x + kMeet * sb, m.y, m.z}, instant ? 0 : 0.2f)
                                        .SetEase(engine::Ease::InCubic))
        .InsertCallback(instant ? 0 : 0.7f, [this, life, ha, hb] {
            if (auto state = life.lock(); state && state->alive) PairEnded(ha, hb);
        })
        .OnComplete([life] {
            if (auto state = life.lock(); state && state->alive) EventDispatcher::TriggerEvent<EventKey::E_MajiangFlashlight>(false);
        });
    Highlight(b, true);
}

void TileGameMajiangRule::PairEnded(engine::Handle<BaseBlock> ha, engine::Handle<BaseBlock> hb) {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Brick_eliminate);
    // A handle is empty when its tile was destroyed during the flight.
    for (BaseBlock* t : {ha.Get(), hb.Get()}) {
        if (!t) continue;
        uiTileGame.CreateEliminateEffect(t->gameObject()->Position());
        // The lists and maps are keyed by pointer, so the entries go before the tile is destroyed.
        EraseValue(highlighted_, static_cast<const BaseBlock*>(t));
        EraseValue(hinted_, static_cast<const BaseBlock*>(t));
        masks_.erase(t);
        baseColours_.erase(t);
        t->Destroy(false, "");
    }
    uiTileGame.SetBlockMask();
    uiTileGame.SaveArchive();
    // With the last two pairs in the air the first to land already finds the board empty and wins;
    // the second stops here instead of winning again.
    if (ended_) return;
    if (CheckSuccess()) {
        TryEnd();
        uiTileGame.StartFlow(uiTileGame.LevelSuccess());
        return;
    }
    if (CheckCanFinish()) return;
    TileGameManager* hub = Week();
    // With few tiles left and the manager's consent, a stuck board is finished instead of lost.
    // TryEnd blocks further taps, and the next Update starts the routine.
    if (static_cast<int>(uiTileGame.blocks.size()) <= kAutoFinishTiles && hub && hub->AutoFinish()) {
        TryEnd();
        autoFinish = true;
        return;
    }
    StartFailure();
}

void TileGameMajiangRule::MagnetEnded() {
    // The continue pop-up's magnet plays on a lost level: the latch opens again.
    if (ended_ && uiTileGame.failed && offered_) {
        ended_ = false;
        offered_ = false;
        uiTileGame.failed = false;
    }
    // The magnet may leave a board without a free pair, which is decided as after a normal pair.
    if (!ended_ && !uiTileGame.blocks.empty() && !CheckCanFinish()) {
        TileGameManager* hub = Week();
        if (static_cast<int>(uiTileGame.blocks.size()) <= kAutoFinishTiles && hub && hub->AutoFinish()) {
            TryEnd();
            autoFinish = true;
        } else {
            StartFailure();
        }
    }
    // Winning needs both the board and the recall area empty. A board that has just failed still
    // has tiles and is saved here.
    if (!uiTileGame.blocks.empty() || uiTileGame.GetRecallAreaBlockNum() > 0) {
        uiTileGame.SaveArchive();
    } else if (TryEnd()) {
        uiTileGame.StartFlow(uiTileGame.LevelSuccess());
    }
}

// True for the first caller only, until the latch is opened again.
bool TileGameMajiangRule::TryEnd() {
    if (ended_) return false;
    ended_ = true;
    return true;
}

void TileGameMajiangRule::StartFailure() {
    // Set directly and not through TryEnd, so that Continue can start the failure again on a level
    // that has already ended.
    ended_ = true;
    offered_ = false;
    uiTileGame.failed = true;
    uiTileGame.StartFlow(uiTileGame.LevelFailed());
}

void TileGameMajiangRule::Continue() {
    // Acts only on an ended level with tiles left. If there is still no free pair, the failure
    // flow runs once more.
    if (!ended_ || CheckSuccess()) return;
    if (CheckCanFinish()) return;
    StartFailure();
}

void TileGameMajiangRule::Update() {
    if (autoFinish) {
        // Cleared before the start, so the routine is started once.
        autoFinish = false;
        uiTileGame.StartFlow(AutoFinish());
        return;
    }
    if (TileGameManager::levelDataTest && !ended_) LevelDataTestOpration();
}

void TileGameMajiangRule::LevelDataTestOpration() {
    // A selection left over would turn the first tap into a release or a pair of its own.
    selectedBlock = nullptr;
    std::vector<int> faces;
    std::vector<std::vector<BaseBlock*>> groups;
    for (BaseBlock* b : FreeTiles(uiTileGame.blocks)) {
        auto it = std::find(faces.begin(), faces.end(), b->cardData.showCard);
        if (it == faces.end()) {
            faces.push_back(b->cardData.showCard);
            groups.push_back({b});
        } else {
            groups[static_cast<size_t>(it - faces.begin())].push_back(b);
        }
    }
    // Plays one pair a call, from the first face that has two free tiles. For free faces 4, 7, 4
    // it taps the third tile, which selects it, and then the first, which takes the pair.
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        BlockTap(group[1], true);
        BlockTap(group[0], true);
        return;
    }
}

void TileGameMajiangRule::ClearBlock(BaseBlock* pBlock) {
    uiTileGame.CreateEliminateEffect(pBlock->gameObject()->Position());
    // Comes before the stored colour is erased, because Tint needs it.
    Highlight(pBlock, false);
    pBlock->posData.Remove();
    pBlock->RemoveCreateBlocks();
    // Off the board list as it goes: the list must not keep a destroyed view.
    Erase(uiTileGame.blocks, pBlock);
    masks_.erase(pBlock);
    baseColours_.erase(pBlock);
    EraseValue(hinted_, static_cast<const BaseBlock*>(pBlock));
    pBlock->Destroy(false, "");
}

engine::Routine TileGameMajiangRule::AutoFinish() {
    InputLockScope lock;
    ClearSelection(true);
    // ClearBlock removes tiles from the page's list, so the loop walks a copy. Handles are used
    // because a tile may vanish during the waits.
    std::vector<engine::Handle<BaseBlock>> tiles(uiTileGame.blocks.begin(), uiTileGame.blocks.end());
    engine::Debug::Log("TileGameMajiangRule: the automatic finish clears " + std::to_string(tiles.size()) + " tiles");
    for (const auto& tile : tiles) {
        if (BaseBlock* b = tile.Get()) ClearBlock(b);
        co_await engine::WaitSeconds(kAutoFinishStep);
    }
    // Given back before the success flow, which may wait a long time for the focus.
    lock.Unlock();
    co_await uiTileGame.LevelSuccess();
}

// --- Ends ---

void TileGameMajiangRule::Replay() {
    for (int i = 0; i < kMaxReDeals; ++i) {
        // Deals at least once, unlike Init, which first checks whether the board can already be
        // played.
        if (!ReDeal(true) || CheckCanFinish()) break;
    }
    // All three flags are reset together; with any of the first two left set, taps would still be
    // ignored.
    uiTileGame.failed = false;
    ended_ = false;
    offered_ = false;
    EventDispatcher::TriggerEvent<EventKey::E_MajiangFlashlight>(false);
}

void TileGameMajiangRule::SaveArchive() { TileGameArchive::SetSelectedBlock(selectedBlock ? selectedBlock->posData.index : -1); }

void TileGameMajiangRule::ClearArchive() { TileGameArchive::SetSelectedBlock(-1); }

void TileGameMajiangRule::OnClickGoBack() {
    // A cleared level has nothing to save and leaves without asking.
    if (ended_ && CheckSuccess()) return uiTileGame.Back();
    // The layout id is stored along with the board, so the save names the layout its tiles belong
    // to.
    TileGameArchive::SetLevelInfo(uiTileGame.LayoutId());
    uiTileGame.SaveArchive();
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    UITileSlotFullParam param;
    param.mode = static_cast<int>(SlotFullPageMode::GoBack);
    param.leftTile = static_cast<int>(uiTileGame.blocks.size());
    // When the page cannot be opened the player still gets out.
    if (!uiTileGame.OpenPage(UITileGame::SlotFullPage, param)) uiTileGame.Back();
}

std::optional<std::vector<PropLocalData>> TileGameMajiangRule::GetLevelReward(int levelId) { return FirstClearReward(levelId); }

engine::Routine TileGameMajiangRule::LevelSuccess() {
    // Built before the resets below, so whatever it reads is still the state of the level just
    // won.
    const UITileGameSuccessParam param = SuccessParam();
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetTileGamePlayTime(0);
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
        TileGameArchive::SetSelectedBlock(-1);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    }
    if (TileGameManager* hub = Week()) {
        // With an initialized activity the manager settles the win; otherwise only the kInterCount
        // preference goes up by one.
        hub->SettleLevelWin();
    } else {
        UPlayerPrefs::SetInt(TileGameManager::kInterCount, UPlayerPrefs::GetInt(TileGameManager::kInterCount, 0) + 1);
    }
    // An interstitial takes the focus; the page opens once it is back.
    while (!uiTileGame.HasFocus()) co_await engine::NextFrame();
    uiTileGame.OpenPage(UITileGame::SuccessPage, param);
}

engine::Routine TileGameMajiangRule::LevelFailed(UITileSlotFullParam pParam) {
    if (PageManager* pages = PageManager::CurrentInstance()) {
        pages->SetTransparentShadowActive(true);
        // Remembers that the shadow is on, so OnClose can take it off if this routine never gets
        // past its wait.
        inputLocked_ = true;
    }
    TileGameManager* hub = Week();
    if (hub && hub->NeedRollBack()) hub->LevelFail();
    const int free = static_cast<int>(FreeTiles(uiTileGame.blocks).size());
    // Exactly one free tile, or the manager's UseProp, opens the page in its magnet mode; two or
    // more free tiles without a pair give the plain failure.
    pParam.mode = static_cast<int>(free == 1 || (hub && hub->UseProp()) ? SlotFullPageMode::UseMagnet : SlotFullPageMode::Failed);
    pParam.leftTile = static_cast<int>(uiTileGame.blocks.size());
    co_await engine::WaitSeconds(1);
    // Checked again because OnClose may have removed the shadow during the wait.
    if (inputLocked_) {
        inputLocked_ = false;
        if (PageManager* pages = PageManager::CurrentInstance()) pages->SetTransparentShadowActive(false);
    }
    uiTileGame.OpenPage(UITileGame::SlotFullPage, pParam);
    // Only from here on may MagnetEnded reopen the lost level.
    offered_ = true;
}

}  // namespace lexora
