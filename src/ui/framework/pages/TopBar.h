// The top bar as the page manager drives it: the buttons a page's row shows, the positions flights
// and tutorials aim at, the toast line and the coin flight's wind zone. The home feature's bar sits on
// the UI root's child "MainUI"; the page manager finds it by this base type and carries it into the
// pages that show it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace lexora {

class TopBar : public engine::Component {
public:
    virtual void SetSettingButtonActive(bool active) = 0;
    virtual void SetBackButtonActive(bool active) = 0;
    virtual void SetShopButtonActive(bool active) = 0;
    virtual void SetMapButtonActive(bool active) = 0;
    virtual void SetInfoButtonActive(bool active) = 0;
    virtual void SetCupButtonActive(bool active) = 0;
    virtual void SetMedalButtonActive(bool active) = 0;
    virtual void CupPositionAdaptive() = 0;

    virtual engine::Vec3 GetGiftTipPos() const = 0;
    virtual engine::Vec3 GetCupBtnPos() const = 0;
    virtual engine::Vec3 GetShopCoinPos() const = 0;
    virtual engine::Vec3 GetInfoBtnPos() const = 0;
    virtual engine::GameObject* GetCupTrans() const = 0;
    virtual int32_t GetCupScore() const = 0;
    virtual engine::GameObject* GetShopRootTran() const = 0;
    virtual engine::GameObject* GetMedalBtn() const = 0;

    // The language text InId with InParams as its one parameter.
    virtual void ShowToast(int32_t InId, const std::string& InParams) = 0;

    // The coin flight: the wind zone, the coin counter's parts and the shop button shown for a moment.
    virtual void SetWindZoneActive(bool active) = 0;
    virtual void SetGoldBtnAndBgAndAddImageIsShow(bool isShow) = 0;
    virtual bool GetShopButtonActive() const = 0;
    virtual void SetShopButtonActiveTemp(bool active) = 0;
    virtual void SetShopButtonEnable(bool active) = 0;

    // The veil over the bar while pop-ups that dim the screen are open and no page carries the bar (it
    // then stands above every page): opacity 0 to 1, reached over the duration; above 0 it takes the taps.
    virtual void SetVeil(float alpha, float duration) = 0;
};

}  // namespace lexora
