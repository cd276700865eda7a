/*
 * Walks the player through the tips by letting steps_ decide whether a button or game event moves
 * the tutorial on, then storing the new step and showing its tip. Two tips must wait for a running
 * animation: a routine blocks the input and polls a flag, which a later event clears. The step is
 * stored before such a wait starts, so a page closed during it resumes from the new step. Closing
 * or winning stops the routines and must release the input for them.
 */
#include "meta/daily/UIGuideDailyLevel.h"

#include "app/core/EventDispatcher.h"
#include "app/core/WireListener.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Does nothing for a null root or a path that is not found.
void ShowChild(engine::GameObject* root, std::string_view path, bool shown) {
    if (engine::GameObject* child = root ? root->FindChild(path) : nullptr) child->SetActive(shown);
}

}  // namespace

void UIGuideDailyLevel::OnAwake() {
    engine::GameObject* root = gameObject();
    if (auto* go = root->FindChild("Tips2/Continue")) {
        if (auto* button = go->GetComponent<engine::Button>()) button->onClick.AddListener(this, [this] { ShowStep3(); });
    }
    if (auto* go = root->FindChild("Tips4/Close")) {
        if (auto* button = go->GetComponent<engine::Button>()) button->onClick.AddListener(this, [this] { CloseStep4(); });
    }
    // Held as a member so that registering and unregistering pass the same callback.
    eliminated_ = Callback<std::string, std::vector<Cell*>, int>(this, &UIGuideDailyLevel::OnAnswerFound);
}

void UIGuideDailyLevel::OnBeginOpen(bool) {
    WordGameApi::Current().EnableStrictArea(true);
    // Without a stored step the tutorial starts at 1.
    steps_ = DailyGuideSteps(DataManager::Instance()->GetInt(kStepKey, 1));
    // Flags left set by a wait that was cut short must not carry over into this opening.
    mIsShowDailySpyglass = false;
    mWordIsFlying = false;
    const int tip = steps_.TipOnOpen();
    if (tip == 0) {
        HideAll();
    } else {
        ShowStep(tip);
    }
}

void UIGuideDailyLevel::RegisterEvents() {
    WireListener(true, EventKey::FindWord, this, &UIGuideDailyLevel::OnExtraWordFound);
    WireListener(true, EventKey::E_DailySpyglassFinished, this, &UIGuideDailyLevel::OnDailySpyglassFinished);
    WireListener(true, EventKey::E_AnswerFlyAndShowFinish, this, &UIGuideDailyLevel::OnAnswerShowFinish);
    WireListener(true, EventKey::FinishLevel, this, &UIGuideDailyLevel::OnLevelSuccess);
    WordGameApi::Current().RegisterAnswerEliminatedAction(eliminated_);
}

// Mirrors RegisterEvents entry for entry; a listener added there needs its removal here.
void UIGuideDailyLevel::UnregisterEvents() {
    WireListener(false, EventKey::FindWord, this, &UIGuideDailyLevel::OnExtraWordFound);
    WireListener(false, EventKey::E_DailySpyglassFinished, this, &UIGuideDailyLevel::OnDailySpyglassFinished);
    WireListener(false, EventKey::E_AnswerFlyAndShowFinish, this, &UIGuideDailyLevel::OnAnswerShowFinish);
    WireListener(false, EventKey::FinishLevel, this, &UIGuideDailyLevel::OnLevelSuccess);
    WordGameApi::Current().UnRegisterAnswerEliminatedAction(eliminated_);
}

void UIGuideDailyLevel::HideAll() {
    engine::GameObject* root = gameObject();
    for (const char* path : {"Word1", "Word2", "Tips1", "Tips2", "Tips3", "Tips4", "Tips5"}) ShowChild(root, path, false);
    shownTip_ = 0;
}

