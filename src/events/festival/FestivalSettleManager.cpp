/*
 * Turns the tokens left over from an ended bingo festival into rewards, in two phases.
 * SettleAccount picks a configuration row and PlayOut simulates its spins into a BingoSettlement
 * without saving anything. That object is shared with the tip page, whose button hands it to
 * Confirm, and Commit then writes it. Until Commit runs the tokens stay in the saved record, so a
 * play-out that is dropped is simply computed again by a later check.
 */
#include "events/festival/FestivalSettleManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemType.h"
#include "app/items/PropFrom.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "events/festival/BingoBoardGenerator.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "framework/activities/TimeComponent.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

// Null while there is no data manager; callers test it and give up quietly.
SQLite3Operate* Db() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

// The token maps are keyed by the id as decimal text, so lookups and writes must both go through
// this.
std::string Key(int id) { return std::to_string(id); }

// Adds the items to the list, summing equal ids, festival tokens left out.
void Merge(std::vector<PropLocalData>& into, const std::vector<PropLocalData>& items) {
    // Entries keep the order of their first appearance: item 7 twice with counts 2 and 3 gives one
    // entry of 5 at the first one's place.
    for (const PropLocalData& item : items) {
        if (CommonMethod::GetItemType(item.Id) == ItemType::Bingo_Token) continue;
        auto same = std::find_if(into.begin(), into.end(), [&](const PropLocalData& p) { return p.Id == item.Id; });
        if (same != into.end()) {
            same->Count += item.Count;
        } else {
            into.emplace_back(item.Id, item.Count);
        }
    }
}

}  // namespace

// May be called again: the rows are reread, but listening_ keeps a second listener from being
// registered.
void FestivalSettleManager::Init() {
    RefreshConfigs();
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &FestivalSettleManager::RefreshConfigs);
        listening_ = true;
    }
}

void FestivalSettleManager::RefreshConfigs() {
    DataManager* data = DataManager::CurrentInstance();
    // Without a data manager the rows read earlier stay in use.
    if (!data) return;
    festivalOpenConfigs = data->SelectConfigArrayT<FestivalOpenConfig>({"Id"}, {">"}, {Value(0)}, {});
}

void FestivalSettleManager::Dispose() {
    // The listener goes before the base class disposes, so a new configuration database no longer
    // calls into this object.
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &FestivalSettleManager::RefreshConfigs);
    listening_ = false;
    Singleton<FestivalSettleManager>::Dispose();
}

int FestivalSettleManager::Random(int a, int b) const { return rng_ ? rng_(a, b) : engine::Random::Range(a, b); }

void FestivalSettleManager::SettleAccount() {
    PageManager* pages = PageManager::CurrentInstance();
    // A tip page on screen waits for its press; a queued one is replaced by a fresh computation.
    if (isInSettle && pages && pages->CheckPageIsOpen(kTipsPage)) return;
    // Cleared before the early returns below, so a check that finds nothing to settle does not
    // leave the flag standing.
    isInSettle = false;
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    SQLite3Operate* db = Db();
    if (!db) return;
    const engine::DateTime now = TimeUtils::ServerTime();
    const int price = BingoConfigManager::Instance()->TokenConsume();
    std::optional<BingoGameInfo> choice;
    // There is no break after a match, so a later qualifying row replaces an earlier one. With two
    // festivals waiting, the last in the list is settled now and the other stays unsettled for a
    // later check.
    for (const auto& row : festivalOpenConfigs) {
        if (!row) continue;
        FestivalGameType type;
        if (!ParseFestivalGameType(row->eventType, type)) continue;  // another kind of festival
        const TimeComponent time(row->startTime, row->endTime, 0);
        // A row whose end does not read never counts as ended.
        if (time.endTime <= time.startTime) {
            Log::Error("FestivalSettleManager: festival " + std::to_string(row->Id) + " has no readable end: " + row->endTime);
            continue;
        }
        if (!time.IsEnd(now) || type != FestivalGameType::Bingo) continue;
        auto record = db->SelectTbyId<BingoGameData>(Value(row->Id));
        if (!record || bingo.IsFestivalSettled(row->Id)) continue;
        const auto hold = BingoColumns::ReadMap(record->tokenHold);
        auto it = hold.find(Key(row->eventTokenId));
        // Holding exactly the price is enough for one spin. At a price of 10, a balance of 10
        // qualifies and 9 does not.
        if (it == hold.end() || it->second < price) continue;
        choice = BingoGameInfo(FestivalGameInfo::FromRow(*row));
    }
    if (!choice) return;
    std::optional<BingoSettlement> settlement = PlayOut(*choice);
    if (!settlement) return;
    // Shared rather than copied, so the page and Confirm see the same paid flag and a second press
    // finds it set.
    auto shared = std::make_shared<BingoSettlement>(std::move(*settlement));
    if (shared->result.empty()) {
        // Nothing to grant: the tokens are taken and the festival is settled without a page.
        Commit(*shared, false);
        return;
    }
    isInSettle = true;
    if (!pages) return;
    pages->RemoveOpenTask(kTipsPage);
    BingoFinishTipsParam param{shared, shared->tokens, shared->info.EventTokenId};
    pages->AddOpenTask(kTipsPage, param, "UIHomePage", -1);
}

