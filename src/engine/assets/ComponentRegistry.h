// The component registry: component type names of templates mapped to C++ classes, their serialisable
// fields and their callable methods.
//
// Register each class once, before templates that use it are instanced, from a function the composition
// root (or a test) calls; registration from static initialisers of a static library is unreliable, since
// the linker drops object files nobody references. The engine's own components are registered on first
// use of the registry.
//
//     ComponentRegistry::Instance().Register<RewardItem>("RewardItem")
//         .Field("icon", &RewardItem::icon)            // Handle<GameObject>: {"ref": "Icon"}
//         .Field("count", &RewardItem::count)          // Handle<Text>: {"ref": "Count/Text"}
//         .Field("scale", &RewardItem::scale)          // float
//         .Method("ShowEffect", &RewardItem::ShowEffect);
//     ComponentRegistry::Instance().Register<UIRewardBox>("UIRewardBox").Base<PageBase>();
//
// Field value forms in templates:
//   bool, int, float, string          JSON values; enums: their registered names or numbers
//   Vec2 / Vec3 / Vec4 / Rect         [x, y], [x, y, z], [x, y, z, w], [x, y, width, height]
//   Color, Color32                    "#RRGGBB", "#RRGGBBAA", or [r, g, b, a] in 0..1
//   Handle<GameObject>                {"ref": "Path/From/Template/Root"} ("" is the root); null: none
//   Handle<C> for a component class   {"ref": "Path", "component": "TypeName"} (component optional: the
//                                     first component of class C on that node; "index": n for the n-th)
//   shared_ptr<Sprite, Template, ...> a bundle path ("UI/Common/Button"); materials and animator
//                                     controllers may also be given inline as objects
//   std::vector<T>                    an array of T
//   UIEvent<...> (Event)              [{"target": "Path", "component": "Type", "method": "Name", "arg": v}]
//   types with FromJson/ToJson        whatever those accept (AnimationCurve, RectOffset, ...)
// A reference to a path that does not exist leaves the field empty and logs one error line.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Templates keep the authored order of keys, so fields load in the order written.
using Json = nlohmann::ordered_json;

// State of one template instancing: the nodes made so far, references to resolve, messages.
class TemplateLoadContext {
public:
    std::string templatePath;
    GameObject* root = nullptr;
    std::vector<GameObject*> nodes;          // pre-order
    std::vector<Object*> external;           // objects outside a cloned subtree
    std::vector<std::shared_ptr<Asset>> assets;  // assets of a cloned subtree
    std::string nodePath;                    // of the node being read (for messages)
    std::string where;                       // "Type.field" being read

    // Runs after every node and component of the instance exists (with nodePath and where as now).
    void Defer(std::function<void()> fn) { deferred_.push_back({std::move(fn), nodePath, where}); }
    void RunDeferred();
    // The node at a path relative to the root ("" or "." is the root; "#0/2/1" are child indices).
    GameObject* ResolvePath(const std::string& path) const;
    // The object a reference value names (a node or, with "component", a component), or nullptr with an
    // error line. Also resolves {"ext": n}.
    void Error(const std::string& message) const;

private:
    struct Deferred {
        std::function<void()> fn;
        std::string nodePath, where;
    };
    std::vector<Deferred> deferred_;
};

// State of saving a live subtree (cloning).
class TemplateSaveContext {
public:
    GameObject* root = nullptr;
    std::vector<Object*> external;
    std::vector<std::shared_ptr<Asset>> assets;
    // A reference value for an object: inside the saved subtree by child indices, else external.
    Json Reference(const GameObject* target, int componentIndex = -1);
    Json AssetReference(std::shared_ptr<Asset> asset);
};

// Maps names to enum values for templates.
template <class E>
class EnumNames {
public:
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};
template <class E>
void RegisterEnumNames(std::vector<std::pair<std::string, E>> names) {
    EnumNames<E>::Table() = std::move(names);
}

// Reads a reference value (see above) into the object it names; nullptr when absent or null.
Object* ResolveReference(const Json& value, TemplateLoadContext& ctx, const std::function<Object*(GameObject*, const Json&)>& pick);

