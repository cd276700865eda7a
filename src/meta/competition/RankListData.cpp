/*
 * Turns server replies into boards of rows, with a copy of the player's own row beside the list.
 * Each SetData converts the reply into a new list, numbers it, puts it into dataList and only then
 * calls FindSelf, which reads that list. What happens when the player is not in the reply differs
 * by board: a personal board keeps a built row apart, the weekly room puts it into the list, and a
 * friends board goes without. MoveWeeklyRow changes the weekly board in place, without a new
 * reply.
 */
#include "meta/competition/RankListData.h"

#include <algorithm>

#include "framework/net/ServerMessages.h"

namespace lexora {

const char* RankTypeName(RankType type) {
    switch (type) {
        case RankType::None: return "None";
        case RankType::Weekly: return "Weekly";
        case RankType::Level_Global: return "Level_Global";
        case RankType::Level_Region: return "Level_Region";
        case RankType::Badge_Global: return "Badge_Global";
        case RankType::Badge_Region: return "Badge_Region";
        case RankType::Friends_Level: return "Friends_Level";
        case RankType::Friends_Badge: return "Friends_Badge";
    }
    // Reached only by a value outside the enum, such as one cast from a number. With no default
    // case, compilers can warn when a new kind is not handled.
    return "None";
}

// None and Weekly belong neither here nor to the badge boards, so FromFriend gives them the value
// 0.
bool IsLevelRank(RankType type) {
    return type == RankType::Level_Global || type == RankType::Level_Region || type == RankType::Friends_Level;
}

bool IsBadgeRank(RankType type) {
    return type == RankType::Badge_Global || type == RankType::Badge_Region || type == RankType::Friends_Badge;
}

bool IsFriendsRank(RankType type) { return type == RankType::Friends_Level || type == RankType::Friends_Badge; }

// RankListManager builds its storage keys from these names. After a rename the stored value is no
// longer found, and the entry counts as not yet uploaded.
const char* UploadRankIDName(UploadRankID key) {
    switch (key) {
        case UploadRankID::UserName: return "UserName";
        case UploadRankID::DefaultHeadIcon: return "DefaultHeadIcon";
        case UploadRankID::FacebookID: return "FacebookID";
        case UploadRankID::LabourUnionName: return "LabourUnionName";
        case UploadRankID::MaxLevel: return "MaxLevel";
        case UploadRankID::BadgePointCount: return "BadgePointCount";
        case UploadRankID::CUPCount: return "CUPCount";
        case UploadRankID::Region: return "Region";
        case UploadRankID::HeadIconURL: return "HeadIconURL";
        case UploadRankID::MasterLevel: return "MasterLevel";
        case UploadRankID::FrameId: return "FrameId";
    }
    return "";
}

// Absent texts become empty and an absent region becomes "-1". The server's rank is copied but
// does not last, because Sort numbers the rows again.
PersonalRankItemData PersonalRankItemData::From(const PersonalRankEntry& row) {
    PersonalRankItemData item;
    item.uuid = row.uuid.value_or("");
    item.name = row.name.value_or("");
    item.picUrl = row.picUrl.value_or("");
    item.defaultIcon = row.defaultIcon;
    item.guildName = row.guildName.value_or("");
    item.region = row.region.value_or("-1");
    item.frameId = row.frameId;
    item.rank = row.rank;
    item.maxValue = row.maxValue;
    item.masterLevel = row.masterLevel;
    return item;
}

PersonalRankItemData PersonalRankItemData::FromFriend(const FriendEntry& row, RankType type) {
    PersonalRankItemData item;
    item.uuid = row.uuid.value_or("");
    item.name = row.name.value_or("");
    item.picUrl = row.picUrl.value_or("");
    item.defaultIcon = row.defaultIcon;
    item.guildName = row.guildName.value_or("");
    item.region = row.region.value_or("-1");
    item.masterLevel = row.masterLevel;
    item.frameId = row.frameId;
    // One reply feeds two boards. A friend with maxLevel 120 and maxMedal 35 is ranked by 120 on
    // Friends_Level and by 35 on Friends_Badge.
    item.maxValue = IsLevelRank(type) ? row.maxLevel : IsBadgeRank(type) ? row.maxMedal : 0;
    item.rank = 0;
    return item;
}

PersonalRankItemData PersonalRankItemData::FromWeekly(const WeeklyRankEntry& row) {
    PersonalRankItemData item;
    item.uuid = row.uuid.value_or("");
    item.name = row.name.value_or("");
    item.picUrl = row.picUrl.value_or("");
    item.frameId = row.frameId;
    item.defaultIcon = row.iconId;
    item.guildName = "";
    item.region = "-1";
    item.maxValue = row.score;
    // A placeholder until SetData numbers the rows by their place in the reply.
    item.rank = 0;
    return item;
}

bool RankListData::NeedDownloadData(int64_t nowSeconds, int cdSeconds) const {
    if (!receiveDataTime) return true;
    // With a cool-down of 60 and a reply at 1000, the answer is still false at 1060 and becomes
    // true at 1061.
    return nowSeconds - *receiveDataTime > cdSeconds;
}

int RankListData::RankItemSorter(const PersonalRankItemData& left, const PersonalRankItemData& right) {
    if (left.maxValue != right.maxValue) return left.maxValue > right.maxValue ? -1 : 1;
    if (left.masterLevel != right.masterLevel) return left.masterLevel > right.masterLevel ? -1 : 1;
    const int byId = left.uuid.compare(right.uuid);
    // The comparison is reversed, so "b" goes before "a". Only rows with equal value, master level
    // and id give 0.
    return byId > 0 ? -1 : byId < 0 ? 1 : 0;
}

// Ranks are places without ties: two rows of equal value at the top get 1 and 2.
void RankListData::Sort(std::vector<PersonalRankItemData>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PersonalRankItemData& l, const PersonalRankItemData& r) { return RankItemSorter(l, r) < 0; });
    for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
}

