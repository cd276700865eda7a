/*
 * Keeps at most one live activity object for each registered kind and opens or closes it as server
 * time moves on. OnGetServerTime closes what is open, reads the kinds' rows into their slots and
 * tries to open each kind; OnTimer then repeats the close and open checks. The kind's rule chooses
 * the opening method, and a successful one ends in Open, which fills the slot and calls the open
 * listeners, while Close calls the close listeners and empties it. New configuration causes the
 * same rebuild, but only once the server time has arrived.
 */
#include "framework/activities/ActivityManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/Number.h"
#include "engine/Split.h"
#include "framework/activities/ActivityKinds.h"
#include "platform/Reachability.h"

namespace lexora {

namespace {

constexpr int64_t kTicksPerHour = engine::TimeSpan::TicksPerHour;

engine::DateTime Now() { return GameManager::ServerTime(); }

// Reads "1&10" as day 1, hour 10. Days run from 0 to 6 and hours from 0 to 23, so hour 24 is
// refused; fields after the second are ignored. The outputs are written only when both values
// pass.
bool ParseDayHour(std::string_view item, int& day, int& hour) {
    const std::vector<std::string_view> fields = engine::Split(item, '&');
    if (fields.size() < 2) return false;
    int32_t d = 0, h = 0;
    if (!engine::Number::TryParseInt32(fields[0], d) || !engine::Number::TryParseInt32(fields[1], h)) return false;
    if (d < 0 || d > 6 || h < 0 || h > 23) return false;
    day = d;
    hour = h;
    return true;
}

}  // namespace

// --- Start-up and re-initialisation ------------------------------------------------------------------

void ActivityManager::Init() {
    // Every Init closes and rebuilds all activities; only the listener registration is limited to
    // once.
    OnGetServerTime();
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ActivityManager::OnRecieveNewStaticData);
        listening_ = true;
    }
}

void ActivityManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ActivityManager::OnRecieveNewStaticData);
        listening_ = false;
    }
    Singleton<ActivityManager>::Dispose();
}

void ActivityManager::OnGetServerTime() {
    isGetServerTime = true;
    ShutDown();
    CheckInit();
}

void ActivityManager::OnRecieveNewStaticData() {
    if (!isGetServerTime) return;
    ShutDown();
    CheckInit();
}

// All kinds close before any rows go, so close listeners run while the rows are still held. Close
// resets a slot without erasing it, which keeps this loop over slots_ valid.
void ActivityManager::ShutDown() {
    for (auto& [name, slot] : slots_) Close(name);
    for (auto& [name, slot] : slots_) slot.rows.clear();
}

void ActivityManager::CheckInit() {
    ReadRows();
    for (ActivityName name : ActivityKinds::Registered()) TryOpen(name);
}

void ActivityManager::ReadRows() {
    for (ActivityName name : ActivityKinds::Registered()) {
        // Find cannot give null here: Registered lists only kinds with a create function, which is
        // the same test Find makes.
        const ActivityKind* kind = ActivityKinds::Find(name);
        if (kind->table.empty() || !kind->readRows) continue;
        SlotOf(name).rows = kind->readRows();
    }
}

// --- The periodic check ------------------------------------------------------------------------------

void ActivityManager::OnTimer() {
    for (ActivityName name : ActivityKinds::Registered()) {
        // Closing comes first so that a kind whose window has just ended can open its next row, or
        // its settling state, in the same check.
        TryClose(name);
        TryOpen(name);
    }
}

void ActivityManager::TryClose(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (!slot.current) return;
    // The kinds that settle close a settling object only through their open rules.
    const ActivityKind* kind = ActivityKinds::Find(name);
    const bool settles =
        kind && (kind->rule == ActivityRule::SettleToGiftLimit || kind->rule == ActivityRule::SettleTenMinutes);
    // An Opening object of these kinds still closes below once its window ends, and the TryOpen
    // that follows may bring the same row back as Settle.
    if (settles && slot.current->ActiveType != ActiveType::Opening) return;
    if (slot.current->CheckEnd()) Close(name);
}