// Works on copies of the saved record and board, which is why it can be const and run again. The
// balance is read afresh here instead of being taken from SettleAccount, so the price test is
// repeated.
std::optional<BingoSettlement> FestivalSettleManager::PlayOut(const BingoGameInfo& info) const {
    SQLite3Operate* db = Db();
    if (!db) return std::nullopt;
    auto saved = db->SelectTbyId<BingoGameData>(Value(info.FestivalId));
    if (!saved) return std::nullopt;
    BingoConfigManager& config = *BingoConfigManager::Instance();
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    BingoSettlement s;
    s.info = info;
    s.record = *saved;
    const auto hold = BingoColumns::ReadMap(saved->tokenHold);
    auto held = hold.find(Key(info.EventTokenId));
    s.tokens = held == hold.end() ? 0 : held->second;
    const int c = config.TokenConsume();
    if (s.tokens < c) return std::nullopt;
    // With 37 tokens at 10 a spin, n starts at 3 and rest at 7. The rest is kept because tokens
    // won on the way can fill it up to another spin.
    int n = s.tokens / c;
    int rest = s.tokens % c;
    s.leftSpinCount = n;
    s.recordCount = saved->specialRewardRecord;
    const BingoRandom rng = [this](int a, int b) { return Random(a, b); };

    // Stages the leftover spins reach (extra spins won below do not count toward them).
    std::vector<PropLocalData> boardRewards, stageRewards;
    const std::vector<int> rewarded = BingoColumns::ReadList(saved->stageRewards);
    for (const auto& [threshold, items] : config.GetStageRewards(info.ProgressGroupId)) {
        // Stopping at the first threshold out of reach relies on the stages coming in ascending
        // order. With 12 spins saved and 3 left over, a stage at 15 is reached and one at 20 ends
        // the loop.
        if (threshold > saved->totalSpinCount + n) break;
        if (std::find(rewarded.begin(), rewarded.end(), threshold) != rewarded.end()) continue;
        ++s.leftStageCount;
        stageRewards.insert(stageRewards.end(), items.begin(), items.end());
    }
    // Counts the stages rewarded earlier as well as the new ones; it goes into the source text in
    // Commit, not into the rewards.
    s.totalStage = s.leftStageCount + static_cast<int>(rewarded.size());

    // Tokens won on a golden cell join the rest and become spins at once. At a price of 10, a rest
    // of 7 plus a reward of 5 makes 12: one extra spin, and 2 carried on. The rest carries over
    // from board to board, since the lambda changes it by reference.
    auto special = [&](int size) {
        rest += config.TokenRewardOfSize(size);
        const int extra = rest / c;
        s.leftSpinCount += extra;
        n += extra;
        rest %= c;
    };

    // The board in play, walked on a copy; a board not yet saved is drawn in memory.
    if (auto row = db->SelectTbyId<BingoGameTempData>(Value(saved->tempDataId))) {
        s.board = std::make_shared<BingoGameTempData>(*row);
    } else {
        s.board = bingo.DrawBoard(saved->tempDataId, info, rng);
    }
    if (s.board) {
        BingoGameTempData& b = *s.board;
        const auto steps = BingoColumns::ReadGrid(b.steps);
        const auto golden = BingoColumns::ReadList(b.specialPos);
        const int total = static_cast<int>(steps.size());
        bool walked = false;
        // A negative currentStep, or one already at the end, skips the walk and leaves the spins
        // for the further boards.
        while (n >= 1 && b.currentStep >= 0 && b.currentStep < total) {
            const auto& step = steps[static_cast<size_t>(b.currentStep)];
            ++b.currentStep;
            walked = true;
            // The extra spins are added before this one is taken off, so a last spin that wins one
            // goes on: n goes from 1 to 2 and back to 1. A golden position that is not a pair
            // never matches.
            if (golden.size() == 2 && step == golden) special(b.sizeType);
            --n;
        }
        // The walked flag keeps a board that was already complete when loaded from paying its
        // final reward again.
        if (walked && b.currentStep >= total) {
            ++s.leftBingoCount;
            const auto final =
                config.GetRewardByLevelAndIndex(b.sizeType, BingoGameDataManager::FinalRewardEntry(b), info.BingoRewardGroupId);
            boardRewards.insert(boardRewards.end(), final.begin(), final.end());
        }
    }

    // Further boards, drawn in memory only, all of the next board's number.
    if (n >= 1) {
        // The number wraps at 10000, so 9999 is followed by 0. It stays the same for the whole
        // loop; only the random draws differ between boards.
        const int b = (saved->tempDataId + 1) % 10000;
        const int size = config.GetBingoBoardSize(b, info.BoardOrderGroupId);
        const auto rows = config.GetBingoRewardConfigs(info.BingoRewardGroupId);
        std::vector<const BingoRewardConfig*> plain;
        // These pointers borrow from rows, which therefore has to outlive the loop.
        for (const auto& r : rows) plain.push_back(r.get());
        while (n >= 1) {
            const auto layout = config.GetRandomLayoutConfig(size, rng);
            // The three draws are chained: a missing layout leaves no rewards, and missing rewards
            // leave no spin data. Once spin is known to be set, layout and rewards can be
            // dereferenced too.
            auto rewards = layout ? BingoBoardGenerator::CreateBingoRewardData(size, plain, layout->goalLine, rng) : std::nullopt;
            auto spin = rewards ? BingoBoardGenerator::CreateBingoSpinData(size, *layout, config.ProbabilityOfSize(size), rng)
                                : std::nullopt;
            // A board without steps would use up no spin, and the outer loop would never end;
            // hence the break.
            if (!spin || spin->steps.empty()) {
                Log::Error("FestivalSettleManager: no board of size " + std::to_string(size) + " to play the leftover spins on");
                break;
            }
            size_t walked = 0;
            while (n >= 1 && walked < spin->steps.size()) {
                if (spin->specialPos.size() == 2 && spin->steps[walked] == spin->specialPos) special(size);
                ++walked;
                --n;
            }
            if (walked == spin->steps.size()) {
                ++s.leftBingoCount;
                const int goal = layout->goalLine;
                if (goal >= 1 && goal <= static_cast<int>(rewards->rewardList.size())) {
                    const auto final = config.GetRewardByLevelAndIndex(size, rewards->rewardList[static_cast<size_t>(goal - 1)],
                                                                       info.BingoRewardGroupId);
                    boardRewards.insert(boardRewards.end(), final.begin(), final.end());
                }
            }
            // Runs for a drawn board whether or not it was completed. For size 5 a reward level of
            // 11 restarts the count at 1, and other levels add one.
            s.recordCount = rewards->rewardLevel == 2 * size + 1 ? 1 : s.recordCount + 1;
        }
    }

    // Board rewards go in first, so they lead the list on the reward page and the stage items
    // follow or add to them.
    Merge(s.result, boardRewards);
    Merge(s.result, stageRewards);
    return s;
}

