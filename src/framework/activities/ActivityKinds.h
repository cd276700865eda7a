// How the activity scheduler makes the activity object of each kind: the kind's feature registers it
// from its Register function, with its own activity class:
//
//   ActivityKinds::Register(ActivityName::Festival, ActivityKind::FromRow<FestivalOpenConfig>(
//       [](const FestivalOpenConfig& row) { return std::make_shared<FestivalActivity>(row); }));
//
// A kind nobody registers is not part of the game: the scheduler reads its rows but never opens it.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "app/core/Registrations.h"
#include "data/records/SyncBase.h"
#include "framework/activities/IActivity.h"

namespace lexora {

struct ActivityKind {
    // The activity object for the live row (the tile activity, which has no rows, gets nullptr).
    std::function<std::shared_ptr<IActivity>(const SyncBase* row)> create;
    // The id close listeners get, for a kind whose object works it out itself (the tile activity's
    // weekly id); empty: the row's id (the butterflies' row scene id).
    std::function<int32_t(const IActivity&)> closeId;
    // Whether the feature can open a live row now (the festival: unlocked and switched on; the mining
    // event: switched on); asked by the kinds without settle phases; empty: always.
    std::function<bool()> available;

    // A kind built from its open-configuration row of class Row.
    template <class Row, class F>
    static ActivityKind FromRow(F make) {
        ActivityKind kind;
        kind.create = [make = std::move(make)](const SyncBase* row) -> std::shared_ptr<IActivity> {
            const Row* typed = dynamic_cast<const Row*>(row);
            return typed ? make(*typed) : nullptr;
        };
        return kind;
    }
};

class ActivityKinds {
public:
    static void Register(ActivityName name, ActivityKind kind) { Kinds()[name] = std::move(kind); }
    // The registered kind; nullptr when the kind is not part of the game.
    static const ActivityKind* Find(ActivityName name) {
        auto it = Kinds().find(name);
        return it == Kinds().end() || !it->second.create ? nullptr : &it->second;
    }
    static void Clear() { Kinds().clear(); }

private:
    static std::map<ActivityName, ActivityKind>& Kinds() {
        static std::map<ActivityName, ActivityKind> kinds;
        static const bool listed = (Registrations::AddReset(&ActivityKinds::Clear), true);
        (void)listed;
        return kinds;
    }
};

}  // namespace lexora
