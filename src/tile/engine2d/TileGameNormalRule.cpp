/*
 * Plays the levels in which tapped tiles fly into a hand of limited size and leave it in sets of
 * one face; the level is won when board, recall area and hand are empty, and lost when the hand
 * fills up. A tap enters the tile in two lists of the page: displaySelectBlocks, the hand the
 * rules count, which a finished set leaves within the tap, and animationBlocks, the drawn row,
 * which it leaves after landing. Finished sets wait in needDestroyBlock until Update finds the
 * front one at rest. The end routines lock input across their waits, and OnClose returns the lock.
 */
#include "tile/engine2d/TileGameNormalRule.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "analytics/AnalyticsApi.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "tile/HeartManager.h"
#include "tile/SlotFullPageMode.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileMagnet.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/guide/TileTripleGuides.h"
#include "ui/framework/pages/PageManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

// Null both when there is no manager and when its activity is not initialized, so callers need one
// test before touching the week.
TileGameManager* Week() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub && hub->IsActivityInitialize() ? hub : nullptr;
}

// A tile that is not in the list is no error, so callers may try several lists without knowing
// which one holds it.
void Erase(std::vector<BaseBlock*>& list, BaseBlock* tile) {
    auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end()) list.erase(it);
}

}  // namespace

TileGameNormalRule::TileGameNormalRule(UITileGame& page)
    : TileGameRuleBase(page), failedReturnBoard(std::make_unique<FailedReturnBoard>(page)) {
    if (MoveRoot* hand = page.moveRoot.Get()) hand->Show(true);
    if (PropRoot* props = page.propRoot.Get()) props->ShowNormalProp();
    if (IsPlayMode(page.PlayMode(), TilePlayMode::Triple)) {
        SetNormalConfig();
    } else {
        SetTwoCardConfig();
    }
}

void TileGameNormalRule::SetNormalConfig() {
    failedNum = 7;
    uiTileGame.eliminateCount = 3;
    uiTileGame.offsetFactor = -4;
    uiTileGame.handsBlockNum = 7;
}

// Pairs in a hand of three: with faces 4 and 9 held, a second 4 makes a pair and leaves 9 alone,
// while a third face fills the hand.
void TileGameNormalRule::SetTwoCardConfig() {
    failedNum = 3;
    uiTileGame.eliminateCount = 2;
    uiTileGame.offsetFactor = -2;
    uiTileGame.handsBlockNum = 3;
}

// Keeps equal faces side by side: the scan runs from the back and inserts behind the last match.
// Hand 5, 5, 8 with card 5 gives 2; card 3 has no match and gives 3, the end.
size_t TileGameNormalRule::HandInsertIndex(const std::vector<int>& hand, int card) {
    for (size_t i = hand.size(); i-- > 0;) {
        if (hand[i] == card) return i + 1;
    }
    return hand.size();
}

// Differs from HandInsertIndex because a finished set may still be drawn here. Up to two matches,
// the tile goes behind the last one; from the third on it goes to the very end, so a fourth equal
// tile starts a new group. Drawn 5, 5, 8 with card 5 gives 2, but 5, 5, 5, 8 gives 4.
size_t TileGameNormalRule::DrawnInsertIndex(const std::vector<int>& drawn, int card) {
    size_t at = drawn.size();
    int found = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] != card) continue;
        ++found;
        at = found >= 3 ? drawn.size() : i + 1;
    }
    return at;
}

void TileGameNormalRule::OnBeginOpen(bool pIsBack) {
    TileGameManager* hub = Week();
    if (hub && !hub->IsRepeatPlay()) UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    // A level reopened by coming back keeps its click count and its saved board.
    if (!pIsBack) {
        TileGameArchive::SetClickNum(0);
        uiTileGame.ClearArchive();
    }
}

void TileGameNormalRule::Init(bool, const TileLevelConfig&, bool) {
    uiTileGame.CheckFailure();
    TryShowGuide();
}

void TileGameNormalRule::TryShowGuide() { TryShowTripleGuide(uiTileGame); }

// Acts only on a change of its own flag, so repeated calls are harmless and OnClose does not
// switch off the page shadow when this rule holds no lock.
void TileGameNormalRule::LockInput(bool on) {
    if (on == inputLocked_) return;
    inputLocked_ = on;
    if (PageManager* pages = PageManager::CurrentInstance()) pages->SetTransparentShadowActive(on);
}

void TileGameNormalRule::OnClose() {
    // A flow cut short by the page closing gives its input lock back.
    LockInput(false);
}

