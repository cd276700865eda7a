/*
 * Runs the event's small pages: each connects its buttons when it wakes, and the start guide
 * places itself only once opened, from the full page beneath it. The board guide is a small state
 * machine. CheckGuideStep picks a step from the saved number and the two cells,
 * SetGuideStateByStep shows it, and FinishStep saves it and moves on until step 4 is done. Steps 1
 * and 2 go through ForcedTap and AfterDig, steps 3 and 4 through TapAnywhere and
 * ShowTapToContinue.
 */
#include "events/mining/UIMiningPages.h"

#include "app/audio/AudioManager.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "engine/StringFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/mining/MiningBoardViews.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningGameSyncHelper.h"
#include "events/mining/MiningUiPlacement.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

using M = MiningGameManager;

DataManager& Archive() { return *DataManager::Instance(); }

// The event id fills {0} and the step fills {1}; a format without {1} ignores the step. Id 7 and
// step 2 turn "Mining{0:D3}-Guide_2_{1}" into "Mining007-Guide_2_2".
void PageShow(int action, const std::string& format, int step = 0) {
    const int id = M::Instance()->Activity_Id();
    ReportSink::Current().PutPageshow(action, engine::StringFormat::Format(format, id, step), "", "");
}

using mining_ui::LocalOf;
constexpr auto PlaceLocal = mining_ui::Place;

void SetSize(engine::GameObject* node, float w, float h) {
    if (auto* rect = engine::RectTransform::Of(node)) rect->SetSizeDelta({w, h});
}

void PlayCurrentLevel() { WordGameApi::Current().PlayCurrentLevel(true, false); }

}  // namespace

// --- Start page -------------------------------------------------------------------------------------

void UIMiningStart::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = close.Get()) {
        b->onClick.AddListener(this, [this] {
            PageShow(3, "Mining{0:D3}-NewEvent");
            Close();
        });
    }
    if (engine::Button* b = enterLevel.Get()) {
        b->onClick.AddListener(this, [] {
            PageShow(2, "Mining{0:D3}-NewEvent");
            PlayCurrentLevel();
        });
    }
}

void UIMiningStart::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    PageShow(1, "Mining{0:D3}-NewEvent");
    if (UICountDown* c = countDown.Get()) c->Show(M::Instance()->EndTime(), nullptr, true, "");
    Archive().SetBool(M::kStartPopup, true);
}

// --- End page ---------------------------------------------------------------------------------------

void UIMiningEnd::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = close.Get()) b->onClick.AddListener(this, [this] { Close(); });
    if (engine::Button* b = enterLevel.Get()) b->onClick.AddListener(this, [] { PlayCurrentLevel(); });
}

// --- Rules page -------------------------------------------------------------------------------------

void UIMiningHelp::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeButton.Get()) {
        b->onClick.AddListener(this, [this] {
            AudioManager::Instance()->PlaySound(AudioName::btn_click);
            Close();
        });
    }
}

void UIMiningHelp::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (engine::Button* b = closeButton.Get()) b->gameObject()->SetActive(true);
}

// --- Start guide ------------------------------------------------------------------------------------

void UIMiningStartGuide::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = btn.Get()) {
        b->onClick.AddListener(this, [this] {
            Close();
            PageShow(2, "Mining{0:D3}-Guide_1");
            if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIMiningBoard");
        });
    }
}

void UIMiningStartGuide::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // The flags and the shown row are written on the first opening only; later openings leave
    // here. The batch stays in scope across both flag writes.
    if (Archive().GetBool(M::kBoardGuide, false)) return;
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    Archive().SetBool(M::kBoardGuide, true);
    Archive().SetBool(M::kStartPopup, true);
    PageShow(1, "Mining{0:D3}-Guide_1");
}

void UIMiningStartGuide::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    RefreshUIPos();
}