// The payment comes before the page, so it does not depend on a page manager being there.
void FestivalSettleManager::Confirm(const std::shared_ptr<BingoSettlement>& settlement) {
    if (!settlement || settlement->paid) return;
    Commit(*settlement, true);
    isInSettle = false;
    if (PageManager* pages = PageManager::CurrentInstance()) {
        GameRewardParam param(settlement->result, PropFrom::Bingo, 0);
        // Commit has already granted these items; the page must only show them, or they would be
        // added twice.
        param.needAddProp = false;
        pages->OpenUI("GameReward", param);
    }
}

void FestivalSettleManager::Commit(BingoSettlement& s, bool grant) {
    if (s.paid) return;
    // Set before the transaction starts, so a call arriving while it runs returns at the check
    // above.
    s.paid = true;
    BingoGameDataManager& bingo = *BingoGameDataManager::Instance();
    const int k = s.info.EventTokenId;
    // Four spins, one board and two new stages out of five give "BingoLeftOver-4-1-2-5". Item
    // grants and analytics carry the same text.
    const std::string source = CommonMethod::GetText("BingoLeftOver-{0}-{1}-{2}-{3}", s.leftSpinCount, s.leftBingoCount,
                                                     s.leftStageCount, s.totalStage);
    bingo.Transaction([&] {
        // Every token held goes, the rest too small for a spin included.
        auto spent = BingoColumns::ReadMap(s.record.tokenConsume);
        auto hold = BingoColumns::ReadMap(s.record.tokenHold);
        // The amount moved is the one the play-out read: 37 held become 0 held and 37 more
        // consumed.
        spent[Key(k)] += s.tokens;
        hold[Key(k)] -= s.tokens;
        s.record.tokenConsume = BingoColumns::WriteMap(spent);
        s.record.tokenHold = BingoColumns::WriteMap(hold);
        if (grant && !s.result.empty()) {
            CommonMethod::AddItems(s.result, PropFrom::Bingo, true, false, false, source,
                                   BingoGameDataManager::SceneName(s.info.FestivalId), true, 0);
            // Sent after the token maps are rewritten but before the board number moves on, so the
            // report carries the new balance together with the number of the board that was
            // played.
            for (const PropLocalData& p : s.result) {
                AnalyticsApi::Current().PutBingoGetReward(source, p.Id, p.Count, &s.record, s.board.get(), k);
            }
        }
        s.record.specialRewardRecord = s.recordCount;
        s.record.tempDataId += 1;
        s.record.boardFinishRecord += 1;
        // The board pointer is null when no board could be built; the record is still written.
        bingo.CommitSettlement(s.record, s.board.get());
        // Part of the same transaction as the token change, so the mark that SettleAccount tests
        // is set together with the payment.
        bingo.SettleFestival(s.info.FestivalId);
    });
}

}  // namespace lexora
