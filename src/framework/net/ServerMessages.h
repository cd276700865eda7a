// The game server's request and reply records. Field names are the JSON keys (see MessageJson.h); a
// request's base fields are filled when it is made. All ints are 32-bit unless int64_t.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/net/MessageJson.h"

namespace lexora {

// Result codes of the server's replies; senders test only for OK.
enum class ChampResultCode {
    // A resultCode field also starts at 0, so a reply that leaves the code out reads the same as
    // OK.
    OK = 0,
    // The records carry the code as a plain number, so renaming an entry changes nothing in the
    // exchange, while renumbering one breaks the match with the server.
    ServerExcption = 1,
    ServerOverload = 2,
    NoChampion = 1000,
    HaveAlreadyEnter = 1001,
    NoFoundChampConfig = 1002,
    NoFoundChampion = 1003,
    HaveNotEnterChamp = 1004,
    HaveGotReward = 1005,
    ChampionOver = 1006,
    RoomIdNotRight = 1007,
};

// The base of every JSON request: the device user id, the app version, os and platform 0, and the
// client's clock in whole seconds since 1970 (rounded to the nearest, halves to even).
struct CSRequestBase {
    Text uuid;
    Text version;
    int32_t os = 0;
    int32_t platform = 0;
    int64_t clientTime = 0;
    // Runs for each derived request as well, so a request only needs its own fields set. The time
    // is that of construction, not of sending; a record kept and sent later carries the old time
    // unless its base is filled again.
    CSRequestBase();
    // Whole seconds of a clock reading in milliseconds, rounded half to even.
    static int64_t RoundSeconds(int64_t milliseconds);
    // One list serves both writing and reading, which is why Visit is not const and takes any
    // visitor. A field left out here is neither sent nor read, without any error.
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("version", version), v("os", os), v("platform", platform), v("clientTime", clientTime);
    }
};

// The reply base of messages sent through NetworkMsgHelper::SendMsg.
struct SCBaseMsg {
    // Needs 64 bits: a value such as 1700000000000 is far above the 2147483647 that an int32_t can
    // hold.
    int64_t serverTime = 0;  // milliseconds since 1970
    int32_t resultCode = 0;
    template <class V>
    void Visit(V& v) {
        v("serverTime", serverTime), v("resultCode", resultCode);
    }
};

// The reply base of the leaderboard, weekly-contest, friends and name-effect replies.
struct SCResponseBase {
    // Holds the same two keys as SCBaseMsg, but as a separate type: code written for one base does
    // not accept replies built on the other.
    int32_t resultCode = 0;
    int64_t serverTime = 0;
    template <class V>
    void Visit(V& v) {
        v("resultCode", resultCode), v("serverTime", serverTime);
    }
};

// The reply of "server-getcommonServerConfig".
struct SCServerConfig {
    // Has its own serverTime and no result code, so it stands on neither reply base.
    Text rankMinVersion;
    int32_t maxLevel = 0;
    Text announcement;
    Text minVersion;
    Text adTraceTipMode;
    // A number, not a bool: a JSON true is a value of another kind and would leave it 0.
    int32_t attSystemisOpen = 0;
    int64_t serverTime = 0;
    template <class V>
    void Visit(V& v) {
        v("rankMinVersion", rankMinVersion), v("maxLevel", maxLevel), v("announcement", announcement),
            v("minVersion", minVersion), v("adTraceTipMode", adTraceTipMode), v("attSystemisOpen", attSystemisOpen),
            v("serverTime", serverTime);
    }
};

// The reply of "common-getToken".
struct AuthCustomTokenData {
    // Named code rather than resultCode, and there is no serverTime. A reply with just these two
    // keys would be refused by NetworkMsgHelper::OnReply, which demands the server time.
    int32_t code = 0;
    Text token;
    template <class V>
    void Visit(V& v) {
        v("code", code), v("token", token);
    }
};

// The reply of "common-download" (kept, never asked).
struct SCCanDownloadResource {
    // With state as its one key, this reply too would not pass OnReply's test for a server time.
    int32_t state = 0;
    template <class V>
    void Visit(V& v) {
        v("state", state);
    }
};

