// The tile activity's callbacks for the reports of the Pebblix scripts; an empty one is not wired.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace lexora {

struct PebblixTriggerEvents {
    std::function<void()> OnGameSuccess;
    std::function<void()> OnGameFailed;
    std::function<void()> OnClickMagnet;
    std::function<void()> OnMagnetCancel;
    std::function<void()> ShuffleComplete;
    std::function<void()> WithDrawComplete;
    std::function<void()> MagnetComplete;
    std::function<void(const std::vector<engine::GameObject*>& blocks)> SetGuideBlock;
    std::function<bool()> CanShowBanner;
    std::function<void(int barrierType, engine::GameObject* node)> BarrierCanHandle;
};

}  // namespace lexora
