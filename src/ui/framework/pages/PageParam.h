// The parameter a page is opened with: a shared reference to an object of any type (or none).
//
// A page keeps the object itself, and so does a history entry, so a change made to the object after
// the page was opened shows when the page comes back. Pages read it with As<T>(), which answers null
// for none or for another type. The pop-up queue compares parameters by their JSON text: give a type
// that is queued a JSON form (nlohmann's to_json, for example NLOHMANN_DEFINE_TYPE_INTRUSIVE with the
// members in declaration order). A type without one is compared by object only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace lexora {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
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
        if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
            json_ = [raw = object.get()] { return nlohmann::json(*raw).dump(); };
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
