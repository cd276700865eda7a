// The purchase lock of a shop page: the children "LockPanel" and "Image_Loading" are shown while a
// purchase started from the page runs. A tap while one runs, or without network (the network tip then
// shows), starts nothing; every store outcome opens the lock again.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "platform/StoreService.h"

namespace lexora {

class ShopPurchaseLock {
public:
    void Find(engine::GameObject* page);
    bool InPurchasing() const { return lockPanel && lockPanel->ActiveSelf(); }
    void SetInPurchasing(bool value);
    // Starts the purchase through the shop, the lock shown and the advert banner removed; false when
    // a purchase runs already or the network is not reachable. done hears the store's outcome after
    // the lock opened.
    bool Buy(const std::string& productId, std::function<void(const platform::StoreProduct*)> done);
    // Opens the lock; false (logged) when the purchase gave no product.
    bool Finish(const platform::StoreProduct* product);
    const std::string& CurProductId() const { return curProductId; }

private:
    engine::Handle<engine::GameObject> lockPanel, m_loadingObj;
    std::string curProductId;
};

}  // namespace lexora
