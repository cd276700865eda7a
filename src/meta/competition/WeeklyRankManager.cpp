/*
 * Runs the weekly contest: joining a room, sending progress, fetching the room, scoring won levels
 * and claiming the reward. The ids, end time and status live in UPlayerPrefs, as does the room's
 * JSON text, and the room in memory is a cache of that text. Init starts a download, which sends
 * the progress first and then passes the room to RankListManager. AddWeeklyScore changes the
 * stored room and the board at once, and then reports the progress unless it is already sent or on
 * its way. A claim that settles the week sets the reward status to 1, which NeedJoinNewWeek
 * requires before a held room is left for the next.
 */
#include "meta/competition/WeeklyRankManager.h"

#include <algorithm>
#include <string_view>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "meta/competition/LeaderboardRequests.h"
#include "meta/competition/RankListManager.h"
#include "framework/net/JsonText.h"
#include "framework/net/ServerMessages.h"
#include "online/AccountApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

PlayerData* Player() { return DataManager::Player.get(); }
int CurrentLevel() { return Player() ? Player()->CurrentLevel : 0; }
int EndlessIndex() { return Player() ? Player()->EndlessLevelIndex : 0; }

// Each part keeps its position, so ids and counts still pair up when one is damaged: "5&x&7" gives
// 5, 0, 7 with an error logged. A number with trailing text, such as "12a", also becomes 0, and an
// empty text gives a single 0.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        // The last part has no '&' after it, so the end is cut to the text's size; start then
        // passes the size and the loop ends.
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string part = text.substr(start, end - start);
        int value = 0;
        try {
            size_t used = 0;
            value = std::stoi(part, &used);
            if (used != part.size()) value = 0;
        } catch (const std::exception&) {
            value = 0;
        }
        if (value == 0 && part != "0") Log::Error("TryParseInt failed! string: " + part);
        out.push_back(value);
        start = end + 1;
    }
    return out;
}

// Moves v[from] to index to, the elements between shifting by one towards from.
template <class T>
void MoveElement(std::vector<T>& v, size_t from, size_t to) {
    // Moving 3 to 1 turns a b c d into a d b c, and moving 0 to 2 turns it into b c a d. Equal
    // indices change nothing.
    const auto at = [&v](size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    if (to < from) std::rotate(at(to), at(from), at(from + 1));
    if (to > from) std::rotate(at(from), at(from + 1), at(to + 1));
}

}  // namespace

// --- state ---------------------------------------------------------------------------------------------

int WeeklyRankManager::CurChampionshipId() const { return UPlayerPrefs::GetInt(kChampionshipId, -1); }
int WeeklyRankManager::curRoomId() const { return UPlayerPrefs::GetInt(kRoomId, -1); }
// Kept in seconds, while the server's replies give milliseconds; the code that stores a reply's
// end divides by 1000.
int64_t WeeklyRankManager::EndTime() const { return UPlayerPrefs::GetLong(kEndTime, 0); }
// The defaults describe a player with nothing open: ids of -1, finished, and reward status 1. The
// first weekly request can therefore join without a claim.
bool WeeklyRankManager::IsFinished() const { return UPlayerPrefs::GetBool(kIsFinished, true); }
int WeeklyRankManager::RewardStatus() const { return UPlayerPrefs::GetInt(kRewardStatus, 1); }
void WeeklyRankManager::SetCurChampionshipId(int id) { UPlayerPrefs::SetInt(kChampionshipId, id); }
void WeeklyRankManager::SetCurRoomId(int id) { UPlayerPrefs::SetInt(kRoomId, id); }
void WeeklyRankManager::SetEndTime(int64_t seconds) { UPlayerPrefs::SetLong(kEndTime, seconds); }
void WeeklyRankManager::SetIsFinished(bool finished) { UPlayerPrefs::SetBool(kIsFinished, finished); }
void WeeklyRankManager::SetRewardStatus(int status) { UPlayerPrefs::SetInt(kRewardStatus, status); }

