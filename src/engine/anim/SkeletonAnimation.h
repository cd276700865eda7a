// A skeletal-animation player stand-in: named animations with durations, looping, queued animations per
// track, skins and the start, complete and end events, with real timing and nothing drawn.
//
// SetAnimation replaces a track's animation at once (the old one ends); AddAnimation queues one to start
// `delay` seconds after the current one completes. "Complete" is raised each time an animation reaches
// its duration (every loop of a looping one); a finished non-looping animation stays on its track at its
// end until replaced. Time advances after the Update hooks by the frame's game time times timeScale.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/UIEvent.h"
#include "engine/assets/BoundFields.h"

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
};

class SkeletonAnimation : public AnimatedComponent {
public:
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<std::string> skins;
    std::string initialSkin;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    UIEvent<const std::string&> onStart;
    UIEvent<const std::string&> onComplete;
    UIEvent<const std::string&> onEnd;

    // False (and an error line) when there is no animation of that name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    // The animation on the track ("" when none) and its time in seconds.
    std::string CurrentAnimation(int track = 0) const;
    float TrackTime(int track = 0) const;
    // Whether the track's animation is still running (looping, or before its end).
    bool IsPlaying(int track = 0) const;
    bool HasAnimation(const std::string& name) const;
    float AnimationDuration(const std::string& name) const;
    bool SetSkin(const std::string& name);
    const std::string& Skin() const { return skin_; }

    void Awake() override;
    void AnimationTick(float scaledDt, float unscaledDt) override;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float duration = 0;
        float time = 0;
        float delay = 0;
        bool completed = false;
        float sinceComplete = -1;  // time since the (last loop's) completion, -1 before
    };
    struct Track {
        bool active = false;
        Entry current;
        std::vector<Entry> queue;
    };
    const SkeletonAnimationInfo* Info(const std::string& name) const;
    Track& TrackAt(int track);
    void Begin(Track& t, Entry e);
    std::vector<Track> tracks_;
    std::string skin_;

    LEXORA_FIELDS(SkeletonAnimation, animations, skins, initialSkin, startingAnimation, startingLoop, timeScale,
                  unscaledTime);
};

}  // namespace engine
