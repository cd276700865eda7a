// A timed event added from its own folder alone: a kind the framework does not know (its number, its
// row class, its table and id column all made here) is read and scheduled by the game's scheduler on the
// game's five-second ticks, after the game's own kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/PackagedDataFixture.h"
#include "app/startup/GameManager.h"
#include "app/startup/StartupTasks.h"
#include "engine/DateTimeFormat.h"
#include "events/butterfly/ButterflyOpenConfig.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/activities/ActivityManager.h"

namespace lexora::testing {
namespace new_activity_kind_test {

// The lantern walk, a kind no framework file names: rows keyed by LanternId, with a colour the
// activity object keeps.
constexpr ActivityName kLanterns = static_cast<ActivityName>(40);

class LanternOpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LanternOpenConfig)
public:
    static constexpr const char* kIdColumn = "LanternId";
    ActivityRow ToActivityRow() const { return {LanternId, LanternId, 0, TimeComponent(StartsAt, EndsAt, 0), nullptr}; }

    int32_t LanternId = 0;
    std::string StartsAt;
    std::string EndsAt;
    std::string Colour;
};
LEXORA_SYNC_COLUMNS(LanternOpenConfig, SyncColumn::Of(0, "LanternId", &LanternOpenConfig::LanternId),
                    SyncColumn::Of(1, "StartsAt", &LanternOpenConfig::StartsAt),
                    SyncColumn::Of(2, "EndsAt", &LanternOpenConfig::EndsAt),
                    SyncColumn::Of(3, "Colour", &LanternOpenConfig::Colour))

class LanternActivity : public IActivity {
public:
    explicit LanternActivity(const LanternOpenConfig& row) : colour(row.Colour) {}
    std::string colour;
};

class NewActivityKindTest : public PackagedDataTest {
protected:
    NewActivityKindTest() {
        ChangeConfig("CREATE TABLE LanternOpenConfig (LanternId INTEGER PRIMARY KEY, StartsAt TEXT, EndsAt TEXT, Colour TEXT)");
        // Row 0 is no window, whatever its times say.
        ChangeConfig("INSERT INTO LanternOpenConfig VALUES (0, '2026/01/01 00:00:00', '2026/12/31 00:00:00', 'grey'),"
                     " (1, '2026/01/05 00:00:00', '2026/01/07 00:00:00', 'red'),"
                     " (2, '2026/01/10 12:00:00', '2026/01/11 00:00:00', 'blue')");
        ActivityKinds::Register(kLanterns, ActivityKind::FromRow<LanternOpenConfig>(
                                               [](const LanternOpenConfig& row) { return std::make_shared<LanternActivity>(row); }));
        // A kind of the game's beside it, over its shipped rows (window 1 from 01/05 to 01/19).
        ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>(
                                                             [](const ButterflyOpenConfig&) { return std::make_shared<IActivity>(); }));
        for (ActivityName name : {ActivityName::Butterfly, kLanterns}) Listen(name);
    }

    ActivityManager& Scheduler() { return *ActivityManager::Instance(); }

    void Listen(ActivityName name) {
        Scheduler().AddOpenActivityEvents(name, ActivityManager::OpenListener::Make([this, name](const std::shared_ptr<IActivity>& a) {
            std::string text = Now() + " open " + ActivityNameText(name);
            if (auto* lantern = dynamic_cast<LanternActivity*>(a.get())) text += " " + lantern->colour;
            events.push_back(text);
        }));
        Scheduler().AddCloseActivityEvents(name, ActivityManager::CloseListener::Make([this, name](int32_t id) {
            events.push_back(Now() + " close " + ActivityNameText(name) + " " + std::to_string(id));
        }));
    }

    static std::string Now() { return engine::DateTimeFormat::Format(GameManager::ServerTime(), "MM/dd HH:mm"); }

    std::vector<std::string> events;
};

TEST_F(NewActivityKindTest, TheGameReadsItsTableAndOpensAndClosesItsWindowsOnItsTicks) {
    SetServerTime(engine::DateTime(2026, 1, 4, 23, 0, 0, 0, engine::DateTimeKind::Utc));
    Scheduler().Init();
    EXPECT_TRUE(events.empty());
    const engine::DateTime end(2026, 1, 12, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    while (GameManager::ServerTime() < end) {
        Advance(300);
        // The game's 5-second ticks, as the application timer runs them.
        for (const auto& tick : StartupTasks::FiveSecondTicks()) tick();
        if (Now() == "01/06 12:00") {
            ASSERT_NE(std::dynamic_pointer_cast<LanternActivity>(Scheduler().Activity(kLanterns)), nullptr);
            EXPECT_EQ(Scheduler().ActivityRowId(kLanterns), 1);
        }
    }
    // Kinds by number: the butterflies (1) before the lanterns (40) within a check.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "01/05 00:00 open Butterfly",
                          "01/05 00:00 open 40 red",
                          "01/07 00:05 close 40 1",
                          "01/10 12:00 open 40 blue",
                          "01/11 00:05 close 40 2",
                      }));
    EXPECT_EQ(Scheduler().Activity(kLanterns), nullptr);
    EXPECT_EQ(Scheduler().ActivityRowId(kLanterns), std::nullopt);
}

}  // namespace new_activity_kind_test
}  // namespace lexora::testing
