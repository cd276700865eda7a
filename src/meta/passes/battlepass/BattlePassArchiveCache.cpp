/*
 * Turns the battle pass record into one JSON text and back. Writing puts down every key in a fixed
 * order, with null for an absent optional; reading takes a missing key and a null alike, so texts
 * with fewer keys still load. A parse failure, a value that cannot be converted or a state out of
 * range throws inside FromJson and comes out as no record with a reason, not as a half-filled one.
 */
#include "meta/passes/battlepass/BattlePassArchiveCache.h"

#include <nlohmann/json.hpp>

namespace lexora {

namespace {

using Json = nlohmann::ordered_json;

// Keeps absent and empty apart in the text: no list gives null, an empty list gives [].
template <class T>
Json OrNull(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

template <class T>
void ReadOptional(const Json& j, const char* key, std::optional<T>& out) {
    auto it = j.find(key);
    // Both cases clear the target; a value that cannot be converted throws to the catch in
    // FromJson.
    if (it == j.end() || it->is_null()) {
        out.reset();
        return;
    }
    out = it->template get<T>();
}

int32_t ReadInt(const Json& j, const char* key) {
    auto it = j.find(key);
    // 0 is the unknown value of both state enumerations, so a missing state reads as unknown.
    if (it == j.end() || it->is_null()) return 0;
    return it->get<int32_t>();
}

}  // namespace

std::string BattlePassArchiveCache::ToJson() const {
    Json j;
    j["joinState"] = static_cast<int32_t>(joinState);
    j["joinedChapterId"] = joinedChapterId;
    j["joinedLevelNum"] = joinedLevelNum;
    j["joinedTagId"] = OrNull(joinedTagId);
    j["buyState"] = static_cast<int32_t>(buyState);
    j["buyDateList"] = OrNull(buyDateList);
    if (watchDateAndCounDic) {
        Json dic = Json::object();
        // Assigned by key, so a date held twice would keep its last count.
        for (const auto& [date, count] : *watchDateAndCounDic) dic[date] = count;
        j["watchDateAndCounDic"] = dic;
    } else {
        j["watchDateAndCounDic"] = nullptr;
    }
    j["freeItemIsUnlockStateList"] = OrNull(freeItemIsUnlockStateList);
    j["freeItemHasClaimStateList"] = OrNull(freeItemHasClaimStateList);
    j["payItemIsUnlockStateList"] = OrNull(payItemIsUnlockStateList);
    j["payItemHasClaimStateList"] = OrNull(payItemHasClaimStateList);
    j["completeNewLevelNumAfterEnterBattlepass"] = OrNull(completeNewLevelNumAfterEnterBattlepass);
    return j.dump();
}

std::optional<BattlePassArchiveCache> BattlePassArchiveCache::FromJson(const std::string& text, std::string* problem) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        BattlePassArchiveCache r;
        r.joinState = static_cast<BattlePassJoinState>(ReadInt(j, "joinState"));
        r.joinedChapterId = ReadInt(j, "joinedChapterId");
        r.joinedLevelNum = ReadInt(j, "joinedLevelNum");
        ReadOptional(j, "joinedTagId", r.joinedTagId);
        r.buyState = static_cast<BattlePassBuyState>(ReadInt(j, "buyState"));
        ReadOptional(j, "buyDateList", r.buyDateList);
        if (auto it = j.find("watchDateAndCounDic"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw std::runtime_error("watchDateAndCounDic is not an object");
            r.watchDateAndCounDic.emplace();
            // The ordered JSON type yields the dates in the order they were written.
            for (const auto& [date, count] : it->items()) r.watchDateAndCounDic->emplace_back(date, count.get<int32_t>());
        }
        ReadOptional(j, "freeItemIsUnlockStateList", r.freeItemIsUnlockStateList);
        ReadOptional(j, "freeItemHasClaimStateList", r.freeItemHasClaimStateList);
        ReadOptional(j, "payItemIsUnlockStateList", r.payItemIsUnlockStateList);
        ReadOptional(j, "payItemHasClaimStateList", r.payItemHasClaimStateList);
        ReadOptional(j, "completeNewLevelNumAfterEnterBattlepass", r.completeNewLevelNumAfterEnterBattlepass);
        const int32_t join = static_cast<int32_t>(r.joinState), buy = static_cast<int32_t>(r.buyState);
        // The casts above accept any integer, so the range is checked here: 3 or -1 in either
        // state rejects the whole record.
        if (join < 0 || join > 2 || buy < 0 || buy > 2) throw std::runtime_error("joinState or buyState out of range");
        return r;
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
}

}  // namespace lexora
