// A callable with an identity and a liveness flag, used by the event bus and the per-frame callbacks.
//
// Identity: a member function is the pair (object, method); a free function is its address; a lambda
// gets a serial number at construction (copies share it). Two callbacks are equal when their
// identities are. Liveness: a member function's object must be an engine object (a component) or a
// ListenerLifetime; once it is destroyed the callback reads as dead and is never called. A lambda may
// be bound to such an owner in the same way.
//
// Argument types are normalised: cv-qualifiers and references are dropped and text literals become
// std::string, so a listener taking `const std::string&` has the signature (std::string).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <tuple>
#include <typeindex>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "engine/Object.h"

namespace lexora {

namespace detail {

template <class T>
struct NormalizeArg {
    using type = T;
};
template <>
struct NormalizeArg<const char*> {
    using type = std::string;
};
template <>
struct NormalizeArg<char*> {
    using type = std::string;
};

template <class T>
using Norm = typename NormalizeArg<std::decay_t<T>>::type;

// The value passed to listeners of type N for an argument a of type A: a itself when the types agree.
template <class N, class A>
decltype(auto) ConvertArg(const A& a) {
    if constexpr (std::is_same_v<N, std::decay_t<A>>) {
        return (a);
    } else {
        return N(a);
    }
}

// "int", "string", "PageBase*" (short) or "lexora::PageBase*" (full) for a normalised type.
std::string TypeDisplayName(const std::type_info& type, bool full);

}  // namespace detail

// A callback signature: its argument types and the display names of its callback type.
struct SignatureInfo {
    std::vector<std::type_index> types;
    std::string shortName;  // "Callback<int, int>"
    std::string fullName;   // "lexora::Callback<int, int>"
    bool operator==(const SignatureInfo& o) const { return this == &o || types == o.types; }
};

namespace detail {
SignatureInfo MakeSignature(std::vector<std::type_index> types, std::vector<std::string> shortNames,
                            std::vector<std::string> fullNames);
}  // namespace detail

template <class... A>
const SignatureInfo& SignatureOf() {
    static const SignatureInfo info = detail::MakeSignature({std::type_index(typeid(A))...},
                                                            {detail::TypeDisplayName(typeid(A), false)...},
                                                            {detail::TypeDisplayName(typeid(A), true)...});
    return info;
}

struct CallbackIdentity {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    uint64_t serial = 0;
    bool operator==(const CallbackIdentity& o) const {
        return target == o.target && serial == o.serial && std::memcmp(method, o.method, sizeof method) == 0;
    }
};

// The type-erased form kept by the bus: identity, liveness and the typed function behind a void pointer.
struct ErasedCallback {
    CallbackIdentity id;
    std::shared_ptr<engine::detail::ObjectState> life;  // empty: always alive
    std::shared_ptr<void> fn;
    bool IsAlive() const { return fn && (!life || life->alive); }
};

namespace detail {
uint64_t NextCallbackSerial();

template <class T>
std::shared_ptr<engine::detail::ObjectState> LifeOf(const T* target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return target->State();
    } else if constexpr (std::is_base_of_v<ListenerLifetime, T>) {
        return target->LifetimeState();
    } else {
        static_assert(std::is_base_of_v<engine::Object, T> || std::is_base_of_v<ListenerLifetime, T>,
                      "a callback's object must be an engine object or a ListenerLifetime");
        return nullptr;
    }
}

template <class Tuple1, class Tuple2>
inline constexpr bool kSameArgs = false;
template <class... P, class... A>
inline constexpr bool kSameArgs<std::tuple<P...>, std::tuple<A...>> =
    sizeof...(P) == sizeof...(A) && (std::is_same_v<Norm<P>, A> && ...);
}  // namespace detail

template <class... Args>
class Callback {
    static_assert((std::is_same_v<detail::Norm<Args>, Args> && ...), "Callback arguments must be normalised types");

public:
    using Function = std::function<void(const Args&...)>;

    Callback() = default;

    // A free or static function.
    template <class... P>
        requires detail::kSameArgs<std::tuple<P...>, std::tuple<Args...>>
    Callback(void (*fn)(P...)) {
        std::memcpy(core_.id.method, &fn, sizeof fn);
        core_.fn = std::make_shared<Function>([fn](const Args&... a) { fn(a...); });
    }

    // A member function of an object whose destruction silences the callback.
    template <class T, class... P>
        requires detail::kSameArgs<std::tuple<P...>, std::tuple<Args...>>
    Callback(T* target, void (T::*method)(P...)) {
        Bind(target, method);
    }
    template <class T, class... P>
        requires detail::kSameArgs<std::tuple<P...>, std::tuple<Args...>>
    Callback(T* target, void (T::*method)(P...) const) {
        Bind(target, method);
    }

    // A lambda bound to an owner (an engine object or a ListenerLifetime); the identity is new.
    template <class Owner, class F>
        requires std::is_invocable_v<F&, const Args&...>
    Callback(const Owner* owner, F f) {
        core_.id.target = owner;
        core_.id.serial = detail::NextCallbackSerial();
        core_.life = detail::LifeOf(owner);
        core_.fn = std::make_shared<Function>(std::move(f));
    }

    // A lambda that is always alive (it must not reach objects that can go away); the identity is new.
    template <class F>
        requires(std::is_invocable_v<F&, const Args&...> && !std::is_pointer_v<std::decay_t<F>>)
    static Callback Make(F f) {
        Callback c;
        c.core_.id.serial = detail::NextCallbackSerial();
        c.core_.fn = std::make_shared<Function>(std::move(f));
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(core_.fn); }
    bool IsAlive() const { return core_.IsAlive(); }
    // Calls the function unless the callback is empty or its object is gone.
    void operator()(const Args&... a) const {
        if (core_.IsAlive()) (*static_cast<Function*>(core_.fn.get()))(a...);
    }
    bool operator==(const Callback& o) const { return core_.id == o.core_.id; }

    const ErasedCallback& Erased() const { return core_; }
    static const SignatureInfo& Signature() { return SignatureOf<Args...>(); }

private:
    template <class T, class M>
    void Bind(T* target, M method) {
        core_.id.target = target;
        static_assert(sizeof(M) <= sizeof core_.id.method);
        std::memcpy(core_.id.method, &method, sizeof method);
        core_.life = detail::LifeOf(target);
        core_.fn = std::make_shared<Function>([target, method](const Args&... a) { (target->*method)(a...); });
    }

    ErasedCallback core_;
};

// The callback type for a member function or free function with parameters P.
template <class... P>
using CallbackFor = Callback<detail::Norm<P>...>;

}  // namespace lexora