void ActivityManager::TryOpen(ActivityName name) {
    const ActivityKind* kind = ActivityKinds::Find(name);
    if (!kind) return;
    switch (kind->rule) {
        case ActivityRule::Weekly:
            TryOpenWeekly(name);
            break;
        case ActivityRule::SettleToGiftLimit:
            TryOpenSettleToGiftLimit(name);
            break;
        case ActivityRule::SettleTenMinutes:
            TryOpenSettleTenMinutes(name);
            break;
        case ActivityRule::Window:
            TryOpenInWindow(name, *kind);
            break;
    }
}

void ActivityManager::TryOpenInWindow(ActivityName name, const ActivityKind& kind) {
    Slot& slot = SlotOf(name);
    if (slot.current) return;
    for (const Row& row : slot.rows) {
        if (!row.window.IsInTime(Now())) continue;
        // A refusal is not remembered: the next row is tried now, and this one is asked again on
        // the next check.
        if (kind.available && !kind.available()) continue;
        Open(name, &row, row.window, kind.openState);
        return;
    }
}

const ActivityManager::WeeklyWindow& ActivityManager::TileWindow() {
    const std::string text = ConstantData::Instance()->GetConstantData(ConstantID::E_TileGameStartEndTime);
    // The parsed window is reused until the constant's text changes. A bad text is cached as
    // invalid too, so its error is logged once and not on every check; an empty text is invalid
    // without an error.
    if (tileWindow_ && text == tileWindowText_) return *tileWindow_;
    tileWindowText_ = text;
    WeeklyWindow window;
    if (!text.empty()) {
        const std::vector<std::string_view> items = engine::Split(text, ',');
        window.valid = items.size() >= 2 && ParseDayHour(items[0], window.startDay, window.startHour) &&
                       ParseDayHour(items[1], window.endDay, window.endHour);
        if (!window.valid) Log::Error("ActivityManager: E_TileGameStartEndTime is invalid, the tile activity stays closed: " + text);
    }
    tileWindow_ = window;
    return *tileWindow_;
}

void ActivityManager::TryOpenWeekly(ActivityName name) {
    if (SlotOf(name).current || platform::Reachability::NotReachable() ||
        !GameManager::ServerTimeSyncSuccess()) {
        return;
    }
    const WeeklyWindow& w = TileWindow();
    if (!w.valid) return;
    const engine::DateTime now = Now();
    const int d = static_cast<int>(CommonMethod::GetStartOfWeekMonday(now));
    const int h = now.Hour();
    engine::Debug::Log("CurrentDayOfWeek:" + std::to_string(d) + ", CurrentHour:" + std::to_string(h));
    // Open from the start hour on the first day, through the whole of the days between, and up to
    // but not including the end hour on the last. With "1&10,5&20", day 1 opens at 10:00, day 3 is
    // open throughout, and day 5 is open at 19:59 but not at 20:00. The start day must not come
    // after the end day, or no day matches.
    const bool open = w.startDay <= d && d <= w.endDay &&
                      ((d == w.startDay && h >= w.startHour) || (w.startDay + 1 <= d && d <= w.endDay - 1) ||
                       (d == w.endDay && h < w.endHour));
    if (!open) return;
    const engine::DateTime today = now.Date();
    // Counts from today's midnight, so any day inside the window gives the same bounds: on day 3 a
    // start of "1&10" is two days back plus 10 hours, and an end of "5&20" two days ahead plus 20
    // hours.
    const engine::DateTime start = today.AddTicks((w.startDay - d) * engine::TimeSpan::TicksPerDay + w.startHour * kTicksPerHour);
    const engine::DateTime end = today.AddTicks((w.endDay - d) * engine::TimeSpan::TicksPerDay + w.endHour * kTicksPerHour);
    engine::Debug::Log("OpenTime: " + CommonMethod::DateTimeToString(start, "yyyy/MM/dd HH:mm:ss") +
                       ", EndTime: " + CommonMethod::DateTimeToString(end, "yyyy/MM/dd HH:mm:ss"));
    Open(name, nullptr, TimeComponent(start, end, 60), ActiveType::Opening);
}

