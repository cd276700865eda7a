// The report fields whose sources the game builds read them through the features' interfaces, as the
// composition root wires them: the level version follows the British levels of a British player, the
// game user id the game server's registration, and the login days the shop's record of the days played.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/BQAnalyReport.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "online/GameAuthManager.h"
#include "online/IPLocationManager.h"
#include "shop/PlayerBehaiverData.h"

namespace lexora::testing {
namespace {

class ReportSourcesTest : public AnalyticsTest {
protected:
    ReportSourcesTest() { OpenShippedData(); }
    ~ReportSourcesTest() override { CloseShippedData(); }
    // The address the player was found at, as a start-up that already looked it up keeps it.
    static void FoundAt(const std::string& ip, bool british) {
        UPlayerPrefs::SetString("UserIP", ip);
        UPlayerPrefs::SetInt("IsIPLocationConfigB", british ? 1 : 0);
        IPLocationManager::Instance()->Init();
    }
};

TEST_F(ReportSourcesTest, TheLevelVersionIsBritishWhileThePlayerPlaysTheBritishLevels) {
    FoundAt("81.100.7.7", true);
    ASSERT_TRUE(IPLocationManager::Instance()->UseConfigB());
    EXPECT_EQ(BQAnalyReport::VALUE_LEVEL_LANGUAGE(), "british");
    FoundAt("4.0.0.1", false);
    EXPECT_EQ(BQAnalyReport::VALUE_LEVEL_LANGUAGE(), "english");
}

TEST_F(ReportSourcesTest, TheGameUserIdIsTheOneTheRegistrationStored) {
    EXPECT_EQ(BQAnalyReport::VALUE_GAME_USER_ID(), "");
    DataManager::Instance()->SetString(GameAuthManager::GameIdKey, "g-4711");
    EXPECT_EQ(BQAnalyReport::VALUE_GAME_USER_ID(), "g-4711");
    EXPECT_EQ(GameAuthManager::Instance()->GameUserId(), "g-4711");
}

TEST_F(ReportSourcesTest, TheLoginDaysCountTheDaysTheShopRecordedALogin) {
    TimeUtils::UpdateTimeStamp(engine::Clock::UtcNow().ToUnixMilliseconds());
    PlayerBehaiverData::instance().Init();
    EXPECT_EQ(BQAnalyReport::VALUE_LOGIN_DAYS(), 1);
    PlayerBehaiverData::instance().PlayerLogin();  // the same day again
    EXPECT_EQ(BQAnalyReport::VALUE_LOGIN_DAYS(), 1);
    TimeUtils::UpdateTimeStamp(engine::Clock::UtcNow().AddDays(1).ToUnixMilliseconds());
    PlayerBehaiverData::instance().PlayerLogin();
    EXPECT_EQ(BQAnalyReport::VALUE_LOGIN_DAYS(), 2);
    EXPECT_EQ(BQAnalyReport::VALUE_LOGIN_DAYS(), PlayerBehaiverData::instance().GetPlayerLoginDays());
}

}  // namespace
}  // namespace lexora::testing
