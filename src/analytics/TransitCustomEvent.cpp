/*
 * Keeps two queues in memory, one of report rows and one of GET addresses, and empties each with
 * its own coroutine. Awake reloads the rows saved by an earlier run; Init then starts both loops.
 * Relay posts the front row and leaves it queued until OnPosted, matching it by id, removes it or
 * moves it to the back. UrlRelay takes an address out of its queue while it is in flight and puts
 * it back on failure. Only rows are written to disk, so waiting addresses end with the run.
 */
#include "analytics/TransitCustomEvent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GApplication.h"
#include "engine/Clock.h"
#include "engine/Split.h"
#include "platform/HttpClient.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"

namespace lexora {

void TransitCustomEvent::Awake() {
    MonoSingleton::Awake();
    Load();
}

void TransitCustomEvent::Init() {
    if (started_) return;
    started_ = true;
    StartRoutine(Relay());
    StartRoutine(UrlRelay());
}

// --- GET addresses -----------------------------------------------------------------------------------

bool TransitCustomEvent::UrlAllowed(const std::string& url) const {
    // This check comes first because the search below relies on "://" being present.
    if (!platform::HttpClient::SecureOrLoopback(url)) return false;
    const size_t begin = url.find("://") + 3;
    size_t end = url.find_first_of("/?#", begin);
    std::string host = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (host.find('@') != std::string::npos) return false;
    // Drops a port, so "a.example.com:8443" is compared as "a.example.com". A bracketed IPv6 host
    // is left whole, since its last colon may belong to the address.
    if (size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos) host.resize(colon);
    const std::string hosts = FixedSettings::GetString(HostsSetting);
    for (std::string_view allowed : engine::Split(hosts, ',')) {
        // The match is exact: a subdomain of a listed host is not accepted unless it is listed
        // too.
        if (!allowed.empty() && allowed == host) return true;
    }
    return false;
}

void TransitCustomEvent::AddCustomEvent(const std::string& eventName) {
    if (!UrlAllowed(eventName)) {
        Log::Error("Report relay: refused an address outside its hosts: " + GApplication::SchemeAndHost(eventName));
        return;
    }
    urls_.push_back({eventName, 0, 0});
    while (urls_.size() > MaxPendingUrls) {
        Log::Error("Report relay full: gave up the oldest address " + GApplication::SchemeAndHost(urls_.front().url));
        urls_.pop_front();
    }
}

engine::Routine TransitCustomEvent::UrlRelay() {
    engine::Handle<TransitCustomEvent> self(this);
    for (;;) {
        co_await engine::NextFrame();
        const double now = engine::Clock::RealtimeSinceStartup();
        for (int lane = 0; lane < Lanes; ++lane) {
            if (laneBusy_[lane]) continue;
            auto due = std::find_if(urls_.begin(), urls_.end(), [now](const PendingUrl& u) { return u.notBefore <= now; });
            // With nothing due for this lane, the remaining lanes would find nothing either.
            if (due == urls_.end()) break;
            PendingUrl entry = std::move(*due);
            urls_.erase(due);
            // Marked before the request starts, so a callback that runs at once can still free the
            // lane.
            laneBusy_[lane] = true;
            BQAnalyReport::Get(entry.url, [self, lane, entry](bool delivered) mutable {
                TransitCustomEvent* relay = self.Get();
                if (!relay) return;
                relay->laneBusy_[lane] = false;
                if (delivered) return;
                if (++entry.attempts >= MaxUrlAttempts) {
                    Log::Error("Report relay: gave up an address after " + std::to_string(MaxUrlAttempts) +
                               " attempts: " + GApplication::SchemeAndHost(entry.url));
                    return;
                }
                // The waits after failures one to four are 2, 4, 8 and 16 seconds; the fifth
                // failure gives the address up.
                entry.notBefore = engine::Clock::RealtimeSinceStartup() + (1 << entry.attempts);
                relay->urls_.push_back(std::move(entry));
            });
        }
    }
}

void TransitCustomEvent::AddCustomEvent(const ReportRow& row, BQAnalyReport::DeliveryCallback callback) {
    // Read before Push, which may remove the front row and its table name with it.
    const std::string oldest = pending_.empty() ? row.Table() : pending_.front().row.Table();
    if (Push(row, std::move(callback)) > 0) {
        Log::Error("Report relay full: gave up the oldest row (" + oldest + "), " + std::to_string(dropped_) + " given up in this run");
    }
    Save();
}

int TransitCustomEvent::Push(ReportRow row, BQAnalyReport::DeliveryCallback callback) {
    pending_.push_back({nextId_++, std::move(row), std::move(callback)});
    // The limit is read at each push and is at least 1, so the row just added always survives.
    // With a limit of 500 and 500 rows waiting, the new row makes 501 and the front one goes.
    const size_t limit = static_cast<size_t>(std::max(1, FixedSettings::GetInt(MaxPendingSetting, DefaultMaxPending)));
    int given = 0;
    while (pending_.size() > limit) {
        ++dropped_;
        ++given;
        pending_.pop_front();
    }
    return given;
}

engine::Routine TransitCustomEvent::Relay() {
    engine::Handle<TransitCustomEvent> self(this);
    for (;;) {
        co_await engine::WaitRealSeconds(delay_);
        // One post at a time: idle_ stays false until OnPosted runs.
        if (!idle_ || pending_.empty() || BQAnalyReport::Url().empty()) continue;
        idle_ = false;
        const Pending& head = pending_.front();
        // The callback carries the id, not the reference, because Push may drop this row while the
        // post is in flight.
        const uint64_t id = head.id;
        BQAnalyReport::Post(head.row.ToJson(), [self, id](BQAnalyReport::PostResult result) {
            if (TransitCustomEvent* relay = self.Get()) relay->OnPosted(id, result);
        });
    }
}

void TransitCustomEvent::OnPosted(uint64_t id, BQAnalyReport::PostResult result) {
    // Set before the early return below; otherwise a row given up during its post would stop the
    // relay for the rest of the run.
    idle_ = true;
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) return;  // given up meanwhile
    switch (result) {
        case BQAnalyReport::PostResult::Delivered: {
            // Moved out and erased before the callback runs, so the callback may queue new rows
            // without disturbing the iterator.
            Pending done = std::move(*it);
            pending_.erase(it);
            Save();
            delay_ = FirstDelay;
            if (done.callback) done.callback(true, done.row);
            break;
        }
        case BQAnalyReport::PostResult::Refused:
            Log::Error("Report row of table " + it->row.Table() + " refused by the endpoint; dropped");
            pending_.erase(it);
            Save();
            break;
        case BQAnalyReport::PostResult::Retry:
        case BQAnalyReport::PostResult::NotSent: {
            // To the back, so that one row the endpoint keeps failing does not hold up the others.
            Pending again = std::move(*it);
            pending_.erase(it);
            pending_.push_back(std::move(again));
            // Repeated failures give 0.2, 0.4, 0.8 and so on to 51.2 seconds, then 60. No save is
            // needed here, as the set of rows is unchanged.
            delay_ = std::min(delay_ * 2, MaxDelay);
            break;
        }
    }
}

