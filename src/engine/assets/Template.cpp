/*
 * Turns JSON node trees into scene objects, and live objects back into JSON nodes. Parsing checks
 * the shape of the whole tree first, so the recursive builder can walk components and children
 * without testing them again. Instancing runs inside one engine batch: each object gets its
 * transform and components before its children are made, and deferred work runs last. Copying a
 * live object takes the same road, saving the subtree to JSON and building it again with the save
 * context's external and asset tables. Bad values are reported through the context and the build
 * goes on.
 */
#include "engine/assets/Template.h"

#include <set>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Checks the structure and counts the nodes in one recursive pass. The count is complete only when
// the result is true, as a failure returns midway. The error string is written without a null
// test, so callers must pass one.
bool CountNodes(const Json& node, size_t* count, std::string* error, int depth) {
    if (!node.is_object()) {
        *error = "a node must be an object";
        return false;
    }
    // The root has depth 0, so a node at depth 64 passes and one at 65 is refused. This also
    // bounds the recursion of Build, which has no check of its own.
    if (depth > 64) {
        *error = "nodes are nested more than 64 deep";
        return false;
    }
    ++*count;
    if (node.contains("components") && !node["components"].is_array()) {
        *error = "\"components\" must be an array";
        return false;
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            *error = "\"children\" must be an array";
            return false;
        }
        for (auto& c : node["children"]) {
            if (!CountNodes(c, count, error, depth + 1)) return false;
        }
    }
    return true;
}

// Keeps a value quoted in an error line to 60 bytes: a dump of 80 bytes becomes its first 57 plus
// three dots.
std::string Brief(const Json& v) {
    std::string s = v.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

void LoadTransform(GameObject* go, const Json& node, TemplateLoadContext& ctx) {
    Vec3 v;
    if (node.contains("position")) {
        if (FieldCodec<Vec3>::Load(v, node["position"], ctx)) {
            go->SetLocalPosition(v);
        } else {
            ctx.Error("node '" + ctx.nodePath + "': \"position\" must be [x, y, z]");
        }
    }
    if (node.contains("rotation")) {
        if (FieldCodec<Vec3>::Load(v, node["rotation"], ctx)) {
            go->SetLocalEulerAngles(v);
        } else {
            ctx.Error("node '" + ctx.nodePath + "': \"rotation\" must be [x, y, z] in degrees");
        }
    }
    if (node.contains("scale")) {
        const Json& s = node["scale"];
        // A single number scales all axes alike: 2 gives {2, 2, 2}.
        if (s.is_number()) {
            float k = s.get<float>();
            go->SetLocalScale({k, k, k});
        } else if (FieldCodec<Vec3>::Load(v, s, ctx)) {
            go->SetLocalScale(v);
        } else {
            ctx.Error("node '" + ctx.nodePath + "': \"scale\" must be a number or [x, y, z]");
        }
    }
    if (node.contains("rect")) {
        const Json& r = node["rect"];
        auto* rt = go->GetComponent<RectTransform>();
        // Noted before the component is added, since only a RectTransform made here has its
        // anchored position reset below.
        const bool fresh = !rt;
        if (!rt) rt = go->AddComponent<RectTransform>();
        if (!r.is_object()) {
            ctx.Error("node '" + ctx.nodePath + "': \"rect\" must be an object");
            return;
        }
        // Starting from the current values lets keys that the rect leaves out keep them. The
        // node's position has been applied by now, so the anchored position is read after it.
        Vec2 amin = rt->AnchorMin(), amax = rt->AnchorMax(), pivot = rt->Pivot(), ap = rt->AnchoredPosition(),
             sd = rt->SizeDelta();
        auto read = [&](const char* key, Vec2* out) {
            if (!r.contains(key)) return;
            if (!FieldCodec<Vec2>::Load(*out, r[key], ctx)) {
                ctx.Error("node '" + ctx.nodePath + "': rect \"" + key + "\" must be [x, y]");
            }
        };
        read("anchorMin", &amin);
        read("anchorMax", &amax);
        read("pivot", &pivot);
        // A node of its own that names no anchored position (nor a position) sits on its anchors, whatever
        // the pivot of its parent: not where its local origin happened to fall before its anchors were set.
        if (fresh && !node.contains("position")) ap = Vec2();
        // Must follow the reset above, which would otherwise wipe out an anchored position the
        // node names.
        read("anchoredPosition", &ap);
        read("sizeDelta", &sd);
        for (auto& [key, value] : r.items()) {
            static const std::set<std::string> known{"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"};
            if (!known.count(key)) ctx.Error("node '" + ctx.nodePath + "': rect has no value \"" + key + "\"");
        }
        rt->Set(amin, amax, pivot, ap, sd);
    }
}

void LoadComponents(GameObject* go, const Json& node, TemplateLoadContext& ctx) {
    if (!node.contains("components")) return;
    ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const Json& cj : node["components"]) {
        // The object test comes first because value() throws on anything else. A missing type
        // yields a JSON null, which fails the string test like any other wrong form.
        if (!cj.is_object() || !cj.value("type", Json()).is_string()) {
            ctx.Error("node '" + ctx.nodePath + "': a component needs a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = registry.Find(typeName);
        if (!type) {
            ctx.Error("node '" + ctx.nodePath + "': unknown component type '" + typeName + "'");
            continue;
        }
        auto made = type->Create();
        if (!made) {
            ctx.Error("node '" + ctx.nodePath + "': component type '" + typeName + "' cannot be made");
            continue;
        }
        // Ownership passes to the object and c is only borrowed. The fields can still be set after
        // attaching, because hooks wait for the end of the batch opened in InstanceTree.
        Component* c = go->AddComponentInstance(std::move(made));
        for (auto& [key, value] : cj.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean()) {
                    c->SetEnabled(value.get<bool>());
                } else {
                    ctx.Error("node '" + ctx.nodePath + "': " + typeName + ".enabled must be true or false");
                }
                continue;
            }
            const FieldDef* field = type->FindField(key);
            if (!field) {
                ctx.Error("node '" + ctx.nodePath + "': " + typeName + " has no field '" + key + "'");
                continue;
            }
            ctx.where = typeName + "." + key;
            bool ok = false;
            // An exception from a loader counts as a refused value for this field alone. Left to
            // escape, it would reach the catch in InstanceTree and end the build of the whole
            // tree.
            try {
                ok = field->load(*c, value, ctx);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok) ctx.Error("node '" + ctx.nodePath + "': " + typeName + "." + key + " cannot be " + Brief(value));
        }
        ctx.where.clear();
    }
}