// --- login and role ---

struct CSLogin : CSRequestBase {
    // These fields are sent even when nobody sets them, as 0; the server cannot tell an unset one
    // from a real 0.
    int32_t defaultIcon = 0, frameId = 0, crownLevel = 0, curMedal = 0, curTrophy = 0, curLevel = 0, masterLevel = 0;
    // Unset texts are sent as null, which differs from an empty text: unset gives "region":null,
    // an empty one gives "region":"".
    Text name, picUrl, region, facebookId;
    // The installation's secret: the proof that the login comes from this installation (never logged).
    Text installSecret;
    template <class V>
    void Visit(V& v) {
        // The Visit declared here hides the base's, so the base must be called by its qualified
        // name. Without this line the login would go out without uuid, version, os, platform and
        // clientTime.
        CSRequestBase::Visit(v);
        v("defaultIcon", defaultIcon), v("frameId", frameId), v("crownLevel", crownLevel), v("curMedal", curMedal),
            v("curTrophy", curTrophy), v("curLevel", curLevel), v("masterLevel", masterLevel), v("name", name),
            v("picUrl", picUrl), v("region", region), v("facebookId", facebookId), v("installSecret", installSecret);
    }
};

// Nested inside the login reply. If the server leaves the object out, all its numbers stay 0, so
// an absent entry looks like one filled with zeros.
struct ChampUserInfo {
    int32_t chamId = 0, roomId = 0, chamFly = 0;
    int64_t score = 0;
    // isReward is an integer; a JSON bool would be passed over and leave 0.
    int32_t isReward = 0, rank = 0;
    template <class V>
    void Visit(V& v) {
        v("chamId", chamId), v("roomId", roomId), v("chamFly", chamFly), v("score", score), v("isReward", isReward),
            v("rank", rank);
    }
};

struct UnClaimedReward {
    int32_t chamId = 0, roomId = 0, chamFly = 0, rank = 0, totalNum = 0;
    // A text, unlike the numbers around it, so it can show absence: it stays unset when the key is
    // missing or null.
    Text award;
    int32_t winPointReward = 0;
    template <class V>
    void Visit(V& v) {
        v("chamId", chamId), v("roomId", roomId), v("chamFly", chamFly), v("rank", rank), v("totalNum", totalNum),
            v("award", award), v("winPointReward", winPointReward);
    }
};

// The login reply; its session token is the credential of the requests that change what the server
// keeps for the player (kept in memory only, never logged).
struct SCLoginMsg : SCBaseMsg {
    // Both records are read by the same rules as the reply itself: each is a JSON object under its
    // key, and its fields are visited in turn.
    ChampUserInfo champUserInfo;
    UnClaimedReward unClaimedReward;
    Text sessionToken;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("champUserInfo", champUserInfo), v("unClaimedReward", unClaimedReward), v("sessionToken", sessionToken);
    }
};

// Repeats some of the login's profile fields under the same keys. Every field is written each
// time, so one left unset goes out as 0 or null rather than being omitted; fill the whole record
// before sending.
struct CSUpdateRoleinfo : CSRequestBase {
    Text name, picUrl;
    int32_t defaultIcon = 0, crownLevel = 0, frameId = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("name", name), v("picUrl", picUrl), v("defaultIcon", defaultIcon), v("crownLevel", crownLevel),
            v("frameId", frameId), v("sessionToken", sessionToken);
    }
};

// --- championship ---