// The end second itself still belongs to the week, and a missing end time reads as 0 and so as
// over.
bool WeeklyRankManager::notDurOpen() const { return TimeUtils::SevertimeStamp() > EndTime(); }

// True once the end of a held room has passed; without a room it is false however late it is.
bool WeeklyRankManager::IsNewWeek() const { return notDurOpen() && CurChampionshipId() != -1 && curRoomId() != -1; }

bool WeeklyRankManager::IsWeeklyContestAvailable() const {
    ConstantData* constants = ConstantData::Instance();
    return CurrentLevel() >= constants->GetFunctionUnlockLevel(E_FunctionConfig::E_WeeklyContest) &&
           constants->IsFunctionOpen(E_FunctionConfig::E_WeeklyContest);
}

// Gives the place itself for ranks 1 to 3, and 0 for rank 4 and below or when there is no own row.
int WeeklyRankManager::isReward() const {
    if (!SelfRankData) return 0;
    const int rank = SelfRankData->rank;
    return rank >= 1 && rank <= 3 ? rank : 0;
}

// Either no contest is held, or the held one is over, finished and settled. While the reward
// status is still 0 the old room is kept, so an open claim is not lost to a new join.
bool WeeklyRankManager::NeedJoinNewWeek() const {
    return CurChampionshipId() == -1 || (IsNewWeek() && IsFinished() && RewardStatus() == 1);
}

void WeeklyRankManager::ShowToast(int textId) const { Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(textId), 2.5f); }

// --- start-up and timer ----------------------------------------------------------------------------------

void WeeklyRankManager::Init() {
    // The flag keeps a second Init from registering the listener twice, while the reward rows are
    // read afresh each time.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::MaxMainLevelChange, this, &WeeklyRankManager::OnMaxMainLevelChange);
        listening_ = true;
    }
    engine::Debug::Log("WeeklyRankManager Init");
    rankingRewardConfigs.clear();
    DataManager* data = DataManager::Instance();
    if (data->ConfigSQLite3Operate) {
        if (auto rows = data->ConfigSQLite3Operate->SelectArrayT<WeeklyRankingRewardConfig>()) {
            for (const auto& row : *rows) {
                if (row->Id > 0) rankingRewardConfigs.push_back(*row);
            }
        }
    }
    StartRoutine(StartTask());
}

void WeeklyRankManager::OnDestroy() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::MaxMainLevelChange, this, &WeeklyRankManager::OnMaxMainLevelChange);
        listening_ = false;
    }
}

engine::Routine WeeklyRankManager::StartTask() {
    // A download that fails or is not due simply returns, so a room stored earlier is still put on
    // the board.
    co_await DownloadRankDataTask();
    const std::string stored = UPlayerPrefs::GetString(RankListManager::kWeeklyRankDatas, "");
    if (stored.empty()) co_return;
    const std::optional<SCGetWeeklyRankList> room = FromJson<SCGetWeeklyRankList>(stored);
    if (!room) {
        // A damaged copy is dropped; the next download brings the room again.
        Log::Error("WeeklyRankManager WeeklyRankDatas is damaged, the room is fetched again");
        UPlayerPrefs::DeleteKey(RankListManager::kWeeklyRankDatas);
        co_return;
    }
    RankListManager::Instance()->ApplyWeekly(*room);
}

void WeeklyRankManager::OnTimer() {
    // One notice for each ended week: isNoticed stops repeats until a join resets it.
    if (!IsNewWeek() || isNoticed || IsFinished()) return;
    // Tested before the flag is set, so having another board selected does not use up the notice.
    if (RankListManager::Instance()->CurrentRankType != RankType::Weekly) return;
    isNoticed = true;
    engine::Debug::Log("WeeklyRankManager OnTimer isNewWeek " + std::to_string(TimeUtils::SevertimeStamp()));
    EventDispatcher::TriggerEvent<EventKey::E_RefreshRankList>();
}