// Hides everything first, which also zeroes shownTip_, so the new value is set last. Step 3, for
// example, shows Word2 with its arrow and hand, and Tips3.
void UIGuideDailyLevel::ShowStep(int step) {
    HideAll();
    engine::GameObject* root = gameObject();
    switch (step) {
        case 1: ShowChild(root, "Word1", true); break;
        case 2:
        case 3:
            ShowChild(root, "Word2", true);
            // HideAll leaves the children of Word2 as they were, so both steps set the arrow and
            // hand explicitly.
            ShowChild(root, "Word2/Arrow", step == 3);
            ShowChild(root, "Word2/Hand", step == 3);
            break;
        default: break;
    }
    ShowChild(root, "Tips" + std::to_string(step), true);
    shownTip_ = step;
}

void UIGuideDailyLevel::StoreStep(int step) { DataManager::Instance()->SetInt(kStepKey, step); }

void UIGuideDailyLevel::ShowStep3() {
    if (!steps_.OnContinue()) return;
    StoreStep(3);
    ShowStep(3);
}

void UIGuideDailyLevel::CloseStep4() {
    if (!steps_.OnCloseTip4()) return;
    ShowChild(gameObject(), "Tips4", false);
    shownTip_ = 0;
    StoreStep(5);
}

void UIGuideDailyLevel::OnExtraWordFound(const FindWordParam& param) {
    // The word type is tested first, so an ordinary word never reaches steps_ and cannot advance
    // it.
    if (param.wordType != WordType::Bonus || !steps_.OnBonusWord()) return;
    StoreStep(2);
    // Set before the routine starts, or its loop would end at once and show tip 2 during the
    // sweep.
    mIsShowDailySpyglass = true;
    StartRoutine(WaitSweepThenShow2());
}

engine::Routine UIGuideDailyLevel::WaitSweepThenShow2() {
    BlockInput(true);
    HideAll();
    while (mIsShowDailySpyglass) co_await engine::NextFrame();
    ShowStep(2);
    BlockInput(false);
}

void UIGuideDailyLevel::OnDailySpyglassFinished(bool pFindAnswerCharacter) {
    // Cleared even when steps_ ignores the event, since WaitSweepThenShow2 would otherwise keep
    // the input blocked.
    mIsShowDailySpyglass = false;
    if (!steps_.OnSweepEnded(pFindAnswerCharacter)) return;
    ShowStep(5);
    DataManager::Instance()->SetBool(kFinishedKey, true);
}

void UIGuideDailyLevel::OnAnswerFound(const std::string&, const std::vector<Cell*>&, int) {
    if (!steps_.OnAnswer()) return;
    StoreStep(4);
    mWordIsFlying = true;
    StartRoutine(WaitFlightThenShow4());
}

engine::Routine UIGuideDailyLevel::WaitFlightThenShow4() {
    BlockInput(true);
    HideAll();
    while (mWordIsFlying) co_await engine::NextFrame();
    ShowStep(4);
    BlockInput(false);
}

// The shadow is counted, so blocking_ limits this page to one hold and makes a repeated release
// harmless.
void UIGuideDailyLevel::BlockInput(bool on) {
    if (blocking_ == on) return;
    blocking_ = on;
    PageManager::Instance()->SetTransparentShadowActive(on);
}

// Ends the loop in WaitFlightThenShow4; without a wait it changes nothing.
void UIGuideDailyLevel::OnAnswerShowFinish(const std::string&, bool) { mWordIsFlying = false; }

void UIGuideDailyLevel::OnBeginClose() {
    // Closed during a wait: the wait ends with the page, and the input it held is given back.
    StopAllRoutines();
    BlockInput(false);
}

void UIGuideDailyLevel::OnLevelSuccess(const FinishLevelParam&) {
    // A wait cut short by the win gives the input back.
    StopAllRoutines();
    BlockInput(false);
    // Close comes after the release; the second release in OnBeginClose then finds nothing held.
    if (isOpen) Close();
}

}  // namespace lexora
