#include "word/ui/UiGameMenu.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "word/FindWordParam.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "word/WordText.h"

namespace lexora {

void UiGameMenu::OnBeginOpen(bool) {
    GameSceneController::Instance()->IsInGameMenu = true;
    HideBubble();
}

void UiGameMenu::OnBeginClose() { GameSceneController::Instance()->IsInGameMenu = false; }

void UiGameMenu::RegisterEvents() { EventDispatcher::AddEventListener(EventKey::FindWord, this, &UiGameMenu::OnFindWord); }

void UiGameMenu::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::FindWord, this, &UiGameMenu::OnFindWord);
}

void UiGameMenu::Reset() {
    if (GameController* board = mGameController.Get()) {
        board->UnRegisterAnswerEliminatedAction(GameController::AnswerEliminated(this, &UiGameMenu::OnAnswerFind));
        board->UnRegisterPlaceAnswerEliminatedAction(GameController::PlaceAnswer(this, &UiGameMenu::PlaceAnswer));
    }
    mGameController.Reset();
    mLevelData = nullptr;
    mShownAnswers.clear();
    StopAllRoutines();
    HideBubble();
    if (engine::Text* t = topThemeText.Get()) t->SetText("");
    ShowAnswers();
}

void UiGameMenu::InitLevel(GameController* InController, LevelData* InLevelData) {
    Reset();
    GameSceneController::Instance()->IsInGameMenu = true;
    mGameController = InController;
    mLevelData = InLevelData;
    if (InController) {
        InController->RegisterAnswerEliminatedAction(GameController::AnswerEliminated(this, &UiGameMenu::OnAnswerFind));
        InController->RegisterPlaceAnswerEliminatedAction(GameController::PlaceAnswer(this, &UiGameMenu::PlaceAnswer));
    }
    ShowAnswers();
}

engine::Routine UiGameMenu::PlayStartThemeAnim() { co_return; }

void UiGameMenu::ShowTheme() {
    engine::Text* t = topThemeText.Get();
    if (!t || !mLevelData) return;
    if (CommonMethod::IsDailyLevel(mLevelData->LevelID())) {
        t->SetText("");
        return;
    }
    std::string name = mLevelData->ThemeName();
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    t->SetText(name);
}

void UiGameMenu::HideBubble() {
    ++mBubbleSerial;
    if (engine::Text* t = selectText.Get()) t->SetText("");
    if (engine::GameObject* bubble = selectRectTrans.Get()) bubble->SetActive(false);
}

void UiGameMenu::OnSelectChar(const std::string& InChs, bool InIsMouseUp, bool InIsAnswer) {
    engine::GameObject* bubble = selectRectTrans.Get();
    if (!InIsMouseUp) {
        ++mBubbleSerial;
        if (engine::Text* t = selectText.Get()) t->SetText(InChs);
        if (bubble) {
            bubble->SetActive(true);
            const float letters = static_cast<float>(wordtext::U16Length(InChs));
            if (auto* rect = engine::RectTransform::Of(bubble)) rect->SetSizeDelta(engine::Vec2(60 * letters + 40, 120));
        }
        return;
    }
    if (InIsAnswer || wordtext::U16Length(InChs) < 2) {
        HideBubble();
        return;
    }
    const int serial = ++mBubbleSerial;
    engine::Handle<UiGameMenu> self(this);
    CommonMethod::DoAfterTime(
        kBubbleHideTime,
        [self, serial] {
            UiGameMenu* page = self.Get();
            if (page && page->mBubbleSerial == serial) page->HideBubble();
        },
        this);
}

void UiGameMenu::ShowAnswers() {
    engine::Text* t = answerText.Get();
    if (!t) return;
    std::string text;
    if (mLevelData && mLevelData->MapData) {
        for (const std::string& answer : mLevelData->MapData->allAnswers()) {
            const bool shown = std::find(mShownAnswers.begin(), mShownAnswers.end(), answer) != mShownAnswers.end();
            if (!text.empty()) text += ' ';
            text += shown ? answer : std::string(static_cast<size_t>(wordtext::U16Length(answer)), '_');
        }
    }
    t->SetText(text);
}

void UiGameMenu::PlaceAnswer(const std::string& InAnswer, int) {
    if (std::find(mShownAnswers.begin(), mShownAnswers.end(), InAnswer) == mShownAnswers.end()) mShownAnswers.push_back(InAnswer);
    ShowAnswers();
}

void UiGameMenu::OnAnswerFind(const std::string& InAnswer, const std::vector<Cell*>&, int) {
    PlaceAnswer(InAnswer, 0);
    StartRoutine(AnswerShown(InAnswer));
}

engine::Routine UiGameMenu::AnswerShown(std::string answer) {
    co_await engine::WaitSeconds(kAnswerShowTime);
    bool allFound = false;
    if (mLevelData && mLevelData->MapData) {
        const auto& all = mLevelData->MapData->allAnswers();
        allFound = std::all_of(all.begin(), all.end(), [&](const std::string& a) {
            return std::find(mShownAnswers.begin(), mShownAnswers.end(), a) != mShownAnswers.end();
        });
    }
    EventDispatcher::TriggerEvent(EventKey::E_AnswerFlyAndShowFinish, answer, allFound);
}

void UiGameMenu::ShakeProp() {
    if (GameController* board = mGameController.Get()) board->Guideanswer = 1;
}

engine::Routine UiGameMenu::GameSucceed(bool) {
    CommonMethod::DoAfterTime(kNextLevelDelay, [] { LevelManager::Instance()->PlayCurrentLevel(false, false); }, this);
    co_return;
}

void UiGameMenu::OnFindWord(const FindWordParam& param) {
    if (param.wordType == WordType::Bonus && DataManager::Player) DataManager::Player->AddExtraWord(param.word);
}

}  // namespace lexora
