// The two small pages of the tile activity's guides. "UITileGameGuideActivityOpen" points at the home
// page's tile entrance the first time the activity can be joined; a tap on the highlight opens the start
// page with the reason Guide (and clears the entrance guide's flag then, so a guide cut short shows
// again). "UITileGameGuideGiftClear" tells a player who finished every level that rewards still wait.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
}

namespace lexora {

// The entrance guide's parameter: the entrance to point at.
struct TileGameGuideActivityOpenParams {
    engine::Handle<engine::GameObject> maskPosition;
    bool isDeeplink = false;
};
// The pop-up queue compares parameters by this form: the entrance's name and the flag.
void to_json(nlohmann::json& j, const TileGameGuideActivityOpenParams& p);

class UITileGameGuideActivityOpen : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameGuideActivityOpen";

    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnClickMask();

    // Set on the template.
    engine::Handle<engine::GameObject> maskImage, maskPosition, arrowPosition;

private:
    void OnTileGameClose();
    bool isDeeplink_ = false;

    LEXORA_FIELDS(UITileGameGuideActivityOpen, maskImage, maskPosition, arrowPosition);
};

class UITileGameGuideGiftClear : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameGuideGiftClear";

    void OnAwake() override;
    void OnClickClaim();

    // Set on the template.
    engine::Handle<engine::Button> ClaimButton;

    LEXORA_FIELDS(UITileGameGuideGiftClear, ClaimButton);
};

}  // namespace lexora
