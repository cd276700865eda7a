// The triple-match rule of play mode 0: a tapped free tile flies into the hand (at most 7 tiles, kept
// sorted by card kind); three tiles of one kind in the hand leave the game once the last of them has
// landed; the level is won when the board, the recall area and the drawn hand are empty, and lost when
// 7 tiles that do not clear have landed in the hand. Both happen once.
//
// The two-card configuration (hand of 3, pairs clear) is the rule created outside play mode 0.
// A tap while a magnet is armed goes to the props panel; taps wait while the magnet clears. The rules
// guide (first level) and the props guide (later levels) run on the guide overlay; the continue pop-ups
// are opened by name (logged while they are not part of the game).
#pragma once

#include <vector>

#include "engine/Object.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "tile/engine2d/TileRevive.h"

namespace lexora {

class TileGameNormalRule : public TileGameRuleBase {
public:
    explicit TileGameNormalRule(UITileGame& page);

    void Init(bool pIsNewLevel, const TileLevelConfig& pConfig, bool pIsBack) override;
    void Update() override;
    void BlockTap(BaseBlock* pBlock, bool reduceMoveCount) override;
    bool CheckFailure() override;
    bool CheckOnTap() override;
    void Restart() override;
    void OnClickGoBack() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClose() override;
    void Replay() override;
    engine::Routine LevelSuccess() override;
    engine::Routine LevelFailed(UITileSlotFullParam pParam) override;
    void TryShowGuide() override;
    std::optional<std::vector<PropLocalData>> GetLevelReward(int levelId) override;

    // Where a tile of the kind goes in the logical hand: after the last tile of that kind, else at the end.
    static size_t HandInsertIndex(const std::vector<int>& hand, int card);
    // Where it goes in the drawn hand: after the latest tile of the kind, except that the third (and
    // every further) one found sends it to the end.
    static size_t DrawnInsertIndex(const std::vector<int>& drawn, int card);

    // The activity's level test: from now on every frame of a triple level plays one step by itself
    // (no control of the game calls it).
    static void GMTest();
    // One step of the level test: with the hand one short of full (or while an earlier step clears),
    // the undo once, then the magnet on the hand's last tile until the hand is empty; otherwise a tap on
    // the first free board tile, or on an empty board the top tile of each recall column.
    void LevelDataTestOpration();

    int failedNum = 7;
    // The return-to-board revive of this page (no control starts it).
    std::unique_ptr<FailedReturnBoard> failedReturnBoard;
    bool succeeded = false;

private:
    bool inputLocked_ = false;
    bool testUndoUsed_ = false;
    bool testClearing_ = false;
    // Takes or gives back the one input-lock count of the success and failure flows.
    void LockInput(bool on);
    void SetNormalConfig();
    void SetTwoCardConfig();
    void HandleTapBlock(BaseBlock* pBlock);
    void DelayMoveSelectedCard(float time, int startIndex, int targetCard);
    void BlockMoveToSelectedCallBack(const std::vector<engine::Handle<BaseBlock>>& set);
};

}  // namespace lexora
