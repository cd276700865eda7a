// What the Lua host of the Pebblix game tells the tile activity that runs it, and asks of it: the game's
// end, its props and guide blocks, and whether a banner may show. The tile activity registers its
// implementation with the host for the game it runs; every method does nothing until overridden.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace lexora {

class PebblixTriggerEvents {
public:
    virtual ~PebblixTriggerEvents() = default;
    virtual void OnGameSuccess() {}
    virtual void OnGameFailed() {}
    virtual void OnClickMagnet() {}
    virtual void OnMagnetCancel() {}
    virtual void ShuffleComplete() {}
    virtual void WithDrawComplete() {}
    virtual void MagnetComplete() {}
    virtual void SetGuideBlock(const std::vector<engine::GameObject*>& blocks) {}
    // Whether a banner may show; none while the activity does not say.
    virtual std::optional<bool> CanShowBanner() { return std::nullopt; }
    virtual void BarrierCanHandle(int barrierType, engine::GameObject* node) {}
};

}  // namespace lexora
