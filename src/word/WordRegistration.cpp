#include "word/WordRegistration.h"

#include "app/startup/StartupHooks.h"
#include "data/archive/PlayerDataHooks.h"
#include "engine/GameObject.h"
#include "engine/ui/ScreenBounds.h"
#include "home/GuideManager.h"
#include "home/HomeFeatures.h"
#include "ui/framework/pages/PageManager.h"
#include "word/EndlessLevelManager.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/IntertitialAdTriggerId.h"
#include "word/LevelAnalyData.h"
#include "word/LevelManager.h"
#include "word/UILevelText.h"
#include "word/WordGameData.h"
#include "word/ui/PlayPageHooks.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

namespace {

// What the home page and its top bar ask of the word game.
class WordGameForHome : public HomeWordGame {
public:
    void PlayCurrentLevel(bool needOpenMenu, bool needShowRate) override {
        LevelManager::Instance()->PlayCurrentLevel(needOpenMenu, needShowRate);
    }
    void SetLatestLevelText(engine::GameObject* label) override {
        if (UILevelText* text = label ? label->GetComponent<UILevelText>() : nullptr) text->SetLatestLevelText();
    }
    void ResetContinuousLevels() override { GameController::continuousLevelNum = 0; }
    void CountShopClick() override { ++GameController::clickShopNum; }
    void ClearInShop() override { GameSceneController::Instance()->IsInShop = false; }
    void ShowInter(int trigger) override {
        GameSceneController* scene = GameSceneController::Instance();
        scene->StartRoutine(scene->ShowInter(trigger));
    }

    // --- Chapter map and tutorials ---
    void InitLevel(const LevelConfig& row) override {
        GameSceneController::Instance()->InitLevel(row, true, GameSceneController::EnterLevelTrigger());
    }
    bool HasBoard() override { return Board() != nullptr; }
    std::optional<BoardCellSize> CellSize() override {
        const MapSizeConfig* size = Board() ? Board()->GetMapSizeConfig() : nullptr;
        return size ? std::optional<BoardCellSize>({size->CellScale, size->CellWidth, size->CellHeight}) : std::nullopt;
    }
    engine::Vec3 GetCellPosition(int column, int row) override { return Board() ? Board()->GetCellPosition(column, row) : engine::Vec3(); }
    void EnableStrictArea(bool on) override {
        if (GameController* board = Board()) board->EnableStrictArea(on);
    }
    bool InNotFoundAnswer(const std::string& word) override { return Board() && Board()->InNotFoundAnswer(word); }
    std::optional<AnswerPlace> ReadableAnswerPlace(const std::string& word) override {
        GameController* board = Board();
        if (!board || !board->InNotFoundAnswer(word)) return std::nullopt;
        for (const WordAnswer& answer : board->FindAllAnswerNew()) {
            if (answer.Answer != word) continue;
            const int last = static_cast<int>(answer.Answer.size()) - 1;
            const int dx = answer.Orientation == WordOrientation::Right ? 1 : answer.Orientation == WordOrientation::Left ? -1 : 0;
            const int dy = answer.Orientation == WordOrientation::Up ? 1 : answer.Orientation == WordOrientation::Down ? -1 : 0;
            return AnswerPlace{answer.PosX, answer.PosY, answer.PosX + dx * last, answer.PosY + dy * last};
        }
        return std::nullopt;
    }
    void RegisterAnswerEliminatedAction(const AnswerEliminated& action) override {
        if (GameController* board = Board()) board->RegisterAnswerEliminatedAction(action);
    }
    void UnRegisterAnswerEliminatedAction(const AnswerEliminated& action) override {
        if (GameController* board = Board()) board->UnRegisterAnswerEliminatedAction(action);
    }
    // The prop bar's button of the id on the play page in use.
    std::optional<engine::Vec3> PropButtonPosition(int propId) override {
        GameSceneController* scene = GameSceneController::CurrentInstance();
        UiGameMenu* page = scene ? scene->GamePage() : nullptr;
        engine::GameObject* button = page ? page->gameObject()->FindChild("Panel/Props/Root/" + std::to_string(propId)) : nullptr;
        if (!button || !engine::LiesOnScreen(button)) return std::nullopt;
        return button->Position();
    }

private:
    static GameController* Board() {
        GameSceneController* scene = GameSceneController::CurrentInstance();
        return scene ? scene->GetGameController() : nullptr;
    }
};

}  // namespace

void RegisterWord() {
    WordGameData::Install();

    StartupHooks& startup = StartupHooks::Current();
    startup.enterFirstLevel = [](const LevelConfig& row) { GameSceneController::Instance()->InitLevel(row, true, -1); };
    startup.showFocusInterstitial = [] {
        return GameSceneController::Instance()->ShowInter(static_cast<int>(IntertitialAdTriggerId::Focus));
    };

    PlayerDataHooks& player = PlayerDataHooks::Current();
    player.endlessLevelFinished = [] { EndlessLevelManager::Instance()->EndlessLevelFinish(); };
    player.endlessUnlocked = [] { EndlessLevelManager::Instance()->SetNeedShowBeginPage(true); };
    player.noMoney = [] { LevelAnalyData::Instance()->NoMoney(); };

    HomeFeatures::Current().wordGame = std::make_shared<WordGameForHome>();

    // The play page asks the tutorial manager before it shows the prop buttons and before a bee is used.
    PlayPageHooks& page = PlayPageHooks::Current();
    page.checkLevelGuideActive = [] { GuideManager::Instance()->CheckLevelGuidActive(); };
    page.tryShowBeeGuide = [] { return GuideManager::Instance()->TryShowBeeGuide(); };

    PageManager::succeedGuidePositions = [](const std::string& uiname) {
        UiGameSucceed* succeed = engine::FindObjectOfType<UiGameSucceed>();
        return succeed ? succeed->GetGuidePos(uiname) : engine::Vec3();
    };
}

}  // namespace lexora
