/*
 * Keeps the cached leaderboards filled and the player's rank profile on the server current. An
 * upload sends the name, the icon and those other values that differ from the last accepted ones,
 * and records them as uploaded only once the server has agreed. A download passes the cool-down,
 * then either waits for a running request for the same board or starts one, which DownloadOnce
 * routes to the weekly, friends or personal path. Good replies end in RankListData::SetData,
 * followed by a request for the players' name effects. The weekly board also has a version and
 * hands its own row to WeeklyRankManager.
 */
#include "meta/competition/RankListManager.h"

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/ConstantData.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/LeaderboardRequests.h"
#include "meta/competition/WeeklyRankManager.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountApi.h"
#include "framework/net/ServerMessages.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

PlayerData* Player() { return DataManager::Player.get(); }

// The whole text has to be a number: "12" gives 12, while "12a" is logged and gives 0. Empty text
// also gives 0 but without a log entry, because unset profile values are empty.
int ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    if (!text.empty()) Log::Error("TryParseInt failed! string: " + text);
    return 0;
}

// Versions of the weekly board, unique in the process (also across managers made again).
uint64_t NextWeeklyBoardVersion() {
    // Counts up from 1 and does not restart with a new manager, so a version remembered from an
    // earlier manager cannot match a later board.
    static uint64_t last = 0;
    return ++last;
}

// Ends the request in flight of a kind when the download ends or is stopped with its page.
struct FlightGuard {
    // Shared with the routines that wait for this request, so they can still read it after the map
    // entry is gone.
    std::shared_ptr<bool> flag;
    // Points into the manager, whose map has to outlive the guard.
    std::map<RankType, std::shared_ptr<bool>>* flights;
    RankType key;
    ~FlightGuard() {
        *flag = false;
        // Erases the entry only while it still holds this guard's flag, so a newer request under
        // the same key is left alone.
        auto it = flights->find(key);
        if (it != flights->end() && it->second == flag) flights->erase(it);
    }
};

}  // namespace

std::string RankListManager::USER_ID() { return platform::NativeBridge::GetUserId(); }

int RankListManager::UPLOAD_UNLOCK_LEVEL() {
    return ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_RankList_Unlock_Level);
}

int RankListManager::DOWNLOAD_CD_SECONDS() { return ConstantData::Instance()->GetConstantDataInt(ConstantID::E_RankList_CD_Times); }

void RankListManager::Init() {
    // A repeated Init does not register the listeners twice, but it does try the upload again.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_RankListUploadData, this, &RankListManager::UploadData);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &RankListManager::UploadData);
        listening_ = true;
    }
    UploadData();
}

void RankListManager::OnDestroy() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_RankListUploadData, this, &RankListManager::UploadData);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &RankListManager::UploadData);
        listening_ = false;
    }
}

// Gives each profile value as text. For keys 2 to 9, GetUploadValues takes an empty text or "-1"
// to mean that there is nothing to send.
std::string RankListManager::GetLocalValue(UploadRankID key) const {
    PlayerData* player = Player();
    DataManager* data = DataManager::Instance();
    AccountApi& account = AccountApi::Current();
    switch (key) {
        case UploadRankID::UserName: {
            // The account's profile name comes first, then the stored preferred name, and the user
            // id last.
            if (std::optional<std::string> name = account.ProfileName()) return *name;
            const std::string prefer = UPlayerPrefs::GetString("PreferName", "");
            return prefer.empty() ? USER_ID() : prefer;
        }
        case UploadRankID::DefaultHeadIcon:
            return std::to_string(account.ProfileHeadIcon().value_or(data->GetInt("TournamentLocalDefaultIcon", 0)));
        case UploadRankID::FacebookID: return data->GetString("FbId", "");
        case UploadRankID::LabourUnionName: return "";
        case UploadRankID::MaxLevel: return std::to_string(player ? player->CurrentLevel : 0);
        case UploadRankID::BadgePointCount: {
            const int points = AchievementsApi::Current().MedalOwnedPoint();
            // Zero points become empty text, so they are not uploaded. The cup count below follows
            // the same rule.
            return points > 0 ? std::to_string(points) : "";
        }
        case UploadRankID::CUPCount: {
            const int cups = UPlayerPrefs::GetInt("TotalCrownCount", 0);
            return cups >= 1 ? std::to_string(cups) : "";
        }
        case UploadRankID::Region: {
            // A country that was not stored reads as "-1" and is returned as such. The region
            // remembered from the server is used only when the stored text is empty.
            const std::string country = UPlayerPrefs::GetString("UserCountry", "-1");
            if (!country.empty()) return country;
            return mServerRegion.empty() ? "-1" : mServerRegion;
        }
        case UploadRankID::HeadIconURL: return "";
        case UploadRankID::MasterLevel:
            // Until all common levels are finished the value is "0". That is not empty, so it is
            // uploaded like any other value.
            if (!player || !player->AllCommonLevelFinish) return "0";
            return std::to_string(player->EndlessLevelIndex);
        case UploadRankID::FrameId: return data->GetString("HeadFrameIcon", "");
    }
    return "";
}

