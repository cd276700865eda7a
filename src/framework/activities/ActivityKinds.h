// What the activity scheduler knows of each kind of timed activity: the kind's feature registers it
// from its Register function, with its own row class and activity class:
//
//   ActivityKinds::Register(ActivityName::X, ActivityKind::FromRow<XOpenConfig>(
//       [](const XOpenConfig& row) { return std::make_shared<XActivity>(row); }));
//
// The kind carries its open-configuration table (named after the row class), the table's id column and
// the rule by which it opens, so the scheduler reads and schedules every registered kind alike; the
// kind's number (its ActivityName value) orders the kinds. A kind nobody registers is not part of the
// game: the scheduler neither reads its rows nor opens it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Registrations.h"
#include "data/archive/DataManager.h"
#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/IActivity.h"

namespace lexora {

// How the scheduler opens and closes a kind.
enum class ActivityRule {
    // Opens (if available) while one of its rows' windows runs, closes on the first check after its end.
    Window,
    // The weekly window of the constants' E_TileGameStartEndTime, with no rows; needs the network and a
    // synchronised server clock.
    Weekly,
    // After a row's end it settles until the row's giftLimitTime (the mini pass).
    SettleToGiftLimit,
    // After a row's end it settles for 10 minutes (the portrait).
    SettleTenMinutes,
};

struct ActivityKind {
    // The activity object for the live row's record (a kind without rows gets nullptr).
    std::function<std::shared_ptr<IActivity>(const SyncBase* row)> create;
    // The id close listeners get, for a kind whose object works it out itself (the tile activity's
    // weekly id); empty: the row's close id.
    std::function<int32_t(const IActivity&)> closeId;
    // Whether the feature can open a live row now (the festival: unlocked and switched on; the mining
    // event: switched on); asked by the Window rule; empty: always.
    std::function<bool()> available;
    ActivityRule rule = ActivityRule::Window;
    // The state a Window-rule object opens in (the mining event's keeps None).
    ::lexora::ActiveType openState = ::lexora::ActiveType::Opening;

    // The open-configuration table in the shared configuration database and its id column; empty for a
    // kind without rows.
    std::string table;
    std::string idColumn;
    // The table's rows whose id is above 0, in table order (FromRow sets it).
    std::function<std::vector<ActivityRow>()> readRows;

    // A kind built from its open-configuration rows of class Row.
    template <class Row, class F>
    static ActivityKind FromRow(F make) {
        ActivityKind kind;
        kind.table = Row::SyncClassName();
        kind.idColumn = Row::kIdColumn;
        kind.readRows = [idColumn = kind.idColumn] {
            std::vector<ActivityRow> rows;
            for (const std::shared_ptr<Row>& record :
                 DataManager::Instance()->SelectConfigArrayT<Row>({idColumn}, {">"}, {Value(0)}, {})) {
                if (!record) continue;
                ActivityRow row = record->ToActivityRow();
                row.record = record;
                rows.push_back(std::move(row));
            }
            return rows;
        };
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
    // The kinds that are part of the game, by number.
    static std::vector<ActivityName> Registered() {
        std::vector<ActivityName> names;
        for (const auto& [name, kind] : Kinds()) {
            if (kind.create) names.push_back(name);
        }
        return names;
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
