// Animators: state machines of animation clips, driven by parameters, with real timing.
//
// A controller (".controller.json", or inline in a template) holds parameters, clips and layers:
//   {"parameters": [{"name": "On", "type": "Bool"}, {"name": "TanChu", "type": "Trigger"},
//                   {"name": "RunInt", "type": "Int", "default": 0}],
//    "clips": [{"name": "On", "length": 0.5, "loop": false,
//               "curves": [{"path": "Panel", "property": "scale.x", "keys": [[0, 0.8], [0.5, 1]]}],
//               "events": [{"time": 0.5, "function": "AniFunc", "string": "opened"}]}],
//    "layers": [{"name": "Base Layer", "defaultState": "Off",
//                "states": [{"name": "Off", "clip": "Off"}, {"name": "On", "clip": "On", "speed": 1}],
//                "transitions": [{"from": "Any", "to": "On", "conditions": [{"parameter": "On", "mode": "If"}]},
//                                {"from": "Pop", "to": "Idle", "exitTime": 1}]}]}
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual (with "threshold").
// A transition from "Any" never re-enters the current state. A transition with an exitTime waits until
// the state's normalised time reaches it; triggers are used up by the transition they fire.
//
// Curve properties: position.x/y/z, rotation.x/y/z (local Euler degrees), scale (uniform) and
// scale.x/y/z, anchoredPosition.x/y, sizeDelta.x/y, active (above 0.5 shows), alpha and color.r/g/b/a of
// the node's graphic, CanvasGroup.alpha, block.NAME (a float of the node's renderer property block, or
// block.NAME.x/y/z/w and .r/g/b/a), and Type.field for any registered float field of a component.
// Animation events call the registered method of that name on the animator's object's components,
// with the event's string, int or float argument, and are also raised on onAnimationEvent.
//
// Animators update after the Update hooks (PostUpdate phase) on game time (unscaled when asked). A
// state's normalised time keeps growing past 1 for clips that do not loop; the pose holds the end.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Asset.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    bool hasString = false, hasFloat = false, hasInt = false;
};

struct CurveBinding {
    std::string path;      // from the animator's object ("" is the object itself)
    std::string property;
    AnimationCurve curve;
};

class AnimationClip final : public Asset {
public:
    float length = 0;
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "Any" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    const AnimatorState* Find(const std::string& state) const;
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<AnimatorLayer> layers;

    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips; }
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& j, std::string* error);
};

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

// Components the animation system advances every frame while they are active and enabled.
class AnimatedComponent : public Component {
public:
    virtual void AnimationTick(float scaledDt, float unscaledDt) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class Animator : public AnimatedComponent {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    bool unscaledTime = false;
    UIEvent<const AnimationEvent&> onAnimationEvent;

    static int StringToHash(const std::string& name);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at a normalised time (layer -1: the first layer that has the state) and applies
    // its pose at once. False when no layer has it.
    bool Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;

    // Advances the state machines by dt (the animation system does this each frame).
    void Tick(float dt);
    void AnimationTick(float scaledDt, float unscaledDt) override { Tick(unscaledTime ? unscaledDt : scaledDt); }

    void Awake() override;

private:
    struct LayerState {
        const AnimatorState* state = nullptr;
        float time = 0;
    };
    void Bind();
    void Sample(const AnimatorState& state, float time);
    void FireEvents(const AnimatorState& state, float from, float to);
    bool Conditions(const AnimatorTransition& t) const;
    void Enter(LayerState& ls, const AnimatorState* state, float time);
    void ApplyProperty(GameObject* target, const std::string& property, float value);

    std::shared_ptr<AnimatorController> bound_;
    std::map<std::string, float> params_;
    std::vector<LayerState> layers_;
};

// Updates animators, skeleton players and particle systems after the Update hooks.
class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    static AnimationSystem& Get();
    static AnimationSystem* Find();
    void Add(AnimatedComponent* c);
    void Remove(AnimatedComponent* c);

private:
    void Update();
    std::vector<Handle<AnimatedComponent>> items_;
    int systemId_ = 0;
};

}  // namespace engine
