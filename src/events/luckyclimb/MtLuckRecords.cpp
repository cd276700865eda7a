/*
 * Turns the climb's saved records into JSON text and back, and holds the lookups of the
 * id-to-count map and the album. Writing builds ordered objects member by member, so the text
 * keeps the order of assignment. Reading runs through Parse, which hands the parsed object to a
 * lambda for each record; the lambda pulls members with the Read overloads, and these throw on a
 * wrong kind. Parse catches the throw and returns no record, with the reason in the caller's
 * problem text when one was given. The climb and the album also check value ranges, inside the
 * same lambda, so a range failure ends the same way.
 */
#include "events/luckyclimb/MtLuckRecords.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace lexora::luckyclimb {

using Json = nlohmann::ordered_json;

namespace {

// Raised by the readers and range checks below and caught in Parse as a std::exception; its
// message becomes the problem text, so each message names the member at fault.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Member readers: a missing or null member keeps the default; a member of another kind fails.
void Read(const Json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    // A number written with a fraction counts as another kind: 3 is accepted, 3.0 is refused.
    if (!it->is_number_integer()) throw BadRecord(std::string(key) + " is not an integer");
    out = it->get<int>();
}

void Read(const Json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    // Numbers do not stand in for flags: 0 and 1 are refused, and true and false are accepted.
    if (!it->is_boolean()) throw BadRecord(std::string(key) + " is not a boolean");
    out = it->get<bool>();
}

Json MapJson(const RewardMap& map) {
    // Starting from an explicit object makes an empty map write {} instead of null. The ordered
    // JSON type keeps insertion order, so entries (205, 3), (17, 1) give {"205":3,"17":1}; the
    // library's default type would sort the keys and lose the order of the reward bar.
    Json o = Json::object();
    for (const auto& [id, count] : map) o[std::to_string(id)] = count;
    return o;
}

void Read(const Json& o, const char* key, RewardMap& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_object()) throw BadRecord(std::string(key) + " is not a map");
    // Members are walked in text order and go through Set, so a map written by MapJson comes back
    // in the same order. Two keys that read as one number, such as "7" and "07", end as one entry
    // at the first one's place with the second one's count.
    for (auto m = it->begin(); m != it->end(); ++m) {
        size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(m.key(), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character that is not part of the number, so "12a" gives 12 with
        // used = 2 against a length of 3 and is refused. An empty key or one too large for an int
        // throws, which leaves used at 0 and is refused here too.
        if (used == 0 || used != m.key().size()) throw BadRecord(std::string(key) + " has the key \"" + m.key() + "\"");
        if (!m.value().is_number_integer()) throw BadRecord(std::string(key) + " has a count that is not an integer");
        out.Set(id, m.value().get<int>());
    }
}

Json RewardJson(const RewardData& r) { return Json{{"Id", r.Id}, {"Count", r.Count}}; }

// The text in what only names the member in the error. An object without Id or Count is accepted,
// and the absent part stays 0.
RewardData RewardOf(const Json& o, const char* what) {
    if (!o.is_object()) throw BadRecord(std::string(what) + " is not a reward");
    RewardData r;
    Read(o, "Id", r.Id);
    Read(o, "Count", r.Count);
    return r;
}

void Read(const Json& o, const char* key, RewardData& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    // The reward is replaced as a whole: a stored object with just an Id sets Count to 0 and does
    // not keep the earlier Count of out.
    out = RewardOf(*it, key);
}

Json LotteryJson(const LotteryRewardData& d) {
    Json all = Json::array();
    for (const RewardData& r : d.AllRewards) all.push_back(RewardJson(r));
    return Json{{"IsStone", d.IsStone}, {"StoneClear", d.StoneClear}, {"IsGolden", d.IsGolden}, {"TargetReward", RewardJson(d.TargetReward)}, {"AllRewards", all}};
}

// Absent flags keep the struct's defaults, so a deal without StoneClear reads as cleared. The
// number of cards is not checked here; the climb's FromJson does that for the deals it reads.
LotteryRewardData LotteryOf(const Json& o) {
    if (!o.is_object()) throw BadRecord("a level's deal is not an object");
    LotteryRewardData d;
    Read(o, "IsStone", d.IsStone);
    Read(o, "StoneClear", d.StoneClear);
    Read(o, "IsGolden", d.IsGolden);
    Read(o, "TargetReward", d.TargetReward);
    auto it = o.find("AllRewards");
    if (it != o.end() && !it->is_null()) {
        if (!it->is_array()) throw BadRecord("AllRewards is not a list");
        for (const Json& r : *it) d.AllRewards.push_back(RewardOf(r, "AllRewards"));
    }
    return d;
}

template <class T, class F>
std::optional<T> Parse(const std::string& text, std::string* problem, F fill) {
    // The last argument turns the library's exceptions off, so malformed text comes back as a
    // discarded value and is tested together with valid JSON that is not an object, such as [].
    Json o = Json::parse(text, nullptr, false);
    if (o.is_discarded() || !o.is_object()) {
        if (problem) *problem = "not a JSON object";
        return std::nullopt;
    }
    T record;
    try {
        // The record is local until fill has finished, so a failure halfway drops it and the
        // caller gets nothing instead of a half-read record.
        fill(o, record);
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
    return record;
}

}  // namespace

// --- RewardMap ---

const int* RewardMap::Find(int id) const {
    // The returned pointer points into entries. A later Set or Add of a new id can move the
    // storage, so read the count before changing the map.
    for (const auto& entry : entries) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

int RewardMap::Get(int id) const {
    const int* count = Find(id);
    return count ? *count : 0;
}

void RewardMap::Set(int id, int count) {
    // A known id is overwritten where it stands and a new id goes to the end; this keeps the order
    // of first adding.
    for (auto& entry : entries) {
        if (entry.first == id) {
            entry.second = count;
            return;
        }
    }
    entries.emplace_back(id, count);
}

// An absent id counts from 0, so adding 2 of id 5 to an empty map gives 5 with 2. A negative count
// lowers the entry but does not remove it, even at 0.
void RewardMap::Add(int id, int count) { Set(id, Get(id) + count); }

// --- The climb ---

std::string MtLuckEventGameState::ToJson() const {
    Json results = Json::array();
    for (const LotteryRewardData& d : lotteryResults) results.push_back(LotteryJson(d));
    Json o;
    o["ActivityId"] = ActivityId;
    o["level"] = level;
    o["showingReward"] = RewardJson(showingReward);
    o["lotteryResults"] = results;
    o["curLotteryResult"] = LotteryJson(curLotteryResult);
    o["stoneIndex"] = stoneIndex;
    o["rewardIndex"] = rewardIndex;
    o["rewardDatas"] = MapJson(rewardDatas);
    o["isFinished"] = isFinished;
    o["isStart"] = isStart;
    o["rewardIndexToExhibit"] = rewardIndexToExhibit;
    o["failTimes"] = failTimes;
    return o.dump();
}

std::optional<MtLuckEventGameState> MtLuckEventGameState::FromJson(const std::string& text, std::string* problem) {
    // Members are read first and checked against each other afterwards, since the level check
    // needs the whole deal. The defaults alone do not pass: {} leaves level 1 with an empty deal
    // and fails.
    return Parse<MtLuckEventGameState>(text, problem, [](const Json& o, MtLuckEventGameState& s) {
        Read(o, "ActivityId", s.ActivityId);
        Read(o, "level", s.level);
        Read(o, "showingReward", s.showingReward);
        auto results = o.find("lotteryResults");
        if (results != o.end() && !results->is_null()) {
            if (!results->is_array()) throw BadRecord("lotteryResults is not a list");
            for (const Json& d : *results) s.lotteryResults.push_back(LotteryOf(d));
        }
        auto cur = o.find("curLotteryResult");
        if (cur != o.end() && !cur->is_null()) s.curLotteryResult = LotteryOf(*cur);
        Read(o, "stoneIndex", s.stoneIndex);
        Read(o, "rewardIndex", s.rewardIndex);
        Read(o, "rewardDatas", s.rewardDatas);
        Read(o, "isFinished", s.isFinished);
        Read(o, "isStart", s.isStart);
        auto exhibit = o.find("rewardIndexToExhibit");
        if (exhibit != o.end() && !exhibit->is_null()) {
            if (!exhibit->is_array()) throw BadRecord("rewardIndexToExhibit is not a list");
            for (const Json& i : *exhibit) {
                if (!i.is_number_integer()) throw BadRecord("rewardIndexToExhibit holds a non-integer");
                s.rewardIndexToExhibit.push_back(i.get<int>());
            }
        }
        Read(o, "failTimes", s.failTimes);
        // A climb is indexed by its level and its shown cards: out-of-range values would read past the deal.
        if (s.level < 1 || s.level > static_cast<int>(s.lotteryResults.size())) throw BadRecord("level is outside the deal");
        for (const LotteryRewardData& d : s.lotteryResults) {
            if (d.AllRewards.size() != 4) throw BadRecord("a level does not deal four cards");
        }
        // A text without curLotteryResult also fails here, because the default deal has no cards.
        if (s.curLotteryResult.AllRewards.size() != 4) throw BadRecord("the current level does not deal four cards");
        for (int i : s.rewardIndexToExhibit) {
            if (i < 0 || i > 3) throw BadRecord("rewardIndexToExhibit is outside 0 to 3");
        }
        // -1 stands for no card picked yet; 0 to 3 are the places of the four cards.
        if (s.stoneIndex < -1 || s.stoneIndex > 3 || s.rewardIndex < -1 || s.rewardIndex > 3) throw BadRecord("a card index is outside -1 to 3");
        if (s.failTimes < 0) throw BadRecord("failTimes is negative");
    });
}

// --- The unclaimed rewards ---

std::string PortraitUnclaimRewardData::ToJson() const {
    Json o;
    o["HasPortraitChip"] = HasPortraitChip;
    o["HasPropReward"] = HasPropReward;
    o["HasExtraReward"] = HasExtraReward;
    o["ChipRewardHasClaimed"] = ChipRewardHasClaimed;
    o["PropRewardHasClaimed"] = PropRewardHasClaimed;
    o["ExtraRewardHasClaimed"] = ExtraRewardHasClaimed;
    o["ExtraChipsCount"] = ExtraChipsCount;
    o["AllRewards"] = MapJson(AllRewards);
    o["PropRewards"] = MapJson(PropRewards);
    o["PortraitChipsRewards"] = MapJson(PortraitChipsRewards);
    o["ClaimableRewards"] = MapJson(ClaimableRewards);
    o["ConvertibleRewards"] = MapJson(ConvertibleRewards);
    o["ExtraRewards"] = MapJson(ExtraRewards);
    return o.dump();
}

std::optional<PortraitUnclaimRewardData> PortraitUnclaimRewardData::FromJson(const std::string& text, std::string* problem) {
    // Flags and maps are taken as stored, with no check that they agree with each other, and an
    // absent member keeps its default.
    return Parse<PortraitUnclaimRewardData>(text, problem, [](const Json& o, PortraitUnclaimRewardData& r) {
        Read(o, "HasPortraitChip", r.HasPortraitChip);
        Read(o, "HasPropReward", r.HasPropReward);
        Read(o, "HasExtraReward", r.HasExtraReward);
        Read(o, "ChipRewardHasClaimed", r.ChipRewardHasClaimed);
        Read(o, "PropRewardHasClaimed", r.PropRewardHasClaimed);
        Read(o, "ExtraRewardHasClaimed", r.ExtraRewardHasClaimed);
        Read(o, "ExtraChipsCount", r.ExtraChipsCount);
        Read(o, "AllRewards", r.AllRewards);
        Read(o, "PropRewards", r.PropRewards);
        Read(o, "PortraitChipsRewards", r.PortraitChipsRewards);
        Read(o, "ClaimableRewards", r.ClaimableRewards);
        Read(o, "ConvertibleRewards", r.ConvertibleRewards);
        Read(o, "ExtraRewards", r.ExtraRewards);
    });
}

// --- The album ---

PortraitItemData* MtLuckPortraitArchive::FindByChip(int chipId) {
    // The pointer refers to the entry inside PortraitList, so changes through it change the album,
    // and it must not be kept across a change of the list's size. Null means that no portrait uses
    // the chip.
    for (PortraitItemData& p : PortraitList) {
        if (p.ChipID == chipId) return &p;
    }
    return nullptr;
}

std::string MtLuckPortraitArchive::ToJson() const {
    Json list = Json::array();
    for (const PortraitItemData& p : PortraitList) {
        list.push_back(Json{{"PortraitID", p.PortraitID}, {"ChipID", p.ChipID}, {"chipSynthetiseNum", p.chipSynthetiseNum},
                            {"classRate", p.classRate}, {"existChip", p.existChip}, {"caseID", p.caseID}, {"inUse", p.inUse}});
    }
    Json o;
    o["PortraitList"] = list;
    o["ExcessChip"] = ExcessChip;
    return o.dump();
}

std::optional<MtLuckPortraitArchive> MtLuckPortraitArchive::FromJson(const std::string& text, std::string* problem) {
    return Parse<MtLuckPortraitArchive>(text, problem, [](const Json& o, MtLuckPortraitArchive& a) {
        auto list = o.find("PortraitList");
        if (list != o.end() && !list->is_null()) {
            if (!list->is_array()) throw BadRecord("PortraitList is not a list");
            for (const Json& e : *list) {
                if (!e.is_object()) throw BadRecord("a portrait is not an object");
                PortraitItemData p;
                Read(e, "PortraitID", p.PortraitID);
                Read(e, "ChipID", p.ChipID);
                Read(e, "chipSynthetiseNum", p.chipSynthetiseNum);
                Read(e, "classRate", p.classRate);
                Read(e, "existChip", p.existChip);
                Read(e, "caseID", p.caseID);
                Read(e, "inUse", p.inUse);
                // Throwing for one bad portrait refuses the whole album, not just that entry.
                if (p.existChip < 0) throw BadRecord("a portrait has a negative chip count");
                a.PortraitList.push_back(p);
            }
        }
        Read(o, "ExcessChip", a.ExcessChip);
    });
}

}  // namespace lexora::luckyclimb
