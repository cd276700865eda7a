// The leaderboards: the rank profile uploaded when it changed ("uploadDataByType"), the personal level
// and badge boards (global and regional) downloaded with a cool-down, the friends boards downloaded on
// every request, and the weekly room that the weekly contest fetches; every board is cached per kind.
// Downloads of one kind share one request in flight. The leaderboard page picks the board to show.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "meta/competition/RankListData.h"

namespace lexora {

struct SCGetWeeklyRankList;

class RankListManager : public MonoSingleton<RankListManager> {
public:
    static constexpr const char* UPLOAD_DATA_URL = "uploadDataByType";
    static constexpr const char* GET_LEVEL_PERSONAL_RANK_URL = "getLevelAndMasterLevel";
    static constexpr const char* GET_MEDAL_RANK_URL = "getMedalPersonalMedal";
    static constexpr const char* GET_FRIENDS_DATA_URL = "getFriendData";
    static constexpr const char* kUploadedPrefix = "RankListUploadedValue";
    static constexpr const char* kWeeklyRankDatas = "WeeklyRankDatas";
    static constexpr const char* kFbFriendsId = "FbFriendsId";
    static constexpr size_t kMaxFriends = 200;
    static constexpr int kBoardTimeoutSeconds = 3;

    RankType CurrentRankType = RankType::None;
    std::vector<PersonalRankItemData> CurrentRankList;
    std::string mServerRegion;

    static std::string USER_ID();
    static int UPLOAD_UNLOCK_LEVEL();
    static int DOWNLOAD_CD_SECONDS();

    // Listens to the upload triggers and uploads once.
    void Init();
    void OnDestroy() override;
    // Uploads the changed values with the login's session (nothing before the login has given one).
    void UploadData();
    // The changed rank-profile values: keys 0 and 1 always, 2 to 9 when set, not "-1" and not acknowledged.
    std::map<int, std::string> GetUploadValues() const;
    std::string GetUploadedValue(UploadRankID key) const;
    void SetUploadedValue(const std::map<int, std::string>& values);
    std::string GetLocalValue(UploadRankID key) const;
    std::string getRegion(RankType type) const;
    static std::string getRequestUrl(RankType type);
    OwnRowSource OwnRow() const;

    // Ends when the board is up to date or its request has finished.
    engine::Routine DownloadRankData(RankType type);
    engine::Routine DownloadPersonalRankData(RankType type);
    engine::Routine DownloadFriendsData();
    // The cached board; a fresh one (logged) when there is none yet.
    RankListData& GetRankListData(RankType type);
    bool HasRankListData(RankType type) const;
    void ClearRankListData(RankType type);

    void OnGetPersonalRankList(RankType type, const std::string& reply);
    void OnGetFriendsData(const std::string& reply);
    // The raw room reply: stored, then applied.
    void OnGetWeeklyData(const std::string& reply);
    // The room applied to the weekly board (also the weekly contest's local copy).
    void ApplyWeekly(const SCGetWeeklyRankList& room);
    // The weekly contest's own row moved on the weekly board filled from its room (see
    // RankListData::MoveWeeklyRow); false when the board must be filled again.
    bool MoveWeeklyOwnRow(size_t from, size_t to, int score, size_t roomRows);
    // Counts the weekly board's fillings and removals: a board whose count is the one after the weekly
    // contest's own filling still shows the contest's room.
    uint64_t WeeklyBoardVersion() const { return weeklyBoardVersion_; }
    // The ids of the friends request: the stored friends, then the own social id, at most 200.
    std::vector<std::string> FriendIds() const;

    // Requests sent this run (uploads, boards), for the driver's state.
    int UploadsSent() const { return uploadsSent_; }
    int BoardRequestsSent() const { return boardRequestsSent_; }

private:
    engine::Routine DownloadOnce(RankType type);
    static RankType FlightKey(RankType type);
    void RequestEffects(const RankListData& board);

    std::vector<std::shared_ptr<RankListData>> AllRankListsData;
    std::map<RankType, std::shared_ptr<bool>> inFlight_;
    bool listening_ = false;
    int uploadsSent_ = 0;
    uint64_t weeklyBoardVersion_ = 0;
    int boardRequestsSent_ = 0;
};

}  // namespace lexora
