/*
 * Runs one championship for the signed-in player, from its start to the claimed reward.
 * UpdateState moves it by the clock and, while it runs, keeps a trigger listener that collects
 * points per level. A won level banks those points in the archived total, which is sent when
 * joining a room and uploaded when it is ahead of the server's score. At the end the award is
 * requested into unClaimed_, and DoReward claims it. Requests go through Send, which drops answers
 * for a retired or destroyed championship, and a stored note carries a claim across a restart.
 */
#include "meta/competition/Champship.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "framework/tasks/EventTriggerManager.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipRewards.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "online/AccountApi.h"
#include "framework/net/NetAPI.h"
#include "framework/net/NetworkMsgHelper.h"

namespace lexora {

namespace {

constexpr int kMissionType = 115;

// The archive's note of a claim sent to the server and not yet granted: the reward it pays.
constexpr const char* kClaimInFlight = "ChampClaimInFlight";

// Weekend tournaments join once a won level banked points.
class ChampionshipNormalLogic : public ChampionshipLogicBase {
public:
    explicit ChampionshipNormalLogic(const Champship& champ) : champ_(champ) {}
    bool IsCompleteJoinCondition() const override { return champ_.FinishedLevelTotalScore() > 0; }

private:
    // Refers back to the championship that holds this object in logic_, so the condition reads the
    // current banked total at each call, not a copy taken at creation.
    const Champship& champ_;
};

// Badge tournaments join once the achievements have started and the limited-time task is complete.
class ChampionshipMedalLogic : public ChampionshipLogicBase {
public:
    int taskId = 0;
    bool IsCompleteJoinCondition() const override { return MedalConditionHolds(); }
    static bool MedalConditionHolds() {
        return AchievementsApi::Current().IsSuccessStartUp() && FeatureGates::Ask(FeatureGate::AchievementLimitTimeTaskComplete);
    }
};

// Null without a data manager or an open database; Load and SaveRecord then work in memory only.
SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

std::string ConfigText(const ChampionshipConfig& c) {
    auto t = [](const Text& text) { return text.value_or(""); };
    return "ChampionshipConfig: chamId = " + std::to_string(c.chamId) + ", chamFly = " + std::to_string(c.chamFly) +
           ", startTime = " + std::to_string(c.startTime) + ", endTime = " + std::to_string(c.endTime) +
           ", delayTime = " + std::to_string(c.delayTime) + ",limitLevel = " + std::to_string(c.limitLevel) +
           ", award = " + t(c.award) + ", winPointReward = " + t(c.winPointReward) + ", scoreTaskType = " + t(c.scoreTaskType) +
           ", scoreTaskParams = " + t(c.scoreTaskParams) + ", scoreTaskDesc = " + t(c.scoreTaskDesc) +
           "itemTask = " + std::to_string(c.itemTask);
}

// The language text of the description id with "{0}" replaced by the whole parameter text.
std::string FormatScoreTaskDesc(const ChampionshipConfig& config) {
    const std::string id = config.scoreTaskDesc.value_or("");
    const std::string params = config.scoreTaskParams.value_or("");
    int textId = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), textId);
    // The whole text must be a number: "70129" passes, while "70129a" stops before the end and ""
    // has nothing to read. Both failures leave the description empty.
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
        Log::Error("Champship ScoreTaskDesc Config Exception, Check it, Config: " + ConfigText(config) +
                   ", Exception:the description id is not a number");
        return "";
    }
    std::string text = LocalLanguage::Instance()->Item(textId);
    // The search resumes behind the inserted text. Starting again at the same place would loop
    // forever on a parameter that itself contains "{0}".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + params.size())) {
        text.replace(at, 3, params);
    }
    return text;
}

PropFrom UnClaimRewardFrom(int chamFly) {
    if (chamFly == 0) return PropFrom::WeekendTournament;
    if (chamFly == 1) return PropFrom::BadgeTournament;
    return PropFrom::WeekTournament;
}

}  // namespace

const char* ChampionshipTypeName(int chamFly) {
    switch (chamFly) {
        case 0: return "WeekendTournament";
        case 1: return "BadgeTournament";
        case 2: return "WeekTournament";
        default: return "UnKnow";
    }
}

// --- The shared list of unbanked points -------------------------------------------------------------

