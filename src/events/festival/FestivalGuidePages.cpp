/*
 * Runs the pointer pages that lead a player by one tap into the festival or its task page. Opening
 * a page moves the hole and arrow onto the target, shrinks the mask around it and locks the mask's
 * button until the shrinking ends. A tap then goes through the shared Tap to the page's own OnTap,
 * which reports, closes the page and opens the next one. The festival's close event can also close
 * a page, if the page allows it.
 */
#include "events/festival/FestivalGuidePages.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "data/archive/DataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

std::string FestivalScene() { return BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()); }

// Takes the handle by value and resolves it after the wait, because the page and its mask may be
// destroyed in the meantime; the routine then ends without effect.
engine::Routine EnableAfter(engine::Handle<engine::GameObject> mask, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::GameObject* m = mask.Get()) {
        if (auto* b = m->GetComponent<engine::Button>()) b->SetInteractable(true);
    }
}

}  // namespace

// isShowDeeplink stays false here, so an entrance page opened with these parameters closes with
// the festival.
PageParam FestivalGuideEntranceParams::For(engine::GameObject* target) {
    FestivalGuideEntranceParams p;
    p.maskPosition = target;
    return PageParam(p);
}

void UIFestivalGuideBase::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (auto* p = pageParam.As<FestivalGuideEntranceParams>()) param = *p;
    ReportSink::Current().PutPageshow(1, ReportName(), "", FestivalScene());
    if (engine::GameObject* target = param.maskPosition.Get()) {
        if (engine::GameObject* hole = maskPosition.Get()) hole->SetPosition(target->Position());
        if (engine::GameObject* arrow = arrowPosition.Get()) arrow->SetPosition(target->Position());
    }
    if (engine::GameObject* mask = maskImage.Get()) {
        auto* button = mask->GetComponent<engine::Button>();
        if (!button) button = mask->AddComponent<engine::Button>();
        // The button outlives one opening, so old listeners go first; otherwise a reopened page
        // would run OnTap once per earlier opening.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { Tap(); });
        button->SetInteractable(false);
        // The mask starts at ten times its size and shrinks to 1 over the same 0.5 s that the
        // button stays locked.
        mask->SetLocalScale({10, 10, 1});
        engine::Tweens::Scale(mask, 1.0f, kMaskSeconds);
        // A routine left from an earlier opening would unlock too soon: reopened after 0.3 s, the
        // mask would accept taps 0.2 s into the new shrinking.
        if (unlock_) StopRoutine(unlock_);
        unlock_ = StartRoutine(EnableAfter(maskImage, kMaskSeconds));
    }
}

void UIFestivalGuideBase::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_FestivalActivityClose, this, &UIFestivalGuideBase::OnFestivalClose);
}

void UIFestivalGuideBase::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_FestivalActivityClose, this, &UIFestivalGuideBase::OnFestivalClose);
    PageBase::UnregisterEvents();
}

void UIFestivalGuideBase::OnFestivalClose() {
    if (ClosesOnFestivalClose()) Close();
}

void UIFestivalGuideBase::Tap() {
    if (engine::GameObject* mask = maskImage.Get()) {
        // Tap is public and can be called without the button, so the lock is checked here again.
        // Without a mask or button the tap goes through.
        if (auto* b = mask->GetComponent<engine::Button>(); b && !b->interactable()) return;
    }
    OnTap();
}

void UIFestivalGuideEntrance::OnTap() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    FestivalGameManager::Instance()->EnterGame();
    ReportSink::Current().PutPageshow(2, ReportName(), "", FestivalScene());
    Close();
}

void UIFestivalTaskGuideFirst::OnTap() {
    ReportSink::Current().PutPageshow(2, ReportName(), "", FestivalScene());
    // The festival's page takes the screen; this pointer has done its work.
    Close();
    FestivalGameManager::Instance()->EnterGame();
}

void UIFestivalTaskGuideSecond::OnTap() {
    ReportSink::Current().PutPageshow(2, ReportName(), "", FestivalScene());
    Close();
    PageManager::Instance()->OpenUI("UIBingoTask");
    // The step-two flag is cleared in the archive before step 3 is passed to the task sync.
    DataManager::Instance()->SetBool(FestivalTaskManager::kGuideStepTwoKey, false);
    FestivalTaskSync::UpdateBingoTaskGuideStep(3);
}

}  // namespace lexora
