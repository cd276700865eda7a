/*
 * Drives the swipe tutorial as a chain of steps and fits its highlights over the board. Opening
 * hides the parts and tries the first word; a word that is no longer open leads on to the next
 * step, and the last step closes the overlay. Later the board's elimination callback moves the
 * chain on, with a coroutine waiting for the flying word in between. Activating a highlight object
 * is what makes it measure itself, in OnEnable.
 */
#include "home/UIGuideSwipe.h"

#include <algorithm>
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
    WordGameApi* wordGame = Word();
    if (!wordGame || !wordGame->HasBoard()) {
        engine::Debug::LogError("UIGuideSwipeWord: GameController == null");
        return;
    }
    const std::optional<WordGameApi::BoardCellSize> size = wordGame->CellSize();
    if (!size) {
        engine::Debug::LogError("UIGuideSwipeWord: GameController.MapSizeConfig == null");
        return;
    }
    int startX = wordStartCellX, startY = wordStartCellY, endX = wordEndCellX, endY = wordEndCellY;
    // The board lays the tutorial words where its layout puts them and moves them as answers fall: the
    // highlight follows the word.
    if (const auto place = word.empty() ? std::nullopt : wordGame->ReadableAnswerPlace(word)) {
        startX = place->startX, startY = place->startY, endX = place->endX, endY = place->endY;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        // A word from x = 1 to x = 5 in one row spans |1 - 5| + 1 = 5 cells, so the band is 7.5
        // cells wide and 1.5 high. std::abs gives the same size for a word that is laid backwards.
        rect->SetSizeDelta({size->cellWidth * static_cast<float>(std::abs(startX - endX) + 1) * kCoverage,
                            size->cellHeight * static_cast<float>(std::abs(startY - endY) + 1) * kCoverage});
    }
    // For an odd number of cells the middle cell; for an even number, between the two middle cells.
    const float mx = static_cast<float>(startX + endX) / 2;
    const float my = static_cast<float>(startY + endY) / 2;
    // Cells 2 to 5 give mx = 3.5: a takes cell 3, b takes cell 4, and their average lies between
    // them. Cells 2 to 4 give 3.0, and both take cell 3.
    const engine::Vec3 a = wordGame->GetCellPosition(static_cast<int>(mx), static_cast<int>(my));
    const engine::Vec3 b = wordGame->GetCellPosition(static_cast<int>(mx + 0.5f), static_cast<int>(my + 0.5f));
    gameObject()->SetPosition((a + b) * 0.5f);
    // SetPosition also took over the cells' depth. Setting z to 0 in the parent's space puts the
    // highlight back in the overlay's plane.
    engine::Vec3 local = gameObject()->LocalPosition();
    local.z = 0;
    gameObject()->SetLocalPosition(local);
    // Comes last because it cuts the size and position set above.
    KeepInParent();
}

void UIGuideSwipeWord::KeepInParent() {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    engine::RectTransform* parent = gameObject()->Parent() ? engine::RectTransform::Of(gameObject()->Parent()) : nullptr;
    if (!rect || !parent) return;
    const engine::Rect area = parent->GetRect();
    const engine::Vec3 scale = gameObject()->LocalScale();
    // Guards the divisions by the scale below.
    if (scale.x <= 0 || scale.y <= 0) return;
    // The part of the band inside the area: the word's cells, which lie on the screen, stay covered, and
    // the margin around them gives way at the edge.
    engine::Vec3 local = gameObject()->LocalPosition();
    // The size is unscaled while the position and area are in the parent's units, so it is
    // multiplied by the scale here and divided by it when stored. A width of 600 at scale 1.25
    // covers 750; centred in an area from -360 to 360 it is cut to 720 and stored as 576. Half the
    // size on either side takes the pivot to be the centre.
    const engine::Vec2 size = rect->SizeDelta();
    const float left = std::max(local.x - size.x * scale.x / 2, area.x), right = std::min(local.x + size.x * scale.x / 2, area.xMax());
    const float bottom = std::max(local.y - size.y * scale.y / 2, area.y), top = std::min(local.y + size.y * scale.y / 2, area.yMax());
    // No overlap with the parent: the highlight stays as it was instead of getting a negative
    // size.
    if (right <= left || top <= bottom) return;
    rect->SetSizeDelta({(right - left) / scale.x, (top - bottom) / scale.y});
    local.x = (left + right) / 2;
    local.y = (bottom + top) / 2;
    gameObject()->SetLocalPosition(local);
}

// --- Overlay -----------------------------------------------------------------------------------------------------

void UIGuideSwipe::HideAll() {
    for (auto* part : {&word1, &text1, &word2, &text2, &word1B, &word2B, &text1B, &text2B, &text3, &gotItButton, &shadow}) {
        if (*part) (*part)->SetActive(false);
    }
}

void UIGuideSwipe::OnBeginOpen(bool) {
    // Reset before ShowFirstWord, which may already reach CloseOverlay and set closeWhenOpened_
    // for this opening.
    closeWhenOpened_ = false;
    opened_ = false;
    mWordIsFlying = false;
    HideAll();
    WordGameApi* word = Word();
    const auto size = word ? word->CellSize() : std::nullopt;
    const float scale = (size ? size->cellScale : 1) / kHighlightScaleDivisor;
    // The scale has to be in place before a highlight is activated, because KeepInParent reads it.
    // Without a board size it is 1 / 1.2, about 0.83.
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
    // Kept in a member so that UnregisterEvents can hand back the same callback.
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
    // A missing word game takes the same path as a found word: ShowSecondWord fails its own test
    // too and closes the overlay.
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
    // Only WORD_1 is singled out; an elimination of another answer takes the finishing branch
    // below.
    if (answer == WORD_1) {
        // Ends an earlier wait first, so that two routines cannot both hold the input lock and
        // both show the second word.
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
    // Taken before the first frame wait and released after ShowSecondWord, so input stays locked
    // until the next highlight has been set up.
    lock.emplace();
    HideAll();
    mWordIsFlying = true;
    while (mWordIsFlying) co_await engine::NextFrame();
    ShowSecondWord();
    lock.reset();
}

// Ends the loop in WaitForFirstWord on its next frame, whichever answer has landed.
void UIGuideSwipe::OnAnswerFlyAndShowFinish(const std::string&, bool) { mWordIsFlying = false; }

}  // namespace lexora
