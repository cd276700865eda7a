// What other folders may ask of the word game: its level flow (the play button, a level started from the
// chapter map or for a new player, the interstitials of a return), the board in play (its cells for the
// tutorials, its props for the adverts, its answers for the tasks and the report rows), the level
// complete view's guide positions, and the player record's level events. The word game installs it
// from its Register function.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/Port.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "word/CellCollectType.h"

namespace engine {
class GameObject;
}

namespace lexora {

class Cell;
class GameRewardParam;
class LevelConfig;
class PropLocalData;

class WordGameApi : public Port<WordGameApi> {
public:
    // --- Level flow ---
    // The play button: starts the next level to play; writes its label (the latest level number, or the
    // endless label).
    virtual void PlayCurrentLevel(bool needOpenMenu, bool needShowRate) = 0;
    virtual void SetLatestLevelText(engine::GameObject* label) = 0;
    // Starts the level of the row on the play page: from the chapter map (with the interstitial trigger of
    // a level entry), or as a new player's first level.
    virtual void InitLevel(const LevelConfig& row) = 0;
    virtual void EnterFirstLevel(const LevelConfig& row) = 0;
    // The play page's back button on a level that is not a daily level: the count of levels played in a
    // row back to 0; the top bar's shop button counts a shop click; leaving the shop clears the in-shop
    // mark.
    virtual void ResetContinuousLevels() = 0;
    virtual void CountShopClick() = 0;
    virtual void ClearInShop() = 0;
    // The shop page opened: one more in the level's analysis.
    virtual void CountShopPageOpened() = 0;
    // Runs the interstitial advert routine for the trigger (4 quit game, 5 daily to home); the one of a
    // return to the app, which the caller waits for.
    virtual void ShowInter(int trigger) = 0;
    virtual engine::Routine ShowFocusInterstitial() = 0;
    // The player record's events: a purchase failed for want of coins; an endless level was won; the last
    // main level was won (endless mode opens with its begin page).
    virtual void NoMoney() = 0;
    virtual void EndlessLevelFinished() = 0;
    virtual void EndlessUnlocked() = 0;
    // The world position of the level-complete view's part a tutorial points at (zero without one).
    virtual engine::Vec3 SucceedGuidePosition(const std::string& uiname) = 0;

    // --- The board in play ---
    // Its cells' size (none without a board or without its size configuration), a cell's world position
    // (zero where there is none), touch input on it, the strict drag area, whether an answer is still to
    // find, and the answer-erased listeners (answer, its cells, combo count).
    struct BoardCellSize {
        float cellScale = 1, cellWidth = 0, cellHeight = 0;
    };
    virtual bool HasBoard() = 0;
    virtual std::optional<BoardCellSize> CellSize() = 0;
    virtual engine::Vec3 GetCellPosition(int column, int row) = 0;
    virtual void SetClickEnable(bool enable) = 0;
    virtual void EnableStrictArea(bool on) = 0;
    virtual bool InNotFoundAnswer(const std::string& word) = 0;
    // Where the board reads the answer now: its first and last cell; none when it cannot read it.
    struct AnswerPlace {
        int startX = 0, startY = 0, endX = 0, endY = 0;
    };
    virtual std::optional<AnswerPlace> ReadableAnswerPlace(const std::string& word) = 0;
    using AnswerEliminated = Callback<std::string, std::vector<Cell*>, int>;
    virtual void RegisterAnswerEliminatedAction(const AnswerEliminated& action) = 0;
    virtual void UnRegisterAnswerEliminatedAction(const AnswerEliminated& action) = 0;
    // The world position of the play page's button of the prop; none without one or while the button's
    // place lies off the screen.
    virtual std::optional<engine::Vec3> PropButtonPosition(int propId) = 0;
    // Uses the prop on the board (free, or paid; from the advert's flying icon); a bee advert paid two
    // bee answers; the board's answers were found or opened by a bee already; wrong swipes in a row.
    virtual void UseProp(int propId, bool free, bool fromAdFlyIcon) = 0;
    virtual void BeeAdRewarded() = 0;
    virtual bool AnyAnswerShown() = 0;
    virtual int ContinueWrongTimes() = 0;
    // The collectibles an event laid on the level in play: their kind (the board's collect type), how
    // many were collected and how many the level carries; none when it carries none.
    struct CollectOutput {
        int collectType = 0;  // a CellCollectType
        int collected = 0;
        int total = 0;
    };
    virtual std::optional<CollectOutput> LevelCollectOutput() = 0;
    // Takes the collectibles off every letter of the board (an event's case completed mid-level).
    virtual void ClearCollectItems() = 0;
    // A cell's cocoons and where its cocoon picture stands at this moment (world position and width);
    // none without the cell.
    struct CellCocoonView {
        int count = 0;
        engine::Vec3 position;
        float width = 0;
    };
    virtual std::optional<CellCocoonView> CellCocoon(const Cell* cell) = 0;

