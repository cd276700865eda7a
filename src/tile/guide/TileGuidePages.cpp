/*
 * Runs the entrance guide and the page that reminds of waiting rewards. On opening, the entrance
 * guide joins the activity, moves its mask and arrow onto the entrance from the page parameter and
 * binds the highlight's button; a tap there clears the stored flag and opens the start page. It
 * closes itself on the tile game's close event, unless it was opened by a deep link.
 */
#include "tile/guide/TileGuidePages.h"

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "tile/TileGameManager.h"
#include "tile/guide/UITileGameGuide.h"

namespace lexora {

void to_json(nlohmann::json& j, const TileGameGuideActivityOpenParams& p) {
    // The handle may no longer lead to an object; the name is then empty.
    engine::GameObject* entrance = p.maskPosition.Get();
    j = nlohmann::json{{"maskPosition", entrance ? entrance->Name() : std::string()}, {"isDeeplink", p.isDeeplink}};
}

void UITileGameGuideActivityOpen::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    TileGameManager& hub = *TileGameManager::Instance();
    hub.JoinActivity();
    const TileGameGuideActivityOpenParams* params = pageParam.As<TileGameGuideActivityOpenParams>();
    isDeeplink_ = params && params->isDeeplink;
    if (engine::GameObject* entrance = params ? params->maskPosition.Get() : nullptr) {
        for (engine::GameObject* go : {maskPosition.Get(), arrowPosition.Get()}) {
            if (go) go->SetPosition(entrance->Position());
        }
    } else {
        // Only logged: the page still opens, with the mask and arrow left where they stood.
        Log::Error("UITileGameGuideActivityOpen: opened without the entrance to point at");
    }
    engine::GameObject* highlight = maskImage.Get();
    if (engine::Button* button = highlight ? highlight->GetComponent<engine::Button>() : nullptr) {
        // Binding happens at each opening; without this line a second opening of the same object
        // would add another listener, and one tap would run OnClickMask twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { OnClickMask(); });
    }
    if (highlight) {
        // The scale is set anew at each opening, because the tween of the last one left it at 1.
        highlight->SetLocalScale(engine::Vec3(UITileGameGuide::kZoomScale, UITileGameGuide::kZoomScale, UITileGameGuide::kZoomScale));
        engine::Tweens::Scale(highlight, 1.0f, UITileGameGuide::kZoomSeconds);
    }
}

void UITileGameGuideActivityOpen::OnClickMask() {
    TileGameManager& hub = *TileGameManager::Instance();
    hub.Guides().Set(TileGuide::ClickEntrance, false);
    hub.OpenGameStartPage(TileGameStartParams(OpenReason::Guide, -1, 0));
}

void UITileGameGuideActivityOpen::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_TileGameClose, this, &UITileGameGuideActivityOpen::OnTileGameClose);
}

void UITileGameGuideActivityOpen::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_TileGameClose, this, &UITileGameGuideActivityOpen::OnTileGameClose);
}

void UITileGameGuideActivityOpen::OnTileGameClose() {
    if (!isDeeplink_) Close();
}

void UITileGameGuideGiftClear::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = ClaimButton.Get()) b->onClick.AddListener(this, [this] { OnClickClaim(); });
}

void UITileGameGuideGiftClear::OnClickClaim() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
    TileGameManager& hub = *TileGameManager::Instance();
    // Outside the open time the tap plays its sound and opens nothing.
    if (hub.IsDuringOpenTime()) hub.OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
}

}  // namespace lexora
