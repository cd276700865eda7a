// Listener lists of the UI widgets (a button's click, a toggle's value change, ...).
//
// Runtime listeners are added and removed in code; persistent listeners come from templates and are not
// removed by RemoveAllListeners. Invoke calls a snapshot of the listeners, so a listener may add or
// remove listeners (itself included) while it runs; one that was removed before its turn is skipped.
// A listener added with an owner is skipped (and dropped) once that owner is destroyed.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <string>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Object.h"

namespace engine {

// What a persistent listener calls: a registered method of a component, with a fixed argument (JSON
// text; empty: the event's own argument).
struct PersistentCall {
    Handle<Component> target;
    std::string component;
    std::string method;
    std::string arg;
};

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return Add(std::move(listener), nullptr, false); }
    // The listener is skipped once the owner is destroyed.
    int AddListener(const Object* owner, Listener listener) { return Add(std::move(listener), owner, false); }
    int AddPersistentListener(Listener listener, const Object* owner = nullptr, PersistentCall call = {}) {
        int id = Add(std::move(listener), owner, true);
        entries_.back()->call = std::move(call);
        return id;
    }
    std::vector<PersistentCall> PersistentCalls() const {
        std::vector<PersistentCall> out;
        for (auto& e : entries_) {
            if (e->persistent && !e->removed && !e->call.method.empty()) out.push_back(e->call);
        }
        return out;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_) {
            if (e->id == id) e->removed = true;
        }
        Compact();
    }
    // Removes the runtime listeners; persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : entries_) {
            if (!e->persistent) e->removed = true;
        }
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

    // Calls every listener in the order added. An exception from a listener is logged and the others
    // still run.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->hasOwner && (!e->owner || !e->owner->alive)) {
                e->removed = true;
                continue;
            }
            try {
                e->fn(args...);
            } catch (...) {
                Debug::LogException(std::current_exception(), "UI event listener");
            }
        }
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool persistent;
        bool hasOwner;
        std::shared_ptr<detail::ObjectState> owner;
        bool removed = false;
        PersistentCall call;
    };
    int Add(Listener fn, const Object* owner, bool persistent) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(fn);
        e->persistent = persistent;
        e->hasOwner = owner != nullptr;
        if (owner) e->owner = owner->State();
        entries_.push_back(e);
        return e->id;
    }
    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->removed; }),
                       entries_.end());
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
