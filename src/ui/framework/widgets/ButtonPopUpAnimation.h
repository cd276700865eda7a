// A button's attention animation that plays once per player: the first PlayAni hides the button, waits,
// shows it and fires the animator trigger "TanChu"; later calls (the key kept in the archive's key-value
// table) only show it. The wait runs on the page manager, so it survives the button being hidden.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

enum class ButtonPopUpAni { DailyButton = 0, InfoButton = 1, RankListButton = 2, ThemeBtn = 3 };

class ButtonPopUpAnimation : public engine::Component {
public:
    engine::Handle<engine::Animator> _animator;

    void PlayAni(ButtonPopUpAni buttonPopUpAni, float waitTime);
    // The archive key of the kind: its name ("RankListButton").
    static std::string KeyOf(ButtonPopUpAni kind);

    LEXORA_FIELDS(ButtonPopUpAnimation, _animator);
};

}  // namespace lexora