struct ChampionshipConfig {
    int32_t chamId = 0, chamFly = 0;
    int64_t startTime = 0, endTime = 0, delayTime = 0;
    int32_t limitLevel = 0;
    // winPointReward is a text here but an int32_t in UnClaimedReward and
    // SCGetCurChampAwardAndRank. The kinds must match the JSON: a number arriving for this one
    // would leave it unset.
    Text award, winPointReward, scoreTaskType, scoreTaskParams, scoreTaskDesc;
    int32_t itemTask = 0;
    template <class V>
    void Visit(V& v) {
        v("chamId", chamId), v("chamFly", chamFly), v("startTime", startTime), v("endTime", endTime),
            v("delayTime", delayTime), v("limitLevel", limitLevel), v("award", award), v("winPointReward", winPointReward),
            v("scoreTaskType", scoreTaskType), v("scoreTaskParams", scoreTaskParams), v("scoreTaskDesc", scoreTaskDesc),
            v("itemTask", itemTask);
    }
};

struct SCChampionshipConfig : SCBaseMsg {
    // Reading replaces the whole list. An element that is not an object still takes a place, as a
    // record of zeros and unset texts, so the length equals that of the server's array.
    std::vector<ChampionshipConfig> championshipList;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("championshipList", championshipList);
    }
};

struct CSCompensation : CSRequestBase {
    Text compensateUid;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("compensateUid", compensateUid);
    }
};

struct SCCompensationMsg : SCBaseMsg {
    // Stays 0 when the key is missing, so a reply without it reads as a count of nothing.
    int32_t masterLevelCount = 0;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("masterLevelCount", masterLevelCount);
    }
};

struct CSAppleRevokeinfo : CSRequestBase {
    // A text, although AuthCustomTokenData has an integer under the same key; the two records are
    // not interchangeable.
    Text code;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("code", code);
    }
};

struct CSJoinChampion : CSRequestBase {
    // 64 bits wide, like the score in ChampUserInfo and ChampRankEntry; narrowing one of them
    // would cut large scores.
    int64_t score = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("score", score), v("sessionToken", sessionToken);
    }
};

struct SCEnterGroupMsg : SCBaseMsg {
    // chamId and roomId are the pair that CSGetRankList sends under the same keys.
    int32_t chamId = 0, roomId = 0, rank = 0;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("chamId", chamId), v("roomId", roomId), v("rank", rank);
    }
};

// Names the room but not the championship: there is no chamId among its fields, unlike in
// CSGetRankList.
struct CSUploadScore : CSRequestBase {
    int64_t score = 0;
    int32_t roomId = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("score", score), v("roomId", roomId), v("sessionToken", sessionToken);
    }
};

struct SCUploadScore : SCBaseMsg {
    // The only value this reply adds to its base; 0 means that no integer rank arrived or that the
    // server sent 0.
    int32_t rank = 0;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("rank", rank);
    }
};

struct CSGetRankList : CSRequestBase {
    int32_t chamId = 0, roomId = 0;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("chamId", chamId), v("roomId", roomId);
    }
};

struct ChampRankEntry {
    // scoreChange is a text while score is a number, so a numeric scoreChange in the JSON would be
    // ignored.
    Text uuid, name, picUrl, scoreChange;
    int32_t defaultIcon = 0, crownLevel = 0, frameId = 0;
    int64_t score = 0;
    // isRobot is an integer flag, and the position is under "rankNo", not "rank" as in the other
    // replies; a wrong key would go unnoticed and leave 0.
    int32_t isRobot = 0, rankNo = 0;
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("name", name), v("picUrl", picUrl), v("scoreChange", scoreChange),
            v("defaultIcon", defaultIcon), v("crownLevel", crownLevel), v("frameId", frameId), v("score", score),
            v("isRobot", isRobot), v("rankNo", rankNo);
    }
};

struct SCRanklistMsg : SCBaseMsg {
    std::vector<ChampRankEntry> rankList;
    int32_t quality = 0;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        // quality belongs to the list as a whole and is not repeated in the entries.
        v("rankList", rankList), v("quality", quality);
    }
};

struct CSGetCurChampAwardAndRank : CSRequestBase {
    int32_t chamId = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("chamId", chamId), v("sessionToken", sessionToken);
    }
};

struct SCGetCurChampAwardAndRank : SCBaseMsg {
    int32_t rank = 0;
    Text award;
    // Read as a number, beside an award that is read as text; compare the text form in
    // ChampionshipConfig.
    int32_t winPointReward = 0;
    template <class V>
    void Visit(V& v) {
        SCBaseMsg::Visit(v);
        v("rank", rank), v("award", award), v("winPointReward", winPointReward);
    }
};

