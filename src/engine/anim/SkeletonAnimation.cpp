/*
 * Keeps time for named animations on independent tracks and raises start, complete and end events,
 * without posing anything. SetAnimation and AddAnimation fill a track's current entry or its
 * queue, and Begin makes every switch between entries. AnimationTick spends each frame's time
 * piece by piece, so one long frame can cross several loop ends and queued starts in order. Event
 * handlers run in the middle of this work and may change the tracks themselves.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"

namespace engine {

// The first entry wins when names repeat. The pointer refers into animations and is valid only
// until that vector changes.
const SkeletonAnimationInfo* SkeletonAnimation::Info(const std::string& name) const {
    for (auto& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const { return Info(name) != nullptr; }

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    const SkeletonAnimationInfo* a = Info(name);
    return a ? a->duration : 0;
}

// Negative indices use track 0, and missing tracks are added inactive. Growth moves the elements,
// so references from earlier calls become invalid.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    size_t i = static_cast<size_t>(std::max(0, track));
    if (tracks_.size() <= i) tracks_.resize(i + 1);
    return tracks_[i];
}

void SkeletonAnimation::Begin(Track& t, Entry e) {
    // A finished animation that stayed on its track is still active, so its end event is raised
    // here, when it is replaced.
    if (t.active) onEnd.Invoke(t.current.name);
    t.current = std::move(e);
    t.active = true;
    onStart.Invoke(t.current.name);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationInfo* a = Info(name);
    if (!a) {
        Debug::LogError("SkeletonAnimation on '" + this->name() + "': no animation '" + name + "'");
        return false;
    }
    Track& t = TrackAt(track);
    // Cleared before Begin, so an animation that an onStart or onEnd handler queues on this track
    // survives. An unknown name has already returned, leaving the track untouched.
    t.queue.clear();
    Begin(t, Entry{name, loop, a->duration, 0, 0, false});
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationInfo* a = Info(name);
    if (!a) {
        Debug::LogError("SkeletonAnimation on '" + this->name() + "': no animation '" + name + "'");
        return false;
    }
    Track& t = TrackAt(track);
    Entry e{name, loop, a->duration, 0, std::max(0.0f, delay), false};
    if (!t.active) {
        Begin(t, e);
    } else {
        // After a looping animation the queued one waits for the end of the current loop.
        if (t.queue.empty() && t.current.loop) t.current.sinceComplete = -1;
        t.queue.push_back(e);
    }
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.active) onEnd.Invoke(t.current.name);
    t = Track();
}

void SkeletonAnimation::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)].active) return {};
    return tracks_[static_cast<size_t>(track)].current.name;
}

float SkeletonAnimation::TrackTime(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(track)].current.time;
}

// A finished animation stays active on its track but no longer counts as playing.
bool SkeletonAnimation::IsPlaying(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.active && (t.current.loop || t.current.time < t.current.duration);
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!name.empty() && std::find(skins.begin(), skins.end(), name) == skins.end()) {
        Debug::LogError("SkeletonAnimation on '" + this->name() + "': no skin '" + name + "'");
        return false;
    }
    skin_ = name;
    return true;
}

void SkeletonAnimation::Awake() {
    if (!initialSkin.empty()) SetSkin(initialSkin);
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::AnimationTick(float scaledDt, float unscaledDt) {
    float dt = (unscaledTime ? unscaledDt : scaledDt) * timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        float left = dt;
        // Each pass handles one completion or one queued start. The limit stops very short loops
        // from holding up the frame; time left after 64 passes is dropped.
        for (int guard = 0; guard < 64; ++guard) {
            // Looked up anew each pass, because a handler may have added tracks and moved the
            // vector's storage.
            Track& t = tracks_[i];
            if (!t.active) break;
            Entry& e = t.current;
            // Waiting after a completion for the queued animation's delay.
            if (e.sinceComplete >= 0 && !t.queue.empty()) {
                // Negative when the delay has already passed, in which case the next animation
                // starts at once. Otherwise the unused time goes to it: with 0.1 left and 0.04
                // needed, it advances by 0.06.
                float need = t.queue.front().delay - e.sinceComplete;
                if (left < need) {
                    e.sinceComplete += left;
                    e.time += left;
                    break;
                }
                left -= std::max(0.0f, need);
                Entry next = t.queue.front();
                t.queue.erase(t.queue.begin());
                Begin(t, next);
                continue;
            }
            // Time to the next completion: the end, or the end of this loop.
            float boundary = e.duration;
            // The next multiple of the duration strictly after the current time: duration 2 at
            // time 5 gives 6, and at 6 gives 8.
            if (e.loop && e.duration > 0) boundary = (std::floor(e.time / e.duration) + 1) * e.duration;
            // A zero-length loop never completes, since it would do so endlessly. A non-looping
            // animation completes once, even with zero length, and its time then runs on past its
            // duration.
            bool pending = e.loop ? e.duration > 0 : !e.completed;
            if (!pending || left < boundary - e.time) {
                e.time += left;
                if (e.sinceComplete >= 0) e.sinceComplete += left;
                break;
            }
            left -= boundary - e.time;
            e.time = boundary;
            e.completed = true;
            e.sinceComplete = 0;
            // Copied because a handler can replace the entry, and the name with it, while the
            // event is being raised.
            std::string name = e.name;
            onComplete.Invoke(name);
            if (!IsAlive()) return;
        }
    }
}

}  // namespace engine
