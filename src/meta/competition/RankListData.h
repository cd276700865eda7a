// The leaderboards' board kinds, rows and cached boards. A board is filled from a server reply: the
// personal and friends boards are sorted here (RankItemSorter), the weekly room keeps the server's order;
// each board finds the player's own row or, where the board asks for one, builds it from the player's
// local values (OwnRowSource).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

struct SCGetPersonalRankList;
struct SCGetFriendsData;
struct SCGetWeeklyRankList;
struct FriendEntry;
struct WeeklyRankEntry;
struct PersonalRankEntry;

enum class RankType {
    None = 0,
    Weekly = 1,
    Level_Global = 2,
    Level_Region = 3,
    Badge_Global = 4,
    Badge_Region = 5,
    Friends_Level = 6,
    Friends_Badge = 7,
};

const char* RankTypeName(RankType type);
bool IsLevelRank(RankType type);   // 2, 3, 6
bool IsBadgeRank(RankType type);   // 4, 5, 7
bool IsFriendsRank(RankType type);  // 6, 7

// The keys of the rank profile the server keeps.
enum class UploadRankID {
    UserName = 0,
    DefaultHeadIcon = 1,
    FacebookID = 2,
    LabourUnionName = 3,
    MaxLevel = 4,
    BadgePointCount = 5,
    CUPCount = 6,
    Region = 7,
    HeadIconURL = 8,
    MasterLevel = 9,
    FrameId = 10,
};

const char* UploadRankIDName(UploadRankID key);

// One player on a board.
struct PersonalRankItemData {
    std::string uuid;
    std::string name;
    std::string picUrl;
    int defaultIcon = 0;
    std::string guildName;
    std::string region = "-1";
    int frameId = 0;
    int rank = 0;  // 1-based place
    int maxValue = 0;
    int masterLevel = 0;

    static PersonalRankItemData From(const PersonalRankEntry& row);
    // A friend's row on a board of the kind: its level or its badge points as the ranked value.
    static PersonalRankItemData FromFriend(const FriendEntry& row, RankType type);
    static PersonalRankItemData FromWeekly(const WeeklyRankEntry& row);
};

// What a board needs of the player to find or build its own row.
struct OwnRowSource {
    std::string userId;
    std::string name;
    std::string picUrl;
    int defaultIcon = 0;
    std::string guildName;
    std::string region = "-1";
    int frameId = 0;
    int currentLevel = 0;
    int endlessIndex = 0;
};

class RankListData {
public:
    explicit RankListData(RankType type) : rankType(type) {}

    RankType rankType;
    // Absent until the first successful download.
    std::optional<std::vector<PersonalRankItemData>> dataList;
    std::optional<PersonalRankItemData> dataSelf;
    // Server seconds since 1970 when a personal reply last filled the board; none until then.
    std::optional<int64_t> receiveDataTime;

    // The cool-down has passed: strictly more than cdSeconds since the last personal reply.
    bool NeedDownloadData(int64_t nowSeconds, int cdSeconds) const;
    // Negative when left goes first: the higher value, then the higher master level, then the id that
    // sorts later as text.
    static int RankItemSorter(const PersonalRankItemData& left, const PersonalRankItemData& right);
    static void Sort(std::vector<PersonalRankItemData>& rows);

    // A personal board: sorted, renumbered, the own row found or built apart from the list.
    void SetData(const SCGetPersonalRankList& reply, const OwnRowSource& self, int64_t nowSeconds);
    // A friends board of this board's kind: no own row is built.
    void SetData(const SCGetFriendsData& reply, const std::string& userId);
    // The weekly room in the server's order; the own row is built when missing and appended to a room of
    // at most 9 rows or put in place of the last row of a larger one. False (nothing changed) for an
    // empty room.
    bool SetData(const SCGetWeeklyRankList& reply, const OwnRowSource& self);
    // The weekly room's own row, at place from + 1 of a board filled from a room of that many rows, took
    // a new score and moved to place to + 1: the rows between are renumbered. False (nothing changed)
    // when the board does not hold the room so, and must be filled again.
    bool MoveWeeklyRow(size_t from, size_t to, int score, size_t roomRows, const std::string& userId);

private:
    void FindSelf(const std::string& userId);
};

}  // namespace lexora
