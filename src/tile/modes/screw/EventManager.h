// The screw package's event bus: the model, the view and the host's play page meet here. Every member
// is a multicast list whose handlers run in the order they were added (a snapshot taken when the call
// starts); a member that returns a value gives the last handler's result, and a default value without
// handlers. Handlers are added under an owner and removed by owner, so a model or view that goes with
// its scene leaves nothing behind. The bus itself lives as long as the process.
//
// Towards the host the package calls only the callback bundle ScrewTriggerEvents the tile activity
// registers (RegisterTriggerEvents).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "tile/TileEngineEvents.h"
#include "tile/modes/screw/GameRules.h"
#include "tile/modes/screw/ScrewSingleton.h"

namespace lexora::screw {

template <class Sig>
class Multicast;

template <class R, class... Args>
class Multicast<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;
    void Add(const void* owner, Fn fn) { handlers_.push_back({owner, std::move(fn)}); }
    // Before every handler already there.
    void AddFirst(const void* owner, Fn fn) { handlers_.insert(handlers_.begin(), {owner, std::move(fn)}); }
    void Remove(const void* owner) {
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    size_t CountOf(const void* owner) const {
        size_t n = 0;
        for (const Entry& e : handlers_) n += e.owner == owner;
        return n;
    }
    R operator()(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        if constexpr (std::is_void_v<R>) {
            for (const Entry& e : snapshot) e.fn(args...);
        } else {
            R result{};
            for (const Entry& e : snapshot) result = e.fn(args...);
            return result;
        }
    }

private:
    struct Entry {
        const void* owner;
        Fn fn;
    };
    std::vector<Entry> handlers_;
};

class EventManager : public Singleton<EventManager> {
public:
    std::shared_ptr<ScrewTriggerEvents> triggerEvents;
    Multicast<void(int)> OnHoleSlotRemove;
    Multicast<void(SourceLocation, int, bool)> OnBoxAddScrew;
    Multicast<void(int, int, int)> OnHoleSlotAddScrew;
    Multicast<void(bool, int)> OnBoardJointEnabled;
    Multicast<void(int, int)> OnBoxRefresh;
    Multicast<bool(int, int)> OnEliminateScrew;
    Multicast<bool()> OnAddHoleSlot;
    Multicast<void()> OnAddBox;
    Multicast<void()> OnBoxAnimationDone;
    Multicast<void(int)> OnHoleSlotAnimationDone;
    Multicast<void()> OnBoxEntryAnimationDone;
    Multicast<void()> OnClickAddHoleSlot;
    Multicast<void()> OnClickHammer;
    Multicast<void()> OnClickToolbox;
    Multicast<void(bool)> OnChangeClickState;
    Multicast<void()> OnTriggerReplay;
    Multicast<bool()> CheckCanExtraSlotUse;
    Multicast<std::map<int, engine::GameObject*>()> GetScrews;
    Multicast<void(int)> EliminateScrewDirectly;

    void RegisterTriggerEvents(std::shared_ptr<ScrewTriggerEvents> events) { triggerEvents = std::move(events); }

    void RemoveSlot(int slotIndex) { OnHoleSlotRemove(slotIndex); }
    void BoxAddScrew(SourceLocation source, int boxIndex, bool isExtra) { OnBoxAddScrew(source, boxIndex, isExtra); }
    void HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex) { OnHoleSlotAddScrew(screwIndex, slotIndex, colorIndex); }
    void SetJointState(bool isEnabled, int boardIndex) { OnBoardJointEnabled(isEnabled, boardIndex); }
    void RefreshBox(int curIndex, int nextIndex) { OnBoxRefresh(curIndex, nextIndex); }
    void AddBox() { OnAddBox(); }
    void BoxAnimationDone() { OnBoxAnimationDone(); }
    void HoleSlotAnimationDone(int slotIndex) { OnHoleSlotAnimationDone(slotIndex); }
    void BoxEntryAnimationDone() { OnBoxEntryAnimationDone(); }
    // Without the model's handler (no level runs) a tap takes nothing and no slot opens.
    bool EliminateScrew(int screwIndex, int boardIndex) { return OnEliminateScrew(screwIndex, boardIndex); }
    bool AddHoleSlot() { return OnAddHoleSlot(); }

    // Calls a host callback when the bundle holds it.
    template <class F, class... A>
    void Trigger(F ScrewTriggerEvents::*member, A&&... args) {
        if (triggerEvents && (*triggerEvents).*member) ((*triggerEvents).*member)(std::forward<A>(args)...);
    }

    // Every handler of the owner, from every member.
    void RemoveAll(const void* owner);

private:
    friend class Singleton<EventManager>;
    EventManager() = default;
};

// The package's asset access: the host installs its loader once at start-up.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The text asset at the path (relative to the bundle root, without extension); nullopt-like "" and
    // false when it is missing.
    virtual bool LoadText(const std::string& path, std::string& text) = 0;
    // An instance of the template at the path under the parent; nullptr when it is missing.
    virtual engine::GameObject* Instantiate(const std::string& /*path*/, engine::GameObject* /*parent*/) { return nullptr; }
};

class ResourcesManager {
public:
    static void SetResourceLoader(std::shared_ptr<IResourceLoader> loader) { Loader() = std::move(loader); }
    // False (and logged by the loader) when the asset is missing; false without a loader.
    static bool LoadText(const std::string& path, std::string& text) { return Loader() && Loader()->LoadText(path, text); }
    static engine::GameObject* Instantiate(const std::string& path, engine::GameObject* parent) {
        return Loader() ? Loader()->Instantiate(path, parent) : nullptr;
    }

private:
    static std::shared_ptr<IResourceLoader>& Loader() {
        static std::shared_ptr<IResourceLoader> loader;
        return loader;
    }
};

}  // namespace lexora::screw
