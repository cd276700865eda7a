/*
 * Keeps the purchase state in the active flag of the lock panel itself, so showing or hiding it is
 * also what InPurchasing reads. Buy shuts the lock before it hands the product to the shop, and
 * the caller's done callback has to call Finish to open it again.
 */
#include "shop/ui/ShopPurchaseLock.h"

#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"
#include "shop/ShopManager.h"
#include "ads/AdvertsApi.h"

namespace lexora {

void ShopPurchaseLock::Find(engine::GameObject* page) {
    lockPanel = page ? page->FindChild("LockPanel") : nullptr;
    m_loadingObj = page ? page->FindChild("Image_Loading") : nullptr;
}

void ShopPurchaseLock::SetInPurchasing(bool value) {
    if (lockPanel) lockPanel->SetActive(value);
    if (m_loadingObj) m_loadingObj->SetActive(value);
}

bool ShopPurchaseLock::Buy(const std::string& productId, std::function<void(const platform::StoreProduct*)> done) {
    if (InPurchasing() || !CommonMethod::CheckNetWorkAvailableAndPopTips()) return false;
    SetInPurchasing(true);
    curProductId = productId;
    ShopManager::Instance()->BuyProduct(productId, std::move(done));
    AdvertsApi::Current().RemoveBanner();
    return true;
}

bool ShopPurchaseLock::Finish(const platform::StoreProduct* product) {
    // The lock opens before the product check, so a purchase without a product also frees the page
    // for another try.
    SetInPurchasing(false);
    if (!product) engine::Debug::LogError("BuyFinishCallback is null");
    return product != nullptr;
}

}  // namespace lexora