std::string RankListManager::GetUploadedValue(UploadRankID key) const {
    // Empty when nothing was recorded under the key, which differs from every value that
    // GetUploadValues would send.
    return DataManager::Instance()->GetString(std::string(kUploadedPrefix) + UploadRankIDName(key), "");
}

// Takes the values that were sent rather than reading them anew, since the local ones may have
// changed while the request was running.
void RankListManager::SetUploadedValue(const std::map<int, std::string>& values) {
    for (const auto& [key, value] : values) {
        DataManager::Instance()->SetString(std::string(kUploadedPrefix) + UploadRankIDName(static_cast<UploadRankID>(key)), value);
    }
}

// Name and head icon go out every time, the rest only when changed. With MaxLevel at "57" and "56"
// recorded, key 4 is sent; once "57" is recorded, the next upload leaves it out.
std::map<int, std::string> RankListManager::GetUploadValues() const {
    std::map<int, std::string> values;
    values[0] = GetLocalValue(UploadRankID::UserName);
    values[1] = GetLocalValue(UploadRankID::DefaultHeadIcon);
    for (int key = 2; key <= 9; ++key) {
        const std::string value = GetLocalValue(static_cast<UploadRankID>(key));
        if (value.empty() || value == "-1") continue;
        if (value == GetUploadedValue(static_cast<UploadRankID>(key))) continue;
        values[key] = value;
    }
    return values;
}

void RankListManager::UploadData() {
    PlayerData* player = Player();
    // Reaching the unlock level is enough: with an unlock level of 20, nothing is sent at 19 and
    // the upload starts at 20.
    if (!player || player->CurrentLevel < UPLOAD_UNLOCK_LEVEL()) return;
    // The server keeps the profile only under the login's session; until the login has answered there
    // is none, and the login's answer raises the upload.
    const std::string session = AccountApi::Current().SessionToken();
    if (session.empty()) return;
    CSUploadData request;
    const std::map<int, std::string> values = GetUploadValues();
    for (const auto& [key, value] : values) request.typeValue[key] = value;
    request.sessionToken = session;
    ++uploadsSent_;
    std::shared_ptr<ServerAnswer> answer = PostToGameServer(UPLOAD_DATA_URL, ToJson(request), 0);
    engine::Handle<RankListManager> self(this);
    // The routine gets its data as parameters and not as captures. Parameters are copied into the
    // coroutine's frame, while the lambda object and its captures are gone once this statement
    // ends, long before the answer arrives.
    StartRoutine([](std::shared_ptr<ServerAnswer> answer, engine::Handle<RankListManager> self,
                    std::map<int, std::string> values) -> engine::Routine {
        co_await WaitForAnswer(answer);
        // After a failure nothing is recorded, so the changed values still count as new and go out
        // with the next upload.
        if (!answer->delivered) co_return;
        const std::optional<SCResponseBase> reply = FromJson<SCResponseBase>(answer->body);
        if (!reply || reply->resultCode != 0) co_return;
        // The manager may have been destroyed while the answer was awaited.
        if (RankListManager* manager = self.Get()) manager->SetUploadedValue(values);
    }(answer, self, values));
}