// Works in pre-order, so ctx.nodes lists parents before their children. Paths here include the
// root's name: a child "Button" of the root "Page" is reported as "Page/Button".
GameObject* Build(const Json& node, GameObject* parent, TemplateLoadContext& ctx, const std::string& parentPath) {
    // The type is tested before the string is read, because value() with a string default throws
    // when the key holds another type. Such a name falls back to the default, as a missing one
    // does.
    std::string name = node.value("name", Json("GameObject")).is_string() ? node.value("name", std::string("GameObject"))
                                                                           : std::string("GameObject");
    GameObject* go = GameObject::Create(name, parent);
    // The first object made is the root of the instance, and it is set before any component field
    // loads.
    if (!ctx.root) ctx.root = go;
    ctx.nodes.push_back(go);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Each child overwrites this, so the node's own values must load before the recursion for
    // errors to carry the right path.
    ctx.nodePath = path;
    if (node.contains("active")) {
        if (node["active"].is_boolean()) {
            if (!node["active"].get<bool>()) go->SetActive(false);
        } else {
            ctx.Error("node '" + path + "': \"active\" must be true or false");
        }
    }
    if (node.contains("tag") && node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
    if (node.contains("layer") && node["layer"].is_number_integer()) go->SetLayer(node["layer"].get<int>());
    LoadTransform(go, node, ctx);
    LoadComponents(go, node, ctx);
    if (node.contains("children")) {
        for (const Json& child : node["children"]) Build(child, go, ctx, path);
    }
    return go;
}

// Instances a node tree in one construction batch: hooks run once everything is set.
GameObject* InstanceTree(const Json& root, GameObject* parent, TemplateLoadContext& ctx) {
    Engine& engine = Engine::Current();
    engine.BeginBatch();
    GameObject* made = nullptr;
    // Exceptions stop here so that EndBatch runs in either case. If Build throws, the result is
    // null; if the deferred step throws, made is already set and the tree is still returned.
    try {
        made = Build(root, parent, ctx, "");
        // Waits for the complete tree, because a reference may name a node that is built after the
        // one holding it.
        ctx.RunDeferred();
    } catch (...) {
        Debug::LogException(std::current_exception(), "template " + ctx.templatePath);
    }
    engine.EndBatch();
    return made;
}

// Writes the form that Build reads, leaving out most values that equal their defaults. The warned
// set is shared by the whole recursion, so an unregistered type is logged once per save rather
// than once per object.
Json SaveTree(GameObject* go, TemplateSaveContext& ctx, std::set<std::string>& warned) {
    Json n;
    n["name"] = go->Name();
    if (!go->ActiveSelf()) n["active"] = false;
    if (go->Tag() != "Untagged") n["tag"] = go->Tag();
    if (go->Layer() != 0) n["layer"] = go->Layer();
    Vec3 p = go->LocalPosition(), e = go->LocalEulerAngles(), s = go->LocalScale();
    n["position"] = Json::array({p.x, p.y, p.z});
    if (!(go->LocalRotation() == Quat::Identity())) n["rotation"] = Json::array({e.x, e.y, e.z});
    if (!(s == Vec3::One())) n["scale"] = Json::array({s.x, s.y, s.z});
    if (auto* rt = go->GetComponent<RectTransform>()) {
        auto v2 = [](Vec2 v) { return Json::array({v.x, v.y}); };
        n["rect"] = {{"anchorMin", v2(rt->AnchorMin())},
                     {"anchorMax", v2(rt->AnchorMax())},
                     {"pivot", v2(rt->Pivot())},
                     {"anchoredPosition", v2(rt->AnchoredPosition())},
                     {"sizeDelta", v2(rt->SizeDelta())}};
    }
    Json comps = Json::array();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    go->ForEachComponent([&](Component* c) {
        // Already written as "rect" above; listing it here too would make the load meet it twice.
        if (dynamic_cast<RectTransform*>(c)) return;
        const ComponentType* t = registry.TypeOf(*c);
        if (!t) {
            std::string name = c->TypeName();
            if (warned.insert(name).second) {
                Debug::LogWarning("Instantiate: " + name + " is not a registered component type and is not copied");
            }
            return;
        }
        Json cj;
        cj["type"] = t->Name();
        if (!c->Enabled()) cj["enabled"] = false;
        for (const FieldDef* f : t->AllFields()) {
            if (f->save) cj[f->name] = f->save(*c, ctx);
        }
        comps.push_back(std::move(cj));
    });
    if (!comps.empty()) n["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child->IsAlive()) children.push_back(SaveTree(child, ctx, warned));
    }
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}

}  // namespace