std::string TransitCustomEvent::PendingPath() const {
    return engine::Application::PersistentDataPath() + "/" + PendingFileName;
}

void TransitCustomEvent::Load() {
    std::optional<std::string> text = FileUtils::LoadWholeTextFile(PendingPath());
    if (!text || text->empty()) return;
    // With exceptions turned off, malformed text yields a discarded value, which fails the array
    // test below.
    nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (!rows.is_array()) {
        Log::Error("Report relay: the pending rows file is not readable; its rows are given up");
        Save();  // what was given up is not read again at every start
        return;
    }
    // One line for each kind of loss, with its count, however many rows it concerns.
    int unreadable = 0, overLimit = 0;
    for (const nlohmann::json& entry : rows) {
        std::optional<ReportRow> row = entry.is_string() ? ReportRow::Parse(entry.get<std::string>()) : std::nullopt;
        if (row) {
            // Rows are pushed in file order, so when the file exceeds the limit its last rows
            // remain.
            overLimit += Push(std::move(*row), nullptr);
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) Log::Error("Report relay: " + std::to_string(unreadable) + " pending rows that are not report rows were given up");
    if (overLimit > 0) Log::Error("Report relay full: gave up the " + std::to_string(overLimit) + " oldest pending rows");
    if (unreadable > 0 || overLimit > 0) Save();
}

void TransitCustomEvent::Save() {
    nlohmann::json rows = nlohmann::json::array();
    // A row with a delivery callback is its writer's to keep (the purchase rows have their own queue,
    // which posts them again at the next start): kept here too it would be sent twice.
    for (const Pending& p : pending_) {
        if (!p.callback) rows.push_back(p.row.ToJson());
    }
    std::string error;
    // Kept against a killed game without a wait for the disk (a power loss may cost the newest rows).
    if (!engine::AtomicFile::Write(PendingPath(), rows.dump(), &error, 0644, false)) {
        Log::Error("Report relay: the pending rows could not be kept: " + error);
    }
}

}  // namespace lexora
