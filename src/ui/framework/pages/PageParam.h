// The parameter a page is opened with: a shared reference to an object of any type (or none).
//
// A page keeps the object itself, and so does a history entry, so a change made to the object after
// the page was opened shows when the page comes back. Pages read it with As<T>(), which answers null
// for none or for another type. The pop-up queue compares parameters by their JSON text: give a type
// that is queued a JSON form (nlohmann's to_json found beside the type, for example
// NLOHMANN_DEFINE_TYPE_INTRUSIVE with the members in declaration order). JSON values, texts, numbers,
// booleans and enumerations have theirs; a type without one is compared by object only.
//
// Only the JSON declarations are needed here: the texts are made in PageParam.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace lexora {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The JSON text of a value that has its form without a to_json of its own.
std::string PageParamJson(const nlohmann::json& value);
std::string PageParamJson(const nlohmann::ordered_json& value);
std::string PageParamJson(const std::string& value);
std::string PageParamJson(bool value);
std::string PageParamJson(int64_t value);
std::string PageParamJson(uint64_t value);
std::string PageParamJson(double value);
// The JSON text of the object that fill writes into a JSON value.
std::string PageParamJson(void (*fill)(nlohmann::json& out, const void* object), const void* object);

template <class T>
concept HasToJson = requires(nlohmann::json& out, const T& value) { to_json(out, value); };
template <class T>
concept PlainJson = std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json> ||
                    std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
std::string JsonOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return PageParamJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonOf(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return PageParamJson(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return PageParamJson(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return PageParamJson(static_cast<uint64_t>(value));
    } else if constexpr (PlainJson<T>) {
        return PageParamJson(value);
    } else {
        return PageParamJson([](nlohmann::json& out, const void* object) { to_json(out, *static_cast<const T*>(object)); }, &value);
    }
}
}  // namespace detail

class PageParam {
public:
    PageParam() = default;
    PageParam(std::nullptr_t) {}  // NOLINT: none, as a literal

    // A copy of the value, shared from now on.
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, PageParam> && !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
                 !detail::IsSharedPtr<std::decay_t<T>>::value)
    PageParam(T&& value)  // NOLINT: implicit, as an object parameter
        : PageParam(std::make_shared<std::decay_t<T>>(std::forward<T>(value))) {}

    // The object itself (none when null).
    template <class T>
    PageParam(std::shared_ptr<T> object) {  // NOLINT: implicit, as an object parameter
        if (!object) return;
        object_ = object;
        type_ = typeid(T);
        if constexpr (detail::PlainJson<std::remove_cv_t<T>> || detail::HasToJson<std::remove_cv_t<T>>) {
            json_ = [raw = object.get()] { return detail::JsonOf<std::remove_cv_t<T>>(*raw); };
        }
    }

    bool HasValue() const { return object_ != nullptr; }
    explicit operator bool() const { return HasValue(); }

    // The object when it is a T, else null.
    template <class T>
    T* As() const {
        return HasValue() && type_ == typeid(T) ? static_cast<T*>(object_.get()) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> Share() const {
        return As<T>() ? std::static_pointer_cast<T>(object_) : nullptr;
    }

    // Whether the object's type has a JSON form (none counts as "null").
    bool HasJson() const { return !HasValue() || json_ != nullptr; }
    // The JSON text of the object; "null" for none; "" when its type has no JSON form.
    std::string ToJson() const { return !HasValue() ? "null" : json_ ? json_() : std::string(); }
    // The queue's comparison: both none, or equal JSON texts, or (without a JSON form) the same object.
    bool SameContent(const PageParam& other) const {
        if (HasValue() != other.HasValue()) return false;
        if (!HasValue() || SameObject(other)) return true;
        return json_ && other.json_ && ToJson() == other.ToJson();
    }
    // Whether both refer to the same object (or both are none).
    bool SameObject(const PageParam& other) const { return object_ == other.object_; }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
    std::function<std::string()> json_;
};

}  // namespace lexora
