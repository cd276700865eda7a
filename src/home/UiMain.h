// The top bar on the UI root's child "MainUI" (a stand-in until the home page's own bar lands): the
// settings, back, shop, map, info, cup and medal buttons with their show and hide, the positions the
// page framework asks for, the toast line, the second toast panel and the wind zone of the coin fly. The page manager carries
// it into the pages whose row shows it; its back button closes the current page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/TopBar.h"

namespace engine {
class Text;
}

namespace lexora {

class ToastType2;

class UiMain : public TopBar {
public:
    static constexpr float kButtonFadeTime = 0.2f;
    static constexpr float kToastTime = 1.5f;
    static constexpr float kToast2Time = 4.0f;

    void SetSettingButtonActive(bool active) override { Show(settingButton, settingShown = active); }
    void SetBackButtonActive(bool active) override { Show(backButton, backShown = active); }
    void SetShopButtonActive(bool active) override;
    void SetMapButtonActive(bool active) override { Show(mapButton, mapShown = active); }
    void SetInfoButtonActive(bool active) override { Show(infoButton, infoShown = active); }
    void SetCupButtonActive(bool active) override { Show(cupButton, cupShown = active); }
    void SetMedalButtonActive(bool active) override { Show(medalButton, medalShown = active); }
    void CupPositionAdaptive() override {}
    engine::Vec3 GetGiftTipPos() const override { return WorldPosition(giftTip); }
    engine::Vec3 GetCupBtnPos() const override { return WorldPosition(cupGoldIcon); }
    engine::Vec3 GetShopCoinPos() const override { return WorldPosition(shopCoinIcon); }
    engine::Vec3 GetInfoBtnPos() const override { return WorldPosition(infoIcon); }
    int32_t GetCupScore() const override;
    engine::GameObject* GetShopRootTran() const override { return shopCoinIcon ? shopCoinIcon->Parent() : nullptr; }
    engine::GameObject* GetMedalBtn() const override { return medalButton.Get(); }
    engine::GameObject* GetCupTrans() const override { return cupGoldIcon.Get(); }
    // The language text InId with InParams as its one parameter, for 1.5 s.
    void ShowToast(int32_t InId, const std::string& InParams) override;
    // The second toast panel, filled (ToastType2.ShowToast) and shown in place of the toast line for 4 s
    // through its animator flag "on". A new toast of either kind cancels the running timer.
    void ShowToast2(int32_t InId, int32_t InTitleId, const std::string& InTitleParams, engine::GameObject* icon,
                    const std::vector<std::string>& InParams);
    void SetWindZoneActive(bool active) override;
    void SetGoldBtnAndBgAndAddImageIsShow(bool isShow) override;
    bool GetShopButtonActive() const override { return shopEffect ? shopEffect->ActiveSelf() : shopShown; }
    // Shows the shop button for a moment (its click target stays off).
    void SetShopButtonActiveTemp(bool active) override;
    void SetShopButtonEnable(bool active) override;
    // The back button's click.
    void OnBackClick();

    bool settingShown = false, backShown = false, shopShown = false, mapShown = false, infoShown = false,
         cupShown = false, medalShown = false;

    // Set on the template.
    engine::Handle<engine::GameObject> settingButton, backButton, shopButton, mapButton, infoButton, cupButton,
        medalButton;
    engine::Handle<engine::GameObject> cupGoldIcon, giftTip, shopCoinIcon, infoIcon, shopEffect, windZone;
    engine::Handle<engine::GameObject> goldBg, goldButtonImage, goldPlus;
    engine::Handle<engine::Text> cupScoreText, toastText;
    engine::Handle<ToastType2> toastType2;

private:
    // Fades a button group in or out and switches its click target; the fade, inactive when the button
    // has no group.
    static engine::Tween Show(const engine::Handle<engine::GameObject>& button, bool shown, bool clickable = true);
    static engine::Vec3 WorldPosition(const engine::Handle<engine::GameObject>& go) {
        return go ? go->Position() : engine::Vec3();
    }
    // Shows one of the two toast views (scale 1) and the other not (scale 0).
    void SetToastScales(bool toastLine);
    void SetToast2Flag(bool on);

    // Hides the toast shown last; a new toast kills it first.
    engine::Tween toastTimer_;
};

}  // namespace lexora