bool TileGameNormalRule::CheckOnTap() {
    const PropRoot* props = uiTileGame.propRoot.Get();
    if (props && props->EliminateAction() && props->EliminateAction()->isMagnetEliminating) return false;
    // Counts the hand without finished sets, so their slots are free for the next tap while the
    // tiles are still flying.
    return static_cast<int>(uiTileGame.displaySelectBlocks.size()) < failedNum;
}

// Takes the tile out of the board's bookkeeping before it is put into the hand: the board list,
// the recall columns and its position data must drop it first, as the mask refresh and the save in
// BlockTap come later.
void TileGameNormalRule::HandleTapBlock(BaseBlock* pBlock) {
    Erase(uiTileGame.blocks, pBlock);
    pBlock->RemoveCreateBlocks();
    for (auto& [column, tiles] : uiTileGame.useProp1Blocks) Erase(tiles, pBlock);
    pBlock->posData.Remove();
    pBlock->SetSelectedState(true);
    if (engine::GameObject* hand = uiTileGame.SelectedBlocksRoot()) {
        hand->SetAsLastSibling();
        pBlock->gameObject()->SetParent(hand, true);
    }
}

// Does not test for a full hand itself; CheckOnTap holds that test. The tile must enter both lists
// before the set is counted and the moves are computed, because both read the lists with the new
// tile in place.
void TileGameNormalRule::BlockTap(BaseBlock* pBlock, bool) {
    if (!pBlock || succeeded) return;
    if (PropRoot* props = uiTileGame.propRoot.Get()) {
        if (props->EliminateAction() && props->EliminateAction()->isMagnetEliminating) return;
        // An armed magnet takes the tapped tile as its target.
        if (props->isUsingMagnetProp) return props->UseMagnet(pBlock);
    }
    AudioManager::Instance()->PlaySound(AudioName::Tile_Brick_Click);
    HandleTapBlock(pBlock);
    const int card = pBlock->cardData.card;

    auto& hand = uiTileGame.displaySelectBlocks;
    std::vector<int> handCards;
    for (BaseBlock* b : hand) handCards.push_back(b->cardData.card);
    hand.insert(hand.begin() + static_cast<long>(HandInsertIndex(handCards, card)), pBlock);
    uiTileGame.SetBlockMask();

    auto& drawn = uiTileGame.animationBlocks;
    std::vector<int> drawnCards;
    for (BaseBlock* b : drawn) drawnCards.push_back(b->cardData.card);
    const size_t at = DrawnInsertIndex(drawnCards, card);
    drawn.insert(drawn.begin() + static_cast<long>(at), pBlock);
    // Slots are numbered from 1 while list indexes start at 0, so index 2 is slot 3.
    const int p = static_cast<int>(at) + 1;

    std::vector<engine::Handle<BaseBlock>> set;
    int count = 0;
    for (BaseBlock* b : hand) {
        b->indexInGroup = 0;
        if (b->cardData.card == card) ++count;
    }
    // Equality is enough because a finished set leaves the hand at the end of the same tap, so the
    // count of a face starts again from zero.
    if (count == uiTileGame.eliminateCount) {
        for (BaseBlock* b : hand) {
            if (b->cardData.card == card) set.emplace_back(b);
        }
        uiTileGame.needDestroyBlock.push_back(set);
    }

    const float t = pBlock->MoveToSelectArea(p);
    DelayMoveSelectedCard(t, -1, card);
    uiTileGame.RefreshBlocksPosToSelectArea(p);
    for (const auto& member : set) Erase(hand, member.Get());
    // Saved once the set has left the hand, so a restored hand never holds a finished set.
    uiTileGame.SaveArchive();
}

// Shifts the tiles behind startIndex that show another face, once a share of the flight time has
// passed. Drawn 5, 8 with a tapped 5 becomes 5, 5, 8, and the 8 moves to slot 3. Targets are fixed
// now, but handles are checked later, since a tile may be destroyed or take off again during the
// wait.
void TileGameNormalRule::DelayMoveSelectedCard(float time, int startIndex, int targetCard) {
    std::vector<std::pair<engine::Handle<BaseBlock>, engine::Vec3>> moves;
    const auto& drawn = uiTileGame.animationBlocks;
    for (size_t k = 0; k < drawn.size(); ++k) {
        if (static_cast<int>(k) <= startIndex || drawn[k]->cardData.card == targetCard) continue;
        moves.emplace_back(drawn[k], drawn[k]->GetBlockInSelectedPos(static_cast<int>(k) + 1));
    }
    if (moves.empty()) return;
    engine::Tweens::NewSequence()
        .AppendInterval(uiTileGame.delayMoveSelectedTime * time)
        .AppendCallback([moves] {
            for (const auto& [tile, position] : moves) {
                BaseBlock* b = tile.Get();
                if (b && !b->IsFlying()) b->MoveInSelectArea(position);
            }
        });
}

