// Base of engine objects (scene objects and components) and the weak handle that game code keeps.
//
// Objects are owned by their scene; everybody else holds a Handle<T>. A handle reads as absent from the
// moment destruction of its object is requested; the memory itself is freed at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Engine;

namespace detail {
struct ObjectState {
    bool alive = true;
};
}  // namespace detail

// Thrown when a handle to a destroyed object is dereferenced.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return id_; }
    // False once destruction was requested.
    bool IsAlive() const { return state_->alive; }
    const std::shared_ptr<detail::ObjectState>& State() const { return state_; }

protected:
    friend class Engine;
    void MarkDead() { state_->alive = false; }

private:
    std::shared_ptr<detail::ObjectState> state_;
    int64_t id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object), state_(object ? object->State() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.Raw()), state_(other.RawState()) {}

    explicit operator bool() const { return ptr_ && state_->alive; }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const {
        if (!*this) throw MissingReferenceException("The object of type " + std::string(typeid(T).name()) +
                                                     " has been destroyed but you are still trying to access it.");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        ptr_ = nullptr;
        state_.reset();
    }

    // Two handles are equal when they name the same object, or are both absent.
    template <class U>
    bool operator==(const Handle<U>& o) const {
        bool a = static_cast<bool>(*this), b = static_cast<bool>(o);
        if (!a || !b) return a == b;
        return state_ == o.RawState();
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* p) const { return Get() == p; }

    // Access without the liveness check, for the engine and for comparisons.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<detail::ObjectState>& RawState() const { return state_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectState> state_;
};

template <class To, class From>
Handle<To> HandleCast(const Handle<From>& h) {
    return Handle<To>(dynamic_cast<To*>(h.Get()));
}

}  // namespace engine
