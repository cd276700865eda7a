// Registration of the animation and renderer components for templates.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Converts one skeleton animation entry between its JSON form and SkeletonAnimationInfo. Load
// returns false and leaves out untouched unless both values are present with the right type, so
// {"name": "run"} without a duration is refused.
template <>
struct FieldCodec<SkeletonAnimationInfo> {
    static bool Load(SkeletonAnimationInfo& out, const Json& j, TemplateLoadContext&) {
        // The object test has to come first because value() throws on any other JSON type. The two
        // type tests then let the get calls below run without throwing.
        if (!j.is_object() || !j.value("name", Json()).is_string() || !j.value("duration", Json()).is_number()) return false;
        out.name = j["name"].get<std::string>();
        out.duration = j["duration"].get<float>();
        return true;
    }
    static Json Save(const SkeletonAnimationInfo& v, TemplateSaveContext&) { return Json{{"name", v.name}, {"duration", v.duration}}; }
};

void RegisterAnimationComponents(ComponentRegistry& r) {
    RegisterEnumNames<ParticleSystemStopAction>({{"None", ParticleSystemStopAction::None},
                                                 {"Disable", ParticleSystemStopAction::Disable},
                                                 {"Destroy", ParticleSystemStopAction::Destroy},
                                                 {"Callback", ParticleSystemStopAction::Callback}});
    r.Register<Animator>("Animator")
        .Field("controller", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("SetTrigger", &Animator::SetTrigger);
    r.Register<SkeletonAnimation>("SkeletonAnimation");
    r.Register<Renderer>("Renderer");
    // Base ties the type to Renderer, which is registered on its own just above, so the fields the
    // two share need no second listing here.
    r.Register<MeshRenderer>("MeshRenderer").Base<Renderer>();
    r.Register<ParticleSystemRenderer>("ParticleSystemRenderer").Base<Renderer>();
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<ParticleQuads>("ParticleQuads").Base<Graphic>();
}

std::shared_ptr<Asset> LoadControllerAsset(const AssetSource& source, std::string* error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. It
    // must be tested before FromJson, which would otherwise report it as a controller that is not
    // an object.
    auto j = nlohmann::ordered_json::parse(source.bytes, nullptr, false);
    if (j.is_discarded()) {
        *error = "not valid JSON";
        return nullptr;
    }
    return AnimatorController::FromJson(j, error);
}

}  // namespace engine
