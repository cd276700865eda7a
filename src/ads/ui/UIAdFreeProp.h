// The free-prop panel: the prop the player lacked the coins for, free for a rewarded video, or the coin
// shop.
#pragma once

#include <memory>

#include "app/core/AdAddress.h"
#include "data/records/ConfigRecords.h"
#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class UIAdFreeProp : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnClickFreeButton();
    void OnClickBuyButton();
    void OnClickCloseButton();

    engine::Handle<engine::Text> propDescriptionText, priceText;
    std::shared_ptr<ItemConfig> mItemConfig;

private:
    void OnVideoReward(AdAddress placement);

    LEXORA_FIELDS(UIAdFreeProp, propDescriptionText, priceText);
};

}  // namespace lexora
