/*
 * Plays state machines of animation clips on game objects. A controller is parsed once from JSON
 * into parameters, clips and layers; an Animator binds to it and keeps its own parameter values
 * and, per layer, the current state and elapsed time. Once a frame AnimationSystem ticks the
 * registered components, and Animator's Tick takes transitions, advances time, fires the events
 * that were passed and samples the curves onto the target objects. Layer states point into the
 * bound controller, so a change of controller has to go through Bind before they are used.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// --- Controller data ------------------------------------------------------------------------------------

const AnimatorState* AnimatorLayer::Find(const std::string& state) const {
    // The first state with the name wins. The result points into the states vector, so that vector
    // must not change while a layer is playing the state.
    for (auto& s : states) {
        if (s.name == state) return &s;
    }
    return nullptr;
}

namespace {

using OJson = nlohmann::ordered_json;

// Fills the clip step by step and stops at the first error, so after a false result the clip may
// be half filled and is to be discarded.
bool ParseClip(const OJson& j, AnimationClip* clip, std::string* error) {
    if (!j.is_object() || !j.value("name", OJson()).is_string()) {
        *error = "a clip needs a \"name\"";
        return false;
    }
    clip->SetName(j["name"].get<std::string>());
    clip->length = j.value("length", 0.0f);
    clip->loop = j.value("loop", false);
    if (j.contains("curves")) {
        for (auto& c : j["curves"]) {
            CurveBinding b;
            b.path = c.value("path", std::string());
            b.property = c.value("property", std::string());
            if (b.property.empty() || !AnimationCurve::FromJson(c.value("keys", OJson()), &b.curve, error)) {
                *error = "clip '" + clip->Name() + "': a curve needs a \"property\" and \"keys\" (" + *error + ")";
                return false;
            }
            // The last key can lengthen the clip but not shorten it: a declared length of 1 with a
            // key at 1.5 becomes 1.5, while a declared 3 stays 3. Event times have no influence on
            // it.
            clip->length = std::max(clip->length, b.curve.Keys().empty() ? 0.0f : b.curve.Keys().back().time);
            clip->curves.push_back(std::move(b));
        }
    }
    if (j.contains("events")) {
        for (auto& e : j["events"]) {
            AnimationEvent ev;
            ev.time = e.value("time", 0.0f);
            ev.functionName = e.value("function", std::string());
            if (e.contains("string")) {
                ev.stringParameter = e.value("string", std::string());
                // The has flags record that a value was given, so an explicit 0 or empty string is
                // still passed as the argument when the event fires.
                ev.hasString = true;
            }
            if (e.contains("int")) {
                ev.intParameter = e.value("int", 0);
                ev.hasInt = true;
            }
            if (e.contains("float")) {
                ev.floatParameter = e.value("float", 0.0f);
                ev.hasFloat = true;
            }
            clip->events.push_back(ev);
        }
        // FireEvents collects events in list order, so sorting here makes them fire in time order,
        // with ties kept in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

bool ParseMode(const std::string& s, AnimatorCondition::Mode* m) {
    static const std::pair<const char*, AnimatorCondition::Mode> modes[] = {
        {"If", AnimatorCondition::Mode::If},         {"IfNot", AnimatorCondition::Mode::IfNot},
        {"Greater", AnimatorCondition::Mode::Greater}, {"Less", AnimatorCondition::Mode::Less},
        {"Equals", AnimatorCondition::Mode::Equals}, {"NotEqual", AnimatorCondition::Mode::NotEqual}};
    for (auto& [name, mode] : modes) {
        if (s == name) {
            *m = mode;
            return true;
        }
    }
    return false;
}

}  // namespace

// Builds the controller in dependency order: clips are read before layers because states look them
// up by name. Any error returns null with a message, so a caller does not receive a partly built
// controller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const OJson& j, std::string* error) {
    if (!j.is_object()) {
        *error = "an animator controller is an object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    if (j.contains("parameters")) {
        for (auto& p : j["parameters"]) {
            AnimatorParameter param;
            param.name = p.value("name", std::string());
            std::string type = p.value("type", std::string("Bool"));
            if (type == "Float") param.type = AnimatorParameterType::Float;
            else if (type == "Int") param.type = AnimatorParameterType::Int;
            else if (type == "Bool") param.type = AnimatorParameterType::Bool;
            else if (type == "Trigger") param.type = AnimatorParameterType::Trigger;
            else {
                *error = "parameter '" + param.name + "' has an unknown type '" + type + "'";
                return nullptr;
            }
            const OJson& d = p.contains("default") ? p["default"] : OJson(0);
            // Every parameter type is stored as a float: true becomes 1, 3 becomes 3, and a
            // default that is neither boolean nor number becomes 0.
            param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.is_number() ? d.get<float>() : 0.0f;
            c->parameters.push_back(param);
        }
    }
    if (j.contains("clips")) {
        for (auto& cj : j["clips"]) {
            auto clip = std::make_shared<AnimationClip>();
            if (!ParseClip(cj, clip.get(), error)) return nullptr;
            c->clips.push_back(clip);
        }
    }
    auto clipNamed = [&](const std::string& name) -> std::shared_ptr<AnimationClip> {
        for (auto& clip : c->clips) {
            if (clip->Name() == name) return clip;
        }
        return nullptr;
    };
    if (j.contains("layers")) {
        for (auto& lj : j["layers"]) {
            AnimatorLayer layer;
            layer.name = lj.value("name", std::string("Base Layer"));
            if (lj.contains("states")) {
                for (auto& sj : lj["states"]) {
                    AnimatorState st;
                    st.name = sj.value("name", std::string());
                    std::string clipName = sj.value("clip", st.name);
                    st.clip = clipNamed(clipName);
                    // A state without a "clip" entry tries a clip of its own name and may end up
                    // with none, acting as an empty state of length 0. A clip that is named
                    // explicitly must exist.
                    if (!st.clip && sj.contains("clip")) {
                        *error = "state '" + st.name + "' names a missing clip '" + clipName + "'";
                        return nullptr;
                    }
                    st.speed = sj.value("speed", 1.0f);
                    layer.states.push_back(st);
                }
            }
            // The name is not checked here. If it matches no state, Tick leaves the layer idle
            // until Play puts it into one.
            layer.defaultState = lj.value("defaultState", layer.states.empty() ? std::string() : layer.states.front().name);
            if (lj.contains("transitions")) {
                for (auto& tj : lj["transitions"]) {
                    AnimatorTransition t;
                    t.from = tj.value("from", std::string("Any"));
                    t.to = tj.value("to", std::string());
                    if (tj.contains("exitTime")) {
                        t.hasExitTime = true;
                        t.exitTime = tj.value("exitTime", 1.0f);
                    }
                    if (tj.contains("conditions")) {
                        for (auto& cj : tj["conditions"]) {
                            AnimatorCondition cond;
                            cond.parameter = cj.value("parameter", std::string());
                            if (!ParseMode(cj.value("mode", std::string("If")), &cond.mode)) {
                                *error = "a condition on '" + cond.parameter + "' has an unknown mode";
                                return nullptr;
                            }
                            cond.threshold = cj.value("threshold", 0.0f);
                            t.conditions.push_back(cond);
                        }
                    }
                    // Tick enters the result of this lookup without a null test, so the target has
                    // to be proven here. The "from" name needs no such check, since an unknown one
                    // just doesn't match the current state.
                    if (!layer.Find(t.to)) {
                        *error = "a transition goes to a missing state '" + t.to + "'";
                        return nullptr;
                    }
                    layer.transitions.push_back(t);
                }
            }
            c->layers.push_back(std::move(layer));
        }
    }
    return c;
}

// --- Animator -------------------------------------------------------------------------------------------

int Animator::StringToHash(const std::string& name) {
    // This is 32-bit FNV-1a. Converting each char to an unsigned byte keeps the hash of non-ASCII
    // names the same whether char is signed or not.
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return static_cast<int>(h);
}

// Brings parameters and layers in line with runtimeAnimatorController, which can be reassigned at
// any time; this is why the methods that use params_ or layers_ check the binding first. When
// nothing changed it returns at once, so calling it often is cheap.
void Animator::Bind() {
    if (bound_ == runtimeAnimatorController) return;
    bound_ = runtimeAnimatorController;
    // The layer states point into the previous controller, so they are dropped and each layer
    // starts again from its default state.
    layers_.clear();
    std::map<std::string, float> old = std::move(params_);
    params_.clear();
    if (!bound_) return;
    for (auto& p : bound_->parameters) {
        auto it = old.find(p.name);
        // A value already set survives a change of controller when the new one has a parameter of
        // the same name; the others start at their default. Binding to null discards all values.
        params_[p.name] = it != old.end() ? it->second : p.defaultValue;
    }
    layers_.resize(bound_->layers.size());
}

bool Animator::HasParameter(const std::string& name) const {
    // Reading may come before the first tick or after a controller change, so even this const
    // method binds first and then answers from the current controller.
    if (bound_ != runtimeAnimatorController) const_cast<Animator*>(this)->Bind();
    return params_.count(name) != 0;
}

// All other setters end here, since bools, integers and triggers share the float storage. An
// unknown name is logged and not added, whereas GetFloat quietly returns 0 for it.
void Animator::SetFloat(const std::string& name, float value) {
    Bind();
    auto it = params_.find(name);
    if (it == params_.end()) {
        Debug::LogWarning("Animator on '" + this->name() + "': parameter '" + name + "' does not exist");
        return;
    }
    it->second = value;
}
float Animator::GetFloat(const std::string& name) const {
    if (bound_ != runtimeAnimatorController) const_cast<Animator*>(this)->Bind();
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}
void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
// Rounds to the nearest integer instead of cutting off, so 2.9 set as a float reads as 3.
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }
// The trigger stays at 1 until Tick takes a transition that has a condition on it, or until
// ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0); }

int Animator::layerCount() const { return runtimeAnimatorController ? static_cast<int>(runtimeAnimatorController->layers.size()) : 0; }

bool Animator::HasState(int layer, int hash) const {
    if (!runtimeAnimatorController || layer < 0 || layer >= layerCount()) return false;
    for (auto& s : runtimeAnimatorController->layers[static_cast<size_t>(layer)].states) {
        if (StringToHash(s.name) == hash) return true;
    }
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (bound_ != runtimeAnimatorController) const_cast<Animator*>(this)->Bind();
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const AnimatorState* st = ls.state;
    // Before the first Tick or Play the layer has no state yet, so the default state it would
    // start in is reported.
    if (!st && bound_) st = bound_->layers[static_cast<size_t>(layer)].Find(bound_->layers[static_cast<size_t>(layer)].defaultState);
    if (!st) return info;
    info.name = st->name;
    info.shortNameHash = StringToHash(st->name);
    info.length = st->clip ? st->clip->length : 0;
    info.loop = st->clip && st->clip->loop;
    // The value is not wrapped: 2.5 seconds into a looping clip of 1 second gives 2.5. Without a
    // length, a state already entered counts as finished (1) and one not yet entered as not
    // started (0).
    info.normalizedTime = info.length > 0 ? ls.time / info.length : (ls.state ? 1.0f : 0.0f);
    return info;
}

void Animator::Enter(LayerState& ls, const AnimatorState* state, float time) {
    ls.state = state;
    ls.time = time;
}

// Switches straight to the state, ignoring transitions. A negative layer searches the layers in
// order and uses the first that has the state; false means none was found or no controller is set.
bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Bind();
    if (!bound_) return false;
    for (size_t i = 0; i < bound_->layers.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        const AnimatorState* st = bound_->layers[i].Find(state);
        if (!st) continue;
        float length = st->clip ? st->clip->length : 0;
        // The start is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second. A state
        // without a clip starts at 0.
        Enter(layers_[i], st, normalizedTime * length);
        // Sampling now shows the new pose at once instead of after the next tick.
        Sample(*st, layers_[i].time);
        return true;
    }
    return false;
}

// All conditions must hold, so an empty list passes. A parameter that does not exist counts as 0,
// which fails If and satisfies IfNot.
bool Animator::Conditions(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        float v = it == params_.end() ? 0 : it->second;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
            // Exact comparison suits integers and bools, whose small whole values a float holds
            // exactly; a computed float may miss its threshold by a rounding error.
            case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Advances each layer by one frame in a fixed order: start the default state if needed, take at
// most one transition, move time forward, fire events, then sample. Layers run in order, so a
// later one overwrites a property that an earlier one also animates.
void Animator::Tick(float dt) {
    Bind();
    if (!bound_) return;
    for (size_t li = 0; li < bound_->layers.size(); ++li) {
        const AnimatorLayer& layer = bound_->layers[li];
        LayerState& ls = layers_[li];
        bool entered = false;
        if (!ls.state) {
            const AnimatorState* start = layer.Find(layer.defaultState);
            if (!start) continue;
            Enter(ls, start, 0);
            entered = true;
        }
        for (auto& t : layer.transitions) {
            if (t.from != "Any" && t.from != ls.state->name) continue;
            // Without this an "Any" transition whose conditions stay true would restart its own
            // target every frame. A transition that names the same state in both "from" and "to"
            // may still restart it.
            if (t.from == "Any" && t.to == ls.state->name) continue;
            float length = ls.state->clip ? ls.state->clip->length : 0;
            // An exit time of 0.75 on a 2 second clip opens at 1.5 seconds, judged by the time
            // before this frame's step. A state without length counts as complete, so exit times
            // up to 1 pass at once.
            float nt = length > 0 ? ls.time / length : 1;
            if (t.hasExitTime && nt < t.exitTime) continue;
            if (!Conditions(t)) continue;
            for (auto& c : t.conditions) {
                for (auto& p : bound_->parameters) {
                    // Just the triggers named by the transition taken are used up; other triggers
                    // stay set for a later tick or layer.
                    if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) params_[p.name] = 0;
                }
            }
            Enter(ls, layer.Find(t.to), 0);
            entered = true;
            // The first matching transition in file order wins, and the state it enters is not
            // tested for further transitions until the next tick.
            break;
        }
        // The event window excludes its start, so a state just entered begins slightly below zero;
        // otherwise an event at time 0 would be missed.
        float from = entered ? -1e-6f : ls.time;
        ls.time += dt * speed * ls.state->speed;
        const AnimatorState* st = ls.state;
        FireEvents(*st, from, ls.time);
        // An event handler may destroy the animator or call Play. In the second case Play has
        // already sampled its state, and applying the old one here would overwrite that pose.
        if (!IsAlive() || ls.state != st) continue;
        Sample(*st, ls.time);
    }
}

// Fires the events with from < time <= to, so consecutive frames neither repeat nor skip one on
// their shared border. Time that stands still or runs backwards fires nothing.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    if (!state.clip || state.clip->events.empty() || to <= from) return;
    const AnimationClip& clip = *state.clip;
    std::vector<const AnimationEvent*> due;
    float len = clip.length;
    if (clip.loop && len > 0) {
        // Visits each pass of the loop that the window touches. With length 1 and a window from
        // 0.9 to 2.1, an event at 0.5 fires once (1.5) and one at 0 fires twice (1 and 2).
        // Clamping from to 0 keeps the slightly negative start from adding a pass before the
        // first, which would fire an event at the clip's end on entry.
        for (float base = std::floor(std::max(from, 0.0f) / len) * len; base <= to; base += len) {
            for (auto& e : clip.events) {
                float at = base + e.time;
                if (at > from && at <= to) due.push_back(&e);
            }
        }
    } else {
        for (auto& e : clip.events) {
            if (e.time > from && e.time <= to) due.push_back(&e);
        }
    }
    GameObject* go = gameObject();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const AnimationEvent* e : due) {
        AnimationEvent ev = *e;
        if (!e->functionName.empty() && go) {
            // One argument is passed at most: a string goes before an int and an int before a
            // float. With none of them it is a null JSON value.
            Json arg = e->hasString ? Json(e->stringParameter) : e->hasInt ? Json(e->intParameter) : e->hasFloat ? Json(e->floatParameter) : Json();
            std::vector<Handle<Component>> comps;
            // The components are gathered as handles first because an invoked method may add or
            // destroy some; a handle whose component is gone is skipped below.
            go->ForEachComponent([&](Component* c) { comps.emplace_back(c); });
            for (auto& h : comps) {
                if (Component* c = h.Get()) registry.Invoke(*c, e->functionName, arg);
            }
        }
        onAnimationEvent.Invoke(ev);
        // A handler may have destroyed this animator, so the remaining events are dropped.
        if (!IsAlive()) return;
    }
}

void Animator::Sample(const AnimatorState& state, float time) {
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    // At time 5 a looping clip of length 2 is sampled at 1, while one that does not loop holds its
    // end at 2.
    float t = clip.length <= 0 ? 0 : clip.loop ? std::fmod(std::max(time, 0.0f), clip.length) : std::clamp(time, 0.0f, clip.length);
    // At time 4 of that 2 second loop fmod gives 0, so the end pose is shown instead of jumping to
    // the start one frame early. Time 0 itself still samples the start.
    if (clip.loop && clip.length > 0 && time > 0 && t == 0) t = clip.length;  // exactly at a loop's end
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& b : clip.curves) {
        // An empty path means the animator's own object. A path that finds no child skips that
        // curve and the others still apply.
        GameObject* target = b.path.empty() ? go : go->FindChild(b.path);
        if (!target) continue;
        ApplyProperty(target, b.property, b.curve.Evaluate(t));
    }
}

// Writes one curve value to the property its name selects. Built-in names are tried first, then
// material block values, and last a registered "Type.field". A target without the needed component
// is left alone.
void Animator::ApplyProperty(GameObject* target, const std::string& property, float v) {
    auto axis = [](char c) { return c == 'x' || c == 'r' ? 0 : c == 'y' || c == 'g' ? 1 : c == 'z' || c == 'b' ? 2 : 3; };
    auto withAxis = [&](const std::string& prefix, int* index) {
        // Matches the prefix, a dot and exactly one letter: "position.x" gives index 0, but
        // "position" and "position.xy" do not match. This is why plain "scale" and "scale.x" can
        // be told apart.
        if (property.size() != prefix.size() + 2 || property.compare(0, prefix.size(), prefix) != 0 || property[prefix.size()] != '.') {
            return false;
        }
        *index = axis(property.back());
        return true;
    };
    int i = 0;
    auto set3 = [&](Vec3 value, int k) {
        if (k == 0) value.x = v;
        if (k == 1) value.y = v;
        if (k == 2) value.z = v;
        return value;
    };
    if (property == "active") {
        // The curve is continuous, so the object switches where the value crosses one half.
        target->SetActive(v > 0.5f);
    } else if (withAxis("position", &i)) {
        // Reads the vector, replaces one axis and writes it back, so the other axes keep their
        // values and separate curves can drive each axis.
        target->SetLocalPosition(set3(target->LocalPosition(), i));
    } else if (withAxis("rotation", &i)) {
        target->SetLocalEulerAngles(set3(target->LocalEulerAngles(), i));
    } else if (property == "scale") {
        target->SetLocalScale({v, v, v});
    } else if (withAxis("scale", &i)) {
        target->SetLocalScale(set3(target->LocalScale(), i));
    } else if (withAxis("anchoredPosition", &i)) {
        if (auto* rt = target->GetComponent<RectTransform>()) {
            Vec2 p = rt->AnchoredPosition();
            (i == 0 ? p.x : p.y) = v;
            rt->SetAnchoredPosition(p);
        }
    } else if (withAxis("sizeDelta", &i)) {
        if (auto* rt = target->GetComponent<RectTransform>()) {
            Vec2 p = rt->SizeDelta();
            (i == 0 ? p.x : p.y) = v;
            rt->SetSizeDelta(p);
        }
    } else if (property == "alpha") {
        if (auto* g = target->GetComponent<Graphic>()) g->SetAlpha(v);
    } else if (withAxis("color", &i)) {
        if (auto* g = target->GetComponent<Graphic>()) {
            Color c = g->color();
            float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
            *ch[i] = v;
            g->SetColor(c);
        }
    } else if (property == "CanvasGroup.alpha") {
        if (auto* g = target->GetComponent<CanvasGroup>()) g->alpha = v;
    } else if (property.rfind("block.", 0) == 0) {
        auto* r = target->GetComponent<Renderer>();
        if (!r) return;
        std::string name = property.substr(6);
        MaterialPropertyBlock& block = r->PropertyBlock();
        size_t dot = name.rfind('.');
        // Holds when a single character follows the last dot, which selects one channel; any other
        // name is set as a plain float.
        if (dot != std::string::npos && dot + 2 == name.size()) {
            std::string base = name.substr(0, dot);
            char c = name.back();
            if (c == 'r' || c == 'g' || c == 'b' || c == 'a') {
                // A color not yet in the block starts from white, so a curve on alpha alone
                // doesn't turn the other channels black.
                Color col = block.HasColor(base) ? block.GetColor(base) : Color::White();
                float* ch[4] = {&col.r, &col.g, &col.b, &col.a};
                *ch[axis(c)] = v;
                block.SetColor(base, col);
            } else {
                Vec4 vec = block.GetVector(base);
                float* ch[4] = {&vec.x, &vec.y, &vec.z, &vec.w};
                *ch[axis(c)] = v;
                block.SetVector(base, vec);
            }
        } else {
            block.SetFloat(name, v);
        }
    } else {
        // The split is at the first dot: "Animator.speed" sets the field speed on each component
        // of the target that counts as an Animator.
        size_t dot = property.find('.');
        if (dot == std::string::npos) return;
        std::string type = property.substr(0, dot), field = property.substr(dot + 1);
        ComponentRegistry& registry = ComponentRegistry::Instance();
        target->ForEachComponent([&](Component* c) {
            const ComponentType* t = registry.TypeOf(*c);
            if (t && t->Is(type)) registry.SetField(*c, field, Json(v));
        });
    }
}

void Animator::Awake() { Bind(); }

void AnimatedComponent::OnEnable() { AnimationSystem::Get().Add(this); }
void AnimatedComponent::OnDisable() {
    // Uses Find, not Get, because at shutdown the engine may already be gone, and disabling a
    // component should then do nothing.
    if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

// --- The animation system -------------------------------------------------------------------------------

AnimationSystem::AnimationSystem() {
    // The callback captures this, so the destructor has to remove it by its id while an engine
    // still exists. PostUpdate is the phase in which all registered components are animated.
    systemId_ = Engine::Current().AddSystem(FramePhase::PostUpdate, [this] { Update(); });
}

AnimationSystem::~AnimationSystem() {
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(systemId_);
}

AnimationSystem& AnimationSystem::Get() { return Engine::Current().GetService<AnimationSystem>(); }
AnimationSystem* AnimationSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(AnimatedComponent* c) {
    for (auto& h : items_) {
        // A component listed twice would be ticked twice a frame and play at double speed.
        if (h.Get() == c) return;
    }
    items_.emplace_back(c);
}

void AnimationSystem::Remove(AnimatedComponent* c) {
    // Handles whose component has died are cleared out in the same pass.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](auto& h) { return !h || h.Get() == c; }), items_.end());
}

void AnimationSystem::Update() {
    // Iterates over a copy because a tick can enable, disable or destroy components and so change
    // items_. One added during the loop is first ticked in the next frame; one disabled or
    // destroyed is caught by the check below.
    auto items = items_;
    float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    for (auto& h : items) {
        AnimatedComponent* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            // Both deltas are passed so that each component can choose between scaled and unscaled
            // time. An exception is logged per component and does not stop the rest.
            c->AnimationTick(scaled, unscaled);
        } catch (...) {
            Debug::LogException(std::current_exception(), c->TypeName() + " animation");
        }
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& h) { return !h; }), items_.end());
}

}  // namespace engine