// --- Field codecs ---------------------------------------------------------------------------------------

template <class M>
struct FieldCodec;

namespace detail {
bool ReadFloat(const Json& j, float* out);
bool ReadColor(const Json& j, Color* out);
Json WriteColor(Color c);
template <class T>
concept JsonConvertible = requires(const Json& j, T* out, std::string* error, const T& v) {
    { T::FromJson(j, out, error) } -> std::convertible_to<bool>;
    { v.ToJson() } -> std::convertible_to<Json>;
};
template <class T>
concept InlineAsset = requires(const Json& j, std::string* error) {
    { T::FromJson(j, error) } -> std::convertible_to<std::shared_ptr<T>>;
};
}  // namespace detail

#define LEXORA_SIMPLE_CODEC(TYPE, CHECK, READ, WRITE)                                              \
    template <>                                                                                    \
    struct FieldCodec<TYPE> {                                                                      \
        static bool Load(TYPE& out, const Json& j, TemplateLoadContext&) {                         \
            if (!(CHECK)) return false;                                                            \
            out = READ;                                                                            \
            return true;                                                                           \
        }                                                                                          \
        static Json Save(const TYPE& v, TemplateSaveContext&) { return WRITE; }                    \
    };

LEXORA_SIMPLE_CODEC(bool, j.is_boolean() || j.is_number_integer(), j.is_boolean() ? j.get<bool>() : j.get<int>() != 0, v)
LEXORA_SIMPLE_CODEC(int, j.is_number_integer() || j.is_number_float(), j.get<int>(), v)
LEXORA_SIMPLE_CODEC(int64_t, j.is_number_integer(), j.get<int64_t>(), v)
LEXORA_SIMPLE_CODEC(float, j.is_number(), j.get<float>(), v)
LEXORA_SIMPLE_CODEC(double, j.is_number(), j.get<double>(), v)
LEXORA_SIMPLE_CODEC(std::string, j.is_string(), j.get<std::string>(), v)
LEXORA_SIMPLE_CODEC(Json, true, j, v)
#undef LEXORA_SIMPLE_CODEC

