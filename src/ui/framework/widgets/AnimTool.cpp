/*
 * Clips are read through the animator's controller on every call, with nothing cached; the length
 * lookup walks that same list.
 */
#include "ui/framework/widgets/AnimTool.h"

namespace lexora {

std::vector<std::shared_ptr<engine::AnimationClip>> AnimTool::GetAnimationClip(const engine::Animator* animator) {
    if (!animator || !animator->runtimeAnimatorController) return {};
    return animator->runtimeAnimatorController->animationClips();
}

float AnimTool::GetClipLength(const engine::Animator* animator, const std::string& clipName) {
    for (const auto& clip : GetAnimationClip(animator)) {
        // Of two clips with the same name, the first decides.
        if (clip && clip->Name() == clipName) return clip->length;
    }
    return 0;
}

}  // namespace lexora
