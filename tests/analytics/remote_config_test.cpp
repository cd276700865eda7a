// The remote-configuration client: the start-up check of its libraries and the fetch path that
// nothing starts.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/FirebaseRemoteConfigManager.h"
#include "platform/RemoteConfigService.h"

namespace lexora {
namespace {

using platform::RemoteConfigService;

// Runs the remote-configuration manager against a configurable platform service and judges it by
// its flags, its log lines, the number of fetches and the events that reach the sink. The
// service's answers are set first, then Init checks the libraries, and only then can
// FetchDataAsync reach the service. A successful fetch can end in a prediction event; the other
// outcomes end in a log line at most.
class RemoteConfigTest : public testing::AnalyticsTest {
protected:
    FirebaseRemoteConfigManager& Manager() { return *FirebaseRemoteConfigManager::Instance(); }
    testing::LogCapture log;
};

TEST_F(RemoteConfigTest, AvailableLibrariesInitialiseAndAFailedCheckIsOnlyLogged) {
    Manager().Init();
    EXPECT_TRUE(Manager().mInitialized);
    EXPECT_EQ(Manager().mDependencyStatus, platform::DependencyStatus::Available);
    EXPECT_FALSE(log.Contains("Could not resolve"));
    EXPECT_EQ(RemoteConfigService::FetchCount(), 0);  // nothing is fetched at start-up

    // The manager is one shared instance, so it is disposed before a second start is played, and
    // the new library status is set before Init reads it.
    Manager().Dispose();
    RemoteConfigService::Configured().dependencies = platform::DependencyStatus::UnavilableMissing;
    Manager().Init();
    EXPECT_FALSE(Manager().mInitialized);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavilableMissing"));
    // A fetch on a manager that failed its check logs and stops there; the fetch count below stays
    // at 0 because the service is never asked.
    Manager().FetchDataAsync();
    EXPECT_TRUE(log.Contains("Firebase Remote Config isn't initialized!"));
    EXPECT_EQ(RemoteConfigService::FetchCount(), 0);
}

TEST_F(RemoteConfigTest, TheFetchPathByItsOutcome) {
    using platform::FetchFailureReason;
    using platform::FetchTaskState;
    using platform::LastFetchStatus;
    // Fills in the parts that matter only to failed fetches, so a case names a reason or an end
    // time only where it needs one.
    auto outcome = [](FetchTaskState task, LastFetchStatus status, FetchFailureReason reason = FetchFailureReason::Unknown,
                      std::string until = "") { return platform::FetchOutcome{task, status, reason, std::move(until)}; };
    // willPay is the fetched text, not a bool. A null logged means that no message is checked for
    // that case.
    struct Case {
        platform::FetchOutcome outcome;
        std::string willPay;
        const char* logged;
        bool predictionSent;
    };
    // The event needs a completed task, a successful status and the value "true" together. The
    // four cases after the successful ones all carry "true", so the missing event there can only
    // be due to the outcome.
    const Case cases[] = {
        {outcome(FetchTaskState::Completed, LastFetchStatus::Success), "true", nullptr, true},
        {outcome(FetchTaskState::Completed, LastFetchStatus::Success), "false", nullptr, false},
        {outcome(FetchTaskState::Completed, LastFetchStatus::Pending), "true", "Latest Fetch call still pending.", false},
        {outcome(FetchTaskState::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, "12:00"), "true",
         "Fetch throttled until 12:00", false},
        {outcome(FetchTaskState::Faulted, LastFetchStatus::Failure), "true", "Fetch encountered an error.", false},
        {outcome(FetchTaskState::Canceled, LastFetchStatus::Failure), "true", "Fetch failed for unknown reason", false},
    };
    for (const Case& c : cases) {
        // Reset comes before the new settings, and it also takes the fetch count back to zero:
        // each pass expects exactly 1.
        RemoteConfigService::Reset();
        // Sink and log are emptied too, or an event or message of an earlier case could satisfy or
        // spoil the checks of this one.
        sink->Clear();
        log.Clear();
        RemoteConfigService::Configured().fetch = c.outcome;
        RemoteConfigService::Configured().fetchedValues = {{FirebaseRemoteConfigManager::KEY_NAME_WILL_PAY, c.willPay}};
        Manager().Init();
        Manager().FetchDataAsync();
        EXPECT_EQ(RemoteConfigService::FetchCount(), 1);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        const auto events = sink->Of("event");
        // The emptiness test comes first so that events[0] is not touched when nothing was sent.
        // Only the first event is looked at.
        EXPECT_EQ(!events.empty() && events[0]["name"] == "prediction_payer", c.predictionSent) << c.willPay;
        if (c.predictionSent) {
            EXPECT_EQ(events[0]["mask"], StatisticsUtils::kMaskFirebase);
        }
    }
}

}  // namespace
}  // namespace lexora
