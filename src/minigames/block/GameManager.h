// The block game's hub: it builds the game's objects once, starts a game in one of the four modes,
// deals the rounds, tests success and failure after every move, keeps the rotate mode and has the mode
// save the game when the application loses focus. Scoring lives in GameBaseData, targets and saved
// games in the modes, the board and pieces in the rules objects; the manager calls them in a fixed
// order and announces each step on the event bus.
//
// Entry: the tile activity's block level calls Init once, then StartGame(journey row id), a new game
// on the row's starting board in the row's mode.
//
// Listener order is behaviour. Init registers, in this order: the scoring (E_PuzzleItemPlaced,
// E_StartGame, E_GameOver), the board, the three offered pieces, the hold slot, then the manager's own
// E_ApplicationFocus, E_PuzzleItemPlaced, E_PuzzleItemHolded and E_PuzzleItemEndDrag (all in the
// normal slot; the board's end of drag and the collect and erase-count modes' E_PuzzleItemPlaced in the
// priority slot). One drop therefore runs: the board places and erases, the mode counts, the score is
// booked, the piece items empty and re-check, the manager tests the finish and deals a new round when
// the three slots are empty, then the hold slot and the manager see the end of the drag (E_PlayGame on
// the first placement or hold of a game).
//
// A game starts through the page "UIBlockGamePage": the page runs the start from its opened step, so
// that its listeners are in place for E_StartGame. Without a page manager (headless) the start runs
// at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/core/Singleton.h"
#include "minigames/block/BlockRules.h"
#include "minigames/block/GameBaseData.h"
#include "minigames/block/GameMode.h"
#include "minigames/block/PuzzleGeneratorManager.h"

namespace engine {
class PointerEventData;
}

namespace lexora::block {

class GameManager : public Singleton<GameManager>, public PuzzleHost {
public:
    static constexpr const char* kPageName = "UIBlockGamePage";

    GameManager();
    ~GameManager() override;

    // Builds the game's objects and registers the listeners, once; a later call does nothing.
    void Init();
    bool IsInitialized() const { return mInitialized; }

    // The tile activity's entry: a new game of the journey row's mode on the row's level. A missing row
    // is logged and starts nothing.
    void StartGame(int32_t pConfigId);
    void StartNewGame(GameModeType pModeType, int32_t pLevel) { TryStartGame0(pModeType, true, pLevel); }
    // Continues the mode's saved game.
    void StartGame(GameModeType pModeType, int32_t pLevel) { TryStartGame0(pModeType, false, pLevel); }
    void TryStartGame0(GameModeType pModeType, bool pIsNewGame, int32_t pLevel);
    bool TryStartGame(GameModeType pModeType, bool pIsNewGame, int32_t pLevel);
    // Runs the start stored by TryStartGame0 once (the page's opened step); nothing when none waits.
    void RunStartGameAction();
    bool HasStartGameAction() const { return static_cast<bool>(StartGameAction); }
    void SetGameMode(GameModeType type, bool pIsNewGame);
    // Clears base data, board, offered pieces and hold slot, then raises E_StartGameBefore.
    void Reset();

    void TryStartNewRound() { StartNewRound(); }
    // Deals a round when all three offered slots are empty, then tests the finish.
    void StartNewRound();
    // Empties the offered slots and deals at once; the finish is tested at the next move.
    void ForceStartNewRound();
    void CheckGamStatus();
    bool TryFinishGame();
    void FinishGame(bool pSuccess);

    void ChangeRotateMode() { SetRotateMode(!mRotateMode); }
    void SetRotateMode(bool value);
    bool CheckPuzzleCanPlace(const PuzzleData& piece) const;
    bool CheckCanPlace() const;
    // The hold slot's piece (when it holds one), then the offered pieces in slot order.
    std::vector<PuzzlePtr> GetCurrentPuzzles() const;
    // The three offered items, then the hold slot's item.
    std::vector<PuzzleItemData*> GetAllPuzzleItemData() const;
    void GMStartNewRound();
    void SwitchUserGroupInit() { PuzzleDataManager::Init(); }

    // A game runs. Setting it true again after the game ended revives it (the tile activity's failure
    // pop-up with a bomb).
    bool GameStart() const { return mGameStart; }
    void SetGameStart(bool value);

    // PuzzleHost.
    const ChessboardData* Chessboard() const override { return mChessboardData.get(); }
    bool RotateMode() const override { return mRotateMode; }
    GameModeType CurrentGameModeType() const override { return mGameMode ? mGameMode->ModeType() : GameModeType::Normal; }

    GameMode* CurrentGameMode() const { return mGameMode; }
    static constexpr bool CanChangeRotateMode() { return true; }
    static constexpr int32_t BestScore() { return 1000; }
    int32_t CurrentBestScore() const { return mBaseData->GetCurrentBestScore(); }
    int32_t CurrentScore() const { return mBaseData->CurrentScore(); }
    int32_t LastTimeScore() const { return mBaseData->LastTimeScore; }
    int32_t BestScoreWhenStart() const { return mBaseData->BestScoreWhenStart; }
    int32_t ComboTimes() const { return mBaseData->ComboTimes; }
    int32_t StreakTimes() const { return mBaseData->StreakTimes; }
    int32_t Round() const { return mBaseData->Round; }
    int32_t RotateCount() const { return mBaseData->RotateCount; }
    bool CanShowRebirth() const { return mBaseData->RebirthShowTimes < 2; }
    bool IsRebirthRound() const { return mBaseData->IsRebirthRound(); }
    int32_t CacheLevel() const { return mCacheLevel; }

    GameBaseData& BaseData() const { return *mBaseData; }
    ChessboardData& Board() const { return *mChessboardData; }
    PuzzlesRootData& PuzzlesRoot() const { return *mPuzzlesRootData; }
    PuzzleHolderData& PuzzleHolder() const { return *mPuzzleHolderData; }
    PuzzlePoolData& PuzzlePool() const { return *mPuzzlePoolData; }
    PuzzleGeneratorManager& Generator() { return mGenerator; }
    GameModeFactory& Modes() { return mGameModeFactory; }
    const std::vector<PuzzlePtr>& GeneratedPuzzles() const { return mGeneratePuzzles; }

    void OnApplicationFocus(bool pFocus);
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnPuzzleItemHolded(int32_t number);
    void OnPuzzleItemEndDrag(engine::PointerEventData* pointer, PuzzleItemData* item, bool placed, bool holded);

private:
    // Steps 2 to 6 of a deal: the round count, the mode's pieces into the slots, the mode's after-deal
    // work and E_StartNewRound.
    void DealRound();

    std::unique_ptr<GameBaseData> mBaseData;
    std::unique_ptr<ChessboardData> mChessboardData;
    std::unique_ptr<PuzzlesRootData> mPuzzlesRootData;
    std::unique_ptr<PuzzleHolderData> mPuzzleHolderData;
    std::unique_ptr<PuzzlePoolData> mPuzzlePoolData;
    PuzzleGeneratorManager mGenerator;
    GameModeFactory mGameModeFactory;
    std::function<void()> StartGameAction;
    bool mInitialized = false;
    bool mGameStart = false;
    bool mRotateMode = false;
    GameMode* mGameMode = nullptr;
    GameModeType mCacheGameModeType = GameModeType::Normal;
    bool mCacheIsNewGame = false;
    int32_t mCacheLevel = 0;
    std::vector<PuzzlePtr> mGeneratePuzzles;
};

}  // namespace lexora::block