// Only the two regional boards name a region; for the others "-1" stands for no region.
std::string RankListManager::getRegion(RankType type) const {
    if (type == RankType::Level_Region || type == RankType::Badge_Region) return GetLocalValue(UploadRankID::Region);
    return "-1";
}

std::string RankListManager::getRequestUrl(RankType type) {
    if (type == RankType::Level_Global || type == RankType::Level_Region) return GET_LEVEL_PERSONAL_RANK_URL;
    if (type == RankType::Badge_Global || type == RankType::Badge_Region) return GET_MEDAL_RANK_URL;
    // Weekly and friends boards have no address here, because DownloadOnce sends them down other
    // paths.
    return "";
}

// Collects the local values from which a board finds or builds the player's row. Picture and guild
// name are empty, as GetLocalValue has no text for them, and an unset frame is parsed to 0.
OwnRowSource RankListManager::OwnRow() const {
    OwnRowSource self;
    self.userId = USER_ID();
    self.name = GetLocalValue(UploadRankID::UserName);
    self.picUrl = GetLocalValue(UploadRankID::HeadIconURL);
    self.defaultIcon = ParseInt(GetLocalValue(UploadRankID::DefaultHeadIcon));
    self.guildName = GetLocalValue(UploadRankID::LabourUnionName);
    self.region = GetLocalValue(UploadRankID::Region);
    self.frameId = ParseInt(GetLocalValue(UploadRankID::FrameId));
    if (PlayerData* player = Player()) {
        self.currentLevel = player->CurrentLevel;
        self.endlessIndex = player->EndlessLevelIndex;
    }
    return self;
}

// Does not fail: a board that is missing is added empty. The boards are held by shared pointers,
// so the returned reference survives when the vector grows, but ClearRankListData can end it.
RankListData& RankListManager::GetRankListData(RankType type) {
    for (const auto& board : AllRankListsData) {
        if (board->rankType == type) return *board;
    }
    Log::Warning(std::string("GetRankListData failed ! RankType: ") + RankTypeName(type));
    AllRankListsData.push_back(std::make_shared<RankListData>(type));
    return *AllRankListsData.back();
}

// Looks without creating, for callers that must not leave an empty board behind.
bool RankListManager::HasRankListData(RankType type) const {
    for (const auto& board : AllRankListsData) {
        if (board->rankType == type) return true;
    }
    return false;
}

void RankListManager::ClearRankListData(RankType type) {
    // The version changes even when there was no weekly board to remove.
    if (type == RankType::Weekly) weeklyBoardVersion_ = NextWeeklyBoardVersion();
    std::erase_if(AllRankListsData, [type](const std::shared_ptr<RankListData>& board) { return board->rankType == type; });
    Log::Info(std::string("ClearRankListData! RankType: ") + RankTypeName(type));
}

RankType RankListManager::FlightKey(RankType type) {
    // One friends reply fills both friends boards.
    return IsFriendsRank(type) ? RankType::Friends_Level : type;
}

