/*
 * Plays and inspects the lucky climb from a script, working on the stored game state through
 * MtLuckEventManager instead of through pages. LuckyClimbCommand picks an action by its first
 * word; start, climb and end load the stored state afresh, so no climb is held here between
 * commands. The working order is deal, start, climb, then end or the summit, and last claim, since
 * each step builds on what an earlier one stored. An empty result means success, and other text is
 * the error or the usage. LuckyClimbStateText gathers the same stored state and the archive's
 * values into JSON.
 */
#include "events/luckyclimb/LuckyClimbDriverCommands.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "engine/driver/ScriptDriver.h"
#include "events/luckyclimb/LuckyClimbRegistration.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora {

namespace {

using M = MtLuckEventManager;
using luckyclimb::PayType;

nlohmann::ordered_json MapJson(const luckyclimb::RewardMap& map) {
    // Starts as an explicit object, so an empty map prints as {}; a default-constructed json value
    // would print as null.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // JSON keys are strings, so the numeric id is converted; the entries follow the map's own
    // iteration order.
    for (const auto& [id, count] : map) o[std::to_string(id)] = count;
    return o;
}

const char* const kUsage =
    "usage: luckyclimb state | seed N | deal | start free|ad|coin | climb N|below-summit | end keep|lose | claim props|chips|extra |"
    " network on|off";

// The climb's moves as the main page makes them, for the driver: at each level the reward card is
// turned; a stone not yet paid off is paid with coins first (the climb stops when the coins are short).
std::string Climb(int levels) {
    // Turns up to the given number of cards from the current level. Zero or a negative number
    // turns none and still succeeds, and reaching the summit ends the climb early whatever number
    // is left.
    M& m = *M::Instance();
    if (!m.CheckHasGameStateCache()) return "luckyclimb climb: no climb is stored";
    luckyclimb::MtLuckEventGameState s = m.LoadGameStateCache();
    if (!s.isStart) return "luckyclimb climb: the climb is not started";
    for (int i = 0; i < levels; ++i) {
        // Each level's coins, reward and step are stored together, as the page stores them.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        if (s.curLotteryResult.IsStone && !s.curLotteryResult.StoneClear) {
            // The price is taken from failTimes before it is raised below, so the first stone is
            // priced with the count as stored and the next one with a count one higher. A missing
            // Player is treated like too few coins.
            if (!DataManager::Player || !DataManager::Player->DebitBalance(m.ContinueCostCoin(s.failTimes))) {
                s.showingReward = {-1, 1};
                s.stoneIndex = 0;
                // StoneClear is still false in what is saved, and the level is unchanged, so a
                // later climb command meets the same stone and tries to pay for it again.
                m.SaveGameState(s);
                return "luckyclimb climb: a stone at level " + std::to_string(s.level) + " and too few coins to continue";
            }
            s.curLotteryResult.StoneClear = true;
            ++s.failTimes;
        }
        // This is a reference into curLotteryResult, so it must be used before that field is
        // replaced for the next level.
        const luckyclimb::RewardData& won = s.curLotteryResult.TargetReward;
        // Added before the summit test, so that the summit's own reward is part of what is handed
        // over there.
        s.rewardDatas.Add(won.Id, won.Count);
        // Levels count from 1, so with 25 results the card turned at level 25 is the last. The
        // collected rewards become unclaimed rewards and the stored climb is removed, which is why
        // later climb commands report that none is stored.
        if (s.level >= static_cast<int>(s.lotteryResults.size())) {
            m.CreateUnclaimedRewards(s.rewardDatas);
            m.DeleteGameStateCache();
            return "";
        }
        ++s.level;
        // The level has just been raised and the list counts from 0: moving from level 3 to 4
        // reads index 3.
        s.curLotteryResult = s.lotteryResults[static_cast<size_t>(s.level - 1)];
        // Clears what the previous level had picked and shown, so the saved state describes a
        // level whose card is not yet turned.
        s.stoneIndex = s.rewardIndex = -1;
        s.showingReward = {0, 0};
        m.SaveGameState(s);
    }
    return "";
}