std::vector<ScoreInLevel> ChampionLevelScoreRecords::Load() {
    std::vector<ScoreInLevel> records;
    const std::string text = UPlayerPrefs::GetString(Key, "");
    if (text.empty()) return records;
    // With exceptions off, a text that does not parse gives a discarded value, which is not an
    // array and so takes the damaged branch below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Log::Error(std::string("ChampionLevelScoreRecords is damaged; the unbanked points start empty."));
        return records;
    }
    for (const nlohmann::json& e : j) {
        if (!e.is_object()) continue;
        auto at = [&e](const char* key) {
            auto it = e.find(key);
            return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        // A key that is missing or not an integer reads as 0, and the record is still kept; only
        // elements that are not objects are skipped.
        records.push_back({at("champId"), at("score"), at("level"), at("isLevelFinished")});
    }
    return records;
}

// Replaces the whole stored list. The list is shared by the championships, so a caller must pass
// the records it wants to keep, not just the changed one.
void ChampionLevelScoreRecords::Save(const std::vector<ScoreInLevel>& records) {
    nlohmann::json j = nlohmann::json::array();
    for (const ScoreInLevel& r : records) {
        j.push_back({{"champId", r.champId}, {"score", r.score}, {"level", r.level}, {"isLevelFinished", r.isLevelFinished}});
    }
    UPlayerPrefs::SetString(Key, j.dump());
}

// --- Creation and stored state ----------------------------------------------------------------------

bool Champship::StopsUploads(int resultCode) {
    // These codes make UploadScoreTask set uploadsStopped_, after which it sends nothing more. Any
    // other failure code only delays the next try.
    return resultCode == 1003 || resultCode == 1004 || resultCode == 1006 || resultCode == 1007;
}

Champship::Champship(const ChampionshipConfig& config) : config_(config) {}

// The trigger listener is bound to this raw pointer, so it has to go before the object does.
Champship::~Champship() { UnregisterTrigger(); }

// The object must live in a shared_ptr, because Send takes a weak pointer to it. Stored records
// are loaded before UpdateState, which may already register the trigger and start counting on top
// of them. A chamFly other than 0 or 1 gets no logic_, and CheckSignUp then does not join.
std::shared_ptr<Champship> Champship::Create(const ChampionshipConfig& config, int64_t nowMs) {
    std::shared_ptr<Champship> champ(new Champship(config));
    champ->scoreTaskDesc_ = FormatScoreTaskDesc(config);
    if (config.chamFly == 0) {
        champ->logic_ = std::make_unique<ChampionshipNormalLogic>(*champ);
    } else if (config.chamFly == 1) {
        champ->logic_ = std::make_unique<ChampionshipMedalLogic>();
    }
    champ->Load();
    champ->UpdateState(nowMs);
    if (champ->champState_ == ChampionshipState::OnProgressing) champ->ClearExpiredChampionScoreRecord();
    return champ;
}

void Champship::Load() {
    scoreRecords_ = ChampionLevelScoreRecords::Load();
    // The fresh row gets its key first, so a championship without a stored row is later saved
    // under its own id with a total of 0 to start from.
    record_ = ChampionshipRecord();
    record_.ChampId = config_.chamId;
    if (SQLite3Operate* db = Archive()) {
        if (auto stored = db->SelectTbyId<ChampionshipRecord>(Value(config_.chamId))) record_ = *stored;
    }
}

void Champship::SaveScoreRecord() { ChampionLevelScoreRecords::Save(scoreRecords_); }

void Champship::SaveRecord() {
    if (SQLite3Operate* db = Archive()) {
        SQLite3Batch batch(db);
        db->UpdateOrInsert(record_);
    }
}

void Champship::AddFinishedLevelScore(int64_t score) {
    record_.FinishedLevelTotalScore += score;
    SaveRecord();
}