template <>
struct FieldCodec<Vec2> {
    static bool Load(Vec2& out, const Json& j, TemplateLoadContext&);
    static Json Save(const Vec2& v, TemplateSaveContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static bool Load(Vec3& out, const Json& j, TemplateLoadContext&);
    static Json Save(const Vec3& v, TemplateSaveContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> {
    static bool Load(Vec4& out, const Json& j, TemplateLoadContext&);
    static Json Save(const Vec4& v, TemplateSaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Rect> {
    static bool Load(Rect& out, const Json& j, TemplateLoadContext&);
    static Json Save(const Rect& v, TemplateSaveContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
};
template <>
struct FieldCodec<Color> {
    static bool Load(Color& out, const Json& j, TemplateLoadContext&) { return detail::ReadColor(j, &out); }
    static Json Save(const Color& v, TemplateSaveContext&) { return detail::WriteColor(v); }
};
template <>
struct FieldCodec<Color32> {
    static bool Load(Color32& out, const Json& j, TemplateLoadContext&) {
        Color c;
        if (!detail::ReadColor(j, &c)) return false;
        out = Color32::From(c);
        return true;
    }
    static Json Save(const Color32& v, TemplateSaveContext&) { return detail::WriteColor(v.ToColor()); }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Load(E& out, const Json& j, TemplateLoadContext&) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if (!j.is_string()) return false;
        for (auto& [name, value] : EnumNames<E>::Table()) {
            if (name == j.get<std::string>()) {
                out = value;
                return true;
            }
        }
        return false;
    }
    static Json Save(const E& v, TemplateSaveContext&) {
        for (auto& [name, value] : EnumNames<E>::Table()) {
            if (value == v) return name;
        }
        return static_cast<int>(v);
    }
};

template <class T>
    requires detail::JsonConvertible<T>
struct FieldCodec<T> {
    static bool Load(T& out, const Json& j, TemplateLoadContext& ctx) {
        std::string error;
        if (T::FromJson(j, &out, &error)) return true;
        if (!error.empty()) ctx.Error(ctx.where + " on node '" + ctx.nodePath + "': " + error);
        return false;
    }
    static Json Save(const T& v, TemplateSaveContext&) { return v.ToJson(); }
};

template <>
struct FieldCodec<Handle<GameObject>> {
    static bool Load(Handle<GameObject>& out, const Json& j, TemplateLoadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return true;
        if (!j.is_object()) return false;
        Json value = j;
        Handle<GameObject>* target = &out;
        ctx.Defer([value, target, &ctx] {
            Object* o = ResolveReference(value, ctx, [](GameObject* go, const Json&) -> Object* { return go; });
            *target = dynamic_cast<GameObject*>(o);
        });
        return true;
    }
    static Json Save(const Handle<GameObject>& v, TemplateSaveContext& ctx) {
        return v ? ctx.Reference(v.Get()) : Json();
    }
};

template <class C>
    requires std::derived_from<C, Component>
struct FieldCodec<Handle<C>> {
    static bool Load(Handle<C>& out, const Json& j, TemplateLoadContext& ctx);
    static Json Save(const Handle<C>& v, TemplateSaveContext& ctx) {
        C* c = v.Get();
        if (!c || !c->gameObject()) return Json();
        int index = 0, at = -1;
        c->gameObject()->ForEachComponent([&](Component* k) {
            if (dynamic_cast<C*>(k)) {
                if (k == c) at = index;
                ++index;
            }
        });
        return ctx.Reference(c->gameObject(), at);
    }
};

template <class A>
    requires std::derived_from<A, Asset>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Load(std::shared_ptr<A>& out, const Json& j, TemplateLoadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return true;
        if (j.is_object() && j.contains("asset")) {
            size_t i = j["asset"].get<size_t>();
            if (i < ctx.assets.size()) out = std::dynamic_pointer_cast<A>(ctx.assets[i]);
            return true;
        }
        if (j.is_string()) {
            out = AssetStore::Get().LoadDependency<A>(AssetStore::BundlePath(j.get<std::string>()));
            return true;
        }
        if constexpr (detail::InlineAsset<A>) {
            if (j.is_object()) {
                std::string error;
                out = A::FromJson(j, &error);
                if (!out) ctx.Error(ctx.where + " on node '" + ctx.nodePath + "': " + error);
                return true;
            }
        }
        return false;
    }
    static Json Save(const std::shared_ptr<A>& v, TemplateSaveContext& ctx) {
        if (!v) return Json();
        return ctx.AssetReference(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Load(std::vector<T>& out, const Json& j, TemplateLoadContext& ctx) {
        if (!j.is_array()) return false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Load(out[i], j[i], ctx)) return false;
        }
        return true;
    }
    static Json Save(const std::vector<T>& v, TemplateSaveContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::Save(e, ctx));
        return a;
    }
};

// --- Types ----------------------------------------------------------------------------------------------

struct FieldDef {
    std::string name;
    // False when the value has the wrong form (the caller logs it).
    std::function<bool(Component&, const Json&, TemplateLoadContext&)> load;
    std::function<Json(const Component&, TemplateSaveContext&)> save;
};

struct MethodDef {
    std::string name;
    // arg is the template's or the caller's argument (null when none).
    std::function<void(Component&, const Json& arg)> call;
};

class ComponentType {
public:
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    std::unique_ptr<Component> Create() const { return factory_(); }
    const FieldDef* FindField(const std::string& name) const;
    const MethodDef* FindMethod(const std::string& name) const;
    // Fields of the base types first.
    std::vector<const FieldDef*> AllFields() const;
    const ComponentType* Base() const { return base_; }
    bool Is(const std::string& typeName) const;

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldDef> fields_;
    std::vector<MethodDef> methods_;
    const ComponentType* base_ = nullptr;
};

template <class T>
class ComponentTypeBuilder {
public:
    using Registered = T;
    explicit ComponentTypeBuilder(ComponentType* type) : type_(type) {}

    // Inherits the fields and methods registered for B (register B first).
    template <class B>
    ComponentTypeBuilder& Base();

    template <class M>
    ComponentTypeBuilder& Field(std::string name, M T::*member) {
        type_->fields_.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, TemplateLoadContext& ctx) {
                 return FieldCodec<M>::Load(static_cast<T&>(c).*member, j, ctx);
             },
             [member](const Component& c, TemplateSaveContext& ctx) {
                 return FieldCodec<M>::Save(static_cast<const T&>(c).*member, ctx);
             }});
        return *this;
    }

