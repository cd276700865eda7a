// The relay of report rows that were not delivered: it posts them again, one at a time, backing off
// while the endpoint keeps failing (0.1 s after a delivery, doubling up to a minute), and drops a row the
// endpoint refuses. It holds a bounded number of rows, the oldest given up first (each one logged), and
// keeps them in the data folder so that the next start delivers what this run could not. A delivery
// callback lasts only as long as the run, so a row that has one is not kept in the file: its writer keeps
// its own queue.
//
// It also relays GET addresses whose request failed, on up to three lanes at once. Only https addresses
// (or http to this machine) of the hosts named in the setting ReportRelayHosts are taken; each is tried
// at most MaxUrlAttempts times, waiting longer after each failure, and at most MaxPendingUrls wait.
#pragma once

#include <cstdint>
#include <string>
#include <deque>
#include <string>

#include "analytics/BQAnalyReport.h"
#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"

namespace lexora {

class TransitCustomEvent : public MonoSingleton<TransitCustomEvent> {
public:
    // The setting with the most rows the relay holds (500 when unset).
    static constexpr const char* MaxPendingSetting = "ReportRelayMaxPending";
    static constexpr int DefaultMaxPending = 500;
    static constexpr float FirstDelay = 0.1f;
    static constexpr float MaxDelay = 60.0f;
    // The file of the pending rows, in the data folder.
    static constexpr const char* PendingFileName = "ReportRelayPending.json";

    void Awake() override;
    // The relay starts one frame after it is made, if the start-up task has not started it yet.
    void Start() override { Init(); }

    // Starts the relay loop once; later calls do nothing.
    void Init();
    // A row that was not delivered, with its writer's delivery callback.
    void AddCustomEvent(const ReportRow& row, BQAnalyReport::DeliveryCallback callback);

    // A GET address whose request failed (sent again as it is, never unescaped).
    void AddCustomEvent(const std::string& eventName);

    static constexpr const char* HostsSetting = "ReportRelayHosts";  // "a.example.com,b.example.com"
    static constexpr int Lanes = 3;
    static constexpr int MaxUrlAttempts = 5;
    static constexpr size_t MaxPendingUrls = 100;

    size_t PendingCount() const { return pending_.size(); }
    size_t PendingUrlCount() const { return urls_.size(); }
    // Rows given up in this run because the relay was full.
    int DroppedCount() const { return dropped_; }
    float CurrentDelay() const { return delay_; }
    bool IsIdle() const { return idle_; }

private:
    struct Pending {
        uint64_t id;
        ReportRow row;
        BQAnalyReport::DeliveryCallback callback;
    };
    struct PendingUrl {
        std::string url;
        int attempts = 0;
        double notBefore = 0;  // real time before which it is not sent again
    };
    engine::Routine Relay();
    engine::Routine UrlRelay();
    bool UrlAllowed(const std::string& url) const;
    // Queues the row; the count of the oldest rows given up for the limit.
    int Push(ReportRow row, BQAnalyReport::DeliveryCallback callback);
    void OnPosted(uint64_t id, BQAnalyReport::PostResult result);
    void Load();
    void Save();
    std::string PendingPath() const;

    std::deque<Pending> pending_;
    std::deque<PendingUrl> urls_;
    bool laneBusy_[Lanes] = {};
    uint64_t nextId_ = 1;
    int dropped_ = 0;
    float delay_ = FirstDelay;
    bool idle_ = true;
    bool started_ = false;
};

}  // namespace lexora
