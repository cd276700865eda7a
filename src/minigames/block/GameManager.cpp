/*
 * Runs a block game from the start request to the game-over event. TryStartGame0 stores the start
 * as an action that runs at once or waits for the page; TryStartGame then selects the mode, raises
 * E_StartGame and deals or checks the board. From there events drive the play: each placement
 * leads to CheckGamStatus, which ends the game or asks for the next round. mGameStart gates the
 * finish test and must be true before any check can end a game.
 */
#include "minigames/block/GameManager.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::block {

// The records receive this as their host while it is still under construction; GameBaseData only
// stores the pointer then.
GameManager::GameManager()
    : mBaseData(std::make_unique<GameBaseData>(this)),
      mChessboardData(std::make_unique<ChessboardData>()),
      mPuzzlesRootData(std::make_unique<PuzzlesRootData>(this)),
      mPuzzleHolderData(std::make_unique<PuzzleHolderData>(this)),
      mPuzzlePoolData(std::make_unique<PuzzlePoolData>()),
      mGameModeFactory(*this) {}

GameManager::~GameManager() = default;

void GameManager::Init() {
    // TryStartGame0 calls Init on every start, so repeated calls must do nothing.
    if (mInitialized) return;
    mInitialized = true;
    PuzzleDataManager::Init();
    // Init order sets listener order: the score record registers before the manager, so the finish
    // test for a placement sees the updated score.
    mBaseData->Init();
    mChessboardData->Init();
    mPuzzlesRootData->Init();
    mPuzzleHolderData->Init();
    mPuzzlePoolData->Init();
    // The generator follows E_StartGame from here: after the scoring and the pieces, before the
    // manager's own listeners.
    mGenerator.Init(mPuzzlePoolData.get());
    EventDispatcher::AddEventListener(EventKey::E_ApplicationFocus, this, &GameManager::OnApplicationFocus);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GameManager::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemHolded, this, &GameManager::OnPuzzleItemHolded);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemEndDrag, this, &GameManager::OnPuzzleItemEndDrag);
}

void GameManager::StartGame(int32_t pConfigId) {
    std::optional<BlockJourneyLevel> row = BlockJourneyLevel::Find(pConfigId);
    // An unknown id is logged and leaves the current game untouched.
    if (!row) {
        Log::Error("GameManager.StartGame: no BlockJourneyLevel row " + std::to_string(pConfigId));
        return;
    }
    StartNewGame(static_cast<GameModeType>(row->target), row->ID);
}

void GameManager::TryStartGame0(GameModeType pModeType, bool pIsNewGame, int32_t pLevel) {
    Init();
    // Cached now because Reset sends these values with E_StartGameBefore, before the new mode has
    // started.
    mCacheGameModeType = pModeType;
    mCacheIsNewGame = pIsNewGame;
    mCacheLevel = pLevel;
    // The arguments are captured by value, and a second request before the page opens replaces the
    // first.
    StartGameAction = [this, pModeType, pIsNewGame, pLevel] { TryStartGame(pModeType, pIsNewGame, pLevel); };
    // The page starts the game from its opened step, when its listeners are in place; an open page, or
    // no page framework at all (headless), starts it here.
    PageManager* pages = PageManager::CurrentInstance();
    if (pages && pages->IsInitialized()) {
        PageBase* open = nullptr;
        for (const auto& page : pages->ActivePages()) {
            if (page && page->PageName() == kPageName) open = page.Get();
        }
        if (!open || !open->isOpened) {
            // The action stays pending if the page is already on its way or OpenUI accepts the
            // request; only a refusal falls through to an immediate start.
            if (open || pages->OpenUI(kPageName)) return;
            Log::Error(std::string("GameManager.TryStartGame0: the page ") + kPageName + " cannot be opened; the game starts without it");
        }
    }
    RunStartGameAction();
}

void GameManager::RunStartGameAction() {
    if (!StartGameAction) return;
    // Moved out and cleared before the call, so it runs once and the action can store a new start
    // without destroying the function being executed.
    std::function<void()> action = std::move(StartGameAction);
    StartGameAction = nullptr;
    action();
}

