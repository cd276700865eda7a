// What other features may ask of the weekly tile activity: its window and entrance (home page, level
// complete view), the state its report rows carry (analytics), the level in play (adverts), the video
// props (adverts) and the hub's services for the engines of other folders (level entry, boards,
// results, hearts, props). The tile activity installs it from RegisterTile; until then every answer is
// that of an absent activity.
#pragma once

#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/core/Port.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

class TileApi : public Port<TileApi> {
public:
    virtual ~TileApi() = default;

    // --- Window and entrance ---
    virtual bool CanJoinActivity() const { return false; }
    virtual bool CanShowEntrance() const { return false; }
    virtual bool JoinedAndActivityIsOpen() const { return false; }
    virtual bool IsAnotherNewActivity() const { return false; }
    virtual bool AllLevelFinished() const { return false; }
    virtual bool HasUnclaimReward() const { return false; }
    virtual bool CanGuideClickEntrance() const { return false; }
    virtual int CloseGuideLevelIndex() const { return 0; }
    // -1 without an activity; 0 triples, 1 flip, 2 mahjong, 3 3D tile, 4 block, 5 jam, 6 Pebblix, 7 screw.
    virtual int PlayMode() const { return -1; }
    virtual int EventId() const { return -1; }
    virtual void RefreshEntrance(engine::GameObject* entrance) {}
    virtual PageParam GuideActivityOpenParams(engine::GameObject* entrance) { return {}; }

    // --- Progress ---
    virtual int CurLevelIndex() const { return 0; }
    virtual int CurCheckLevelIndex() const { return 0; }
    virtual int MaxReachLevelIndex() const { return 0; }
    virtual int PlayingLevelIndex() const { return 0; }
    virtual int ContinuousNum() const { return 0; }
    virtual bool IsRepeatPlay() const { return false; }
    // The level id report rows carry as the new-player level (always 0).
    virtual int NewPlayerLevelId() const { return 0; }
    // The board text of the level in play ("" when none).
    virtual std::string PlayingChessboardID() const { return ""; }
    // The board a jam chain has reached (0 without a chain).
    virtual int ChainPosition() const { return 0; }
    // The report scene label: "Tile_LevelMap" or "Tile_Level".
    virtual std::string TileScene() const { return ""; }

    // --- Level entry and results, for the engines ---
    // Enters the level of the 1-based index; the hearts are checked only when asked.
    virtual void EnterLevel(int levelIndex, bool checkHeart) {}
    virtual int GetLevelChessboard(int levelIndex) { return 0; }
    virtual std::vector<int> GetLevelChessboards(int levelIndex, int count) { return {}; }
    // A won level: the owed heart cleared, the interstitial when allowed, the progress advanced.
    virtual void SettleLevelWin() {}
    virtual void LevelFinish() {}
    virtual void LevelFail() {}
    virtual bool CheckCanContinue() { return false; }
    virtual int GetLevelReplayCoin(int replayCount) const { return 0; }
    // A heart is owed for the level in play (set when a level that is not a replay starts).
    virtual void SetHeartOwed(bool owed) {}
    // A lost or abandoned level: its owed heart is spent and the flag cleared.
    virtual void SpendOwedHeart() {}

    // --- Props and hearts ---
    virtual int GetPropCount(int propId) { return 0; }
    virtual void AddProp(int propId, int count) {}
    virtual bool UseProp(int propId, int count) { return false; }
    // A tile-activity video paid its prop: the watch is recorded and the reward row written (before the
    // grant).
    virtual void TileVideoWatched(AdAddress placement, int propId) {}
};

}  // namespace lexora