void TileGameNormalRule::GMTest() { TileGameManager::levelDataTest = true; }

// Plays the level by itself, one step per Update. With failedNum 7 it taps until the hand holds 6,
// undoes once, and from the next time on lets the magnet work until the hand is empty;
// testClearing_ keeps it at that below 6 tiles.
void TileGameNormalRule::LevelDataTestOpration() {
    if (succeeded || uiTileGame.failed) return;
    PropRoot* props = uiTileGame.propRoot.Get();
    Eliminate* magnet = props ? props->EliminateAction() : nullptr;
    // A magnet still at work finishes before the next step.
    if (magnet && magnet->isMagnetEliminating) return;
    auto& hand = uiTileGame.displaySelectBlocks;
    if (hand.empty()) testClearing_ = false;
    if (static_cast<int>(hand.size()) == failedNum - 1 || testClearing_) {
        if (!testUndoUsed_) {
            testUndoUsed_ = true;
            if (Withdraw* undo = uiTileGame.GetWithdraw()) undo->DoAction(3);
        } else if (!hand.empty() && magnet) {
            testClearing_ = true;
            magnet->DoAction(hand.back(), 19003, false);
        }
        return;
    }
    for (BaseBlock* b : uiTileGame.blocks) {
        // Leaves the loop with the tap, because a tap that reaches HandleTapBlock erases from the
        // list being walked. The break in the recall columns below serves the same end.
        if (b->IsActive()) return b->OnTap();
    }
    if (!uiTileGame.blocks.empty()) return;
    for (auto& [column, tiles] : uiTileGame.useProp1Blocks) {
        for (BaseBlock* b : tiles) {
            if (!b->IsActive()) continue;
            b->OnTap();
            break;
        }
    }
}

void TileGameNormalRule::Update() {
    if (TileGameManager::levelDataTest) LevelDataTestOpration();
    auto& queue = uiTileGame.needDestroyBlock;
    if (queue.empty()) return;
    // One tile in flight holds back the whole queue, so sets vanish in the order they were
    // completed, at most one per Update.
    for (const auto& tile : queue.front()) {
        if (BaseBlock* b = tile.Get(); b && b->IsFlying()) return;
    }
    // Copied before the erase, which would otherwise leave a reference to a removed element.
    const std::vector<engine::Handle<BaseBlock>> set = queue.front();
    queue.erase(queue.begin());
    BlockMoveToSelectedCallBack(set);
}

void TileGameNormalRule::BlockMoveToSelectedCallBack(const std::vector<engine::Handle<BaseBlock>>& set) {
    const size_t boardCount = uiTileGame.blocks.size();
    const int recallCount = uiTileGame.GetRecallAreaBlockNum();
    AudioManager::Instance()->PlaySound(AudioName::Tile_Brick_eliminate);
    for (const auto& tile : set) {
        BaseBlock* b = tile.Get();
        if (!b) continue;
        // Read before Destroy, as the effect is placed where the tile stood.
        const engine::Vec3 at = b->gameObject()->Position();
        Erase(uiTileGame.animationBlocks, b);
        Erase(uiTileGame.displaySelectBlocks, b);
        b->Destroy(false, "");
        uiTileGame.CreateEliminateEffect(at);
    }
    // With two sets landing one after the other, the first still finds tiles in animationBlocks
    // and plays on; the second empties the list and wins.
    if (boardCount == 0 && recallCount < 1 && uiTileGame.animationBlocks.empty()) {
        if (succeeded) return;
        succeeded = true;
        uiTileGame.StartFlow(uiTileGame.LevelSuccess());
        return;
    }
    uiTileGame.RefreshBlocksPosToSelectArea(-1);
    uiTileGame.RefreshBlocksPosInSelectArea(-1);
    uiTileGame.SaveArchive();
}

// Returns true once per failure: the failed flag then holds it back until Replay or Restart clears
// it. While a hand tile is flying the answer is false, so the question has to be asked again after
// landing.
bool TileGameNormalRule::CheckFailure() {
    const auto& hand = uiTileGame.displaySelectBlocks;
    if (static_cast<int>(hand.size()) < failedNum) return false;
    for (BaseBlock* b : hand) {
        if (b->IsFlying()) return false;
    }
    if (uiTileGame.failed) return false;
    uiTileGame.failed = true;
    return true;
}