    // A value read and written through accessors: get(const T&) -> V, set(T&, V).
    template <class V, class G, class S>
    ComponentTypeBuilder& Property(std::string name, G get, S set) {
        type_->fields_.push_back({std::move(name),
                                  [set](Component& c, const Json& j, TemplateLoadContext& ctx) {
                                      V v{};
                                      if (!FieldCodec<V>::Load(v, j, ctx)) return false;
                                      set(static_cast<T&>(c), v);
                                      return true;
                                  },
                                  [get](const Component& c, TemplateSaveContext& ctx) {
                                      return FieldCodec<V>::Save(get(static_cast<const T&>(c)), ctx);
                                  }});
        return *this;
    }

    // A value with its own reading and writing.
    ComponentTypeBuilder& Custom(std::string name, std::function<bool(T&, const Json&, TemplateLoadContext&)> load,
                                 std::function<Json(const T&, TemplateSaveContext&)> save) {
        type_->fields_.push_back({std::move(name),
                                  [load](Component& c, const Json& j, TemplateLoadContext& ctx) {
                                      return load(static_cast<T&>(c), j, ctx);
                                  },
                                  save ? std::function<Json(const Component&, TemplateSaveContext&)>(
                                             [save](const Component& c, TemplateSaveContext& ctx) {
                                                 return save(static_cast<const T&>(c), ctx);
                                             })
                                       : nullptr});
        return *this;
    }