void WeeklyRankManager::OnMaxMainLevelChange(bool fromCloud, bool fromCompensation) {
    // Levels from the cloud or a compensation do not pass through AddWeeklyScore, so they are
    // reported here under a flag of their own.
    if (fromCloud || fromCompensation) StartRoutine(updateWeeklyDataTask(UpdateFlag::LevelFromElsewhere));
}

void WeeklyRankManager::ClearRemoteData() { StartRoutine(updateWeeklyDataTask(UpdateFlag::ClearRemote)); }

// --- join ------------------------------------------------------------------------------------------------

engine::Routine WeeklyRankManager::JoinNewWeekTask() {
    engine::Debug::Log("WeeklyRankManager JoinNewWeek main : " + std::to_string(CurrentLevel()) +
                       ", endless : " + std::to_string(EndlessIndex()));
    CSJoinWeeklyChampionship request;
    request.main = CurrentLevel();
    request.endless = EndlessIndex();
    request.sessionToken = AccountApi::Current().SessionToken();
    std::shared_ptr<ServerAnswer> answer = PostToGameServer("joinWeeklyGame", ToJson(request), kTimeoutSeconds);
    co_await WaitForAnswer(answer);
    co_await engine::NextFrame{};
    // Without an answer the ids and the stored room stay as they were, and the join can be tried
    // again.
    if (!answer->delivered) {
        ShowToast(kNetworkText);
        Log::Error("WeeklyRankManager JoinWeeklyChampionship error ! ErrorMessage: " + answer->error);
        AnalyticsApi::Current().PutTournamentEnter(CurChampionshipId(), curRoomId(), 0, isReward(), kSource);
        co_return;
    }
    // Cleared before the reply is read, so none of the ways out below leaves the old week's ids or
    // board in place.
    SetCurChampionshipId(-1);
    SetCurRoomId(-1);
    RankListManager::Instance()->ClearRankListData(RankType::Weekly);
    const std::optional<SCJoinWeeklyChampionship> reply = FromJson<SCJoinWeeklyChampionship>(answer->body);
    if (!reply || reply->resultCode != 0) {
        // A refused join leaves the player without a contest: the next weekly request joins again.
        ShowToast(kJoinFailedText);
        Log::Error("WeeklyRankManager JoinWeeklyChampionship failed ! ResponseData: " + RedactIds(answer->body));
        AnalyticsApi::Current().PutTournamentEnter(-1, -1, 0, isReward(), kSource);
        co_return;
    }
    engine::Debug::Log("WeeklyRankManager JoinWeeklyChampionship success ! ResponseData: " + RedactIds(answer->body));
    SetCurChampionshipId(reply->id);
    SetCurRoomId(reply->roomId);
    // Stored before notDurOpen is asked below, because that check reads this value. The division
    // drops the fraction: 1999 milliseconds become 1 second.
    SetEndTime(reply->end / 1000);
    // Joining again while a week is unfinished leaves its flags alone. A room that has already
    // ended keeps the finished state, so no score is added to it.
    if (IsFinished()) {
        if (notDurOpen()) {
            ShowToast(kJoinedEndedText);
        } else {
            // Opens the week: unfinished lets AddWeeklyScore count, the cleared notice lets
            // OnTimer report the end, and status 0 holds back the next join until the reward is
            // settled.
            SetIsFinished(false);
            isNoticed = false;
            SetRewardStatus(0);
            engine::Debug::Log("WeeklyRankManager JoinWeeklyChampionship Finish!");
        }
    }
    AnalyticsApi::Current().PutTournamentEnter(reply->id, reply->roomId, 1, isReward(), kSource);
}

// --- room ------------------------------------------------------------------------------------------------

