#include "shop/ShopRegistration.h"

#include "app/helpers/FixedSettings.h"
#include "engine/Application.h"
#include "platform/StoreService.h"
#include "shop/ShopService.h"
#include "shop/ui/UIGiftNotify.h"
#include "shop/ui/UILexoraShop.h"
#include "shop/ui/UIShopVideoBanner.h"
#include "shop/ui/UIWatchAds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"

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

}  // namespace

// The purchase record and the segment machine are play state of their own: the play reset ahead of
// this one drops them.
void UnregisterShop() {}

void RegisterShop() {
    ShopApi::Install(std::make_shared<ShopService>());
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<UILexoraShop>("UILexoraShop").Base<PageBase>();
    components.Register<UIGiftNotify>("UIGiftNotify")
        .Base<PageBase>();
    components.Register<UIShopVideoBanner>("UIShopVideoBanner");
    components.Register<UIWatchAds>("UIWatchAds")
        .Base<PageBase>();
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
}

}  // namespace lexora