engine::Routine RankListManager::DownloadRankData(RankType type) {
    // The cool-down holds only for the personal boards, since the other replies store no time.
    // Looking a board up here also creates it, and a new board has no time yet, so its first
    // download goes ahead.
    if (type != RankType::Weekly && !IsFriendsRank(type) &&
        !GetRankListData(type).NeedDownloadData(TimeUtils::SevertimeStamp(), DOWNLOAD_CD_SECONDS())) {
        co_return;
    }
    const RankType key = FlightKey(type);
    // A request for Friends_Badge finds one for Friends_Level here, because FlightKey gives both
    // the same key. The waiting routine keeps its own copy of the flag, since the guard erases the
    // map entry when the request ends.
    if (auto it = inFlight_.find(key); it != inFlight_.end() && *it->second) {
        // The same board is on its way: wait for it instead of asking twice.
        std::shared_ptr<bool> flag = it->second;
        while (*flag) co_await engine::NextFrame{};
        // The outcome is not looked at: if the other request failed, this call ends too and the
        // board stays as it was.
        co_return;
    }
    auto flag = std::make_shared<bool>(true);
    inFlight_[key] = flag;
    // Has to exist before the first wait. Its destructor also runs when the routine is destroyed
    // halfway, and without it the flag would stay true and later calls would wait without end.
    FlightGuard guard{flag, &inFlight_, key};
    co_await DownloadOnce(type);
}

engine::Routine RankListManager::DownloadOnce(RankType type) {
    if (type == RankType::Weekly) {
        WeeklyRankManager* weekly = WeeklyRankManager::Instance();
        // Joining has to be finished before the download, which would otherwise ask for a room the
        // player has not joined yet.
        if (weekly->NeedJoinNewWeek()) {
            engine::Debug::Log("RankListManager JoinNewWeek");
            co_await weekly->JoinNewWeekTask();
        }
        co_await weekly->DownloadRankDataTask();
    } else if (IsFriendsRank(type)) {
        co_await DownloadFriendsData();
    } else {
        co_await DownloadPersonalRankData(type);
    }
}

engine::Routine RankListManager::DownloadPersonalRankData(RankType type) {
    CSGetPersonalRankList request;
    request.region = getRegion(type);
    ++boardRequestsSent_;
    std::shared_ptr<ServerAnswer> answer = PostToGameServer(getRequestUrl(type), ToJson(request), kBoardTimeoutSeconds);
    co_await WaitForAnswer(answer);
    // Transport failures keep the cached board without a word.
    if (answer->delivered) OnGetPersonalRankList(type, answer->body);
}

// Asks for the rows in the list only. A personal board's own row that was built apart from the
// list is not among them.
void RankListManager::RequestEffects(const RankListData& board) {
    if (!board.dataList) return;
    std::vector<std::string> ids;
    ids.reserve(board.dataList->size());
    for (const PersonalRankItemData& row : *board.dataList) ids.push_back(row.uuid);
    ProfileApi::Current().RequestNameEffects(ids);
}

// A reply that cannot be read or carries an error code leaves the board and its time untouched.
// The cool-down does not start, and the next call may ask again at once.
void RankListManager::OnGetPersonalRankList(RankType type, const std::string& reply) {
    const std::optional<SCGetPersonalRankList> data = FromJson<SCGetPersonalRankList>(reply);
    if (!data) {
        Log::Warning(std::string("OnGetPersonalRankList Type: ") + RankTypeName(type) + " tRankListData == null");
        return;
    }
    if (data->resultCode != 0) {
        Log::Warning(std::string("OnGetPersonalRankList Type: ") + RankTypeName(type) + " resultCode == " + std::to_string(data->resultCode));
        return;
    }
    RankListData& board = GetRankListData(type);
    // The server time stored here is what the check in DownloadRankData measures from.
    board.SetData(*data, OwnRow(), TimeUtils::SevertimeStamp());
    RequestEffects(board);
    // Remembered for GetLocalValue, which falls back on it when the stored country is empty.
    if (board.dataSelf) mServerRegion = board.dataSelf->region;
}

std::vector<std::string> RankListManager::FriendIds() const {
    std::vector<std::string> ids;
    const std::string stored = UPlayerPrefs::GetString(kFbFriendsId, "");
    if (!stored.empty()) {
        // With exceptions turned off, broken JSON gives a discarded value. That is not an array,
        // so it ends in the error branch below and the list goes on without friends.
        const nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
        if (list.is_array()) {
            for (const nlohmann::json& id : list) {
                // Entries that are not strings are skipped, and the rest of the list is still
                // used.
                if (id.is_string()) ids.push_back(id.get<std::string>());
            }
        } else {
            Log::Error("RankListManager: the stored friends list is not a JSON array");
        }
    }
    // The player is asked for along with the friends, because a friends board builds no own row
    // and can only find it in the reply.
    const std::string own = DataManager::Instance()->GetString("FbId", "");
    if (!own.empty()) ids.push_back(own);
    // A long list loses its tail, the own id among it.
    if (ids.size() > kMaxFriends) ids.resize(kMaxFriends);
    return ids;
}