void Champship::ClearExpiredChampionScoreRecord() {
    const size_t before = scoreRecords_.size();
    // Walks backwards so that an erase shifts only records already looked at. The list is written
    // back only when something was removed.
    for (size_t i = scoreRecords_.size(); i-- > 0;) {
        if (scoreRecords_[i].champId != config_.chamId) scoreRecords_.erase(scoreRecords_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (scoreRecords_.size() != before) SaveScoreRecord();
}

// --- State ------------------------------------------------------------------------------------------

ChampionshipState Champship::GetState(int64_t nowMs) const {
    // The start belongs to the running time and the end does not: with start 1000 and end 2000,
    // 1000 and 1999 are in progress and 2000 is ending.
    if (nowMs < config_.startTime) return ChampionshipState::OnPreparing;
    if (nowMs >= config_.endTime) return ChampionshipState::OnEnding;
    return ChampionshipState::OnProgressing;
}

void Champship::UpdateState(int64_t nowMs) {
    const ChampionshipState next = GetState(nowMs);
    // Makes repeated calls in the same state free of effects: no second listener, reward request
    // or event.
    if (next == champState_) return;
    // The award is asked for only when the running state was left. A championship first seen after
    // its end does not pass through EndStep here. Both steps run before champState_ changes, so
    // code they call still sees the previous state, while listeners of the event below see the new
    // one.
    if (next == ChampionshipState::OnEnding && champState_ == ChampionshipState::OnProgressing) EndStep();
    if (next == ChampionshipState::OnProgressing) StartStep();
    champState_ = next;
    EventDispatcher::TriggerEvent<EventKey::E_TourStateChanged>();
}

void Champship::StartStep() {
    if (config_.itemTask == 1) EventDispatcher::TriggerEvent<EventKey::E_StartPropConsumeTask>(config_);
    RegisterTrigger();
}

void Champship::EndStep() {
    if (user_.roomId > 0) {
        // The state stays RequiringReward until the award request is answered with code 0, and
        // OnLevelSuccess repeats the request while it does.
        userState_ = ChampionshipUserState::RequiringReward;
        RequireCurChampAwardAndRank();
    }
    UnregisterTrigger();
}

void Champship::RegisterTrigger() {
    // The flag keeps one listener at most; a second one would count each point twice. A retired
    // championship does not listen again, even if UpdateState moves it into progress.
    if (triggerRegistered_ || retired_) return;
    EventTriggerManager::Instance()->AddListener(CommonMethod::TryParseInt(config_.scoreTaskType.value_or("")),
                                                 config_.scoreTaskParams.value_or(""), Callback<int32_t>(this, &Champship::OnScore));
    triggerRegistered_ = true;
}

void Champship::UnregisterTrigger() {
    if (!triggerRegistered_) return;
    triggerRegistered_ = false;
    // CurrentInstance may be null, for which the removal is skipped. The type, the parameters and
    // the callback have to be the same as in RegisterTrigger for the listener to be found.
    if (EventTriggerManager* triggers = EventTriggerManager::CurrentInstance()) {
        triggers->RemoveListener(CommonMethod::TryParseInt(config_.scoreTaskType.value_or("")), config_.scoreTaskParams.value_or(""),
                                 Callback<int32_t>(this, &Champship::OnScore));
    }
}

// Beyond removing the listener, the flag makes Send ignore answers still on their way and blocks
// new sign-ups and uploads.
void Champship::Retire() {
    retired_ = true;
    UnregisterTrigger();
}

// An ended championship with a reward still to claim does not count as completed.
bool Champship::IsCompleted() const { return champState_ == ChampionshipState::OnEnding && !HaveUnClaimedReward(); }

// --- Queries ----------------------------------------------------------------------------------------

int Champship::LocalScore(int level) const {
    for (const ScoreInLevel& r : scoreRecords_) {
        if (r.level == level && r.champId == config_.chamId) return r.score;
    }
    return 0;
}

// Either part is enough: an empty award with 5 crown points is still a reward.
bool Champship::HaveUnClaimedReward() const { return !unClaimed_.award.value_or("").empty() || unClaimed_.winPointReward > 0; }

// Narrower than the check above: the reward must belong to this configuration's championship,
// since unClaimed_ can hold one from another, and the server must not have reported it claimed.
bool Champship::HaveCurChampionUnclaimedReward() const {
    return (!unClaimed_.award.value_or("").empty() || unClaimed_.winPointReward >= 1) && unClaimed_.chamId == config_.chamId &&
           user_.isReward == 0;
}

// The end is configured in milliseconds and the argument is in seconds. The division drops the
// fraction: an end of 10500 at second 8 leaves 2, and from second 10 on the result is 0.
int64_t Champship::LeftSeconds2Ending(int64_t nowSeconds) const { return std::max<int64_t>(0, config_.endTime / 1000 - nowSeconds); }

// --- Login ------------------------------------------------------------------------------------------

void Champship::UserEnter(const ChampUserInfo& user) {
    // user_ is replaced first because SettleClaimNote decides by its chamId, isReward and score.
    user_ = user;
    SettleClaimNote();
    if (user_.roomId > 0) userState_ = ChampionshipUserState::JoinChampSuccess;
    // A new installation gets back the points the server holds.
    if (record_.FinishedLevelTotalScore <= 0 && user_.score > 0) {
        record_.FinishedLevelTotalScore = user_.score;
        SaveRecord();
    }
}

void Champship::SetUnclaimReward(const UnClaimedReward& reward) { unClaimed_ = reward; }

// Shared by the answered claim and the one settled at login. The caller clears the claim's note in
// the same batch as this call. The item source comes from the reward's own chamFly, as the reward
// may belong to another championship than config_; the label joins that source's name and the id,
// ending in "_12" for championship 12.
std::vector<PropLocalData> Champship::PayClaim(const UnClaimedReward& reward, int gainId) {
    TournamentSeasonManager::Instance()->DoRewardCrownPoint(reward.winPointReward, false);
    std::vector<PropLocalData> items = ChampionshipRewards::OwnAward(reward.award.value_or(""));
    const PropFrom from = UnClaimRewardFrom(reward.chamFly);
    CommonMethod::AddItems(items, from, true, true, true, PropFromName(from) + "_" + std::to_string(reward.chamId), "", true, gainId, false);
    return items;
}

// With a note for championship 12, a login for 12 with isReward 1 pays it and empties it, one with
// isReward 0 only empties it, and a login for 13 leaves it stored.
void Champship::SettleClaimNote() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return;
    const std::string text = data->GetString(kClaimInFlight, "");
    if (text.empty()) return;
    const std::optional<UnClaimedReward> note = FromJson<UnClaimedReward>(text);
    if (!note) {
        Log::Error("Champship: an unreadable note of a claim, dropped: " + text);
        data->SetString(kClaimInFlight, "");
        return;
    }
    // Another championship's claim: this login reports on its own championship only.
    if (note->chamId != user_.chamId) return;
    // Payment and emptying of the note share one batch: a note that outlived its payment would be
    // paid again at the next login.
    SQLite3Batch batch(Archive());
    if (user_.isReward != 0) {
        // The server recorded the claim and the game ended before its grant: paid now, once.
        Log::Error("Champship: the claim of championship " + std::to_string(note->chamId) + " was recorded and not paid; paid now");
        PayClaim(*note, ItemGrantTable::NewGainId(false));
        ChampionshipManager::RecordHighScoreOnEnd(static_cast<int>(user_.score));
    }
    // Not recorded: the login offers the reward again.
    data->SetString(kClaimInFlight, "");
}

// --- Points -----------------------------------------------------------------------------------------

void Champship::OnScore(int32_t count) {
    // A trigger that fires several times at once (coins gained, answers of a won level) hands the count.
    if (count < 1) return;
    ChampionshipManager* manager = ChampionshipManager::Instance();
    if (retired_ || champState_ != ChampionshipState::OnProgressing || !manager->IsSystemUnlock()) return;
    // champState_ changes only when UpdateState is called, so the clock is asked as well. Points
    // gained with less than a full second left do not count.
    if (LeftSeconds2Ending(TimeUtils::SevertimeStamp()) < 1) return;
    const int level = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    auto it = std::find_if(scoreRecords_.begin(), scoreRecords_.end(),
                           [&](const ScoreInLevel& r) { return r.level == level && r.champId == config_.chamId; });
    if (it == scoreRecords_.end()) {
        scoreRecords_.push_back({config_.chamId, 0, level, 0});
        // The new record is added before the limit is checked. The record removed is one of
        // another level marked finished, so the current level's points are not lost to the limit.
        if (scoreRecords_.size() > ChampionLevelScoreRecords::kMaxElements) {
            Log::Error("Championship Score Cache Exception: should not have so many scoreLevels in cache! Please Check Network!");
            auto evict = std::find_if(scoreRecords_.begin(), scoreRecords_.end(),
                                      [&](const ScoreInLevel& r) { return r.level != level && r.isLevelFinished == 1; });
            if (evict != scoreRecords_.end()) scoreRecords_.erase(evict);
        }
        // push_back and erase both invalidate the iterator, so the record is looked up again
        // before it is written to.
        it = std::find_if(scoreRecords_.begin(), scoreRecords_.end(),
                          [&](const ScoreInLevel& r) { return r.level == level && r.champId == config_.chamId; });
    }
    it->score += count;
    SaveScoreRecord();
    EventDispatcher::TriggerEvent<EventKey::E_TourGetSore>();
}

void Champship::OnEnterLevel(int level, bool boardUntouched) {
    // Points are kept when the level is resumed with moves on its board. On an untouched board the
    // level is played from the beginning, and the points of the earlier attempt would be added to
    // those of the new one.
    if (champState_ != ChampionshipState::OnProgressing || LocalScore(level) <= 0 || !boardUntouched) return;
    scoreRecords_.erase(std::remove_if(scoreRecords_.begin(), scoreRecords_.end(),
                                       [&](const ScoreInLevel& r) { return r.level == level && r.champId == config_.chamId; }),
                        scoreRecords_.end());
    SaveScoreRecord();
}

void Champship::OnLevelSuccess() {
    if (champState_ == ChampionshipState::OnProgressing) {
        // Banked in one batch: the total and the emptied list are written together.
        SQLite3Batch batch(Archive());
        // Listeners of the event run inside the loop and may change scoreRecords_; iterating over
        // a copy keeps the loop valid.
        const std::vector<ScoreInLevel> records = scoreRecords_;
        for (const ScoreInLevel& r : records) {
            if (r.champId != config_.chamId) continue;
            AddFinishedLevelScore(r.score);
            EventDispatcher::TriggerEvent<EventKey::E_ChampionGetScore>(static_cast<int32_t>(r.score));
        }
        // Empties the whole list, so banked points cannot be banked again by the next won level.
        // With records of 3 and 4 for this championship, the total grows by 7.
        scoreRecords_.clear();
        SaveScoreRecord();
    }
    if (userState_ == ChampionshipUserState::RequiringReward) RequireCurChampAwardAndRank();
    // Comes after banking because the weekend condition needs a total above 0: the first won level
    // with points can then join at once.
    CheckSignUp();
}

// --- Requests ---------------------------------------------------------------------------------------

template <class Request>
void Champship::Send(const char* endpoint, Request request, std::function<void(const std::string&)> onReply,
                     std::function<void(const std::string&)> onError) {
    // The callbacks passed in capture a raw this. Locking the weak pointer keeps the object alive
    // while one runs, and if the object is gone or retired neither callback is called, so callers
    // cannot count on hearing back.
    std::weak_ptr<Champship> weak = weak_from_this();
    auto reply = [weak, onReply = std::move(onReply)](const std::string& body) {
        auto self = weak.lock();
        if (self && !self->retired_ && onReply) onReply(body);
    };
    auto error = [weak, onError = std::move(onError)](const std::string& text) {
        auto self = weak.lock();
        if (self && !self->retired_ && onError) onError(text);
    };
    NetworkMsgHelper::SendMsg(ConfigData::NewFunctionURL(endpoint), request, reply, error, 0);
}

void Champship::CheckSignUp() {
    // A reward still to claim blocks joining, because a new room replaces user_, whose score and
    // isReward the claim reads.
    if (retired_ || HaveUnClaimedReward() || user_.roomId >= 1 || champState_ != ChampionshipState::OnProgressing || !logic_ ||
        !logic_->IsCompleteJoinCondition()) {
        return;
    }
    CSJoinChampion request;
    request.score = record_.FinishedLevelTotalScore;
    request.sessionToken = AccountApi::Current().SessionToken();
    // The total can grow while the request is on its way, so the amount sent is remembered. If 40
    // was sent and the total is 55 at the answer, user_.score becomes 40 and UploadScoreTask sees
    // 15 points still to send.
    const int64_t sent = request.score;
    Send(
        "enterGroup", request,
        [this, sent](const std::string& body) {
            std::optional<SCEnterGroupMsg> reply = FromJson<SCEnterGroupMsg>(body);
            if (!reply) return;
            if (reply->resultCode != 0) {
                Log::Error("RequireJoinChamp error:" + std::to_string(reply->resultCode));
                return;
            }
            userState_ = ChampionshipUserState::JoinChampSuccess;
            user_ = ChampUserInfo();
            user_.chamId = reply->chamId;
            user_.roomId = reply->roomId;
            user_.rank = reply->rank;
            user_.chamFly = config_.chamFly;
            user_.score = sent;
            user_.isReward = 0;
        },
        nullptr);
}

void Champship::UploadScoreTask(int64_t nowMs) {
    if (champState_ != ChampionshipState::OnProgressing || user_.roomId < 1 || isUploadingScore_ || uploadsStopped_ || retired_) return;
    // Sends only when the banked total is ahead of the score the server is known to hold, and not
    // before the wait of an earlier failure has passed.
    if (static_cast<int>(user_.score) >= FinishedLevelTotalScore() || nowMs < nextUploadMs_) return;
    isUploadingScore_ = true;
    CSUploadScore request;
    request.roomId = user_.roomId;
    request.score = record_.FinishedLevelTotalScore;
    request.sessionToken = AccountApi::Current().SessionToken();
    const int64_t sent = request.score;
    // A transient failure waits before the next try, longer each time; success resets the wait.
    auto backOff = [this, nowMs] {
        isUploadingScore_ = false;
        // The waits run from the first value through its double and fourfold up to the maximum.
        // They count from the time of the call that sent the request, not from the arrival of the
        // failure.
        uploadBackoffMs_ = uploadBackoffMs_ == 0 ? kFirstUploadBackoffMs : std::min(uploadBackoffMs_ * 2, kMaxUploadBackoffMs);
        nextUploadMs_ = nowMs + uploadBackoffMs_;
    };
    Send(
        "uploadScore", request,
        [this, sent, backOff](const std::string& body) {
            std::optional<SCUploadScore> reply = FromJson<SCUploadScore>(body);
            if (reply && reply->resultCode == 0) {
                isUploadingScore_ = false;
                uploadBackoffMs_ = 0;
                nextUploadMs_ = 0;
                user_.score = sent;
                user_.rank = reply->rank;
                return;
            }
            // An unreadable answer counts as code 1, which is not among the stopping codes and so
            // is tried again later.
            const int code = reply ? reply->resultCode : 1;
            Log::Error("RequireUploadScore error:" + std::to_string(code));
            if (StopsUploads(code)) {
                isUploadingScore_ = false;
                uploadsStopped_ = true;
                return;
            }
            backOff();
        },
        [backOff](const std::string&) { backOff(); });
}

// The callback gets an empty list without a room, on a transport error and on a refused answer.
void Champship::RequireRankList(std::function<void(const std::vector<ChampRankEntry>&)> callback) {
    if (user_.chamId == 0 || user_.roomId == 0) {
        Log::Error("ChampionshipManager RequireRankList: sendMsg.chamId == 0 or sendMsg.roomId == 0 !!!");
        if (callback) callback({});
        return;
    }
    CSGetRankList request;
    request.chamId = user_.chamId;
    request.roomId = user_.roomId;
    // Either the reply or the error handler calls the callback, so both share the one moved
    // function.
    auto shared = std::make_shared<std::function<void(const std::vector<ChampRankEntry>&)>>(std::move(callback));
    Send(
        "getRankList", request,
        [this, shared](const std::string& body) {
            std::optional<SCRanklistMsg> reply = FromJson<SCRanklistMsg>(body);
            rankList_.clear();
            curRoomQuality_ = reply ? reply->quality : 0;
            if (reply && reply->resultCode == 0) {
                rankList_ = std::move(reply->rankList);
                // The stable sort keeps the server's order among equal scores, and ranks are plain
                // positions: 50, 80, 80 becomes 80, 80, 50 with ranks 1, 2, 3. The own rank in
                // user_ follows this order.
                std::stable_sort(rankList_.begin(), rankList_.end(),
                                 [](const ChampRankEntry& a, const ChampRankEntry& b) { return a.score > b.score; });
                const std::string me = NetAPI::PARAM_VALUE_USER_ID();
                for (size_t i = 0; i < rankList_.size(); ++i) {
                    rankList_[i].rankNo = static_cast<int32_t>(i) + 1;
                    if (rankList_[i].uuid.value_or("") == me) user_.rank = rankList_[i].rankNo;
                }
            }
            if (*shared) (*shared)(rankList_);
        },
        [shared](const std::string&) {
            if (*shared) (*shared)({});
        });
}

void Champship::RequireCurChampAwardAndRank() {
    CSGetCurChampAwardAndRank request;
    request.chamId = user_.chamId;
    request.sessionToken = AccountApi::Current().SessionToken();
    Send(
        "awardAndRank", request,
        [this](const std::string& body) {
            std::optional<SCGetCurChampAwardAndRank> reply = FromJson<SCGetCurChampAwardAndRank>(body);
            // A failure leaves RequiringReward in place, so the next won level asks again.
            if (!reply || reply->resultCode != 0) return;
            userState_ = ChampionshipUserState::PendingReward;
            if (!reply->award.value_or("").empty() || reply->winPointReward >= 1) {
                UnClaimedReward reward;
                reward.chamId = user_.chamId;
                reward.roomId = user_.roomId;
                reward.chamFly = user_.chamFly;
                reward.rank = reply->rank;
                reward.award = reply->award;
                reward.winPointReward = reply->winPointReward;
                // An answer without award or crown points moves the state on but leaves unClaimed_
                // as it was.
                unClaimed_ = reward;
            }
        },
        nullptr);
}

void Champship::DoReward(std::function<void(bool granted, std::vector<PropLocalData> items, int gainId)> callback) {
    // One claim at a time: a second tap while one is on its way is refused.
    if (!HaveUnClaimedReward() || claimInFlight_) {
        if (callback) callback(false, {}, 0);
        return;
    }
    // Reset by both handlers below before they call back, so a failed claim can be repeated.
    claimInFlight_ = true;
    // What the claim pays is noted before the request: the server may record it and the game end before
    // the answer's grant, and the next login that reports it claimed pays the note (UserEnter).
    if (user_.isReward == 0) DataManager::Instance()->SetString(kClaimInFlight, ToJson(unClaimed_));
    CSDoReward request;
    request.chamId = unClaimed_.chamId;
    request.sessionToken = AccountApi::Current().SessionToken();
    auto shared = std::make_shared<std::function<void(bool, std::vector<PropLocalData>, int)>>(std::move(callback));
    Send(
        "award", request,
        [this, shared](const std::string& body) {
            claimInFlight_ = false;
            std::optional<SCDoReward> reply = FromJson<SCDoReward>(body);
            // 1005: the server recorded the claim already (its earlier reply was lost on the way).
            const bool ok = reply && (reply->resultCode == 0 || reply->resultCode == static_cast<int>(ChampResultCode::HaveGotReward));
            if (!ok || !HaveUnClaimedReward()) {
                // Refused: the reward stays to claim, and the note of this claim goes.
                if (reply && !ok) DataManager::Instance()->SetString(kClaimInFlight, "");
                if (*shared) (*shared)(false, {}, 0);
                return;
            }
            std::vector<PropLocalData> items;
            int gainId = 0;
            // If the player is already marked as rewarded, nothing is paid: the callback still
            // reports success, with no items and gain id 0.
            if (user_.isReward == 0) {
                {
                    // The grant and the clearing of the claim's note are one archive transaction.
                    SQLite3Batch batch(Archive());
                    gainId = ItemGrantTable::NewGainId(false);
                    items = PayClaim(unClaimed_, gainId);
                    DataManager::Instance()->SetString(kClaimInFlight, "");
                }
                // Set once the batch has closed at the end of the inner block, so the events below
                // go out after the grant is stored.
                user_.isReward = 1;
                ChampionshipManager::RecordHighScoreOnEnd(static_cast<int>(user_.score));
                EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
                EventDispatcher::TriggerEvent<EventKey::E_TourFinish>(static_cast<int32_t>(user_.score),
                                                                     static_cast<int32_t>(unClaimed_.rank));
                EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(kMissionType));
                AnalyticsApi::Current().LogCustomEvent(
                    "Tournament_award_claim",
                    {{"Rank", std::to_string(unClaimed_.rank)}, {"level", std::to_string(DataManager::Player ? DataManager::Player->PlayLevel : 0)}});
                AnalyticsApi::Current().PutTournamentEnd(unClaimed_.chamId, unClaimed_.roomId, unClaimed_.rank,
                                                         static_cast<int>(user_.score), ChampionshipTypeName(unClaimed_.chamFly));
            }
            // Cleared last, as the events and analytics above read its rank and ids. From here
            // HaveUnClaimedReward is false, so an ended championship counts as completed.
            unClaimed_ = UnClaimedReward();
            if (*shared) (*shared)(true, std::move(items), gainId);
        },
        [this, shared](const std::string&) {
            claimInFlight_ = false;
            if (*shared) (*shared)(false, {}, 0);
        });
}

}  // namespace lexora