struct CSDoReward : CSRequestBase {
    int32_t chamId = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("chamId", chamId), v("sessionToken", sessionToken);
    }
};

// Adds no field and inherits the base's Visit, so reading and writing work as for the base. Having
// its own type lets it gain a field without touching other replies.
struct SCDoReward : SCBaseMsg {};

// --- leaderboards ---

struct CSUploadData : CSRequestBase {
    // Written as an object whose keys are decimal texts: key 3 with value "120" gives
    // "typeValue":{"3":"120"}. Values are texts too, and an unset one becomes null. The encoded
    // keys are sorted as text, so "10" comes before "2".
    std::map<int32_t, Text> typeValue;  // leaderboard value kind -> value
    Text sessionToken;                  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("typeValue", typeValue), v("sessionToken", sessionToken);
    }
};

struct CSGetPersonalRankList : CSRequestBase {
    Text region;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("region", region);
    }
};

struct PersonalRankEntry {
    // These texts may stay unset when the server sends null, so test them before taking the value.
    Text uuid, name, picUrl;
    int32_t defaultIcon = 0;
    Text guildName, region;
    int32_t frameId = 0, rank = 0, maxValue = 0, masterLevel = 0;
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("name", name), v("picUrl", picUrl), v("defaultIcon", defaultIcon), v("guildName", guildName),
            v("region", region), v("frameId", frameId), v("rank", rank), v("maxValue", maxValue),
            v("masterLevel", masterLevel);
    }
};

struct SCGetPersonalRankList : SCResponseBase {
    // These keys also occur in the list's entries without a clash: here they sit at the top level
    // of the reply, there inside each entry's own object.
    int32_t rank = 0, maxValue = 0, masterLevel = 0;
    std::vector<PersonalRankEntry> list;
    template <class V>
    void Visit(V& v) {
        SCResponseBase::Visit(v);
        v("rank", rank), v("maxValue", maxValue), v("masterLevel", masterLevel), v("list", list);
    }
};

struct CSGetFriendsData : CSRequestBase {
    // The elements are optional as well: an unset one is written as null and keeps its place, and
    // an empty list is written as [], not left out.
    std::vector<Text> fbId;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("fbId", fbId);
    }
};

// Shares its first fields with PersonalRankEntry but has maxLevel, maxMedal and maxTrophy in place
// of rank and maxValue.
struct FriendEntry {
    Text uuid, name, picUrl;
    int32_t defaultIcon = 0;
    Text guildName, region;
    int32_t frameId = 0, maxLevel = 0, maxMedal = 0, maxTrophy = 0, masterLevel = 0;
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("name", name), v("picUrl", picUrl), v("defaultIcon", defaultIcon), v("guildName", guildName),
            v("region", region), v("frameId", frameId), v("maxLevel", maxLevel), v("maxMedal", maxMedal),
            v("maxTrophy", maxTrophy), v("masterLevel", masterLevel);
    }
};

struct SCGetFriendsData : SCResponseBase {
    std::vector<FriendEntry> list;
    template <class V>
    void Visit(V& v) {
        SCResponseBase::Visit(v);
        v("list", list);
    }
};

// --- weekly contest ---

struct SCResponseWeekly : SCResponseBase {
    // The shared part of the weekly replies: the contest's id, the room and the window between
    // start and end. The replies below extend it and must visit it first, which also brings in the
    // result code and server time.
    int32_t id = 0, roomId = 0;
    int64_t start = 0, end = 0;
    // A true bool, unlike the integer flags elsewhere: only JSON true or false is taken, and a 1
    // would leave it false.
    bool log = false;
    template <class V>
    void Visit(V& v) {
        SCResponseBase::Visit(v);
        v("id", id), v("roomId", roomId), v("start", start), v("end", end), v("log", log);
    }
};

