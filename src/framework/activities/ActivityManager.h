// The scheduler of the timed activities: reads the open-configuration rows of every registered kind
// (ActivityKinds), decides on the server clock which row is live by the kind's rule, makes the kind's
// activity object and tells the kind's feature through its open and close listeners. At most one object
// per kind; kinds are independent. Checked every 5 seconds by the application timer and re-initialised
// when new configuration databases have been loaded (every open activity closes and the live ones open
// again as new objects).
//
// Kinds are handled by number (Butterfly, TileGame, Festival, MiniBP, MiningGame, Portrait,
// CollectionEvent, MtLuckEvent, then any other registered kind); each periodic check runs a kind's close
// rule, then its open rule, so a closing window's close notification comes before the next window's open
// notification. Listeners run synchronously and may call back into the scheduler. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/Singleton.h"
#include "data/records/SyncBase.h"
#include "framework/activities/ActivityRow.h"
#include "framework/activities/IActivity.h"

namespace lexora {

struct ActivityKind;

class ActivityManager : public Singleton<ActivityManager> {
public:
    using OpenListener = Callback<std::shared_ptr<IActivity>>;
    using CloseListener = Callback<int32_t>;

    // Start-up: closes whatever is open, reads the rows and opens what is live; from then on new
    // configuration databases re-initialise it.
    void Init();
    // The periodic check.
    void OnTimer();

    // Listeners of a kind, called in the order added (duplicates kept). Removing takes out the first
    // equal listener; a kind that never had a list logs an error.
    void AddOpenActivityEvents(ActivityName name, const OpenListener& callback);
    void RemoveOpenActivityEvents(ActivityName name, const OpenListener& callback);
    void AddCloseActivityEvents(ActivityName name, const CloseListener& callback);
    void RemoveCloseActivityEvents(ActivityName name, const CloseListener& callback);

    // The kind's current activity object; nullptr when none.
    std::shared_ptr<IActivity> Activity(ActivityName name) const;
    // The open-configuration row id of the kind's current object; none without one (or for a kind
    // without rows, the tile activity).
    std::optional<int32_t> ActivityRowId(ActivityName name) const;
    std::shared_ptr<IActivity> ButterflyActivity() const { return Activity(ActivityName::Butterfly); }
    std::shared_ptr<IActivity> TileGameActivity() const { return Activity(ActivityName::TileGame); }
    std::shared_ptr<IActivity> FestivalActivity() const { return Activity(ActivityName::Festival); }
    std::shared_ptr<IActivity> MiniBPActivity() const { return Activity(ActivityName::MiniBP); }
    std::shared_ptr<IActivity> MiningGameActivity() const { return Activity(ActivityName::MiningGame); }
    std::shared_ptr<IActivity> PortraitActivity() const { return Activity(ActivityName::Portrait); }
    std::shared_ptr<IActivity> CollectionEventActivity() const { return Activity(ActivityName::CollectionEvent); }
    std::shared_ptr<IActivity> MtLuckEventActivity() const { return Activity(ActivityName::MtLuckEvent); }
    // A butterfly activity object exists (reports; cocoons on the board's cells).
    bool IsButterflyActivityActive() const { return Activity(ActivityName::Butterfly) != nullptr; }
    bool IsShowCocoon() const { return IsButterflyActivityActive(); }

    void Dispose() override;

    bool isGetServerTime = false;

private:
    using Row = ActivityRow;
    // A kind's current object and the row it was made from.
    struct Slot {
        std::shared_ptr<IActivity> current;
        bool fromRow = false;
        int32_t rowId = 0;
        int32_t closeId = 0;
        std::vector<Row> rows;
    };
    // The tile activity's weekly window (days Monday 0 to Sunday 6, whole hours).
    struct WeeklyWindow {
        bool valid = true;
        int startDay = 0, startHour = 10, endDay = 4, endHour = 5;
    };

    void OnGetServerTime();
    void OnRecieveNewStaticData();
    void ShutDown();
    void CheckInit();
    void ReadRows();

    void TryClose(ActivityName name);
    void TryOpen(ActivityName name);
    void TryOpenInWindow(ActivityName name, const ActivityKind& kind);
    void TryOpenWeekly(ActivityName name);
    void TryOpenSettleToGiftLimit(ActivityName name);
    void TryOpenSettleTenMinutes(ActivityName name);
    const WeeklyWindow& TileWindow();

    // Makes, stores and announces the kind's object for the row (nullptr for the tile activity).
    void Open(ActivityName name, const Row* row, const TimeComponent& window, ::lexora::ActiveType state);
    // Announces the close of the kind's object, if there is one, and forgets it.
    void Close(ActivityName name);
    void TriggerOpenActivityEvents(ActivityName name, const std::shared_ptr<IActivity>& activity);
    void TriggerCloseActivityEvents(ActivityName name, int32_t id);

    Slot& SlotOf(ActivityName name) { return slots_[name]; }
    // The kind's slot; nullptr before the kind had one.
    const Slot* FindSlot(ActivityName name) const;

    std::map<ActivityName, Slot> slots_;
    std::map<ActivityName, std::vector<OpenListener>> openActivityEvents;
    std::map<ActivityName, std::vector<CloseListener>> closeActivityEvents;
    std::string tileWindowText_;
    std::optional<WeeklyWindow> tileWindow_;
    bool listening_ = false;
};

}  // namespace lexora
