#include "shop/ShopManager.h"

#include "app/core/Log.h"

namespace lexora {

void ShopManager::Init() {
    initialized = true;
    Log::Error("Not find config!");
}

}  // namespace lexora
