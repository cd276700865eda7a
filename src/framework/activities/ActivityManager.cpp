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
#include "framework/activities/ActivityOpenConfigs.h"
#include "platform/Reachability.h"

namespace lexora {

namespace {

constexpr int64_t kTicksPerHour = engine::TimeSpan::TicksPerHour;

engine::DateTime Now() { return GameManager::ServerTime(); }

// The rows of one open-configuration table whose key is above 0, in table order.
template <class T, class Row, class ToRow>
std::vector<Row> ReadTable(const char* key, ToRow toRow) {
    std::vector<Row> rows;
    for (const std::shared_ptr<T>& record : DataManager::Instance()->SelectConfigArrayT<T>({key}, {">"}, {Value(0)}, {})) {
        if (!record) continue;
        Row row = toRow(*record);
        row.record = record;
        rows.push_back(std::move(row));
    }
    return rows;
}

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

void ActivityManager::ShutDown() {
    for (ActivityName name : kKindOrder) Close(name);
    for (Slot& slot : slots_) slot.rows.clear();
}

void ActivityManager::CheckInit() {
    ReadRows();
    for (ActivityName name : kKindOrder) TryOpen(name);
}

void ActivityManager::ReadRows() {
    SlotOf(ActivityName::Butterfly).rows = ReadTable<ButterflyOpenConfig, Row>("id", [](const ButterflyOpenConfig& r) {
        return Row{r.id, r.sceneId, 0, TimeComponent(r.startTime, r.endTime, r.notTrigger), nullptr};
    });
    SlotOf(ActivityName::Festival).rows = ReadTable<FestivalOpenConfig, Row>("Id", [](const FestivalOpenConfig& r) {
        return Row{r.Id, r.Id, 0, TimeComponent(r.startTime, r.endTime, r.stopJoinTime), nullptr};
    });
    SlotOf(ActivityName::MiniBP).rows = ReadTable<MiniBPOpenConfig, Row>("id", [](const MiniBPOpenConfig& r) {
        return Row{r.id, r.id, r.giftLimitTime, TimeComponent(r.startTime, r.endTime, 0), nullptr};
    });
    SlotOf(ActivityName::MiningGame).rows = ReadTable<MiningOpenConfig, Row>("id", [](const MiningOpenConfig& r) {
        return Row{r.id, r.id, 0, TimeComponent(r.startTime, r.endTime, r.notTrigger), nullptr};
    });
    SlotOf(ActivityName::Portrait).rows = ReadTable<PortraitOpenConfig, Row>("id", [](const PortraitOpenConfig& r) {
        return Row{r.id, r.id, 0, TimeComponent(r.startTime, r.endTime, 0), nullptr};
    });
    SlotOf(ActivityName::CollectionEvent).rows =
        ReadTable<CollectionEventOpenConfig, Row>("Id", [](const CollectionEventOpenConfig& r) {
            return Row{r.Id, r.Id, 0, TimeComponent(r.OpenTime, r.EndTime, 0), nullptr};
        });
    SlotOf(ActivityName::MtLuckEvent).rows = ReadTable<MtLuckOpenConfig, Row>("Id", [](const MtLuckOpenConfig& r) {
        return Row{r.Id, r.Id, 0, TimeComponent(r.StartTime, r.EndTime, 0), nullptr};
    });
}

// --- The periodic check ------------------------------------------------------------------------------

void ActivityManager::OnTimer() {
    for (ActivityName name : kKindOrder) {
        TryClose(name);
        TryOpen(name);
    }
}

void ActivityManager::TryClose(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (!slot.current) return;
    // The mini pass and the portrait close a settling object only through their open rules.
    const bool settles = name == ActivityName::MiniBP || name == ActivityName::Portrait;
    if (settles && slot.current->ActiveType != ActiveType::Opening) return;
    if (slot.current->CheckEnd()) Close(name);
}

void ActivityManager::TryOpen(ActivityName name) {
    if (!ActivityKinds::Find(name)) return;
    switch (name) {
        case ActivityName::TileGame:
            TryOpenTileGameActivity();
            break;
        case ActivityName::MiniBP:
            TryOpenMiniBPActivity();
            break;
        case ActivityName::Portrait:
            TryOpenPortraitActivity();
            break;
        default:
            TryOpenPlain(name);
            break;
    }
}

void ActivityManager::TryOpenPlain(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (slot.current) return;
    const ActivityKind* kind = ActivityKinds::Find(name);
    for (const Row& row : slot.rows) {
        if (!row.window.IsInTime(Now())) continue;
        if (kind->available && !kind->available()) continue;
        // A mining object keeps the state None.
        Open(name, &row, row.window, name == ActivityName::MiningGame ? ActiveType::None : ActiveType::Opening);
        return;
    }
}

const ActivityManager::WeeklyWindow& ActivityManager::TileWindow() {
    const std::string text = ConstantData::Instance()->GetConstantData(ConstantID::E_TileGameStartEndTime);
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

void ActivityManager::TryOpenTileGameActivity() {
    if (SlotOf(ActivityName::TileGame).current || platform::Reachability::NotReachable() ||
        !GameManager::ServerTimeSyncSuccess()) {
        return;
    }
    const WeeklyWindow& w = TileWindow();
    if (!w.valid) return;
    const engine::DateTime now = Now();
    const int d = static_cast<int>(CommonMethod::GetStartOfWeekMonday(now));
    const int h = now.Hour();
    engine::Debug::Log("CurrentDayOfWeek:" + std::to_string(d) + ", CurrentHour:" + std::to_string(h));
    const bool open = w.startDay <= d && d <= w.endDay &&
                      ((d == w.startDay && h >= w.startHour) || (w.startDay + 1 <= d && d <= w.endDay - 1) ||
                       (d == w.endDay && h < w.endHour));
    if (!open) return;
    const engine::DateTime today = now.Date();
    const engine::DateTime start = today.AddTicks((w.startDay - d) * engine::TimeSpan::TicksPerDay + w.startHour * kTicksPerHour);
    const engine::DateTime end = today.AddTicks((w.endDay - d) * engine::TimeSpan::TicksPerDay + w.endHour * kTicksPerHour);
    engine::Debug::Log("OpenTime: " + CommonMethod::DateTimeToString(start, "yyyy/MM/dd HH:mm:ss") +
                       ", EndTime: " + CommonMethod::DateTimeToString(end, "yyyy/MM/dd HH:mm:ss"));
    Open(ActivityName::TileGame, nullptr, TimeComponent(start, end, 60), ActiveType::Opening);
}

void ActivityManager::TryOpenMiniBPActivity() {
    Slot& slot = SlotOf(ActivityName::MiniBP);
    if (slot.current && slot.current->ActiveType == ActiveType::Opening) return;
    for (size_t i = 0; i < slot.rows.size(); ++i) {
        const Row& row = slot.rows[i];
        const engine::DateTime now = Now();
        if (row.window.IsInTime(now)) {
            Open(ActivityName::MiniBP, &row, row.window, ActiveType::Opening);
            return;
        }
        const engine::DateTime end = row.window.endTime;
        const bool last = i + 1 == slot.rows.size();
        engine::DateTime giftEnd;
        if (last) {
            giftEnd = end.AddTicks((row.giftLimitTime < 1 ? 48 : row.giftLimitTime) * kTicksPerHour);
        } else {
            giftEnd = row.giftLimitTime == -1 ? slot.rows[i + 1].window.startTime
                                              : end.AddTicks(int64_t(row.giftLimitTime) * kTicksPerHour);
        }
        if (!(now > end && now < giftEnd)) continue;
        if (!slot.current) {
            if (end.AddTicks(kTicksPerHour) > now) {
                Open(ActivityName::MiniBP, &row, row.window, ActiveType::Settle);
                return;
            }
        } else if (slot.current->ActiveType == ActiveType::Settle) {
            if (slot.rowId == row.id && slot.current->Time.endTime.AddTicks(kTicksPerHour) > now) return;
            Close(ActivityName::MiniBP);
        }
    }
}

void ActivityManager::TryOpenPortraitActivity() {
    Slot& slot = SlotOf(ActivityName::Portrait);
    if (slot.current && slot.current->ActiveType == ActiveType::Opening) return;
    constexpr int64_t kSettleTicks = 10 * engine::TimeSpan::TicksPerMinute;
    for (const Row& row : slot.rows) {
        const engine::DateTime now = Now();
        const bool settling = slot.current && slot.current->ActiveType == ActiveType::Settle;
        if (row.window.IsInTime(now)) {
            Open(ActivityName::Portrait, &row, row.window, ActiveType::Opening);
            return;
        }
        if (now > row.window.endTime && now <= row.window.endTime.AddTicks(kSettleTicks)) {
            if (settling && slot.rowId == row.id) return;
            Open(ActivityName::Portrait, &row, row.window, ActiveType::Settle);
            return;
        }
        if (settling && slot.rowId == row.id) {
            Close(ActivityName::Portrait);
            return;
        }
    }
}

// --- Opening, closing and the notifications ----------------------------------------------------------

void ActivityManager::Open(ActivityName name, const Row* row, const TimeComponent& window, ::lexora::ActiveType state) {
    // The object it replaces (a settling one) closes first.
    Close(name);
    const ActivityKind* kind = ActivityKinds::Find(name);
    std::shared_ptr<IActivity> activity = kind->create(row ? row->record.get() : nullptr);
    if (!activity) {
        Log::Error("ActivityManager: no activity object made for " + ActivityNameText(name));
        return;
    }
    activity->Time = window;
    activity->ActiveType = state;
    Slot& slot = SlotOf(name);
    slot.current = activity;
    slot.rowId = row ? row->id : 0;
    slot.closeId = kind->closeId ? kind->closeId(*activity) : row ? row->closeId : 0;
    TriggerOpenActivityEvents(name, activity);
}

void ActivityManager::Close(ActivityName name) {
    Slot& slot = SlotOf(name);
    if (!slot.current) return;
    TriggerCloseActivityEvents(name, slot.closeId);
    slot.current = nullptr;
    slot.rowId = slot.closeId = 0;
}

namespace {

template <class L>
void AddListener(std::map<ActivityName, std::vector<L>>& lists, ActivityName name, const L& callback) {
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
    if (it == lists.end()) {
        Log::Error(std::string("ActivityManager ") + operation + " Doesnnot ContainsKey" + ActivityNameText(name));
        return;
    }
    if (it->second.empty()) {
        Log::Error(std::string("ActivityManager ") + operation + " List:" + ActivityNameText(name) + " Count <=0");
        return;
    }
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

std::shared_ptr<IActivity> ActivityManager::Activity(ActivityName name) const {
    const auto index = static_cast<size_t>(name);
    return index < slots_.size() ? slots_[index].current : nullptr;
}

std::optional<int32_t> ActivityManager::ActivityRowId(ActivityName name) const {
    const auto index = static_cast<size_t>(name);
    if (index >= slots_.size() || !slots_[index].current || name == ActivityName::TileGame) return std::nullopt;
    return slots_[index].rowId;
}

}  // namespace lexora
