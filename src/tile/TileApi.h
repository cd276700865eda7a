// What other folders may ask of the weekly tile activity: whether it can be joined, its entrance and
// tutorials on the home page and the level-complete view, the level replay pop-up, its play mode, the
// prop videos of its levels, the report rows' tile fields, and the hub's services for the engines of
// the play modes (level entry, boards, results, hearts, props). The tile activity installs it from its
// Register function; until then it is absent.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/core/Port.h"
#include "engine/DateTime.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The play modes of the weekly tile activity (TileApi::PlayMode() answers one of them as its number, -1
// without an activity; the week's configuration row names it by number).
enum class TilePlayMode : int { Triple = 0, Flip = 1, Mahjong = 2, Tile3D = 3, Block = 4, Jam = 5, Pebblix = 6, Screw = 7 };
// Whether a play mode number (PlayMode(): -1 without an activity) is that mode.
constexpr bool IsPlayMode(int playMode, TilePlayMode mode) { return playMode == static_cast<int>(mode); }

class TileApi : public Port<TileApi> {
public:
    // --- Window and entrance ---
    virtual bool CanJoinActivity() = 0;
    virtual bool CanShowEntrance() = 0;
    virtual bool JoinedAndActivityIsOpen() = 0;
    virtual bool CanGuideClickEntrance() = 0;
    virtual bool IsAnotherNewActivity() = 0;
    virtual bool AllLevelFinished() = 0;
    virtual bool HasUnclaimReward() = 0;
    virtual int CurLevelIndex() = 0;
    virtual int CloseGuideLevelIndex() = 0;
    // -1 without an activity, else a TilePlayMode.
    virtual int PlayMode() = 0;
    // The week's activity exists, has not ended and is open by configuration; its end (the minimum
    // date-time without one); constant 33 lists its play mode (the tile portrait copy runs then).
    virtual bool IsOpen() { return false; }
    virtual engine::DateTime EndDateTime() { return engine::DateTime::MinValue(); }
    virtual bool CurModelIsOpen() { return false; }
    // Shows the remaining time and the red dot on the entrance; the entrance tutorial's parameter.
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    virtual PageParam GuideActivityOpenParams(engine::GameObject* entrance) = 0;
    // Enters the tile level of the 1-based index; the hearts are checked only when asked.
    virtual void EnterLevel(int levelIndex, bool checkHeart) = 0;
    // A video of the placement paid the prop: note its watch time and write the reward row (before the
    // grant).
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
    // Whether the level in play is a replay of a won one.
    virtual bool IsRepeatPlay() = 0;
    // The board a jam chain has reached (0 without a chain).
    virtual int ChainPosition() = 0;
    // The report scene label: "Tile_LevelMap" or "Tile_Level".
    virtual std::string TileScene() = 0;

    // --- Boards and results, for the engines of the play modes ---
    virtual int GetLevelChessboard(int levelIndex) = 0;
    virtual std::vector<int> GetLevelChessboards(int levelIndex, int count) = 0;
    // A won level: the owed heart cleared, the interstitial when allowed, the progress advanced. True when
    // an interstitial started: a page that waits for it goes on once the game has its focus back.
    virtual bool SettleLevelWin() = 0;
    virtual void LevelFinish() = 0;
    virtual void LevelFail() = 0;
    virtual bool CheckCanContinue() = 0;
    virtual int GetLevelReplayCoin(int replayCount) = 0;
    // A heart is owed for the level in play (set when a level that is not a replay starts).
    virtual void SetHeartOwed(bool owed) = 0;
    // A lost or abandoned level: its owed heart is spent and the flag cleared.
    virtual void SpendOwedHeart() = 0;
    // Whether a failed level rolls the progress back (LevelFail then runs).
    virtual bool NeedRollBack() = 0;
    // The level's total reward ("id,count" entries of its row), as (item id, count).
    virtual std::vector<std::pair<int, int>> LevelTotalReward(int levelIndex) = 0;
    // The archived counters of the level in play: seconds played before the current stretch, and the
    // continues (all, and those paid with coins).
    virtual double ArchivedPlayTime() = 0;
    virtual void SetArchivedPlayTime(double seconds) = 0;
    virtual int PlayonTimes() = 0;
    virtual void ClearPlayonTimes() = 0;

    // --- Props and hearts ---
    virtual void AddProp(int propId, int count) = 0;
    // Spends the props; false (and nothing spent) when fewer are held.
    virtual bool UseProp(int propId, int count) = 0;
    // A tile pack's purchase is granted (inside the grant's archive writes; the items as (id, count)): its
    // remaining purchases go down by one and its reward rows are written.
    virtual void TilePackGranted(const std::string& productId, const std::vector<std::pair<int, int>>& items) = 0;

    class Absent;
};

class TileApi::Absent : public TileApi {
public:
    bool CanJoinActivity() override { return false; }
    bool CanShowEntrance() override { return false; }
    bool JoinedAndActivityIsOpen() override { return false; }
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
    bool IsRepeatPlay() override { return false; }
    int ChainPosition() override { return 0; }
    std::string TileScene() override { return ""; }
    int GetLevelChessboard(int) override { return 0; }
    std::vector<int> GetLevelChessboards(int, int) override { return {}; }
    bool SettleLevelWin() override { return false; }
    void LevelFinish() override {}
    void LevelFail() override {}
    bool CheckCanContinue() override { return false; }
    int GetLevelReplayCoin(int) override { return 0; }
    void SetHeartOwed(bool) override {}
    void SpendOwedHeart() override {}
    bool NeedRollBack() override { return false; }
    std::vector<std::pair<int, int>> LevelTotalReward(int) override { return {}; }
    double ArchivedPlayTime() override { return 0; }
    void SetArchivedPlayTime(double) override {}
    int PlayonTimes() override { return 0; }
    void ClearPlayonTimes() override {}
    void AddProp(int, int) override {}
    bool UseProp(int, int) override { return false; }
    void TilePackGranted(const std::string&, const std::vector<std::pair<int, int>>&) override {}
};

}  // namespace lexora