    // --- The level in play as the report rows read it (empty or 0 without a board) ---
    // The answers found, in the order found; the level's answers; the answers swipeable now
    // ("WORD(col,row,dir)" each); how many are known and how many of them backwards.
    virtual std::vector<std::string> FoundAnswers() = 0;
    virtual std::vector<std::string> LevelAnswers() = 0;
    virtual std::vector<std::string> SwipeableAnswers() = 0;
    virtual int AnswerKnowCount() = 0;
    virtual int ReverseAnswerKnowCount() = 0;
    // The level's stage of the layout; none without a level.
    virtual std::optional<std::string> LevelStage() = 0;
    virtual int BlackSpotPage() = 0;
    virtual int PassLevelTimes() = 0;
    virtual int AnswerThisTime() = 0;
    virtual int AutoShuffleTimes() = 0;
    virtual int SwipeTimes() = 0;
    virtual int Combo() = 0;
    virtual int GuideAnswer() = 0;
    // The three slowest answers: their indexes among the level's answers and their seconds.
    virtual std::pair<std::vector<int>, std::vector<int>> Top3AnswerCostTime() = 0;
    // The level's analysis counters: wrong swipes since the last interstitial, shop clicks, shop pages
    // opened for want of coins.
    virtual int SlideWrongWordsInter() = 0;
    virtual int ShopClickTimes() = 0;
    virtual int NoMoneyTimes() = 0;
    // The level-complete view is showing.
    virtual bool IsInGameSucceed() = 0;
    // The play page is shown (not the level-complete view over it).
    virtual bool IsInGameMenu() = 0;
    // The word was found before in the newest main level (a replay of it after going back counts nothing).
    virtual bool IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) = 0;

    // --- Rewards handed out on the play page ---
    // The play page shows the rewards on its reward page ("GameRewardNew" when asked, else "GameReward")
    // and grants them (a purchase's callback: the purchase granted them, no page opens); done runs when
    // the reward page has closed. False when no play page is open (nothing is granted).
    virtual bool GameRewards(const GameRewardParam& param, std::function<void()> done, bool isFromPayCallback,
                             bool isNeedGameRewardNew) = 0;
    // The board's level is finishing (its success flag is set).
    virtual bool BoardOnSucceed() = 0;

    // --- The word game's views used by other folders' pages ---
    // Shows the reward on the reward view (the word game's reward-item component on the object); nothing
    // when the object has none.
    virtual void ShowRewardProp(engine::GameObject* view, const PropLocalData& prop) = 0;
    // The play page's object among the object and its active parents; none outside the play page.
    virtual engine::GameObject* PlayPageAbove(const engine::GameObject* go) = 0;

    class Absent;
};

class WordGameApi::Absent : public WordGameApi {
public:
    void PlayCurrentLevel(bool, bool) override {}
    void SetLatestLevelText(engine::GameObject*) override {}
    void InitLevel(const LevelConfig&) override {}
    void EnterFirstLevel(const LevelConfig&) override {}
    void ResetContinuousLevels() override {}
    void CountShopClick() override {}
    void ClearInShop() override {}
    void CountShopPageOpened() override {}
    void ShowInter(int) override {}
    engine::Routine ShowFocusInterstitial() override { return {}; }
    void NoMoney() override {}
    void EndlessLevelFinished() override {}
    void EndlessUnlocked() override {}
    engine::Vec3 SucceedGuidePosition(const std::string&) override { return {}; }
    bool HasBoard() override { return false; }
    std::optional<BoardCellSize> CellSize() override { return std::nullopt; }
    engine::Vec3 GetCellPosition(int, int) override { return {}; }
    void SetClickEnable(bool) override {}
    void EnableStrictArea(bool) override {}
    bool InNotFoundAnswer(const std::string&) override { return false; }
    std::optional<AnswerPlace> ReadableAnswerPlace(const std::string&) override { return std::nullopt; }
    void RegisterAnswerEliminatedAction(const AnswerEliminated&) override {}
    void UnRegisterAnswerEliminatedAction(const AnswerEliminated&) override {}
    std::optional<engine::Vec3> PropButtonPosition(int) override { return std::nullopt; }
    void UseProp(int, bool, bool) override {}
    void BeeAdRewarded() override {}
    bool AnyAnswerShown() override { return false; }
    int ContinueWrongTimes() override { return 0; }
    std::optional<CollectOutput> LevelCollectOutput() override { return std::nullopt; }
    void ClearCollectItems() override {}
    std::optional<CellCocoonView> CellCocoon(const Cell*) override { return std::nullopt; }
    std::vector<std::string> FoundAnswers() override { return {}; }
    std::vector<std::string> LevelAnswers() override { return {}; }
    std::vector<std::string> SwipeableAnswers() override { return {}; }
    int AnswerKnowCount() override { return 0; }
    int ReverseAnswerKnowCount() override { return 0; }
    std::optional<std::string> LevelStage() override { return std::nullopt; }
    int BlackSpotPage() override { return 0; }
    int PassLevelTimes() override { return 0; }
    int AnswerThisTime() override { return 0; }
    int AutoShuffleTimes() override { return 0; }
    int SwipeTimes() override { return 0; }
    int Combo() override { return 0; }
    int GuideAnswer() override { return 0; }
    std::pair<std::vector<int>, std::vector<int>> Top3AnswerCostTime() override { return {{0, 0, 0}, {0, 0, 0}}; }
    int SlideWrongWordsInter() override { return 0; }
    int ShopClickTimes() override { return 0; }
    int NoMoneyTimes() override { return 0; }
    bool IsInGameSucceed() override { return false; }
    bool IsInGameMenu() override { return false; }
    bool GameRewards(const GameRewardParam&, std::function<void()>, bool, bool) override { return false; }
    bool BoardOnSucceed() override { return false; }
    void ShowRewardProp(engine::GameObject*, const PropLocalData&) override {}
    engine::GameObject* PlayPageAbove(const engine::GameObject*) override { return nullptr; }
    bool IsAlreadyFoundWordInMaxNormalLevel(const std::string&) override { return false; }
};

}  // namespace lexora
