// The bee counter of the play page: it slides in from the right edge, counts the player's bees from the
// number it showed to the new one and slides out again, when bees are spent (E_UseBeeProp) or stocked
// during a level (E_GainBeePropNeedRefreshPropCount). Nothing moves once the level is won.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace lexora {

class UiGameMenu;

class UIBeeIcon : public engine::Component {
public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr const char* kFlightAnimation = "flight2";

    // Remembers the page that runs the counter's animations, shows the stock and hides the counter.
    void Init(UiGameMenu* pUiGameMenu);
    void OnUseBeeProp(int count) { PlayCount(-count); }
    void OnGainBeeProp(int count) { PlayCount(count); }
    int BeeCount() const { return beeCount; }

    // Set on the template.
    engine::Handle<engine::Text> beeCountText;
    engine::Handle<engine::GameObject> beeIconRt;
    engine::Handle<engine::SkeletonAnimation> beeAni;
    engine::Vec2 sourcePos{175, -480};
    engine::Vec2 targetPos{-135, -480};

private:
    void PlayCount(int change);
    engine::Routine CountAnimation(int change);

    int beeCount = 0;
    engine::Handle<UiGameMenu> uiGameMenu;

    LEXORA_FIELDS(UIBeeIcon, beeCountText, beeIconRt, beeAni, sourcePos, targetPos);
};

}  // namespace lexora
