// The top bar, one for the whole run, on the UI root's child "MainUI": the setting, back, map, info,
// cup and medal buttons, the coin counter that is also the shop button with its two gift tips, and the
// toasts of the game. The page manager carries it into every page whose row has top-bar flags and sets
// its buttons from them; features reach it through the page manager's forwarders.
//
// Its parts are found below it by path when it is created ("Top/Setting", "Top/Gold/Text", ...); a part
// the template lacks is skipped. What it asks of the features goes through their interfaces (XApi.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/TopBar.h"

namespace engine {
class Image;
class Text;
}

namespace lexora {

class PageBase;
class ToastType2;

class UiMain : public TopBar {
public:
    static constexpr float BUTTON_FADE_TIME = 0.416f;
    static constexpr float kToastTime = 1.5f;
    static constexpr float kToast2Time = 4.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Buttons (each fades its group in or out) ---
    // The settings button shows only when the settings page is part of the game (settingShown keeps what
    // was asked).
    void SetSettingButtonActive(bool active) override;
    void SetBackButtonActive(bool active) override { ShowInSlot(backButton, backShown = active); }
    void SetShopButtonActive(bool active) override;
    void SetMapButtonActive(bool active) override;
    void SetVeil(float alpha, float duration) override;
    // The info button shows only when the page it would open now is part of the game (infoShown keeps what
    // was asked).
    void SetInfoButtonActive(bool active) override;
    // Shown and taking touches only when asked and the championship is to be shown.
    void SetCupButtonActive(bool active) override;
    // The group takes touches as asked; shown, the medal entry refreshes itself.
    void SetMedalButtonActive(bool active) override;
    // The cup's x on the championship rank page and on the play page.
    void CupPositionAdaptive() override;

    // --- Positions and parts for flights and tutorials ---
    engine::Vec3 GetGiftTipPos() const override { return WorldPosition(giftTip); }
    engine::Vec3 GetCupBtnPos() const override { return WorldPosition(cupGoldIcon); }
    engine::Vec3 GetShopCoinPos() const override { return WorldPosition(shopCoinIcon); }
    engine::Vec3 GetInfoBtnPos() const override { return WorldPosition(infoButton); }
    int32_t GetCupScore() const override;
    engine::GameObject* GetShopRootTran() const override { return shopCoinIcon ? shopCoinIcon->Parent() : nullptr; }
    engine::GameObject* GetMedalBtn() const override { return medalButton.Get(); }
    engine::GameObject* GetCupTrans() const override { return cupGoldIcon.Get(); }

    // --- Toasts (the latest one decides when the toast hides) ---
    // The language text InId with InParams as its one parameter, for 1.5 s.
    void ShowToast(int32_t InId, const std::string& InParams) override;
    // The two-line toast view, filled and shown in place of the line for 4 s.
    void ShowToast2(int32_t InId, int32_t InTitleId, const std::string& InTitleParams, engine::GameObject* icon,
                    const std::vector<std::string>& InParams);

    // --- Coin counter during a coin flight ---
    void SetWindZoneActive(bool active) override;
    void SetGoldBtnAndBgAndAddImageIsShow(bool isShow) override;
    bool GetShopButtonActive() const override { return shopEffect ? shopEffect->ActiveSelf() : shopShown; }
    // Fades the coin counter in or out for a moment (its click target stays off).
    void SetShopButtonActiveTemp(bool active) override;
    void SetShopButtonEnable(bool active) override;

    // --- Clicks ---
    void OnSettingClick();
    void OnBackClick();
    void OnMapClick();
    void OnInfoClick();
    void OnCupClick();
    void OnShopClick();
    void OnGiftTipClick();

    // --- Event reactions ---
    // Counts the shown coins to the balance over 0.5 s.
    void RefreshGoldCount();
    void BlinkGoldIcon();
    void UpdateTourPlayingScore(int32_t total);
    void OnTourStateChanged();
    void OnIsShowGift(bool show);
    void OnRemoveGift();
    void OnGiftTipsShake();
    void OnAchivimentComplete(int32_t id, std::string titleId);
    // The gift tips for a page whose row has top-bar flags.
    void RefreshGiftTips(PageBase* page);

    // The buttons as last asked for (the cup shows only while the championship is to be shown, too).
    bool settingShown = false, backShown = false, shopShown = false, mapShown = false, infoShown = false,
         cupShown = false, medalShown = false;

    // Found when the bar is created.
    engine::Handle<engine::GameObject> settingButton, backButton, mapButton, infoButton, cupButton, medalButton;
    engine::Handle<engine::GameObject> shopButton;      // "Top/Gold", the coin counter's group
    engine::Handle<engine::GameObject> shopIcon;        // "Top/Gold/Button", the shop click
    engine::Handle<engine::GameObject> cupGoldIcon, giftTip, freeGiftTip, shopCoinIcon, shopEffect, windZone;
    engine::Handle<engine::GameObject> goldBg, goldButtonImage, goldPlus, toast;
    engine::Handle<engine::Text> coinText, cupScoreText, toastText;
    engine::Handle<ToastType2> toastType2;
    // Over the bar's strip, made when the bar is created (see SetVeil).
    engine::Handle<engine::Image> veil;

private:
    // Fades a button group in or out and switches its click target; the fade, inactive without a group.
    static engine::Tween Show(const engine::Handle<engine::GameObject>& button, bool shown, bool clickable = true);
    // Show for the buttons that share one place (settings and back): the one that goes gives the place up
    // at once instead of fading over the one that comes.
    void ShowInSlot(const engine::Handle<engine::GameObject>& button, bool shown);
    // The page the info button opens over the current page; empty when none.
    std::string InfoPage() const;
    static constexpr const char* kSettingPage = "NewSet";
    // Whether the settings and the back button, which share one place, are shown now.
    bool settingVisible = false, backVisible = false;
    static engine::Vec3 WorldPosition(const engine::Handle<engine::GameObject>& go) {
        return go ? go->Position() : engine::Vec3();
    }
    void BindClick(const engine::Handle<engine::GameObject>& button, void (UiMain::*handler)());
    // Attaches (on) or detaches the bar's event and page listeners.
    void WireEvents(bool on);
    // Shows the toast of kind 0 (the line) or 1 (the two-line view) for its time.
    void ShowToastKind(int kind);
    void SetToastOn(bool on);
    void OnPageOpened(std::string pageName, PageBase* page);
    void OnPageClosed(std::string pageName, PageBase* page);
    void SetCupScoreText(int value);
    // The cup's two places in the bar: its own, at the right end, and the map's when the map is not shown
    // (where it stands on the play page while other events crowd the right).
    void PlaceCup(bool aside);
    float cupOwnX_ = 0, cupAsideX_ = 0;

    engine::Tween toastTimer_;
    engine::Tween veilFade_;
    engine::Tween goldCount_;
    // The cup score counting down to its target, one step a frame.
    bool cupCounting_ = false;
    int cupShown_ = 0;
    int cupTarget_ = 0;
    int cupStart_ = 0;
};

}  // namespace lexora
