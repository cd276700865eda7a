// The top bar on the UI root's child "MainUI" (a stand-in until the home page's own bar lands): it
// keeps the state of its buttons and answers the positions the page framework asks for. The page
// manager carries it into the pages whose row shows it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace lexora {

class UiMain : public engine::Component {
public:
    void SetSettingButtonActive(bool active) { settingShown = active; }
    void SetBackButtonActive(bool active) { backShown = active; }
    void SetShopButtonActive(bool active) { shopShown = active; }
    void SetMapButtonActive(bool active) { mapShown = active; }
    void SetInfoButtonActive(bool active) { infoShown = active; }
    void SetCupButtonActive(bool active) { cupShown = active; }
    void SetMedalButtonActive(bool active) { medalShown = active; }
    void CupPositionAdaptive() {}
    engine::Vec3 GetGiftTipPos() const { return WorldPosition(giftTip); }
    engine::Vec3 GetCupBtnPos() const { return WorldPosition(cupGoldIcon); }
    engine::Vec3 GetShopCoinPos() const { return WorldPosition(shopCoinIcon); }
    engine::Vec3 GetInfoBtnPos() const { return WorldPosition(infoIcon); }
    int32_t GetCupScore() const { return cupScore; }
    engine::GameObject* GetShopRootTran() const {
        return shopCoinIcon ? shopCoinIcon->Parent() : nullptr;
    }
    engine::GameObject* GetMedalBtn() const { return medalButton.Get(); }
    void ShowToast(int32_t InId, const std::string& InParams) {
        lastToastId = InId;
        lastToastParams = InParams;
    }

    bool settingShown = false, backShown = false, shopShown = false, mapShown = false, infoShown = false,
         cupShown = false, medalShown = false;
    int32_t cupScore = 0;
    int32_t lastToastId = 0;
    std::string lastToastParams;

    engine::Handle<engine::GameObject> cupGoldIcon;
    engine::Handle<engine::GameObject> giftTip;
    engine::Handle<engine::GameObject> shopCoinIcon;
    engine::Handle<engine::GameObject> infoIcon;
    engine::Handle<engine::GameObject> medalButton;

private:
    static engine::Vec3 WorldPosition(const engine::Handle<engine::GameObject>& go) {
        return go ? go->Position() : engine::Vec3();
    }
};

}  // namespace lexora
