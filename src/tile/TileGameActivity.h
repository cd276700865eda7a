// The weekly tile activity object, built from the constants when the scheduler opens the weekly window:
// the week's id and play mode come from the weeks since the base date (constant 23) and the play-mode
// rotation (constant 21, else 0, 2, 5, 4). A missing or unreadable base date, or a server time before
// it, makes an object that is not valid: the hub keeps the week closed and logs why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class TileGameActivity : public IActivity {
public:
    static constexpr const char* kDateFormat = "yyyy/M/dd HH:mm:ss";

    // The week's object at the server time, from the constant table.
    static std::shared_ptr<TileGameActivity> FromConstants(engine::DateTime serverTime);

    int activityID = -1;
    engine::DateTime startTime;
    std::vector<int> activityMode;
    int activityModeCount = 0;
    int mId = -1;
    int mPlayMode = -1;
    int mAutoFinish = -1;
    std::vector<int> playerTags;
    std::vector<int> canUsePropMode;

    // Why the object cannot be this week's activity; "" when it can.
    std::string invalidReason;
    bool Valid() const { return invalidReason.empty(); }

    int Id() const { return mId; }
    int PlayMode() const { return mPlayMode; }
    int AutoFinish() const { return mAutoFinish; }
    // The player's segment is allowed props and the week's mode has props.
    bool UseProp(int userTag) const;
    // Constant 18 is 1.
    static bool IsWhiteList();
    std::string MapType() const { return "0"; }
    bool IsNewMap() const { return true; }
};

}  // namespace lexora