void TileGameNormalRule::Restart() {
    auto destroyAll = [](std::vector<BaseBlock*>& list) {
        for (size_t i = list.size(); i-- > 0;) list[i]->Destroy(true, "");
        list.clear();
    };
    destroyAll(uiTileGame.blocks);
    // A tile is often in both hand lists; merging them without duplicates makes sure each one is
    // destroyed once.
    std::vector<BaseBlock*> hand = uiTileGame.animationBlocks;
    for (BaseBlock* b : uiTileGame.displaySelectBlocks) {
        if (std::find(hand.begin(), hand.end(), b) == hand.end()) hand.push_back(b);
    }
    destroyAll(hand);
    for (auto& [column, tiles] : uiTileGame.useProp1Blocks) destroyAll(tiles);
    uiTileGame.displaySelectBlocks.clear();
    uiTileGame.animationBlocks.clear();
    uiTileGame.needDestroyBlock.clear();
    if (BlockCreate* builder = uiTileGame.Builder()) {
        builder->Init(true, false, false);
        builder->DoAction(true);
    }
    uiTileGame.failed = false;
    succeeded = false;
}

void TileGameNormalRule::OnClickGoBack() {
    // After the win there is nothing left to save or to ask, so the page closes directly.
    if (succeeded) return uiTileGame.Back();
    TileGameArchive::SetLevelInfo(uiTileGame.LayoutId());
    uiTileGame.SaveArchive();
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    UITileSlotFullParam param;
    param.mode = static_cast<int>(SlotFullPageMode::GoBack);
    if (!uiTileGame.OpenPage(UITileGame::SlotFullPage, param)) {
        // Without the leave pop-up the level is left as it stands: saved, its heart still owed.
        uiTileGame.Back();
    }
}

// Two ways on after a failure: when the week asks for a roll back, the saved data is wiped and the
// level dealt anew; otherwise the board stays and play continues, with FailedPlayOn called when no
// week runs or its UseProp returns false.
void TileGameNormalRule::Replay() {
    TileGameManager* hub = Week();
    if (hub && hub->NeedRollBack()) {
        AnalyticsApi::Current().PutTileLevelEntry(1);
        {
            UPlayerPrefs::SaveBatch batch;
            TileGameArchive::SetSelectBlockData(std::nullopt);
            TileGameArchive::SetWithdrawBlockData(std::nullopt);
            TileGameArchive::SetCreateBlockData(std::nullopt);
        }
        uiTileGame.ClearArchive();
        TileGameArchive::SetTileGamePlayTime(0);
        engine::Debug::Log("TileGameNormalRule: level " + std::to_string(mParam.level) + " starts again");
        Restart();
        return;
    }
    TileGameArchive::SetLevelInfo(uiTileGame.LayoutId());
    uiTileGame.failed = false;
    if (!hub || !hub->UseProp()) uiTileGame.FailedPlayOn();
}

std::optional<std::vector<PropLocalData>> TileGameNormalRule::GetLevelReward(int levelId) { return FirstClearReward(levelId); }

engine::Routine TileGameNormalRule::LevelSuccess() {
    // Built before the play time and continue counts are zeroed and before the week settles the
    // win, so it reflects the state the win left.
    const UITileGameSuccessParam param = SuccessParam();
    LockInput(true);
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetTileGamePlayTime(0);
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
        // The level is settled: no heart is owed for it any more.
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    }
    co_await engine::WaitSeconds(1);
    if (TileGameManager* hub = Week()) {
        // Owed heart cleared, interstitial count and interstitial, progress.
        hub->SettleLevelWin();
    } else {
        UPlayerPrefs::SetInt(TileGameManager::kInterCount, UPlayerPrefs::GetInt(TileGameManager::kInterCount, 0) + 1);
    }
    // An interstitial takes the focus; the page opens once it is back.
    while (!uiTileGame.HasFocus()) co_await engine::NextFrame();
    LockInput(false);
    uiTileGame.OpenPage(UITileGame::SuccessPage, param);
}

// The parameter is taken by value, so the routine keeps its own copy across the wait; its mode is
// overwritten here whatever the caller set.
engine::Routine TileGameNormalRule::LevelFailed(UITileSlotFullParam pParam) {
    LockInput(true);
    TileGameManager* hub = Week();
    if (hub && hub->NeedRollBack()) hub->LevelFail();
    if (hub) UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    pParam.mode = static_cast<int>(SlotFullPageMode::NormalFailed);
    co_await engine::WaitSeconds(1);
    LockInput(false);
    uiTileGame.OpenPage(UITileGame::SlotFullPage, pParam);
}

}  // namespace lexora