// Returns an empty string on success. A known word with too few arguments matches no branch and
// falls through to the usage text at the end, as an unknown word does.
std::string LuckyClimbCommand(const std::vector<std::string>& args) {
    M& m = *M::Instance();
    if (args.empty()) return kUsage;
    const std::string& what = args[0];
    try {
        if (what == "state") {
            std::cout << LuckyClimbStateText() << std::endl;
            return "";
        }
        if (what == "seed" && args.size() >= 2) {
            engine::Random::InitState(static_cast<uint32_t>(CommonMethod::TryParseInt(args[1])));
            return "";
        }
        if (what == "deal") {
            // A climb already stored is left as it is, so repeating deal neither replaces it nor
            // draws new cards.
            if (!m.CheckHasGameStateCache()) m.SaveGameState(m.CreateMtLuckEventGameState());
            return "";
        }
        if (what == "start" && args.size() >= 2) {
            // Words other than the three become PayType::None, which is turned away before the
            // stored climb is read or paid for.
            const PayType pay = args[1] == "free" ? PayType::freeChance : args[1] == "ad" ? PayType::adFreeChance : args[1] == "coin" ? PayType::coin : PayType::None;
            if (pay == PayType::None) return kUsage;
            if (!m.CheckHasGameStateCache()) return "luckyclimb start: no climb is stored";
            luckyclimb::MtLuckEventGameState s = m.LoadGameStateCache();
            if (pay == PayType::freeChance) m.RecordDrawCard();
            return m.PayAndStart(s, pay) ? "" : "luckyclimb start: the climb could not be paid";
        }
        if (what == "climb" && args.size() >= 2) {
            if (args[1] != "below-summit") return Climb(CommonMethod::TryParseInt(args[1]));
            // Up to the summit's level, its reward not yet turned.
            if (!m.CheckHasGameStateCache()) return "luckyclimb climb: no climb is stored";
            const luckyclimb::MtLuckEventGameState s = m.LoadGameStateCache();
            // Each turned card raises the level by one, so the difference stops exactly at the
            // last level: with 25 results and level 3, 22 cards are turned and the climb stands at
            // level 25.
            return Climb(static_cast<int>(s.lotteryResults.size()) - s.level);
        }
        if (what == "end" && args.size() >= 2) {
            if (!m.CheckHasGameStateCache()) return "luckyclimb end: no climb is stored";
            luckyclimb::MtLuckEventGameState s = m.LoadGameStateCache();
            SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
            // Rewards are handed over only for a started climb ended with "keep"; otherwise they
            // go with the deleted state. The handover comes before the deletion and shares its
            // batch.
            if (args[1] == "keep" && s.isStart) m.CreateUnclaimedRewards(s.rewardDatas);
            m.DeleteGameStateCache();
            return "";
        }
        if (what == "claim" && args.size() >= 2) {
            if (args[1] == "props") {
                m.ClaimPropRewards();
            } else if (args[1] == "chips") {
                m.ClaimChipsRewards();
            } else if (args[1] == "extra") {
                m.ClaimExtraRewards();
            } else {
                return kUsage;
            }
            return "";
        }
        if (what == "network" && args.size() >= 2) {
            // Only "off" makes the network unreachable; another word makes it reachable again. The
            // flag stays set after the command, so a script that turns it off has to turn it on
            // again.
            platform::Reachability::notReachable = args[1] == "off";
            return "";
        }
    } catch (const std::exception& e) {
        return "luckyclimb " + what + ": " + e.what();
    }
    return kUsage;
}

}  // namespace

std::string LuckyClimbStateText() {
    M& m = *M::Instance();
    DataManager& archive = *DataManager::Instance();
    // The ordered type keeps the keys in the order they are assigned below, so the printed line
    // has a stable layout.
    nlohmann::ordered_json s;
    s["open"] = m.IsOpening();
    s["activityId"] = m.ActivityID();
    s["case"] = m.CurCaseId();
    s["theme"] = m.ThemeName();
    s["freePlay"] = m.GetFreePlayCount();
    s["hasFreeChance"] = archive.GetBool(M::kHasFreeChance, false);
    s["hasAdFreeChance"] = archive.GetBool(M::kHasAdFreeChance, false);
    s["canWatchAd"] = archive.GetString(M::kCanWatchAd, "");
    // Prints 0 when no Player exists as well as for an empty balance.
    s["coins"] = DataManager::Player ? DataManager::Player->GetBalance() : 0;
    if (m.CheckHasGameStateCache()) {
        const luckyclimb::MtLuckEventGameState g = m.LoadGameStateCache();
        nlohmann::ordered_json climb;
        climb["levels"] = g.lotteryResults.size();
        climb["level"] = g.level;
        climb["isStart"] = g.isStart;
        climb["failTimes"] = g.failTimes;
        // One character per level, the first for level 1: five levels with a single stone at level
        // 3 give "..S..".
        std::string golden, stones;
        for (size_t i = 0; i < g.lotteryResults.size(); ++i) {
            golden += g.lotteryResults[i].IsGolden ? 'G' : '.';
            stones += g.lotteryResults[i].IsStone ? 'S' : '.';
        }
        climb["golden"] = golden;
        climb["stones"] = stones;
        climb["rewards"] = MapJson(g.rewardDatas);
        int total = 0;
        // Adds up the counts, not the kinds: two of one id and three of another give 5.
        for (const auto& [id, count] : g.rewardDatas) total += count;
        climb["rewardTotal"] = total;
        s["climb"] = climb;
    } else {
        // The key is written even without a climb, so a reader can test it for null.
        s["climb"] = nullptr;
    }
    const luckyclimb::PortraitUnclaimRewardData u = m.GetUnclaimedRewards();
    // Each inner pair starts with a string, which makes the JSON library build an object from this
    // list and not an array.
    s["unclaimed"] = {{"props", MapJson(u.PropRewards)},       {"chips", MapJson(u.PortraitChipsRewards)},
                      {"claimable", MapJson(u.ClaimableRewards)}, {"convertible", MapJson(u.ConvertibleRewards)},
                      {"extra", MapJson(u.ExtraRewards)},       {"propsClaimed", u.PropRewardHasClaimed},
                      {"chipsClaimed", u.ChipRewardHasClaimed}, {"extraClaimed", u.ExtraRewardHasClaimed}};
    nlohmann::ordered_json album = nlohmann::ordered_json::array();
    for (const PortraitItemData& p : m.GetItemDatasByCaseID(m.CurCaseId(), false)) {
        album.push_back({{"id", p.PortraitID}, {"chips", p.existChip}, {"need", p.chipSynthetiseNum}});
    }
    s["album"] = album;
    // Starts from the extra chips and adds the chips held for each portrait of the case: 2 extra
    // with 3 and 4 held give 9. The extra part is also printed alone as excessChip.
    int chips = m.GetCurExtraChipsCount();
    for (const PortraitItemData& p : m.GetItemDatasByCaseID(m.CurCaseId(), false)) chips += p.existChip;
    s["albumChips"] = chips;
    s["excessChip"] = m.GetCurExtraChipsCount();
    s["maxRedraws"] = m.Stats().maxRedrawsPerCard;
    s["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    return s.dump();
}

void AddLuckyClimbDriverCommands() { engine::ScriptDriver::AddCommand("luckyclimb", LuckyClimbCommand); }

}  // namespace lexora
