// Animators, skeleton players and particle systems: states, parameters, clip timing, events.
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Receives animation events by registered method name.
class EventSink : public Component {
public:
    // Keeps the received strings in call order, so tests can check both what was fired and how
    // often.
    std::vector<std::string> names;
    // The argument comes from the "string" field of the clip event, so the event in kPage adds
    // "half" here.
    void AniFunc(std::string name) { names.push_back(name); }
};

class AnimatorTest : public lexora::testing::UiTest {
protected:
    // Registration has to come before a page is instantiated, because the JSON names the component
    // type and the event function as plain strings.
    void SetUp() override {
        ComponentRegistry::Instance().Register<EventSink>("EventSink").Method("AniFunc", &EventSink::AniFunc);
        // With a lower maximum, a 0.5 s frame could be cut short and the times worked out in the
        // tests below would no longer hold.
        Time::SetMaximumDeltaTime(100);  // tests step in large frames
    }
};

// A page-like controller: "On" and "Off" states switched by the bool "On", and a trigger "Pop".
const char* kPage = R"({
  "name": "Page", "rect": {},
  "components": [{"type": "EventSink"}],
  "children": [{
    "name": "Panel", "rect": {},
    "components": [
      {"type": "Image"},
      {"type": "EventSink"},
      {"type": "Animator", "controller": {
        "parameters": [{"name": "On", "type": "Bool"}, {"name": "Pop", "type": "Trigger"}, {"name": "Run", "type": "Int"}],
        "clips": [
          {"name": "On", "length": 0.5, "curves": [{"path": "", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
                                                  {"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
           "events": [{"time": 0.25, "function": "AniFunc", "string": "half"}]},
          {"name": "Off", "length": 0.3, "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.3, 0.5]]}]},
          {"name": "Pop", "length": 0.2, "loop": false}
        ],
        "layers": [{"name": "Base Layer", "defaultState": "Off",
          "states": [{"name": "Off"}, {"name": "On"}, {"name": "Pop"}],
          "transitions": [
            {"from": "Any", "to": "On", "conditions": [{"parameter": "On", "mode": "If"}]},
            {"from": "Any", "to": "Off", "conditions": [{"parameter": "On", "mode": "IfNot"}, {"parameter": "Run", "mode": "Less", "threshold": 1}]},
            {"from": "Any", "to": "Pop", "conditions": [{"parameter": "Pop", "mode": "If"}]},
            {"from": "Pop", "to": "On", "exitTime": 1}
          ]}]
      }}
    ]
  }]})";

// Time is stepped by hand, so each expected pose follows from the keys in kPage and the seconds
// spent in the current state.
TEST_F(AnimatorTest, ParametersDriveStatesWithExactTiming) {
    GameObject* page = Instance(kPage);
    GameObject* panel = page->FindChild("Panel");
    auto* animator = panel->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->runtimeAnimatorController);
    EXPECT_EQ(animator->runtimeAnimatorController->animationClips().size(), 3u);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("On")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nope")));
    // No parameter has been set, so On is false and Run is 0, below the threshold of 1. Both
    // conditions for Off hold, and it is also the default state.
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Off"));

    animator->SetBool("On", true);
    // The switch and the time step happen in the same frame. After 0.125 s of a 0.5 s clip the
    // normalized time is 0.25, and the scale is 0.5 + 0.25 * 0.5 = 0.625.
    Frames(1, 0.125f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("On"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.625f);
    auto* sink = panel->GetComponent<EventSink>();
    // The event sits at 0.25 s and just 0.125 s have passed, so nothing may have fired yet.
    EXPECT_TRUE(sink->names.empty());
    Frames(1, 0.125f);  // 0.25: the event fires once, on the animator's own object only
    EXPECT_EQ(sink->names, std::vector<std::string>{"half"});
    EXPECT_TRUE(page->GetComponent<EventSink>()->names.empty());
    // The state time reaches 0.625 s, a normalized time of 1.25. The transition from Any to On
    // still has its condition met, so the growing time also shows that the state is not entered
    // again.
    Frames(3, 0.125f);  // past the end: the pose holds, the time grows
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color().a, 1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_EQ(sink->names.size(), 1u);

    // A trigger fires once; the exit time brings the state back.
    animator->SetTrigger("Pop");
    // On stays true, so the trigger has to win over the state already showing. Taking the
    // transition uses the trigger up, which is why it reads as false afterwards.
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_FALSE(animator->GetBool("Pop"));
    // Pop has now had 0.3 s against a length of 0.2 s, so its exit time of 1 has passed.
    Frames(2, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("On"));

    // Jumping to a state's end applies its pose at once.
    animator->SetBool("On", false);
    // No frame runs between this call and the scale check, so Play itself must sample the clip.
    // Normalized time 1 lands on the last key, 0.5. An unknown state name gives false.
    ASSERT_TRUE(animator->Play("Off", -1, 1));
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.5f);
    EXPECT_FALSE(animator->Play("Nope"));
}

TEST_F(AnimatorTest, SkeletonAnimationsCompleteOnTimeAndQueue) {
    GameObject* go = Instance(R"({"name": "Spine", "components": [{"type": "SkeletonAnimation",
        "animations": [{"name": "idle", "duration": 1}, {"name": "win", "duration": 0.5}],
        "skins": ["default", "gold"], "initialSkin": "default", "startingAnimation": "idle", "startingLoop": true}]})");
    auto* sk = go->GetComponent<SkeletonAnimation>();
    std::vector<std::string> completes;
    // Attached after the instance is built but before any frame runs, so no completion is missed.
    // The lambda holds a reference to the local vector, which has to outlive the frames below.
    sk->onComplete.AddListener([&](const std::string& n) { completes.push_back(n); });
    // The starting animation and skin are in place before the first frame.
    EXPECT_EQ(sk->CurrentAnimation(), "idle");
    EXPECT_EQ(sk->Skin(), "default");
    Frames(5, 0.5f);  // 2.5 s of looping idle: two completions
    EXPECT_EQ(completes, (std::vector<std::string>{"idle", "idle"}));
    // Queued at 2.5 s, in the middle of a loop. The delay counts from the end of that loop at 3.0
    // s, so win begins at 3.25 s.
    ASSERT_TRUE(sk->AddAnimation(0, "win", false, 0.25f));
    Frames(1, 0.5f);  // idle ends at 3.0, win waits 0.25
    EXPECT_EQ(sk->CurrentAnimation(), "idle");
    Frames(1, 0.5f);  // 3.5: win has run 0.25
    EXPECT_EQ(sk->CurrentAnimation(), "win");
    // The frame runs from 3.0 to 3.5 s and the start falls inside it, so the remaining 0.25 s must
    // carry over to the new animation. The tolerance allows for float rounding.
    EXPECT_NEAR(sk->TrackTime(), 0.25, 1e-5);
    // Win would be at 0.75 s, past its duration of 0.5 s. It does not loop, so it completes once
    // and playback ends.
    Frames(1, 0.5f);
    EXPECT_EQ(completes.back(), "win");
    EXPECT_FALSE(sk->IsPlaying());
    lexora::testing::LogCapture log;
    // An unknown animation and an unknown skin each return false and log one error, which makes
    // the two counted below.
    EXPECT_FALSE(sk->SetAnimation(0, "lose", false));
    EXPECT_FALSE(sk->SetSkin("silver"));
    EXPECT_EQ(log.Of(LogType::Error).size(), 2u);
}

