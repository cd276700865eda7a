// The shop: product catalogue and purchase flow.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class ShopManager : public MonoSingleton<ShopManager> {
public:
    // Loads the products and starts the store service (start-up task 64); "Not find config!" when there
    // are none.
    void Init();
    int BuyFrom = 0;  // the purchase source remembered for the next shop visit
    bool initialized = false;
};

}  // namespace lexora