// dataList must be filled, since it is dereferenced unchecked. The old own row is dropped first,
// so it does not survive a list the player is no longer in. dataSelf is a copy, and later changes
// to the list do not reach it.
void RankListData::FindSelf(const std::string& userId) {
    dataSelf.reset();
    for (const PersonalRankItemData& row : *dataList) {
        if (row.uuid == userId) {
            dataSelf = row;
            return;
        }
    }
}

namespace {

// Leaves rank, maxValue and masterLevel at 0. The callers set them, from the reply for a personal
// board and from local values for the weekly room.
PersonalRankItemData BuildOwnRow(const OwnRowSource& self) {
    PersonalRankItemData own;
    own.uuid = self.userId;
    own.name = self.name;
    own.picUrl = self.picUrl;
    own.defaultIcon = self.defaultIcon;
    own.guildName = self.guildName;
    own.region = self.region;
    own.frameId = self.frameId;
    return own;
}

}  // namespace

void RankListData::SetData(const SCGetPersonalRankList& reply, const OwnRowSource& self, int64_t nowSeconds) {
    std::vector<PersonalRankItemData> rows;
    rows.reserve(reply.list.size());
    for (const PersonalRankEntry& row : reply.list) rows.push_back(PersonalRankItemData::From(row));
    Sort(rows);
    dataList = std::move(rows);
    FindSelf(self.userId);
    if (!dataSelf) {
        PersonalRankItemData own = BuildOwnRow(self);
        // The reply counts places from 0, so a rank of 149 becomes place 150.
        own.rank = reply.rank + 1;
        own.maxValue = reply.maxValue;
        own.masterLevel = reply.masterLevel;
        dataSelf = std::move(own);
    }
    // Starts the cool-down that NeedDownloadData measures. The friends and weekly overloads do not
    // set it.
    receiveDataTime = nowSeconds;
}

void RankListData::SetData(const SCGetFriendsData& reply, const std::string& userId) {
    std::vector<PersonalRankItemData> rows;
    rows.reserve(reply.list.size());
    for (const FriendEntry& row : reply.list) rows.push_back(PersonalRankItemData::FromFriend(row, rankType));
    Sort(rows);
    dataList = std::move(rows);
    FindSelf(userId);
}

bool RankListData::SetData(const SCGetWeeklyRankList& reply, const OwnRowSource& self) {
    if (reply.rankList.empty()) return false;
    std::vector<PersonalRankItemData> rows;
    // One extra slot for the own row that may be appended below.
    rows.reserve(reply.rankList.size() + 1);
    for (const WeeklyRankEntry& row : reply.rankList) rows.push_back(PersonalRankItemData::FromWeekly(row));
    for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
    dataList = std::move(rows);
    FindSelf(self.userId);
    if (!dataSelf) {
        PersonalRankItemData own = BuildOwnRow(self);
        own.maxValue = self.currentLevel;
        own.masterLevel = self.endlessIndex;
        // Taken before the list changes. A room of 7 rows gives place 8 and the row is appended
        // there; a room of 10 gives place 11, shown in the tenth slot.
        own.rank = static_cast<int>(dataList->size()) + 1;
        // A full room of ten shows the player in the last row's slot, numbered after the room.
        if (dataList->size() <= 9) {
            dataList->push_back(own);
        } else {
            dataList->back() = own;
        }
        dataSelf = std::move(own);
    }
    return true;
}

bool RankListData::MoveWeeklyRow(size_t from, size_t to, int score, size_t roomRows, const std::string& userId) {
    // All checks come before the first write, so a refusal leaves the board whole. A room of 8 to
    // which the own row was appended holds 9 rows and is refused by the size check.
    if (!dataList || dataList->size() != roomRows || from >= roomRows || to >= roomRows) return false;
    std::vector<PersonalRankItemData>& rows = *dataList;
    if (rows[from].uuid != userId) return false;
    rows[from].maxValue = score;
    const auto at = [&rows](size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); };
    // Moving up: in A B C D, from 3 to 1 turns B C D into D B C, which gives A D B C.
    if (to < from) std::rotate(at(to), at(from), at(from + 1));
    // Moving down: in A B C D, from 0 to 2 turns A B C into B C A, which gives B C A D.
    if (to > from) std::rotate(at(from), at(from + 1), at(to + 1));
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) rows[i].rank = static_cast<int>(i) + 1;
    // Copied after the renumbering, so the own row carries its new rank as well as the new score.
    dataSelf = rows[to];
    return true;
}

}  // namespace lexora