    ComponentTypeBuilder& Method(std::string name, void (T::*fn)()) {
        type_->methods_.push_back({std::move(name), [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    ComponentTypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using V = std::decay_t<A>;
        type_->methods_.push_back({std::move(name), [fn](Component& c, const Json& arg) {
                                       V v{};
                                       if (!arg.is_null()) v = arg.get<V>();
                                       (static_cast<T&>(c).*fn)(v);
                                   }});
        return *this;
    }

    // Persistent listeners of a widget's event, read from the template.
    template <class... Args>
    ComponentTypeBuilder& Event(std::string name, UIEvent<Args...> T::*member);

private:
    ComponentType* type_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers (or re-registers, replacing the fields) the class under a type name.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType* t = Add(std::move(name), std::type_index(typeid(T)));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t->factory_ = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            t->factory_ = [] { return std::unique_ptr<Component>(); };
        }
        ComponentTypeBuilder<T> builder(t);
        // The fields the class lists beside its members (LEXORA_FIELDS).
        if constexpr (requires { T::BindFields(builder); }) T::BindFields(builder);
        return builder;
    }
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered type of the component's most derived class.
    const ComponentType* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    // Calls a registered method by name on the component; false when its type has none of that name.
    bool Invoke(Component& c, const std::string& method, const Json& arg = Json()) const;
    // Sets a registered field from a JSON value (used by animation curves of component fields).
    bool SetField(Component& c, const std::string& field, const Json& value) const;

private:
    ComponentRegistry();
    ComponentType* Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

// --- Template definitions -------------------------------------------------------------------------------

template <class C>
    requires std::derived_from<C, Component>
bool FieldCodec<Handle<C>>::Load(Handle<C>& out, const Json& j, TemplateLoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    Json value = j;
    Handle<C>* target = &out;
    ctx.Defer([value, target, &ctx] {
        Object* o = ResolveReference(value, ctx, [&ctx, value](GameObject* go, const Json& ref) -> Object* {
            std::string typeName = ref.value("component", std::string());
            int index = ref.value("index", 0);
            C* found = nullptr;
            int seen = 0;
            go->ForEachComponent([&](Component* k) {
                if (found) return;
                auto* c = dynamic_cast<C*>(k);
                if (!c) return;
                if (!typeName.empty()) {
                    const ComponentType* t = ComponentRegistry::Instance().TypeOf(*k);
                    if (!t || !t->Is(typeName)) return;
                }
                if (seen++ == index) found = c;
            });
            if (!found) {
                const ComponentType* wanted = ComponentRegistry::Instance().Find(std::type_index(typeid(C)));
                std::string what = !typeName.empty() ? typeName : wanted ? wanted->Name() : Demangle(typeid(C).name());
                ctx.Error(ctx.where + " on node '" + ctx.nodePath + "' references node '" + ref.value("ref", std::string()) +
                          "', which has no " + what);
            }
            return found;
        });
        *target = dynamic_cast<C*>(o);
    });
    return true;
}

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs a base class");
    type_->base_ = ComponentRegistry::Instance().Find(std::type_index(typeid(B)));
    return *this;
}

namespace detail {
// Adds the persistent listener an event entry of a template describes (resolved at the end).
template <class... Args>
void AddPersistentCall(UIEvent<Args...>* event, Component* self, const Json& entry, TemplateLoadContext& ctx) {
    ctx.Defer([entry, event, self, &ctx] {
        Json ref = entry.contains("target") ? entry["target"] : Json("");
        if (ref.is_string()) ref = Json{{"ref", ref}};
        std::string typeName = entry.value("component", std::string());
        std::string method = entry["method"].get<std::string>();
        Object* o = ResolveReference(ref, ctx, [&](GameObject* go, const Json&) -> Object* {
            Component* found = nullptr;
            go->ForEachComponent([&](Component* k) {
                if (found) return;
                const ComponentType* t = ComponentRegistry::Instance().TypeOf(*k);
                if (t && (typeName.empty() || t->Is(typeName)) && t->FindMethod(method)) found = k;
            });
            if (!found) {
                ctx.Error("a listener on node '" + ctx.nodePath + "' calls " +
                          (typeName.empty() ? std::string() : typeName + ".") + method +
                          ", which the referenced node does not have");
            }
            return found;
        });
        auto* target = dynamic_cast<Component*>(o);
        if (!target) return;
        const ComponentType* targetType = ComponentRegistry::Instance().TypeOf(*target);
        Handle<Component> handle(target);
        Json arg = entry.value("arg", Json());
        PersistentCall call{handle, targetType ? targetType->Name() : std::string(), method, arg.is_null() ? "" : arg.dump()};
        event->AddPersistentListener(
            [handle, method, arg](Args... args) {
                Component* t = handle.Get();
                if (!t) return;
                Json a = arg;
                if constexpr (sizeof...(Args) == 1) {
                    if (a.is_null()) {
                        TemplateSaveContext none;
                        ((a = FieldCodec<std::decay_t<Args>>::Save(args, none)), ...);
                    }
                }
                ComponentRegistry::Instance().Invoke(*t, method, a);
            },
            self, call);
    });
}
}  // namespace detail

template <class T>
template <class... Args>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Event(std::string name, UIEvent<Args...> T::*member) {
    type_->fields_.push_back(
        {std::move(name),
         [member](Component& c, const Json& j, TemplateLoadContext& ctx) {
             if (!j.is_array()) return false;
             for (const Json& entry : j) {
                 if (!entry.is_object() || !entry.value("method", Json()).is_string()) return false;
             }
             for (const Json& entry : j) detail::AddPersistentCall(&(static_cast<T&>(c).*member), &c, entry, ctx);
             return true;
         },
         [member](const Component& c, TemplateSaveContext& ctx) {
             Json out = Json::array();
             for (const PersistentCall& call : (static_cast<const T&>(c).*member).PersistentCalls()) {
                 Component* t = call.target.Get();
                 if (!t) continue;
                 Json e{{"target", ctx.Reference(t->gameObject())}, {"method", call.method}};
                 if (!call.component.empty()) e["component"] = call.component;
                 if (!call.arg.empty()) e["arg"] = Json::parse(call.arg, nullptr, false);
                 out.push_back(e);
             }
             return out;
         }});
    return *this;
}

}  // namespace engine