template <class Reply>
void WeeklyRankManager::checkLocalInfo(const Reply& reply, const char* typeName) {
    // Differing ids are only logged and the local ones stay in use; the end time below is taken
    // over from the server.
    if (reply.id != CurChampionshipId()) Log::Error(std::string("WeeklyRankManager Local ChampionshipId Wrong ! ErrorMessage: ") + typeName);
    if (reply.roomId != curRoomId()) Log::Error(std::string("WeeklyRankManager Local RoomId Wrong ! ErrorMessage: ") + typeName);
    // The end is kept in whole seconds: an end with milliseconds is rewritten at every check.
    if (EndTime() * 1000 != reply.end) {
        SetEndTime(reply.end / 1000);
        Log::Error("WeeklyRankManager Local EndTime Wrong ! ErrorMessage: " + std::to_string(reply.end / 1000));
    }
}

engine::Routine WeeklyRankManager::DownloadRankDataTask() {
    // There is no room to fetch before a join, and an ended week that is settled has to be
    // replaced by a new one first.
    if (!IsWeeklyContestAvailable() || NeedJoinNewWeek()) co_return;
    // Awaited before the room is asked for, so that the rows which come back can include the
    // latest levels. The ids are read afterwards because the update's answer may have changed
    // them.
    co_await updateWeeklyDataTask(UpdateFlag::Progress);
    engine::Debug::Log("WeeklyRankManager DownloadRankData");
    CSGetWeeklyRankList request;
    request.id = CurChampionshipId();
    request.roomId = curRoomId();
    const std::string json = ToJson(request);
    std::shared_ptr<ServerAnswer> answer = PostToGameServer("getWeeklyGameRoom", json, kTimeoutSeconds);
    co_await WaitForAnswer(answer);
    if (!answer->delivered) {
        Log::Warning("WeeklyRankManager GetWeeklyRankList error ! ErrorMessage: " + answer->error);
        ShowToast(kNetworkText);
        co_return;
    }
    const std::optional<SCGetWeeklyRankList> reply = FromJson<SCGetWeeklyRankList>(answer->body);
    if (!reply || reply->resultCode != 0) {
        Log::Error("WeeklyRankManager DownloadRankData failed ! RequestData : " + RedactIds(json) +
                   " ResponseData: " + RedactIds(answer->body));
        // The ids are dropped before the event goes out, so a listener that asks NeedJoinNewWeek
        // is told to join.
        SetCurChampionshipId(-1);
        SetCurRoomId(-1);
        EventDispatcher::TriggerEvent<EventKey::E_RefreshRankList>();
        co_return;
    }
    engine::Debug::Log("WeeklyRankManager DownloadRankData Success " + RedactIds(answer->body));
    checkLocalInfo(*reply, "SCGetWeeklyRankList");
    RankListManager::Instance()->OnGetWeeklyData(answer->body);
    // A week that was over when its room arrived counts as noticed, so OnTimer does not refresh
    // the board for it again.
    if (IsNewWeek()) isNoticed = true;
}

