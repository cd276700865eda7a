#include "home/UIGuideSwipe.h"

#include <cmath>
#include <cstdlib>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/ui/RectTransform.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

WordGameApi* Word() { return WordGameApi::IfInstalled(); }

}  // namespace

// --- Highlight ---------------------------------------------------------------------------------------------------

void UIGuideSwipeWord::OnEnable() {
    WordGameApi* word = Word();
    if (!word || !word->HasBoard()) {
        engine::Debug::LogError("UIGuideSwipeWord：GameController == null");
        return;
    }
    const std::optional<WordGameApi::BoardCellSize> size = word->CellSize();
    if (!size) {
        engine::Debug::LogError("UIGuideSwipeWord：GameController.MapSizeConfig == null");
        return;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        rect->SetSizeDelta({size->cellWidth * static_cast<float>(std::abs(wordStartCellX - wordEndCellX) + 1) * kCoverage,
                            size->cellHeight * static_cast<float>(std::abs(wordStartCellY - wordEndCellY) + 1) * kCoverage});
    }
    // For an odd number of cells the middle cell; for an even number, between the two middle cells.
    const float mx = static_cast<float>(wordStartCellX + wordEndCellX) / 2;
    const float my = static_cast<float>(wordStartCellY + wordEndCellY) / 2;
    const engine::Vec3 a = word->GetCellPosition(static_cast<int>(mx), static_cast<int>(my));
    const engine::Vec3 b = word->GetCellPosition(static_cast<int>(mx + 0.5f), static_cast<int>(my + 0.5f));
    gameObject()->SetPosition((a + b) * 0.5f);
    engine::Vec3 local = gameObject()->LocalPosition();
    local.z = 0;
    gameObject()->SetLocalPosition(local);
}

// --- Overlay -----------------------------------------------------------------------------------------------------

void UIGuideSwipe::HideAll() {
    for (auto* part : {&word1, &text1, &word2, &text2, &word1B, &word2B, &text1B, &text2B, &text3, &gotItButton, &shadow}) {
        if (*part) (*part)->SetActive(false);
    }
}

void UIGuideSwipe::OnBeginOpen(bool) {
    closeWhenOpened_ = false;
    opened_ = false;
    mWordIsFlying = false;
    HideAll();
    WordGameApi* word = Word();
    const auto size = word ? word->CellSize() : std::nullopt;
    const float scale = (size ? size->cellScale : 1) / kHighlightScaleDivisor;
    for (auto* highlight : {&word1, &word2, &word1B, &word2B}) {
        if (*highlight) (*highlight)->SetLocalScale({scale, scale, 1});
    }
    ShowFirstWord();
    ReportSink::Current().LogCustomEvent("tutorial_swipe_show", {});
    if (word) word->EnableStrictArea(true);
}

void UIGuideSwipe::OnOpened(bool) {
    opened_ = true;
    if (closeWhenOpened_) CloseOverlay();
}

void UIGuideSwipe::RegisterEvents() {
    if (registered_) return;
    registered_ = true;
    eliminated_ = Callback<std::string, std::vector<Cell*>, int>(this, &UIGuideSwipe::OnAnswerEliminated);
    if (WordGameApi* word = Word()) word->RegisterAnswerEliminatedAction(eliminated_);
    EventDispatcher::AddEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &UIGuideSwipe::OnAnswerFlyAndShowFinish);
}

void UIGuideSwipe::UnregisterEvents() {
    if (!registered_) return;
    registered_ = false;
    if (WordGameApi* word = Word()) word->UnRegisterAnswerEliminatedAction(eliminated_);
    EventDispatcher::RemoveEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &UIGuideSwipe::OnAnswerFlyAndShowFinish);
}

void UIGuideSwipe::ShowFirstWord() {
    WordGameApi* word = Word();
    if (!word || !word->InNotFoundAnswer(WORD_1)) {
        ShowSecondWord();
        return;
    }
    if (word1) word1->SetActive(true);
    if (text1) text1->SetActive(true);
}

void UIGuideSwipe::ShowSecondWord() {
    WordGameApi* word = Word();
    if (!word || !word->InNotFoundAnswer(WORD_2)) {
        CloseOverlay();
        return;
    }
    if (word2) word2->SetActive(true);
    if (text2) text2->SetActive(true);
}

void UIGuideSwipe::CloseOverlay() {
    if (!isOpen) return;
    if (!opened_) {
        // Closing in the middle of the opening would leave the opening's remaining steps on a closed page.
        closeWhenOpened_ = true;
        return;
    }
    Close();
}

void UIGuideSwipe::OnAnswerEliminated(const std::string& answer, const std::vector<Cell*>&, int) {
    if (answer == WORD_1) {
        StopRoutine(waiting_);
        waiting_ = StartRoutine(WaitForFirstWord());
        return;
    }
    DataManager::Instance()->SetBool("GuideSwipeWord", false);
    ReportSink::Current().LogCustomEvent("tutorial_swipe_finish", {});
    CloseOverlay();
}

engine::Routine UIGuideSwipe::WaitForFirstWord() {
    // The count is given back also when the overlay goes before the word has landed.
    std::optional<InputLockGuard> lock;
    lock.emplace();
    HideAll();
    mWordIsFlying = true;
    while (mWordIsFlying) co_await engine::NextFrame();
    ShowSecondWord();
    lock.reset();
}

void UIGuideSwipe::OnAnswerFlyAndShowFinish(const std::string&, bool) { mWordIsFlying = false; }

}  // namespace lexora