bool GameManager::TryStartGame(GameModeType pModeType, bool pIsNewGame, int32_t pLevel) {
    SetGameMode(pModeType, pIsNewGame);
    // If the mode refuses, no E_StartGame is raised, but SetGameMode has already done its work.
    if (!mGameMode->StartGame(std::to_string(pLevel))) return false;
    // Set directly rather than through SetGameStart, which would call OnRevive for an ordinary
    // start. It must precede the checks below, as TryFinishGame does nothing while it is false.
    mGameStart = true;
    Log::Info("Game mode: " + GameModeTypeName(pModeType) + ", level: " + std::to_string(pLevel));
    mCacheLevel = pLevel;
    EventDispatcher::TriggerEvent<EventKey::E_StartGame>(pModeType, pIsNewGame, pLevel);
    if (pIsNewGame) {
        TryStartNewRound();
    } else {
        // A resumed game may already be won or lost, so it is tested before a round is requested.
        CheckGamStatus();
    }
    return true;
}

void GameManager::SetGameMode(GameModeType type, bool pIsNewGame) {
    if (mGameMode && mGameMode->ModeType() == type) {
        // Resuming the mode already in place keeps its data in memory, with no reset and no
        // archive load.
        if (!pIsNewGame) return;
        // Restarting the same mode drops the running game without archiving it.
        mGameMode->ExitMode();
        Reset();
        mGameMode = mGameModeFactory.GetGameMode(type);
        mGameMode->EnterMode();
        mGameMode->Reset();
        return;
    }
    if (mGameMode) {
        // The outgoing mode must archive before Reset below clears the shared records.
        mGameMode->Archive();
        mGameMode->ExitMode();
    }
    Reset();
    mGameMode = mGameModeFactory.GetGameMode(type);
    mGameMode->EnterMode();
    if (pIsNewGame) mGameMode->Reset();
    // Loading comes last, for new and resumed games alike, so nothing in this method clears what
    // it restores.
    mGameMode->LoadArchive();
}

void GameManager::Reset() {
    mBaseData->Reset();
    mChessboardData->Reset();
    mPuzzlesRootData->Reset();
    mPuzzleHolderData->Reset();
    // Raised after the records are cleared, so listeners find them empty. The values are those
    // cached by TryStartGame0.
    EventDispatcher::TriggerEvent<EventKey::E_StartGameBefore>(mCacheGameModeType, mCacheIsNewGame, mCacheLevel);
}

void GameManager::DealRound() {
    // The round is counted before the pieces are generated, so the generator runs with the new
    // Round and rebirth count. A streak that has lapsed is closed here too.
    mBaseData->StartNewRound();
    mGeneratePuzzles = mGameMode ? mGameMode->GeneratePuzzles() : std::vector<PuzzlePtr>{};
    mPuzzlesRootData->SetPuzzlesRootData(mGeneratePuzzles, false);
    if (mGameMode) mGameMode->AfterGeneratePuzzles();
    EventDispatcher::TriggerEvent<EventKey::E_StartNewRound>();
}

void GameManager::StartNewRound() {
    // Does nothing while pieces remain, so it can be called after every move.
    if (!mPuzzlesRootData->IsEmpty()) return;
    DealRound();
    // Fresh pieces may fit nowhere, so a deal can end the game at once.
    TryFinishGame();
}

void GameManager::ForceStartNewRound() {
    // Discards the pieces still waiting and, unlike StartNewRound, makes no finish test after the
    // deal.
    mPuzzlesRootData->Reset();
    DealRound();
}

void GameManager::CheckGamStatus() {
    if (!TryFinishGame()) TryStartNewRound();
}

bool GameManager::TryFinishGame() {
    if (!mGameStart || !mGameMode) return false;
    // Success is tested first, so a move that reaches the goal and also leaves no room counts as a
    // win.
    if (mGameMode->IsGameSuccess()) {
        FinishGame(true);
        return true;
    }
    if (mGameMode->IsGameFailed()) {
        FinishGame(false);
        return true;
    }
    return false;
}

void GameManager::FinishGame(bool pSuccess) {
    if (mGameMode) mGameMode->FinishGame();
    // Cleared before the event, so a listener that triggers another check cannot finish the game
    // twice.
    mGameStart = false;
    EventDispatcher::TriggerEvent<EventKey::E_GameOver>(CurrentGameModeType(), pSuccess);
}

