/*
 * Records notifications in two lists shared by all callers: what is pending, and every request
 * that was accepted. Schedule adds to both, Cancel takes from the pending list only, and Reset
 * empties both. Nothing counts the delays down, so an entry stays pending until it is cancelled,
 * replaced or reset. The lists have no lock, so calls must not overlap between threads.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>

#include "engine/Debug.h"

namespace platform {

namespace {

std::vector<LocalNotifications::Scheduled>& PendingList() {
    static std::vector<LocalNotifications::Scheduled> list;
    return list;
}

std::vector<LocalNotifications::Scheduled>& HistoryList() {
    static std::vector<LocalNotifications::Scheduled> list;
    return list;
}

void Remove(int id) {
    auto& list = PendingList();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const LocalNotifications::Scheduled& s) { return s.id == id; }),
               list.end());
}

}  // namespace

void LocalNotifications::Schedule(double delaySeconds, int id, const std::string& title, const std::string& text, NotifyID kind) {
    // A refused request enters neither list, so History does not show it.
    if (!enabled) {
        engine::Debug::Log("[Notification] " + std::to_string(id) + " not scheduled: the player switched notifications off");
        return;
    }
    // Removing first keeps an id unique among the pending ones and moves it to the end: scheduling
    // 1, 2, 1 leaves 2, 1 pending and 1, 2, 1 in the history.
    Remove(id);
    Scheduled s{delaySeconds, id, title, text, kind};
    PendingList().push_back(s);
    HistoryList().push_back(s);
    engine::Debug::Log("[Notification] " + std::to_string(id) + " (" + NativeBridge::NotifyName(kind) + ") scheduled in " +
                       std::to_string(static_cast<long long>(delaySeconds)) + " s: " + title + ": " + text);
}

void LocalNotifications::Cancel(int id) {
    const size_t before = PendingList().size();
    Remove(id);
    if (PendingList().size() != before) engine::Debug::Log("[Notification] " + std::to_string(id) + " cancelled");
}

const std::vector<LocalNotifications::Scheduled>& LocalNotifications::Pending() { return PendingList(); }
const std::vector<LocalNotifications::Scheduled>& LocalNotifications::History() { return HistoryList(); }

// Cancel erases from the pending list, so the loop walks a copy; walking the list itself would
// invalidate its iterator.
void LocalNotifications::SetEnabled(bool on) {
    enabled = on;
    if (on) return;
    // Switched off: what is scheduled is taken back as well.
    for (const Scheduled& s : std::vector<Scheduled>(PendingList())) Cancel(s.id);
}

void LocalNotifications::Reset() {
    enabled = true;
    PendingList().clear();
    HistoryList().clear();
}

}  // namespace platform
