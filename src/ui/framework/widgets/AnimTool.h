// Reads the clips of an animator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"

namespace lexora {

class AnimTool {
public:
    // The clips of the animator's controller; empty when the animator or its controller is missing.
    static std::vector<std::shared_ptr<engine::AnimationClip>> GetAnimationClip(const engine::Animator* animator);
    // The length of the named clip; 0 when the animator, its controller or the clip is missing.
    static float GetClipLength(const engine::Animator* animator, const std::string& clipName);
};

}  // namespace lexora
