// The advert offer "UITileWatchAds": the prop of the pack the player left unbought, for a rewarded
// video of the buy address's placement. The video's reward (one of the prop) is paid by the advert
// rules when it completes; the page stays open. Closing it (its button or the back key) lets the tile
// play page go on.
#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace lexora {

class UITileWatchAds : public PageBase {
public:
    static constexpr const char* kPageName = "UITileWatchAds";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;

    void OnClickClose();
    void OnClickWatch();
    const std::optional<ShopOffer>& ItemData() const { return itemData; }

    // Set on the template.
    engine::Handle<engine::Image> prop;
    engine::Handle<engine::Button> watchBtn;
    engine::Handle<engine::Button> closeBtn;

private:
    std::optional<ShopOffer> itemData;

    LEXORA_FIELDS(UITileWatchAds, prop, watchBtn, closeBtn);
};

}  // namespace lexora