void ActivityManager::TryOpenSettleToGiftLimit(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (slot.current && slot.current->ActiveType == ActiveType::Opening) return;
    for (size_t i = 0; i < slot.rows.size(); ++i) {
        const Row& row = slot.rows[i];
        const engine::DateTime now = Now();
        if (row.window.IsInTime(now)) {
            Open(name, &row, row.window, ActiveType::Opening);
            return;
        }
        const engine::DateTime end = row.window.endTime;
        const bool last = i + 1 == slot.rows.size();
        engine::DateTime giftEnd;
        if (last) {
            // The last row has no successor to run up to, so -1 or 0 gives 48 hours here; 72 gives
            // 72 hours.
            giftEnd = end.AddTicks((row.giftLimitTime < 1 ? 48 : row.giftLimitTime) * kTicksPerHour);
        } else {
            // For an earlier row, -1 stretches the gift time to the start of the next row, and
            // other values are hours after this row's end.
            giftEnd = row.giftLimitTime == -1 ? slot.rows[i + 1].window.startTime
                                              : end.AddTicks(int64_t(row.giftLimitTime) * kTicksPerHour);
        }
        if (!(now > end && now < giftEnd)) continue;
        if (!slot.current) {
            // Settling starts only within an hour of the end, even when the gift time is longer:
            // for a row that ended at 12:00, a check at 12:40 opens it as Settle, but one at 13:00
            // does not.
            if (end.AddTicks(kTicksPerHour) > now) {
                Open(name, &row, row.window, ActiveType::Settle);
                return;
            }
        } else if (slot.current->ActiveType == ActiveType::Settle) {
            if (slot.rowId == row.id && slot.current->Time.endTime.AddTicks(kTicksPerHour) > now) return;
            // Reached when the settling object belongs to another row or its hour is over. The
            // loop goes on, so a later row can still open in this pass.
            Close(name);
        }
    }
}

void ActivityManager::TryOpenSettleTenMinutes(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (slot.current && slot.current->ActiveType == ActiveType::Opening) return;
    constexpr int64_t kSettleTicks = 10 * engine::TimeSpan::TicksPerMinute;
    for (const Row& row : slot.rows) {
        const engine::DateTime now = Now();
        const bool settling = slot.current && slot.current->ActiveType == ActiveType::Settle;
        if (row.window.IsInTime(now)) {
            Open(name, &row, row.window, ActiveType::Opening);
            return;
        }
        // A row that ended at 12:00 settles up to and including 12:10. The same row already
        // settling is left alone, since opening it again would repeat the close and open
        // notifications.
        if (now > row.window.endTime && now <= row.window.endTime.AddTicks(kSettleTicks)) {
            if (settling && slot.rowId == row.id) return;
            Open(name, &row, row.window, ActiveType::Settle);
            return;
        }
        // The settling row's ten minutes are over. Returning here leaves the rows after it to the
        // next check, so a following row opens one check later.
        if (settling && slot.rowId == row.id) {
            Close(name);
            return;
        }
    }
}

// --- Opening, closing and the notifications ----------------------------------------------------------

void ActivityManager::Open(ActivityName name, const Row* row, const TimeComponent& window, ::lexora::ActiveType state) {
    // The object it replaces (a settling one) closes first.
    Close(name);
    const ActivityKind* kind = ActivityKinds::Find(name);
    // Null here leaves the slot empty, because Close has already run, so the next check may try
    // again and log again.
    std::shared_ptr<IActivity> activity = kind->create(row ? row->record.get() : nullptr);
    if (!activity) {
        Log::Error("ActivityManager: no activity object made for " + ActivityNameText(name));
        return;
    }
    // Time and state are set before closeId and the listeners run, so both see a finished object.
    activity->Time = window;
    activity->ActiveType = state;
    Slot& slot = SlotOf(name);
    slot.current = activity;
    slot.fromRow = row != nullptr;
    slot.rowId = row ? row->id : 0;
    // The close id is fixed at opening and kept in the slot, so Close needs neither the row nor
    // the kind; without a closeId function or a row it is 0.
    slot.closeId = kind->closeId ? kind->closeId(*activity) : row ? row->closeId : 0;
    TriggerOpenActivityEvents(name, activity);
}

