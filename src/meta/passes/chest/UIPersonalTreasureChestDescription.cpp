/*
 * Fills the pop-up from the manager when it opens (the chest's text, a countdown if the chest is
 * timed, the embedded widget) and then wires its two buttons, which stay wired until the close
 * begins. OnUpdateUI keeps no state of its own, so it can run again to redraw the page.
 */
#include "meta/passes/chest/UIPersonalTreasureChestDescription.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "meta/passes/chest/UIPersonalTreasureChest.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

void UIPersonalTreasureChestDescription::OnBeginOpen(bool pIsBack) {
    OnUpdateUI();
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { Close(); });
    if (startBtb) startBtb->onClick.AddListener(this, [this] { StartPlayPersonalChest(); });
}

void UIPersonalTreasureChestDescription::OnUpdateUI() {
    PersonalTreasureChestManager& manager = *PersonalTreasureChestManager::Instance();
    if (descriptionText) descriptionText->SetText(manager.GetCurrentChestDescription());
    const bool timed = manager.CurrentOpenType() == PersonalTreasureChestOpenType::TimeAndLevel;
    if (timeGo) timeGo->SetActive(timed);
    if (timed && remainTimeCountDown) {
        // The countdown can finish after the page is gone, so its callback holds a handle instead
        // of a bare this and closes the page only while it is still open.
        engine::Handle<UIPersonalTreasureChestDescription> self(this);
        remainTimeCountDown->Show(manager.FinishTime(), [self] {
            if (UIPersonalTreasureChestDescription* page = self.Get(); page && page->isOpen) page->Close();
        }, true, "");
    }
    if (UIPersonalTreasureChest* widget = UIPersonalTreasureChest::On(chest.Get())) widget->Refresh(true, false, true);
}

void UIPersonalTreasureChestDescription::StartPlayPersonalChest() { WordGameApi::Current().PlayCurrentLevel(true, false); }

void UIPersonalTreasureChestDescription::OnBeginClose() {
    // OnBeginOpen adds the button listeners anew, so without their removal here a second opening
    // would run the handlers twice per tap.
    PageBase::OnBeginClose();
    if (closeBtn) closeBtn->onClick.RemoveAllListeners();
    if (startBtb) startBtb->onClick.RemoveAllListeners();
}

}  // namespace lexora
