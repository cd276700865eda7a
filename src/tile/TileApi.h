// What other folders may ask of the weekly tile activity: whether it can be joined, its entrance and
// tutorials on the home page and the level-complete view, the level replay pop-up, its play mode, the
// prop videos of its levels and the report rows' tile fields. The tile activity installs it from its
// Register function; until then it is absent.
#pragma once

#include <string>

#include "app/core/AdAddress.h"
#include "app/core/Port.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

class TileApi : public Port<TileApi> {
public:
    virtual bool CanJoinActivity() = 0;
    virtual bool CanShowEntrance() = 0;
    virtual bool CanGuideClickEntrance() = 0;
    virtual bool IsAnotherNewActivity() = 0;
    virtual bool AllLevelFinished() = 0;
    virtual bool HasUnclaimReward() = 0;
    virtual int CurLevelIndex() = 0;
    virtual int CloseGuideLevelIndex() = 0;
    // -1 without an activity; 0 tile, 3 3D tile, 4 block, 5 jam, 6 Pebblix.
    virtual int PlayMode() = 0;
    // Shows the remaining time and the red dot on the entrance; the entrance tutorial's parameter.
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    virtual PageParam GuideActivityOpenParams(engine::GameObject* entrance) = 0;
    // Enters the tile level of the 1-based index; the hearts are checked only when asked.
    virtual void EnterLevel(int levelIndex, bool checkHeart) = 0;
    // A video of the placement paid the prop: note its watch time and write the reward row.
    virtual void VideoWatched(AdAddress placement, int propId) = 0;

    // --- The report rows ---
    // The event id, the level index being played, that level's id, the last checkpoint, the furthest
    // level, the board id, the wins in a row and the activity's prop counts.
    virtual int EventId() = 0;
    virtual int PlayingLevelIndex() = 0;
    virtual int LevelId() = 0;
    virtual int CheckLevelIndex() = 0;
    virtual int MaxReachLevelIndex() = 0;
    virtual std::string ChessboardId() = 0;
    virtual int ContinuousNum() = 0;
    virtual int PropCount(int itemId) = 0;

    class Absent;
};

class TileApi::Absent : public TileApi {
public:
    bool CanJoinActivity() override { return false; }
    bool CanShowEntrance() override { return false; }
    bool CanGuideClickEntrance() override { return false; }
    bool IsAnotherNewActivity() override { return false; }
    bool AllLevelFinished() override { return false; }
    bool HasUnclaimReward() override { return false; }
    int CurLevelIndex() override { return 0; }
    int CloseGuideLevelIndex() override { return 0; }
    int PlayMode() override { return -1; }
    void RefreshEntrance(engine::GameObject*) override {}
    PageParam GuideActivityOpenParams(engine::GameObject*) override { return {}; }
    void EnterLevel(int, bool) override {}
    void VideoWatched(AdAddress, int) override {}
    int EventId() override { return 0; }
    int PlayingLevelIndex() override { return 0; }
    int LevelId() override { return 0; }
    int CheckLevelIndex() override { return 0; }
    int MaxReachLevelIndex() override { return 0; }
    std::string ChessboardId() override { return ""; }
    int ContinuousNum() override { return 0; }
    int PropCount(int) override { return 0; }
};

}  // namespace lexora
