// The lucky climb over the packaged databases: the data manager started, the player past the event's
// unlock level, the server clock inside the January run, the manager started and the run of case 30
// open (as the scheduler opens it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/luckyclimb/MtLuckEventManager.h"
#include "support/PackagedDataFixture.h"

namespace lexora::testing {

class LuckyClimbTest : public PackagedDataTest {
protected:
    LuckyClimbTest() {
        Player().CurrentLevel = 40040;
        SetServerTime(Utc(2026, 1, 12, 10));
        Manager().Init();
        Open();
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    static std::shared_ptr<MtLuckEventActivity> Open(int id = 1, int portraitCase = 30) {
        MtLuckOpenConfig row;
        row.Id = id;
        row.StartTime = "2026/01/12 00:00:00";
        row.EndTime = "2026/01/19 00:00:00";
        row.PortraitId = portraitCase;
        row.uiTheme = "Lucky Climb";
        auto activity = std::make_shared<MtLuckEventActivity>(row);
        activity->Time = TimeComponent(row.StartTime, row.EndTime, 0);
        Manager().OnOpenActivity(activity);
        return activity;
    }
    static MtLuckEventManager& Manager() { return *MtLuckEventManager::Instance(); }
    // The album portrait with that chip.
    static PortraitItemData& Portrait(int chip) {
        PortraitItemData* p = Manager().Album().FindByChip(chip);
        EXPECT_TRUE(p) << chip;
        static PortraitItemData none;
        return p ? *p : none;
    }
};

}  // namespace lexora::testing