engine::Routine RankListManager::DownloadFriendsData() {
    const std::vector<std::string> ids = FriendIds();
    // With neither friends nor an own id there is nobody to ask about, so no request is sent and
    // the boards keep what they have.
    if (ids.empty()) co_return;
    CSGetFriendsData request;
    for (const std::string& id : ids) request.fbId.emplace_back(id);
    ++boardRequestsSent_;
    std::shared_ptr<ServerAnswer> answer = PostToGameServer(GET_FRIENDS_DATA_URL, ToJson(request), kBoardTimeoutSeconds);
    co_await WaitForAnswer(answer);
    if (answer->delivered) OnGetFriendsData(answer->body);
}

void RankListManager::OnGetFriendsData(const std::string& reply) {
    const std::optional<SCGetFriendsData> data = FromJson<SCGetFriendsData>(reply);
    if (!data) {
        Log::Error("OnGetFriendsData: tFriendData == null");
        return;
    }
    if (data->resultCode != 0) {
        Log::Warning("OnGetFriendsData: resultCode == " + std::to_string(data->resultCode));
        return;
    }
    const std::string self = USER_ID();
    // Both boards are filled from the one reply, each ranked by its own value. This is why
    // FlightKey lets the two kinds share a request.
    for (RankType type : {RankType::Friends_Level, RankType::Friends_Badge}) {
        RankListData& board = GetRankListData(type);
        board.SetData(*data, self);
        RequestEffects(board);
    }
}

void RankListManager::OnGetWeeklyData(const std::string& reply) {
    // Stored as received, before any check, so the saved text may also be an error reply. Code
    // that reads it back has to check it again.
    UPlayerPrefs::SetString(kWeeklyRankDatas, reply);
    const std::optional<SCGetWeeklyRankList> data = FromJson<SCGetWeeklyRankList>(reply);
    if (!data) {
        Log::Error("OnGetWeeklyData: tWeeklyData == null");
        return;
    }
    if (data->resultCode != 0) {
        Log::Warning("OnGetWeeklyData: resultCode == " + std::to_string(data->resultCode));
        return;
    }
    ApplyWeekly(*data);
}

void RankListManager::ApplyWeekly(const SCGetWeeklyRankList& room) {
    // Raised before the fill, so the version also changes when an empty room leaves the board as
    // it was.
    weeklyBoardVersion_ = NextWeeklyBoardVersion();
    RankListData& board = GetRankListData(RankType::Weekly);
    // An empty room ends here, and WeeklyRankManager keeps the own row it had.
    if (!board.SetData(room, OwnRow())) return;
    RequestEffects(board);
    // Set after the board is filled, so the manager's copy has the same place and score as the
    // board.
    WeeklyRankManager::Instance()->SelfRankData = board.dataSelf;
}

// Lets a new score show without another download. On false nothing has changed and the caller has
// to have the board filled again. The board's version is left alone here.
bool RankListManager::MoveWeeklyOwnRow(size_t from, size_t to, int score, size_t roomRows) {
    // Checked first because GetRankListData would add an empty board and log a warning.
    if (!HasRankListData(RankType::Weekly)) return false;
    RankListData& board = GetRankListData(RankType::Weekly);
    if (!board.MoveWeeklyRow(from, to, score, roomRows, USER_ID())) return false;
    // The board's players are the same: their name effects were asked for when it was filled.
    WeeklyRankManager::Instance()->SelfRankData = board.dataSelf;
    return true;
}

}  // namespace lexora
