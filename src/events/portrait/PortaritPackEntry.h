// The limited avatar pack: its home-page button (PortaritPackEntry, which stays hidden in the game's own
// flows), the gift page "UIAvatarGift" where the pack is bought through the shop, and the fly page
// "UIFlyPurchasePortrait" that flies bought pictures to the profile button. Only the shop's verified
// purchase grants the pack's items; the page reveals the bought avatars after the shop reports success
// and does nothing more on a failed or cancelled purchase.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/portrait/PortraitPageParams.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

// Stored values of the offer (archive key-value table, the purchase flag a player preference).
namespace pack_keys {
constexpr const char* kDisappearTime = "PortaritPackEntryDisappearTime";
constexpr const char* kNextShowTime = "PortaritPackEntryNextShowTime";
constexpr const char* kOpenedWindow = "PortaritPackEntryOpenedWindow";
constexpr const char* kHasBuy = "PortaritPackEntryHasBuy";
}  // namespace pack_keys

// The limit text (Japanese, as the pack shows it): days, hours, minutes (each only when above 0) and seconds of the time left.
std::string PackLimitText(engine::TimeSpan left);

class PortaritPackEntry : public engine::Component {
public:
    static constexpr int kShopType = 13;
    // The offer's last day (server time), its pause after a showing and its sale time.
    static engine::DateTime EndTime();
    static constexpr double kCdHours = 48;
    static constexpr double kShowMinutes = 20;

    // The entry on the host, made the first time.
    static PortaritPackEntry* On(engine::GameObject* host);

    void OnEntryClick();
    void TryShowHomePagePack();
    bool CanShowPack() const;
    bool CheckEntryShow() const;
    bool CheckHasBuy() const;
    bool CheckEndTime() const;
    bool CheckDisapperTime() const;
    static engine::DateTime NextShowTime();
    static engine::DateTime DisappearTime();
    static bool OpenedWindow();
    void HasOpenWindow();
    AvatarGiftParam SetGiftPackParam(bool withOpenAction);
    void BuyFinishCallback();
    // An item's portrait: its item row's OriginalId, -1 without a row.
    static int PortaitID(int itemId);

    std::string productId;
    std::vector<int> propIDs;
    bool hasPackConfig = false;

private:
    void Build();
};

class UIAvatarGift : public PageBase {
public:
    static constexpr const char* kPageName = "UIAvatarGift";
    static constexpr int UPDATE_RATE = 30;
    static constexpr int NowKey = 20030;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void Update() override;
    void BuyGift();
    void CloseWindow();
    void BuyFinishCallback(bool granted);
    bool inSalesHours() const;
    bool InPurchasing() const { return inPurchasing_; }
    void SetInPurchasing(bool value);
    const std::vector<int>& PortraitIDs() const { return portraitIDs; }
    std::string LimitText() const;
    std::string PriceText() const;
    // An item's portrait: its item row's OriginalId, 0 without a row.
    static int PortaitID(int itemId);

    engine::Handle<engine::GameObject> lockPanel, loading, avatarRoot;
    engine::Handle<engine::Button> closeBtn, buyBtn;
    engine::Handle<engine::Text> titleText, priceText, limitText;

private:
    void RefreshLimit();
    std::optional<AvatarGiftParam> param_;
    std::vector<int> portraitIDs;
    bool pageHasOpen = false;
    bool inPurchasing_ = false;
    int updateCount = UPDATE_RATE;

    LEXORA_FIELDS(UIAvatarGift, lockPanel, loading, avatarRoot, closeBtn, buyBtn, titleText, priceText, limitText);
};

class UIFlyPurchasePortrait : public PageBase {
public:
    static constexpr const char* kPageName = "UIFlyPurchasePortrait";

    void OnBeginOpen(bool pIsBack) override;
    engine::Handle<engine::GameObject> iconRoot;

private:
    engine::Routine Fly();
    FlyPurchasePortraitParam param_;

    LEXORA_FIELDS(UIFlyPurchasePortrait, iconRoot);
};

void RegisterPortraitPackPages();

}  // namespace lexora
