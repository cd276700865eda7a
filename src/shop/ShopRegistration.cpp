#include "shop/ShopRegistration.h"

#include "app/helpers/FixedSettings.h"
#include "engine/Application.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopService.h"
#include "shop/UserTypeManager.h"
#include "shop/ui/UIGiftNotify.h"
#include "shop/ui/UILexoraShop.h"
#include "shop/ui/UIShopVideoBanner.h"
#include "shop/ui/UIWatchAds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {

std::string ReceiptKey() { return FixedSettings::GetString("StoreReceiptKey", ""); }

}  // namespace

void RegisterShop() {
    ShopApi::Install(std::make_shared<ShopService>());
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
    platform::StoreService::Install(std::make_shared<platform::LocalStore>(
        [] { return engine::Application::AssetsPath() + "/Store/StoreCatalogue.json"; },
        [] { return engine::Application::PersistentDataPath() + "/LocalStorePurchases.json"; }, ReceiptKey));
    platform::ReceiptVerifier::Install(std::make_shared<platform::LocalReceiptVerifier>(ReceiptKey));
}

}  // namespace lexora