void GameManager::SetGameStart(bool value) {
    if (value == mGameStart) return;
    mGameStart = value;
    // Only a change from stopped to running counts as a revive.
    if (value && mGameMode) mGameMode->OnRevive();
}

void GameManager::SetRotateMode(bool value) {
    if (value == mRotateMode) return;
    mRotateMode = value;
    EventDispatcher::TriggerEvent<EventKey::E_ChangeRotateMode>();
    // Without rotation a piece that fitted only when turned may now fit nowhere, so the game can
    // end here.
    if (!mRotateMode) TryFinishGame();
}

bool GameManager::CheckPuzzleCanPlace(const PuzzleData& piece) const {
    if (mChessboardData->IsPuzzleCanPlace(&piece)) return true;
    // Turned shapes count only if rotation is on and the piece allows it; the shape as it stands
    // was tried above.
    if (!mRotateMode || !piece.CanRotate()) return false;
    for (const PuzzlePtr& turned : PuzzleDataManager::GetAllRotatedPuzzle(piece)) {
        if (mChessboardData->IsPuzzleCanPlace(turned.get())) return true;
    }
    return false;
}

bool GameManager::CheckCanPlace() const {
    const std::vector<PuzzlePtr> pieces = GetCurrentPuzzles();
    // With the holder unlocked, a lone piece never blocks the game, because holding a piece also
    // requests a round. One piece that fits nowhere gives true, two such pieces give false; with
    // the holder locked, only an empty set passes unchecked.
    if (mPuzzleHolderData->Locked() ? pieces.empty() : pieces.size() < 2) return true;
    for (const PuzzlePtr& piece : pieces) {
        if (piece && CheckPuzzleCanPlace(*piece)) return true;
    }
    return false;
}

std::vector<PuzzlePtr> GameManager::GetCurrentPuzzles() const {
    std::vector<PuzzlePtr> pieces;
    // The held piece comes first and counts as playable, so it can keep the game alive.
    if (!mPuzzleHolderData->IsEmpty()) pieces.push_back(mPuzzleHolderData->GetPuzzleItemData()->GetPuzzleData());
    for (PuzzleItemData* item : mPuzzlesRootData->GetCurrentPuzzleItems()) pieces.push_back(item->GetPuzzleData());
    return pieces;
}

std::vector<PuzzleItemData*> GameManager::GetAllPuzzleItemData() const {
    std::vector<PuzzleItemData*> items;
    for (const auto& item : mPuzzlesRootData->PuzzleItemsData) items.push_back(item.get());
    // The holder's item comes last and is listed even when the holder is empty, unlike in
    // GetCurrentPuzzles. The pointers stay owned by the two records.
    items.push_back(mPuzzleHolderData->GetPuzzleItemData());
    return items;
}

void GameManager::GMStartNewRound() {
    mPuzzlesRootData->Reset();
    mPuzzleHolderData->Reset();
    TryStartNewRound();
}

void GameManager::OnApplicationFocus(bool pFocus) {
    // Saves only when focus is lost during a running game; a finished one is not archived again
    // from here.
    if (!pFocus && mGameMode && mGameStart) mGameMode->Archive();
}

void GameManager::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo&, bool) {
    // The guard matters: with the game stopped, TryFinishGame returns false and CheckGamStatus
    // would go on to request a round.
    if (mGameStart) CheckGamStatus();
}

void GameManager::OnPuzzleItemHolded(int32_t) { TryStartNewRound(); }

void GameManager::OnPuzzleItemEndDrag(engine::PointerEventData*, PuzzleItemData*, bool placed, bool holded) {
    // IsPlace makes E_PlayGame fire once, on the first drag that places or holds a piece; a drag
    // that does neither leaves it unset.
    if (!mGameStart || !(placed || holded) || !mGameMode || mGameMode->IsPlace) return;
    mGameMode->IsPlace = true;
    EventDispatcher::TriggerEvent<EventKey::E_PlayGame>(CurrentGameModeType(), mCacheLevel);
}

}  // namespace lexora::block