engine::Routine WeeklyRankManager::updateWeeklyDataTask(UpdateFlag flag) {
    CSUpdateWeeklyV2Championship request;
    request.id = CurChampionshipId();
    request.roomId = curRoomId();
    request.main = CurrentLevel();
    request.endless = EndlessIndex();
    request.flag = static_cast<int>(flag);
    // These four values tell one progress from another. The flag is not among them, as only
    // updates with the Progress flag are compared.
    const std::array<int, 4> progress{request.id, request.roomId, request.main, request.endless};
    // The other flags are sent every time, even when levels and room have not changed.
    if (flag == UpdateFlag::Progress) {
        if (ProgressSentOrPending(progress)) co_return;
        // Set before the first wait, so a second call made while the request is under way finds it
        // and stops.
        pendingProgress_ = progress;
    }
    engine::Debug::Log("WeeklyRankManager UpdateWeeklyData Flag " + std::to_string(request.flag));
    // The copy that is logged and kept has no credential; the one sent carries the session.
    const std::string json = ToJson(request);
    engine::Debug::Log("WeeklyRankManager UpdateWeeklyData main : " + RedactIds(json));
    request.sessionToken = AccountApi::Current().SessionToken();
    std::shared_ptr<ServerAnswer> answer = PostToGameServer("updateWeeklyGameV2", ToJson(request), kTimeoutSeconds);
    co_await WaitForAnswer(answer);
    // Cleared only if it is still this request's own: when the answer for level 11 comes after
    // level 12 was sent, level 12 stays pending.
    if (flag == UpdateFlag::Progress && pendingProgress_ == progress) pendingProgress_.reset();
    if (!answer->delivered) {
        // Not stored: the same progress goes out again with the next update or room download.
        Log::Error("UpdateWeeklyData error ! ErrorMessage: " + answer->error);
        co_return;
    }
    const std::optional<SCUpdateWeeklyV2Championship> reply = FromJson<SCUpdateWeeklyV2Championship>(answer->body);
    if (!reply) co_return;
    if (reply->resultCode == 0) {
        // Only an accepted update is stored. ProgressSentOrPending compares with this text, so a
        // refused one is sent again at the next occasion.
        UPlayerPrefs::SetString(kUpdateData, json);
        // An id of -1 in the reply means the player is in no contest, and with the local ids reset
        // NeedJoinNewWeek turns true.
        if (reply->id == -1) {
            SetCurRoomId(-1);
            SetCurChampionshipId(-1);
        }
    }
    engine::Debug::Log("WeeklyRankManager UpdateWeeklyData Success " + RedactIds(answer->body));
}

// --- won levels ------------------------------------------------------------------------------------------

std::array<int, 4> WeeklyRankManager::CurrentProgress() const {
    // The order must be the same as in updateWeeklyDataTask and ProgressSentOrPending, since the
    // arrays are compared position by position.
    return {CurChampionshipId(), curRoomId(), CurrentLevel(), EndlessIndex()};
}

bool WeeklyRankManager::ProgressSentOrPending(const std::array<int, 4>& progress) {
    if (pendingProgress_ == progress) return true;
    // The last acknowledged update is read again only when its stored text changed.
    std::string stored = UPlayerPrefs::GetString(kUpdateData, "");
    if (stored != lastUpdateText_) {
        // A text that cannot be parsed leaves no last update, which equals no progress, so the
        // update goes out. The text is remembered all the same and is not parsed again at every
        // call.
        const std::optional<CSUpdateWeeklyV2Championship> last = FromJson<CSUpdateWeeklyV2Championship>(stored);
        lastUpdate_ = last ? std::optional<std::array<int, 4>>(std::array<int, 4>{last->id, last->roomId, last->main, last->endless})
                           : std::nullopt;
        lastUpdateText_ = std::move(stored);
    }
    return lastUpdate_ == progress;
}

