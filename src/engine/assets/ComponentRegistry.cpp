/*
 * Turns template JSON into component references and field values and back, and keeps the registry
 * that describes component types. A load context finds nodes by path and runs deferred work, while
 * a save context writes the references that ResolveReference reads back. Type descriptions are
 * linked through base_, and lookups walk that chain from the derived type up. Invoke and SetField
 * start from a live component, find its description, then the method or field in the chain. The
 * registry fills itself with the engine's components on first use.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cctype>
#include <cstdio>

#include "engine/Debug.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry);

// --- Contexts -------------------------------------------------------------------------------------------

void TemplateLoadContext::RunDeferred() {
    // Each entry below overwrites both, so that its error messages name the node that deferred it;
    // the caller's values return at the end.
    std::string savedPath = nodePath, savedWhere = where;
    while (!deferred_.empty()) {
        // The list is moved out first because a deferred function may defer more work. That lands
        // in deferred_, not in the list being walked, and the outer loop runs it in the next
        // round.
        auto list = std::move(deferred_);
        deferred_.clear();
        for (auto& d : list) {
            nodePath = d.nodePath;
            where = d.where;
            try {
                d.fn();
            } catch (...) {
                // An entry that throws is logged and the ones after it still run.
                Debug::LogException(std::current_exception(), "template " + templatePath);
            }
        }
    }
    nodePath = savedPath;
    where = savedWhere;
}

// A path starting with '#' gives child indices from the root: "#2/0" is child 0 of the root's
// child 2, and "#" alone is the root. Anything else goes to FindChild. Null means that there is no
// root or no such node.
GameObject* TemplateLoadContext::ResolvePath(const std::string& path) const {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    if (path[0] == '#') {
        GameObject* at = root;
        size_t i = 1;
        while (i < path.size()) {
            if (path[i] == '/') {
                ++i;
                continue;
            }
            size_t end = path.find('/', i);
            std::string part = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
            size_t index = 0;
            for (char ch : part) {
                // The cast matters: isdigit is undefined for negative char values, which bytes of
                // UTF-8 text can be.
                if (!std::isdigit(static_cast<unsigned char>(ch))) return nullptr;
                index = index * 10 + static_cast<size_t>(ch - '0');
            }
            at = at->GetChild(index);
            if (!at) return nullptr;
            i = end == std::string::npos ? path.size() : end + 1;
        }
        return at;
    }
    return root->FindChild(path);
}

void TemplateLoadContext::Error(const std::string& message) const {
    Debug::LogError("Template '" + templatePath + "': " + message);
}

// A null value, or an "ext" entry whose object is gone, gives null without an error line; a
// malformed reference or a missing node is logged. pick then chooses what to return from the node
// found.
Object* ResolveReference(const Json& value, TemplateLoadContext& ctx,
                         const std::function<Object*(GameObject*, const Json&)>& pick) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) {
        ctx.Error(ctx.where + " on node '" + ctx.nodePath + "': a reference is {\"ref\": \"path\"}");
        return nullptr;
    }
    GameObject* go = nullptr;
    // "ext" is an index into ctx.external, for targets outside the template's own tree, and it
    // wins over "ref" when both are present.
    if (value.contains("ext")) {
        size_t i = value["ext"].get<size_t>();
        if (i < ctx.external.size()) go = dynamic_cast<GameObject*>(ctx.external[i]);
        if (!go || !go->IsAlive()) return nullptr;
    } else {
        const Json& ref = value.contains("ref") ? value["ref"] : Json();
        if (!ref.is_string()) {
            ctx.Error(ctx.where + " on node '" + ctx.nodePath + "': a reference needs a \"ref\" path");
            return nullptr;
        }
        go = ctx.ResolvePath(ref.get<std::string>());
        if (!go) {
            ctx.Error(ctx.where + " on node '" + ctx.nodePath + "' references a missing node '" + ref.get<std::string>() +
                      "'");
            return nullptr;
        }
    }
    return pick(go, value);
}

// Climbs from the target to the root, noting sibling indices. A target that never reaches the root
// is outside the saved tree and becomes an "ext" entry instead.
Json TemplateSaveContext::Reference(const GameObject* target, int componentIndex) {
    Json out;
    if (!target) return Json();
    std::vector<size_t> indices;
    const GameObject* o = target;
    while (o && o != root) {
        GameObject* parent = o->Parent();
        if (!parent) break;
        indices.push_back(static_cast<size_t>(o->SiblingIndex()));
        o = parent;
    }
    if (o == root) {
        std::string path = "#";
        // The indices were gathered from the leaf up, so they are written backwards: {0, 2}
        // becomes "#2/0".
        for (size_t i = indices.size(); i-- > 0;) {
            path += std::to_string(indices[i]);
            if (i) path += "/";
        }
        out["ref"] = path;
    } else {
        int at = -1;
        for (size_t i = 0; i < external.size(); ++i) {
            if (external[i] == target) at = static_cast<int>(i);
        }
        // A target already listed keeps its slot, so repeated references share one index.
        if (at < 0) {
            at = static_cast<int>(external.size());
            external.push_back(const_cast<GameObject*>(target));
        }
        out["ext"] = at;
    }
    if (componentIndex > 0) out["index"] = componentIndex;
    return out;
}

// Assets are compared by pointer, so one asset used by several fields takes one slot.
Json TemplateSaveContext::AssetReference(std::shared_ptr<Asset> asset) {
    for (size_t i = 0; i < assets.size(); ++i) {
        if (assets[i] == asset) return Json{{"asset", i}};
    }
    assets.push_back(std::move(asset));
    return Json{{"asset", assets.size() - 1}};
}

// --- Value codecs ---------------------------------------------------------------------------------------

namespace detail {

bool ReadFloat(const Json& j, float* out) {
    if (!j.is_number()) return false;
    *out = j.get<float>();
    return true;
}

// Takes a hex string or an array of three or four numbers; with three, alpha stays 1. out is
// written only on success.
bool ReadColor(const Json& j, Color* out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        Color32 c;
        if (!ParseHexColor(s.data(), s.size(), &c)) return false;
        *out = c.ToColor();
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFloat(j[i], &c[i])) return false;
        }
        *out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    return false;
}

Json WriteColor(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace detail

namespace {
// The length must match exactly. A failure can leave out partly filled, which is why the codecs
// read into a local array first.
bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!detail::ReadFloat(j[i], &out[i])) return false;
    }
    return true;
}
}  // namespace

bool FieldCodec<Vec2>::Load(Vec2& out, const Json& j, TemplateLoadContext&) {
    float v[2];
    if (!ReadFloats(j, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}
bool FieldCodec<Vec3>::Load(Vec3& out, const Json& j, TemplateLoadContext&) {
    float v[3];
    // Two numbers are accepted too, with z set to 0.
    if (j.is_array() && j.size() == 2 && ReadFloats(j, v, 2)) {
        out = {v[0], v[1], 0};
        return true;
    }
    if (!ReadFloats(j, v, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool FieldCodec<Vec4>::Load(Vec4& out, const Json& j, TemplateLoadContext&) {
    float v[4];
    if (!ReadFloats(j, v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FieldCodec<Rect>::Load(Rect& out, const Json& j, TemplateLoadContext&) {
    float v[4];
    if (!ReadFloats(j, v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// --- Types and registry ---------------------------------------------------------------------------------

const FieldDef* ComponentType::FindField(const std::string& name) const {
    // The derived type is searched first, so its field hides a base field of the same name.
    for (const ComponentType* t = this; t; t = t->base_) {
        for (auto& f : t->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const MethodDef* ComponentType::FindMethod(const std::string& name) const {
    for (const ComponentType* t = this; t; t = t->base_) {
        for (auto& m : t->methods_) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

// Lists base fields first and leaves out those that a more derived type names again: base {a, b}
// with derived {b, c} gives a, then the derived b and c. The pointers lead into the types' own
// lists, so registering a type again invalidates them.
std::vector<const FieldDef*> ComponentType::AllFields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const FieldDef*> out;
    for (size_t i = chain.size(); i-- > 0;) {
        for (auto& f : chain[i]->fields_) {
            bool overridden = false;
            for (size_t k = 0; k < i; ++k) {
                for (auto& g : chain[k]->fields_) overridden = overridden || g.name == f.name;
            }
            if (!overridden) out.push_back(&f);
        }
    }
    return out;
}

bool ComponentType::Is(const std::string& typeName) const {
    for (const ComponentType* t = this; t; t = t->base_) {
        if (t->name_ == typeName) return true;
    }
    return false;
}

ComponentRegistry::ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    static bool builtins = false;
    if (!builtins) {
        // Set before the call, so that a registration which itself calls Instance() gets the
        // registry instead of starting over.
        builtins = true;
        RegisterEngineComponents(registry);
    }
    return registry;
}

// Registering a known name again empties and reuses its ComponentType, so pointers to it, such as
// another type's base_, stay valid. The old C++ type no longer leads to it.
ComponentType* ComponentRegistry::Add(std::string name, std::type_index type) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        ComponentType* t = it->second;
        if (t->type_ != type) byType_.erase(t->type_);
        t->type_ = type;
        t->fields_.clear();
        t->methods_.clear();
        t->base_ = nullptr;
        byType_[type] = t;
        return t;
    }
    // Held by unique_ptr so that addresses stay fixed while types_ grows.
    types_.push_back(std::unique_ptr<ComponentType>(new ComponentType(name, type)));
    ComponentType* t = types_.back().get();
    byName_[name] = t;
    byType_[type] = t;
    return t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// True means that the method was found, even if it threw; the exception is logged here and goes no
// further.
bool ComponentRegistry::Invoke(Component& c, const std::string& method, const Json& arg) const {
    const ComponentType* t = TypeOf(c);
    const MethodDef* m = t ? t->FindMethod(method) : nullptr;
    if (!m) return false;
    try {
        m->call(c, arg);
    } catch (...) {
        Debug::LogException(std::current_exception(), t->Name() + "." + method);
    }
    return true;
}

bool ComponentRegistry::SetField(Component& c, const std::string& field, const Json& value) const {
    const ComponentType* t = TypeOf(c);
    const FieldDef* f = t ? t->FindField(field) : nullptr;
    if (!f) return false;
    TemplateLoadContext ctx;
    ctx.templatePath = "animation";
    bool ok = f->load(c, value, ctx);
    // Work deferred by the load must run now, since the context ends with this call.
    ctx.RunDeferred();
    return ok;
}

}  // namespace engine