struct CSJoinWeeklyChampionship : CSRequestBase {
    int32_t main = 0, endless = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("main", main), v("endless", endless), v("sessionToken", sessionToken);
    }
};

struct SCJoinWeeklyChampionship : SCResponseWeekly {};

// Also the base of two later requests, so a field added here is sent by all three.
struct CSUpdateWeeklyChampionship : CSRequestBase {
    int32_t id = 0, roomId = 0, main = 0, endless = 0;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("id", id), v("roomId", roomId), v("main", main), v("endless", endless);
    }
};

struct SCUpdateWeeklyChampionship : SCResponseWeekly {};

// Visits reach it in three steps: the request base, then id, roomId, main and endless, then the
// two fields added here. Each level calls just the one directly below it; calling
// CSRequestBase::Visit here instead would drop the four contest fields.
struct CSUpdateWeeklyV2Championship : CSUpdateWeeklyChampionship {
    int32_t flag = 0;
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSUpdateWeeklyChampionship::Visit(v);
        v("flag", flag), v("sessionToken", sessionToken);
    }
};

struct SCUpdateWeeklyV2Championship : SCResponseWeekly {};

struct CSGetWeeklyRankList : CSRequestBase {
    // Both come under the same keys in SCResponseWeekly, so a weekly reply holds what this request
    // needs.
    int32_t id = 0, roomId = 0;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("id", id), v("roomId", roomId);
    }
};

struct WeeklyRankEntry {
    Text uuid, name, picUrl;
    // The icon's key is "iconId", where the other ranking entries have "defaultIcon", and score is
    // 32 bits wide, where ChampRankEntry has 64. There is no rank field.
    int32_t iconId = 0, frameId = 0, score = 0;
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("name", name), v("picUrl", picUrl), v("iconId", iconId), v("frameId", frameId),
            v("score", score);
    }
};

struct SCGetWeeklyRankList : SCResponseWeekly {
    std::vector<WeeklyRankEntry> rankList;
    template <class V>
    void Visit(V& v) {
        // Brings in the contest's id, room and window along with the list, so the reply can be
        // matched to its contest.
        SCResponseWeekly::Visit(v);
        v("rankList", rankList);
    }
};

// Built on the update request, so main and endless go out with it, as 0 if they are not set.
struct CSGetWeeklyChampionshipReward : CSUpdateWeeklyChampionship {
    Text sessionToken;  // the login's credential
    template <class V>
    void Visit(V& v) {
        CSUpdateWeeklyChampionship::Visit(v);
        v("sessionToken", sessionToken);
    }
};

struct SCGetWeeklyChampionshipReward : SCResponseWeekly {
    // received is read as an integer, not a bool; a JSON true would leave it 0.
    int32_t rank = 0, received = 0;
    template <class V>
    void Visit(V& v) {
        SCResponseWeekly::Visit(v);
        v("rank", rank), v("received", received);
    }
};

// --- name effects ---

struct CSNickNameGetEffect : CSRequestBase {
    // Written in the order given, with duplicates kept.
    std::vector<Text> ids;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("ids", ids);
    }
};

// Carries its own uuid, so an effect can be matched to its player without relying on its position
// in the list.
struct NickNameEffect {
    Text uuid;
    int32_t id = 0;
    template <class V>
    void Visit(V& v) {
        v("uuid", uuid), v("id", id);
    }
};

struct SCNickNameGetEffect : SCResponseBase {
    // Empty when the server sends no array under this key, which looks the same as an empty array.
    std::vector<NickNameEffect> effects;
    template <class V>
    void Visit(V& v) {
        SCResponseBase::Visit(v);
        v("effects", effects);
    }
};

struct CSNickNameUpdateEffect : CSRequestBase {
    int32_t id = 0;
    // Both are sent as 0 when not set; nothing in this record checks that begin comes before end.
    int64_t begin = 0, end = 0;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("id", id), v("begin", begin), v("end", end);
    }
};

// Carries only the result code and server time, through the Visit it inherits.
struct SCNickNameUpdateEffect : SCResponseBase {};

}  // namespace lexora