void UIMiningStartGuide::RefreshUIPos() {
    PageManager* pages = PageManager::CurrentInstance();
    PageBase* full = pages ? pages->GetCurrentFullPage() : nullptr;
    const std::string name = full ? full->PageName() : "";
    engine::Vec3 at;
    if (name == "UIHomePage") {
        at = pages->GetGuidePos(kPageName);
    } else if (name == "UIGameMenu") {
        at = pages->GetSucceedGuidePos(kPageName);
    } else {
        Close();
        return;
    }
    engine::GameObject* s = shadow.Get();
    if (!s) return;
    s->SetPosition(at);
    if (engine::GameObject* a = arrow.Get()) {
        // The offsets are local, so the shadow is placed first and its local position read back. A
        // shadow at local y -200 puts the arrow at -50 and the tip at 330, and the tip takes x 0
        // whatever the shadow's x.
        engine::Vec3 p = LocalOf(s);
        p.y += 150;
        PlaceLocal(a, p);
        if (engine::GameObject* t = tip.Get()) PlaceLocal(t, {0, p.y + 380, 0});
    }
}

// --- Board guide ------------------------------------------------------------------------------------

void UIMiningBoardGuide::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = fullScreenBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void UIMiningBoardGuide::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const MiningGuideParam* param = pageParam.As<MiningGuideParam>();
    // Closing here comes before CheckGuideStep, so a missing parameter or cell leaves the saved
    // step as it was.
    if (!param || !param->firstCell || !param->secondCell) {
        Close();
        return;
    }
    guideParam = *param;
    if (engine::GameObject* t = tip.Get()) {
        t->SetPosition(guideParam.lollipopPos);
        engine::Vec3 p = LocalOf(t);
        p.y += 200;
        PlaceLocal(t, p);
    }
    CheckGuideStep();
}

// The archive and the sync helper get the same number; keep the two calls together so they don't
// drift apart.
void UIMiningBoardGuide::SaveFinishedStep(int finished) {
    Archive().SetInt(M::kGuideStep, finished);
    MiningGameSyncHelper::UpdateMiningGameSyncData_GuideStep(finished);
}

// The cells overrule the saved number: with the first unbroken the guide starts at step 1, with
// only the first broken at step 2. Once both are broken the saved number counts, so a saved 2
// gives step 3 and a saved 4 gives step 5, which closes the page.
void UIMiningBoardGuide::CheckGuideStep() {
    int s = Archive().GetInt(M::kGuideStep, 0);
    const MiningCellData* first = guideParam.firstCell ? guideParam.firstCell->Data() : nullptr;
    const MiningCellData* second = guideParam.secondCell ? guideParam.secondCell->Data() : nullptr;
    if (!first || !first->broken) {
        s = 0;
    } else if (!second || !second->broken) {
        s = 1;
    }
    step = s + 1;
    SaveFinishedStep(s);
    SetGuideStateByStep();
}

void UIMiningBoardGuide::SetGuideStateByStep() {
    if (step == 1 || step == 2) {
        ForcedTap();
    } else if (step == 3 || step == 4) {
        TapAnywhere();
    } else {
        Close();
    }
}