TEST_F(AnimatorTest, ParticleSystemsPlayLiveOutTheirLifetimeAndSelfDestruct) {
    GameObject* go = Instance(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "duration": 1, "loop": false,
        "startLifetime": 0.5, "stopAction": "Destroy"}]})");
    // The stop action destroys the object, so the raw pointers go and ps must not be used after
    // the last frames. The handle can still be tested then.
    Handle<GameObject> handle(go);
    auto* ps = go->GetComponent<ParticleSystem>();
    Frames(1, 0.25f);  // plays from the start
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // Particles emitted just before 1.0 s live another 0.5 s, so the system is alive until 1.5 s
    // although it no longer plays.
    Frames(3, 0.25f);  // 1.0: emission over, particles alive
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(2, 0.25f);  // 1.5: gone, and so is the object
    EXPECT_FALSE(handle);

    GameObject* loop = Instance(R"({"name": "Loop", "components": [{"type": "ParticleSystem", "startLifetime": 1,
        "playOnAwake": false, "stopAction": "Callback"}]})");
    auto* lp = loop->GetComponent<ParticleSystem>();
    int stopped = 0;
    lp->onStopped.AddListener([&] { ++stopped; });
    // A frame passes without Play being called, to show that turning off playOnAwake keeps the
    // system idle.
    Frames(1, 0.5f);
    EXPECT_FALSE(lp->isPlaying());
    lp->Play();
    // Ten seconds go by. The JSON sets no loop value, so this also checks that looping is the
    // default.
    Frames(20, 0.5f);
    EXPECT_TRUE(lp->isPlaying());  // looping
    // Stop ends emission but leaves living particles their lifetime of 1 s. The callback is
    // therefore still missing after 0.5 s and arrives once after 1.0 s.
    lp->Stop();
    Frames(1, 0.5f);
    EXPECT_EQ(stopped, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(stopped, 1);
}

}  // namespace
