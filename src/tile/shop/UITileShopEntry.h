// The shop button of the tile play pages: opens the prop shop ("UITilePropShop_3D" in the 3D tile mode),
// not while the 2D page's props panel is using a prop. It shines when a tile play page is entered and
// is enabled while the activity's entrance shows or the 2D play page is open.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace lexora {

class UITileShopEntry : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void CloseActivity(int id);
    void CheckEntryState();
    void Animation();
    void OnClick();

    // Set on the template.
    engine::Handle<engine::Button> entry;
    engine::Handle<engine::Animator> ani;

private:
    std::function<void()> previousEnter_;
    bool joined_ = false;

    LEXORA_FIELDS(UITileShopEntry, entry, ani);
};

}  // namespace lexora