bool WeeklyRankManager::LoadRoom() {
    std::string stored = UPlayerPrefs::GetString(RankListManager::kWeeklyRankDatas, "");
    // The cache holds while the stored text is the one it was built from. StoreRoom keeps both
    // equal, and a different text written elsewhere makes the room be read anew.
    if (room_ && stored == roomText_) return true;
    std::optional<SCGetWeeklyRankList> parsed = FromJson<SCGetWeeklyRankList>(stored);
    room_ = parsed ? std::make_shared<SCGetWeeklyRankList>(std::move(*parsed)) : nullptr;
    roomRows_.clear();
    if (!room_) {
        roomText_.clear();
        if (!stored.empty()) {
            Log::Error("WeeklyRankManager WeeklyRankDatas is damaged, the room is fetched again");
            // Deleted before the download starts, so a call in the meantime finds an empty text
            // and does not start another one.
            UPlayerPrefs::DeleteKey(RankListManager::kWeeklyRankDatas);
            StartRoutine(DownloadRankDataTask());
        }
        return false;
    }
    roomText_ = std::move(stored);
    // The room's text around its rows, and each row's text: a won level writes its own row again only.
    std::vector<WeeklyRankEntry> rows = std::move(room_->rankList);
    // A vector that was moved from has no guaranteed content. Clearing it makes sure the frame is
    // written with an empty list, which is the marker searched for below.
    room_->rankList.clear();
    const std::string frame = ToJsonText(*room_);
    room_->rankList = std::move(rows);
    static constexpr std::string_view kRows = "\"rankList\":[]";
    const size_t at = frame.find(kRows);
    // The cut falls between the brackets: {"id":5,"rankList":[],"end":9} gives the head
    // {"id":5,"rankList":[ and the tail ],"end":9}. If the marker is not found, StoreRoom writes
    // the whole room each time instead.
    roomFramed_ = at != std::string::npos;
    roomHead_ = roomFramed_ ? frame.substr(0, at + kRows.size() - 1) : "";
    roomTail_ = roomFramed_ ? frame.substr(at + kRows.size() - 1) : "";
    roomRows_.reserve(room_->rankList.size());
    for (const WeeklyRankEntry& row : room_->rankList) roomRows_.push_back(ToJsonText(row));
    // A room stored in the server's order is sorted whole once; a sorted room only moves the own row.
    roomSorted_ = std::is_sorted(room_->rankList.begin(), room_->rankList.end(), HigherScore);
    return true;
}

// Strictly greater, as the standard sorts require; with equal scores neither comes first, and the
// stable sort leaves them in their order.
bool WeeklyRankManager::HigherScore(const WeeklyRankEntry& l, const WeeklyRankEntry& r) { return l.score > r.score; }

void WeeklyRankManager::StoreRoom() {
    if (!roomFramed_) {
        roomText_ = ToJsonText(*room_);
        UPlayerPrefs::SetString(RankListManager::kWeeklyRankDatas, roomText_);
        return;
    }
    // The row count covers the commas, which are one fewer than the rows, so the text is built in
    // a single allocation.
    size_t size = roomHead_.size() + roomTail_.size() + roomRows_.size();
    for (const std::string& row : roomRows_) size += row.size();
    std::string text;
    text.reserve(size);
    text += roomHead_;
    // Relies on roomRows_ having the same order and length as the room's rankList; each change to
    // one must be made to the other.
    for (size_t i = 0; i < roomRows_.size(); ++i) {
        if (i) text += ',';
        text += roomRows_[i];
    }
    text += roomTail_;
    roomText_ = std::move(text);
    UPlayerPrefs::SetString(RankListManager::kWeeklyRankDatas, roomText_);
}

