// The tile activity's answers to the other folders (TileApi), from the hub, the hearts and the prop
// inventory. A test that changes one answer derives from it.
#pragma once

#include "tile/TileApi.h"

namespace lexora {

class TileService : public TileApi {
public:
    bool CanJoinActivity() override;
    bool CanShowEntrance() override;
    bool JoinedAndActivityIsOpen() override;
    // The entrance tutorial is due while its guide flag is set. The entrance is filled with the
    // activity's own button (UITileGameEntrance) on first refresh.
    bool CanGuideClickEntrance() override;
    bool IsAnotherNewActivity() override;
    bool AllLevelFinished() override;
    bool HasUnclaimReward() override;
    int CurLevelIndex() override;
    int CloseGuideLevelIndex() override;
    int PlayMode() override;
    bool IsOpen() override;
    engine::DateTime EndDateTime() override;
    bool CurModelIsOpen() override;
    void RefreshEntrance(engine::GameObject*) override;
    PageParam GuideActivityOpenParams(engine::GameObject*) override;
    void EnterLevel(int levelIndex, bool checkHeart) override;
    void VideoWatched(AdAddress placement, int propId) override;

    int EventId() override;
    int PlayingLevelIndex() override;
    int LevelId() override;
    int CheckLevelIndex() override;
    int MaxReachLevelIndex() override;
    std::string ChessboardId() override;
    int ContinuousNum() override;
    int PropCount(int itemId) override;
    bool IsRepeatPlay() override;
    int ChainPosition() override;
    std::string TileScene() override;

    int GetLevelChessboard(int levelIndex) override;
    std::vector<int> GetLevelChessboards(int levelIndex, int count) override;
    bool SettleLevelWin() override;
    void LevelFinish() override;
    void LevelFail() override;
    bool CheckCanContinue() override;
    int GetLevelReplayCoin(int replayCount) override;
    void SetHeartOwed(bool owed) override;
    void SpendOwedHeart() override;
    bool NeedRollBack() override;
    std::vector<std::pair<int, int>> LevelTotalReward(int levelIndex) override;
    double ArchivedPlayTime() override;
    void SetArchivedPlayTime(double seconds) override;
    int PlayonTimes() override;
    void ClearPlayonTimes() override;

    void AddProp(int propId, int count) override;
    bool UseProp(int propId, int count) override;
    void TilePackGranted(const std::string& productId, const std::vector<std::pair<int, int>>& items) override;

};

}  // namespace lexora
