/*
 * Runs the failure page: it plays the failed sound, shows the banner while the page is open, and
 * takes the player onward after a tap. The tap starts a routine that may first show an
 * interstitial and wait for it to end. It then re-enters the level, opens the start page or goes
 * home, depending on the hub and the result flow.
 */
#include "tile/UITileGameFail.h"

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/ui/Selectable.h"
#include "tile/TileGameManager.h"
#include "tile/UITileGameSuccess.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void UITileGameFail::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = claimButton.Get()) b->onClick.AddListener(this, [this] { OnClickClaimButton(); });
}

void UITileGameFail::OnOpened(bool) {
    // The routine never clears this flag itself, so without the reset a page opened again would
    // ignore its button.
    running_ = false;
    AudioManager::Instance()->PlaySound(AudioName::Tile_Level_Failed);
    AdvertsApi::Current().SetBannerActive(true, "UITileGameFail.OnOpened");
}

void UITileGameFail::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UITileGameFail.OnBeginClose"); }

void UITileGameFail::OnClickClaimButton() {
    // One run per opening: a second tap while the advert plays would enter the level twice.
    if (running_) return;
    running_ = true;
    StartRoutine(GotoGameStart());
}

engine::Routine UITileGameFail::GotoGameStart() {
    engine::Debug::Log("UITileGameFail OnClickClaimButton");
    TileGameManager* hub = TileGameManager::CurrentInstance();
    AdvertsApi& adverts = AdvertsApi::Current();
    // A missing hub skips the advert here and ends at the home page below.
    if (hub && hub->NeedShowInter() && adverts.CanShowTileGameInter()) {
        if (adverts.TryShowInterstitial(kInterTrigger)) {
            // The advert takes the focus; the flow goes on once it is back.
            co_await engine::NextFrame();
            while (!hasFocus_) co_await engine::NextFrame();
            // Reached only when an interstitial was really started and focus has returned; a
            // refused one goes straight on.
            hub->ShowAD();
        }
    }
    // Frames may have passed during the advert and the activity may have ended, so the hub is
    // fetched and checked anew instead of trusting the earlier pointer.
    hub = TileGameManager::CurrentInstance();
    if (!hub || !hub->IsActivityInitialize()) {
        PageManager::Instance()->BackToHomeUI();
        co_return;
    }
    if (TileResultFlow::FailureContinuesNow()) {
        hub->EnterLevel();
    } else {
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::LevelFail, -1, 0));
    }
}

}  // namespace lexora
