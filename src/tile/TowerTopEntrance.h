// The tower button on the tile map: its red dot with the number of tower rewards waiting, the small
// balloon that flies into it after a climb, and its tap, which opens the tower page.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace lexora {

// The tower page's parameter: whether the player opened it (the page reads nothing of it).
struct TowerTopParam {
    bool manual = true;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(TowerTopParam, manual)
};

class TowerTopEntrance : public engine::Component {
public:
    void Awake() override;

    void SetRedPoint();
    // Flies the small balloon into the button when the tower climbed since it was last shown here.
    engine::Routine ShowBalloon();
    void Animation();

    // Set on the template.
    engine::Handle<engine::GameObject> obj, redPoint;
    engine::Handle<engine::Text> giftNum;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Animator> ani;

    LEXORA_FIELDS(TowerTopEntrance, obj, redPoint, giftNum, btn, ani);
};

}  // namespace lexora
