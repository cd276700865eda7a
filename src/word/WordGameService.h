// The word game's answers to the other folders (WordGameApi), from the level flow, the scene controller,
// the board in play and the level's analysis. A test that changes one answer derives from it.
#pragma once

#include "word/WordGameApi.h"

namespace lexora {

// A stateless adapter: it has no fields, so one shared instance can serve every level, and a
// derived class can override a single answer without setting up the others. RegisterWord installs
// it behind WordGameApi.
class WordGameService : public WordGameApi {
public:
    void PlayCurrentLevel(bool needOpenMenu, bool needShowRate) override;
    void SetLatestLevelText(engine::GameObject* label) override;
    void InitLevel(const LevelConfig& row) override;
    void EnterFirstLevel(const LevelConfig& row) override;
    void ResetContinuousLevels() override;
    void CountShopClick() override;
    void ClearInShop() override;
    void CountShopPageOpened() override;
    void ShowInter(int trigger) override;
    // The caller receives the routine and must run it; ShowInter starts its own.
    engine::Routine ShowFocusInterstitial() override;
    void NoMoney() override;
    void EndlessLevelFinished() override;
    void EndlessUnlocked() override;
    engine::Vec3 SucceedGuidePosition(const std::string& uiname) override;
    bool HasBoard() override;
    std::optional<BoardCellSize> CellSize() override;
    engine::Vec3 GetCellPosition(int column, int row) override;
    void SetClickEnable(bool enable) override;
    void EnableStrictArea(bool on) override;
    bool InNotFoundAnswer(const std::string& word) override;
    // Gives the start and end cells, both inclusive, so a one-letter word has the same cell twice.
    std::optional<AnswerPlace> ReadableAnswerPlace(const std::string& word) override;
    // Bound to the board in play at the time of the call; with no board nothing is registered.
    void RegisterAnswerEliminatedAction(const AnswerEliminated& action) override;
    void UnRegisterAnswerEliminatedAction(const AnswerEliminated& action) override;
    std::optional<engine::Vec3> PropButtonPosition(int propId) override;
    void UseProp(int propId, bool free, bool fromAdFlyIcon) override;
    void BeeAdRewarded() override;
    bool AnyAnswerShown() override;
    int ContinueWrongTimes() override;
    std::optional<CollectOutput> LevelCollectOutput() override;
    void ClearCollectItems() override;
    std::optional<CellCocoonView> CellCocoon(const Cell* cell) override;
    std::vector<std::string> FoundAnswers() override;
    std::vector<std::string> LevelAnswers() override;
    std::vector<std::string> SwipeableAnswers() override;
    int AnswerKnowCount() override;
    int ReverseAnswerKnowCount() override;
    std::optional<std::string> LevelStage() override;
    int BlackSpotPage() override;
    int PassLevelTimes() override;
    int AnswerThisTime() override;
    int AutoShuffleTimes() override;
    int SwipeTimes() override;
    int Combo() override;
    int GuideAnswer() override;
    std::pair<std::vector<int>, std::vector<int>> Top3AnswerCostTime() override;
    int SlideWrongWordsInter() override;
    int ShopClickTimes() override;
    int NoMoneyTimes() override;
    // Reads the scene's flag, whereas BoardOnSucceed reads the board's own isOnSucceed; the two
    // are separate fields and need not change together.
    bool IsInGameSucceed() override;
    // True only when the scene's menu flag is set and a play page actually exists.
    bool IsInGameMenu() override;
    // True means the play page took over the rewards and the callback. On false there was no page:
    // nothing was handed out and done is not called, so the caller has to carry on itself.
    bool GameRewards(const GameRewardParam& param, std::function<void()> done, bool isFromPayCallback,
                     bool isNeedGameRewardNew) override;
    bool BoardOnSucceed() override;
    void ShowRewardProp(engine::GameObject* view, const PropLocalData& prop) override;
    engine::GameObject* PlayPageAbove(const engine::GameObject* go) override;
    // False also when there is no scene or board, so it does not prove that the word is still
    // unfound.
    bool IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) override;
};

}  // namespace lexora
