/*
 * Drives two festival pages through the page framework's open, register and close hooks. The rules
 * page locks its close button on opening and lets a timed routine unlock it. The announcement page
 * joins the player to the festival as it opens and switches the music, and its two buttons lead
 * into a level or back out. Both report page views through one helper that adds the current
 * festival's scene name.
 */
#include "events/festival/UIBingoPages.h"

#include "app/audio/AudioManager.h"
#include "app/core/ReportSink.h"
#include "engine/ui/Selectable.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

std::string FestivalScene() { return BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()); }

void PageShow(int action, const char* page) { ReportSink::Current().PutPageshow(action, page, "", FestivalScene()); }

// The handle is taken by value and resolved only after the wait, because the button may be
// destroyed in the meantime.
engine::Routine UnlockAfter(engine::Handle<engine::Button> button, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

}  // namespace

// --- Rules page ------------------------------------------------------------------------------------

void UIBingoHelp::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { ClickClose(); });
}

void UIBingoHelp::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    PageShow(1, "Festival_BingoGuide_Rule_2");
    if (engine::Button* b = closeButton.Get()) {
        b->SetInteractable(false);
        // A routine left from an earlier opening must stop first: reopening after 3 s would
        // otherwise let it unlock the button 1 s into the new 4 s lock.
        if (unlock_) StopRoutine(unlock_);
        unlock_ = StartRoutine(UnlockAfter(closeButton, kCloseLockSeconds));
    }
}

void UIBingoHelp::ClickClose() {
    // Repeats the lock for callers that reach this public method without the button.
    if (engine::Button* b = closeButton.Get(); b && !b->interactable()) return;
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    Close();
    PageShow(2, "Festival_BingoGuide_Rule_2");
}

// --- First-visit pop-up ----------------------------------------------------------------------------

void UIBingoPopup::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (UICountDown* c = countDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "");
    FestivalGameManager::Instance()->JoinGame();
    AudioManager::Instance()->PlayMusic(MusicName::Festival_AutumnFarm_bgm);
    PageShow(1, "Festival_NewEvent");
}

void UIBingoPopup::RegisterEvents() {
    PageBase::RegisterEvents();
    if (engine::Button* b = collectButton.Get()) b->onClick.AddListener(this, [this] { ClickGo(); });
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { ClickClose(); });
}

void UIBingoPopup::UnregisterEvents() {
    if (engine::Button* b = collectButton.Get()) b->onClick.RemoveAllListeners();
    if (engine::Button* b = closeButton.Get()) b->onClick.RemoveAllListeners();
    PageBase::UnregisterEvents();
}

void UIBingoPopup::ClickGo() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    WordGameApi::Current().PlayCurrentLevel(true, false);
    PageShow(2, "Festival_NewEvent");
}

void UIBingoPopup::ClickClose() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    // Replaces the festival music that OnBeginOpen started; ClickGo leaves the music alone.
    AudioManager::Instance()->PlayMusic(MusicName::main_bgm);
    PageShow(3, "Festival_NewEvent");
    Close();
}

}  // namespace lexora