void WeeklyRankManager::AddWeeklyScore(int score) {
    // Points count only while the held week is running and not yet finished.
    if (IsNewWeek() || IsFinished()) return;
    engine::Debug::Log("WeeklyRankManager AddWeeklyRankData");
    if (!LoadRoom()) return;
    std::vector<WeeklyRankEntry>& rows = room_->rankList;
    if (rows.empty()) return;
    const std::string self = RankListManager::USER_ID();
    // The row count stands for "no own row" from here on.
    size_t own = rows.size();
    // The place from the last win is tried first, but its id is checked because another room may
    // have been loaded since. A row without an id compares as empty text.
    if (ownIndex_ < rows.size() && rows[ownIndex_].uuid.value_or("") == self) {
        own = ownIndex_;
    } else {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].uuid.value_or("") == self) {
                own = i;
                break;
            }
        }
    }
    RankListManager& boards = *RankListManager::Instance();
    if (own < rows.size() && roomSorted_) {
        // The rows stay sorted by score, equal scores in their order: the own row moves past the rows it
        // now outscores (or that now outscore it), and only the rows it passed change their place.
        rows[own].score += score;
        const int value = rows[own].score;
        // With scores 90, 80, 70, 60 and the last row gaining 15, its 75 passes the 70 and stops
        // below the 80, at index 2. A gain of 20 also ends at index 2, since an equal score is not
        // passed.
        size_t to = own;
        while (to > 0 && rows[to - 1].score < value) --to;
        while (to + 1 < rows.size() && rows[to + 1].score > value) ++to;
        // Written while own is still the row's index; afterwards the rows and their texts make the
        // same move and stay in step.
        roomRows_[own] = ToJsonText(rows[own]);
        MoveElement(rows, own, to);
        MoveElement(roomRows_, own, to);
        ownIndex_ = to;
        StoreRoom();
        // Moving a single row is tried only if the board still has the version remembered from the
        // last fill here. Otherwise, or if the board declines the move, it is filled from the
        // whole room.
        if (boardVersion_ != boards.WeeklyBoardVersion() || !boards.MoveWeeklyOwnRow(own, to, value, rows.size())) {
            boards.ApplyWeekly(*room_);
            boardVersion_ = own < rows.size() ? boards.WeeklyBoardVersion() : 0;
        }
    } else {
        // Without an own row nobody gets the points, but the room is still sorted and stored.
        if (own < rows.size()) rows[own].score += score;
        std::stable_sort(rows.begin(), rows.end(), HigherScore);
        roomSorted_ = true;
        // The sort may have moved any row, so all texts are made again in the new order.
        roomRows_.clear();
        for (const WeeklyRankEntry& row : rows) roomRows_.push_back(ToJsonText(row));
        // Set out of range, because the own row's new place is not known after the sort; the next
        // call searches by id.
        ownIndex_ = rows.size();
        StoreRoom();
        // A room without the player's row shows a row made from the player's level, which a won level
        // may have raised: the board is filled again.
        boards.ApplyWeekly(*room_);
        boardVersion_ = own < rows.size() ? boards.WeeklyBoardVersion() : 0;
    }
    // Several won levels in a row at one level and room send their progress once.
    if (!ProgressSentOrPending(CurrentProgress())) StartRoutine(updateWeeklyDataTask(UpdateFlag::Progress));
}

// --- reward ----------------------------------------------------------------------------------------------

std::vector<std::pair<int, int>> WeeklyRankManager::GetRankRewardData(int rank) const {
    std::vector<std::pair<int, int>> items;
    for (const WeeklyRankingRewardConfig& row : rankingRewardConfigs) {
        // The first row for the place is used and later ones are ignored; a place without a row
        // gives an empty list.
        if (row.rank != rank) continue;
        const std::vector<int> ids = SplitInts(row.rewardIDs);
        const std::vector<int> counts = SplitInts(row.rewardCounts);
        // The ids decide the length: ids 1&2&3 with counts 10&20 give (1,10), (2,20), (3,0), and
        // surplus counts are ignored.
        for (size_t i = 0; i < ids.size(); ++i) items.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
        break;
    }
    return items;
}

void WeeklyRankManager::GetWeeklyChampionshipReward() { StartRoutine(GetWeeklyChampionshipRewardTask()); }

