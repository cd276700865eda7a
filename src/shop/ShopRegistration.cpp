#include "shop/ShopRegistration.h"

#include "analytics/ReportSources.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/PlayerDataHooks.h"
#include "engine/Application.h"
#include "home/HomeFeatures.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopBannerVideoUtil.h"
#include "shop/ShopHooks.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "shop/ui/ShopPageHooks.h"
#include "shop/ui/UIGiftNotify.h"
#include "shop/ui/UILexoraShop.h"
#include "shop/ui/UIShopVideoBanner.h"
#include "shop/ui/UIWatchAds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "word/WordGameHooks.h"
#include "word/ui/PlayPageHooks.h"

#include <filesystem>
#include <memory>

namespace lexora {

namespace {

// The stand-in store's own folder: the setting "LocalStoreFolder", else "lexora-store" beside the data
// folder (outside the game's package and data, as a real store keeps its keys to itself).
std::string LocalStoreFolder() {
    std::string folder = FixedSettings::GetString("LocalStoreFolder", "");
    if (!folder.empty()) return folder;
    std::filesystem::path data = std::filesystem::path(engine::Application::PersistentDataPath()).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    return (data.parent_path() / "lexora-store").string();
}

class ShopForHome : public HomeShop {
public:
    void SetCurrentScene(int scene) override { ShopManager::Instance()->CurrentScene = scene; }
    void PrepareCoinPurchase() override {
        auto* shop = ShopManager::Instance();
        shop->buyAddress = BuyAddress::BuyCoin;
        shop->BuyFrom = 0;
    }
    bool CanShowFreeTips() override { return ShopBannerVideoUtil::Instance()->CanShowFreeTips(); }
    bool IsExistGiftData() override {
        auto* shop = ShopManager::CurrentInstance();
        return shop && shop->IsExistGiftData();
    }
    int GetUserTag() override { return static_cast<int>(UserTypeManager::Instance().GetUserTag()); }
    bool PlayerHasPay() override { return PlayerBehaiverData::instance().PlayerHasPay(); }
};

}  // namespace

ShopHooks& ShopHooks::Current() {
    static ShopHooks hooks;
    return hooks;
}

ShopPageHooks& ShopPageHooks::Current() {
    static ShopPageHooks hooks;
    return hooks;
}

void RegisterShop() {
    ShopHooks::Current() = ShopHooks();
    ShopPageHooks::Current() = ShopPageHooks();
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<UILexoraShop>("UILexoraShop").Base<PageBase>();
    components.Register<UIGiftNotify>("UIGiftNotify")
        .Base<PageBase>()
        .Field("text_title", &UIGiftNotify::text_title)
        .Field("text_des", &UIGiftNotify::text_des);
    components.Register<UIShopVideoBanner>("UIShopVideoBanner")
        .Field("ShowSingleLineLayout", &UIShopVideoBanner::ShowSingleLineLayout)
        .Field("singleLineLayout", &UIShopVideoBanner::singleLineLayout)
        .Field("complexLayout", &UIShopVideoBanner::complexLayout);
    components.Register<UIWatchAds>("UIWatchAds")
        .Base<PageBase>()
        .Field("vipIcon", &UIWatchAds::vipIcon)
        .Field("watchAdRoot", &UIWatchAds::watchAdRoot)
        .Field("watchAdRewardCount", &UIWatchAds::watchAdRewardCount)
        .Field("watchAdDoubleRoot", &UIWatchAds::watchAdDoubleRoot)
        .Field("watchAdRewardDoubleCount", &UIWatchAds::watchAdRewardDoubleCount)
        .Field("watchAdDoubleTimes", &UIWatchAds::watchAdDoubleTimes);
    PlayerBehaiverData::Reset();
    UserTypeManager::Reset();
    auto store = std::make_shared<platform::LocalStore>(
        [] { return engine::Application::AssetsPath() + "/Store/StoreCatalogue.json"; },
        [] { return engine::Application::PersistentDataPath() + "/LocalStorePurchases.json"; }, LocalStoreFolder);
    platform::StoreService::Install(store);
    // Receipts verify with the store's public key: the setting "StoreReceiptPublicKey" of a deployment,
    // else the one the stand-in store publishes. The game holds no key that can sign.
    std::weak_ptr<platform::LocalStore> standIn = store;
    platform::ReceiptVerifier::Install(std::make_shared<platform::LocalReceiptVerifier>([standIn] {
        std::string key = FixedSettings::GetString("StoreReceiptPublicKey", "");
        if (key.empty()) {
            if (auto local = standIn.lock()) key = local->PublicKey();
        }
        return key;
    }));

    HomeFeatures::Current().shop = std::make_shared<ShopForHome>();
    auto& play = PlayPageHooks::Current();
    play.setShopSource = [](int address, int from) {
        auto* shop = ShopManager::Instance();
        shop->buyAddress = static_cast<BuyAddress>(address);
        shop->BuyFrom = from;
    };
    play.playerTagName = [] { return PlayerTagName(UserTypeManager::Instance().GetUserTag()); };
    PlayerDataHooks::Current().beforeShopForCoins = [] { ShopManager::Instance()->BuyFrom = 1; };

    // What the purchase and reward rows read of the shop.
    ReportSources& reports = ReportSources::Current();
    reports.lastPayTime = [] { return PlayerBehaiverData::instance().GetPlayerLastPayDate(); };
    reports.payTimes = [] { return PlayerBehaiverData::instance().GetPlayerPayTimes(); };
    reports.shopShrink = [] { return ShopManager::Instance()->IsShrink; };
    reports.productPayTimes = [](const std::string& productId) {
        int count = 0;
        for (const auto& [guid, pay] : PlayerBehaiverData::instance().GetUserPayDatas()) {
            if (pay && pay->ProductId == productId) ++count;
        }
        return count;
    };
    reports.shopBuyFrom = [] { return ShopManager::Instance()->BuyFrom; };
    reports.userTag = [] { return PlayerTagName(UserTypeManager::Instance().GetUserTag()); };
    // Read without creating the manager: before it exists the scene is its first value.
    reports.sceneCode = [] {
        const ShopManager* shop = ShopManager::CurrentInstance();
        return shop ? shop->CurrentScene : ShopManager::kFirstScene;
    };
    // The word game names the kind of level it builds (main, daily, endless).
    WordGameHooks::Current().setShopScene = [](int scene) { ShopManager::Instance()->CurrentScene = scene; };
}

}  // namespace lexora