Template::Template() : root_(std::make_unique<Json>()) {}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Template::~Template() = default;

std::shared_ptr<Template> Template::FromJson(Json root, const std::string& path, std::string* error) {
    // Accepts both file forms. An object with a "root" key is taken as the wrapper, and its other
    // keys are dropped.
    if (root.is_object() && root.contains("root")) root = root["root"];
    size_t count = 0;
    if (!CountNodes(root, &count, error, 0)) return nullptr;
    auto t = std::make_shared<Template>();
    *t->root_ = std::move(root);
    t->nodeCount_ = count;
    if (!path.empty()) t->SetPath(path);
    return t;
}

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& path, std::string* error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(std::move(root), path, error);
}

// Each call uses a fresh context and only reads the stored tree, so one template can be instanced
// repeatedly.
GameObject* Template::Instantiate(GameObject* parent) const {
    TemplateLoadContext ctx;
    ctx.templatePath = Path().empty() ? Name() : Path();
    return InstanceTree(*root_, parent, ctx);
}

Json SaveNode(GameObject* root) {
    TemplateSaveContext ctx;
    ctx.root = root;
    std::set<std::string> warned;
    return SaveTree(root, ctx, warned);
}

GameObject* Instantiate(GameObject* original, GameObject* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    TemplateSaveContext save;
    save.root = original;
    std::set<std::string> warned;
    Json tree = SaveTree(original, save, warned);
    TemplateLoadContext ctx;
    ctx.templatePath = "copy of " + original->GetPath();
    // Whatever the field savers put in these tables must be at hand when the loaders read the
    // saved values back.
    ctx.external = save.external;
    ctx.assets = save.assets;
    return InstanceTree(tree, parent, ctx);
}

void RegisterTemplateScene(Engine& engine, const std::string& sceneName, const std::string& templatePath) {
    // The path is captured by value because the callback outlives this call's arguments.
    engine.RegisterScene(sceneName, [templatePath](Scene&) {
        auto handle = AssetStore::Get().Load(templatePath, AssetType::Template);
        auto t = handle->As<Template>();
        if (!t) return;
        GameObject* root = t->Instantiate(nullptr);
        AssetStore::Get().ReleaseOnDestroy(root, handle);
    });
}

std::shared_ptr<Asset> LoadTemplateAsset(const AssetSource& source, std::string* error) {
    return Template::Parse(source.bytes, source.path, error);
}

}  // namespace engine