engine::Routine WeeklyRankManager::GetWeeklyChampionshipRewardTask() {
    engine::Debug::Log("WeeklyRankManager GetWeeklyChampionshipReward");
    CSGetWeeklyChampionshipReward request;
    request.id = CurChampionshipId();
    request.roomId = curRoomId();
    request.main = CurrentLevel();
    request.endless = EndlessIndex();
    // The request is noted before it goes: the server records the handing out, and a game ended (or an
    // answer lost) before the grant leaves the note, so the next request's "handed out before" is paid.
    DataManager* data = DataManager::CurrentInstance();
    const std::string week = std::to_string(request.id) + "/" + std::to_string(request.roomId);
    // Read before the next line overwrites it; afterwards the note would match on every request.
    const bool sentBefore = data && data->GetString(kClaimInFlight, "") == week;
    if (data) data->SetString(kClaimInFlight, week);
    request.sessionToken = AccountApi::Current().SessionToken();
    std::shared_ptr<ServerAnswer> answer = PostToGameServer("getWeeklyGameReward", ToJson(request), kTimeoutSeconds);
    co_await WaitForAnswer(answer);
    co_await engine::NextFrame{};
    // The note stays in place here, because the server may have handled the request although its
    // answer was lost.
    if (!answer->delivered) {
        Log::Error("WeeklyRankManager GetWeeklyChampionshipReward failed ! ErrorMessage: " + answer->error);
        ShowToast(kNetworkText);
        co_return;
    }
    const std::optional<SCGetWeeklyChampionshipReward> reply = FromJson<SCGetWeeklyChampionshipReward>(answer->body);
    if (!reply || reply->resultCode != 0) {
        Log::Error("WeeklyRankManager has already get rewarded! ErrorMessage: SCGetWeeklyChampionshipReward");
        ShowToast(kRewardedText);
        EventDispatcher::TriggerEvent<EventKey::E_RefreshRankList>();
        co_return;
    }
    checkLocalInfo(*reply, "SCGetWeeklyChampionshipReward");
    if (reply->received == 0) {
        // The server counts ranks from 0 and the reward rows from 1, so rank 0 is paid as place 1.
        getWeeklyRankReward(reply->rank + 1);
        co_return;
    }
    if (sentBefore) {
        // Handed out to an earlier request of this game whose grant never came (its note stayed).
        Log::Error("WeeklyRankManager GetWeeklyChampionshipReward: an earlier request was handed the reward and not paid; paid now");
        getWeeklyRankReward(reply->rank + 1);
        co_return;
    }
    // The server handed this reward out before: the week is settled without a second grant, so the next
    // week can be joined.
    Log::Warning("WeeklyRankManager GetWeeklyChampionshipReward: the reward was handed out before");
    // This request wrote the note itself, so leaving it would make the next claim look like an
    // unpaid one and grant the reward a second time.
    if (DataManager* archive = DataManager::CurrentInstance()) archive->SetString(kClaimInFlight, "");
    // Set before the event, so a page that refreshes on it already sees the week as settled.
    SetRewardStatus(1);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshRankList>();
}

void WeeklyRankManager::getWeeklyRankReward(int place) {
    engine::Debug::Log("WeeklyRankManager getWeeklyRankReward");
    std::vector<PropLocalData> items;
    for (const auto& [id, count] : GetRankRewardData(place)) items.emplace_back(id, count);
    // A place without a reward row grants nothing and opens no page, yet the status below still
    // becomes 1.
    if (items.empty()) {
        Log::Error("WeeklyRankManager getWeeklyRankReward: no reward row for place " + std::to_string(place));
    } else {
        // One gain id is used for both the grant and the reward page, which ties the two together.
        const int gainId = ItemGrantTable::NewGainId(false);
        {
            // The grant and the clearing of the request's note are one archive transaction.
            DataManager* data = DataManager::CurrentInstance();
            // The block ends before the page is opened, so the batch is finished by then.
            SQLite3Batch batch(data ? data->LocalSQLite3Operate.get() : nullptr);
            CommonMethod::AddItems(items, PropFrom::Unknown, true, false, true, kSource, "", true, gainId);
            if (data) data->SetString(kClaimInFlight, "");
        }
        GameRewardParam param(items, PropFrom::Unknown, gainId);
        // The items were added to the archive above, so the page is told not to add them again.
        param.needAddProp = false;
        PageManager::Instance()->OpenUI("GameReward", param);
    }
    AnalyticsApi::Current().PutTournamentEnd(CurChampionshipId(), curRoomId(), place, SelfRankData ? SelfRankData->maxValue : 0, kSource);
    // Together with the finished flag and the passed end time, this lets NeedJoinNewWeek ask for
    // the next week.
    SetRewardStatus(1);
}

}  // namespace lexora