void ActivityManager::Close(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (!slot.current) return;
    // Listeners are told while the slot is still filled, so Activity can still give them the
    // closing object.
    TriggerCloseActivityEvents(name, slot.closeId);
    slot.current = nullptr;
    slot.fromRow = false;
    slot.rowId = slot.closeId = 0;
}

namespace {

template <class L>
void AddListener(std::map<ActivityName, std::vector<L>>& lists, ActivityName name, const L& callback) {
    // Duplicates are kept: a callback added twice is called twice, and each removal takes away one
    // of them.
    lists[name].push_back(callback);
}

template <class L>
void RemoveListener(std::map<ActivityName, std::vector<L>>& lists, ActivityName name, const L& callback,
                    const char* operation) {
    auto it = lists.find(name);
    if (it == lists.end()) {
        Log::Error(std::string("ActivityManager ") + operation + " Doesnnot ContainsKey" + ActivityNameText(name));
        return;
    }
    auto found = std::find(it->second.begin(), it->second.end(), callback);
    if (found != it->second.end()) it->second.erase(found);
}

// Calls the kind's listeners in order, over the list as it stood when the notification began.
template <class L, class A>
void Notify(const std::map<ActivityName, std::vector<L>>& lists, ActivityName name, const A& argument,
            const char* operation) {
    auto it = lists.find(name);
    // Having no listeners is logged but does not stop the opening or closing that caused the
    // notification.
    if (it == lists.end()) {
        Log::Error(std::string("ActivityManager ") + operation + " Doesnnot ContainsKey" + ActivityNameText(name));
        return;
    }
    if (it->second.empty()) {
        Log::Error(std::string("ActivityManager ") + operation + " List:" + ActivityNameText(name) + " Count <=0");
        return;
    }
    // The copy lets a listener add or remove others without breaking the loop; one removed midway
    // is still called this time.
    const std::vector<L> listeners = it->second;
    for (const L& listener : listeners) listener(argument);
}

}  // namespace

void ActivityManager::AddOpenActivityEvents(ActivityName name, const OpenListener& callback) {
    AddListener(openActivityEvents, name, callback);
}

void ActivityManager::RemoveOpenActivityEvents(ActivityName name, const OpenListener& callback) {
    RemoveListener(openActivityEvents, name, callback, "RemoveOpenActivityEvents");
}

void ActivityManager::AddCloseActivityEvents(ActivityName name, const CloseListener& callback) {
    AddListener(closeActivityEvents, name, callback);
}

void ActivityManager::RemoveCloseActivityEvents(ActivityName name, const CloseListener& callback) {
    RemoveListener(closeActivityEvents, name, callback, "RemoveCloseActivityEvents");
}

void ActivityManager::TriggerOpenActivityEvents(ActivityName name, const std::shared_ptr<IActivity>& activity) {
    Notify(openActivityEvents, name, activity, "TriggerOpenActivityEvents");
}

void ActivityManager::TriggerCloseActivityEvents(ActivityName name, int32_t id) {
    Notify(closeActivityEvents, name, id, "TriggerCloseActivityEvents");
}

const ActivityManager::Slot* ActivityManager::FindSlot(ActivityName name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : &it->second;
}

std::shared_ptr<IActivity> ActivityManager::Activity(ActivityName name) const {
    const Slot* slot = FindSlot(name);
    return slot ? slot->current : nullptr;
}

std::optional<int32_t> ActivityManager::ActivityRowId(ActivityName name) const {
    const Slot* slot = FindSlot(name);
    // The weekly kind has no row, so it gives nullopt even while open, rather than the slot's
    // placeholder 0.
    if (!slot || !slot->current || !slot->fromRow) return std::nullopt;
    return slot->rowId;
}

}  // namespace lexora
