// The head icon (avatar) of a player or a reward: its own image takes the still sprite of the avatar
// template "UI/Tournament/TourAvatar<id>"; an animated avatar also gets a copy of the template's image
// object as its child, playing over the still sprite. Each call first removes the copy an earlier call
// added, so a reused widget never shows an older avatar on top.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace lexora {

class UIGifPlayer : public engine::Component {
public:
    void Awake() override;
    void SetDymaticIcon(int pHeadIconID);

    engine::Image* ShowImage() const { return showImage_.Get(); }
    engine::GameObject* AnimatedCopy() const { return animatedCopy_.Get(); }

    // Which head icons are animated reward avatars; none until the head-icon manager answers it.
    static void SetDynamicHeadIconTest(std::function<bool(int)> test);
    static bool IsRewardDynamicHeadIcon(int pID);

private:
    engine::Handle<engine::Image> showImage_;
    engine::Handle<engine::GameObject> animatedCopy_;
};

}  // namespace lexora