// Expects step 1 or 2. The full-screen button is switched off, so the guide moves on only through
// the tap button over the cell.
void UIMiningBoardGuide::ForcedTap() {
    SetShown(hole.Get(), true);
    if (engine::Text* t = tipText.Get()) t->SetText(LocalLanguage::Instance()->Item(localLanguageIds[static_cast<size_t>(step - 1)]));
    SetShown(finger.Get(), true);
    if (engine::Button* b = fullScreenBtn.Get()) b->gameObject()->SetActive(false);
    MiningCell* first = guideParam.firstCell.Get();
    MiningCell* second = guideParam.secondCell.Get();
    engine::GameObject* tap = tapBtn ? tapBtn->gameObject() : nullptr;
    if (!first || !second) {
        Close();
        return;
    }
    const engine::Vec3 a = first->gameObject()->Position(), b = second->gameObject()->Position();
    if (step == 1) {
        if (tap) tap->SetPosition(a);
        if (engine::GameObject* h = hole.Get()) {
            h->SetPosition(a);
            SetSize(h, kHoleSide, kHoleSide);
        }
    } else {
        // The tap button sits on the second cell, while the taller hole is centred between the
        // two. Cells at y 0 and 170 put its centre at 85.
        if (tap) tap->SetPosition(b);
        if (engine::GameObject* h = hole.Get()) {
            h->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f});
            SetSize(h, kHoleSide, kHoleTall);
        }
    }
    PageShow(1, "Mining{0:D3}-Guide_2_{1}", step);
    engine::Button* button = tapBtn.Get();
    if (!button) return;
    // Both forced steps share this button, so step 1's listener must be gone before step 2 adds
    // its own.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this] {
        // Dropping the listener on the first tap keeps a quick second tap from digging again and
        // starting another AfterDig.
        if (engine::Button* b = tapBtn.Get()) b->onClick.RemoveAllListeners();
        SetShown(finger.Get(), false);
        const bool second = step == 2;
        if (second) {
            if (engine::GameObject* h = hole.Get()) {
                PageManager* pages = PageManager::CurrentInstance();
                const float uiHeight = pages ? pages->GetUIHeight() : 0;
                // With a UI height of 1920 the local y is 960 - 4645.9 = -3685.9. The hole stays
                // active until TapAnywhere hides it.
                PlaceLocal(h, {0, uiHeight * 0.5f - 4645.9f, 0});
            }
        }
        MiningCell* cell = second ? guideParam.secondCell.Get() : guideParam.firstCell.Get();
        // The lock is taken before the dig and held by the routine, so a page closed in the pause gives it back.
        StartRoutine(AfterDig(second ? 2.0f : 0.5f, second));
        if (cell) cell->ClickByGuide();
        PageShow(2, "Mining{0:D3}-Guide_2_{1}", step);
    });
}

// Step 1 passes no lock and a 0.5 s pause, step 2 a lock and 2 s. The guard lives in the routine's
// frame, so FinishStep runs while input is still locked.
engine::Routine UIMiningBoardGuide::AfterDig(float pause, bool locked) {
    std::unique_ptr<InputLockGuard> lock;
    if (locked) lock = std::make_unique<InputLockGuard>();
    co_await engine::WaitSeconds(pause);
    FinishStep();
}

void UIMiningBoardGuide::TapAnywhere() {
    // Unlike a forced step, this one is saved as finished as soon as it shows, so a guide closed
    // during step 3 resumes at step 4.
    SaveFinishedStep(step);
    PageShow(1, "Mining{0:D3}-Guide_{1}", step);
    if (engine::Text* t = tipText.Get()) t->SetText(LocalLanguage::Instance()->Item(localLanguageIds[static_cast<size_t>(step - 1)]));
    SetShown(finger.Get(), false);
    SetShown(hole.Get(), false);
    if (engine::Button* b = fullScreenBtn.Get()) {
        b->gameObject()->SetActive(true);
        // This also drops the Close listener from OnAwake, so taps do nothing until
        // ShowTapToContinue adds its own 0.4 s later.
        b->onClick.RemoveAllListeners();
    }
    if (engine::Text* t = tapToContinue.Get()) {
        engine::Color c = t->color();
        // Step 3 leaves the text fully faded in, so alpha goes back to 0 for step 4 to fade in
        // again.
        c.a = 0;
        t->SetColor(c);
        t->gameObject()->SetActive(false);
    }
    StartRoutine(ShowTapToContinue());
}

engine::Routine UIMiningBoardGuide::ShowTapToContinue() {
    co_await engine::WaitSeconds(0.4f);
    if (engine::Text* t = tapToContinue.Get()) {
        t->gameObject()->SetActive(true);
        engine::Tweens::Fade(t, 1.0f, 0.2f);
    }
    if (engine::Button* b = fullScreenBtn.Get()) {
        b->onClick.AddListener(this, [this] {
            if (engine::Button* self = fullScreenBtn.Get()) self->onClick.RemoveAllListeners();
            PageShow(2, "Mining{0:D3}-Guide_{1}", step);
            FinishStep();
        });
    }
}

// For steps 1 and 2 this is the first save of the step; for 3 and 4 it repeats TapAnywhere's.
// After step 2 the next is 3 and the guide changes to free taps; after step 4 the next would be 5,
// so the page closes.
void UIMiningBoardGuide::FinishStep() {
    SaveFinishedStep(step);
    const int next = step + 1;
    if (next > 4) {
        Close();
        return;
    }
    step = next;
    SetGuideStateByStep();
}

}  // namespace lexora
