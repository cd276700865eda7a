/*
 * Gives the script driver two text commands that read the competition managers and open pages or
 * act on them. Each handler branches on its first argument, returns a usage or error text when it
 * can't proceed, and otherwise returns an empty string while results go to standard output. The
 * helpers above the handlers each build one JSON section from the live objects, and ordered_json
 * keeps the keys in the order they are written here. Nothing is cached between commands, so each
 * print shows the state at that moment. Page and entry lookups may find nothing, and each is
 * tested before use.
 */
#include "meta/competition/CompetitionDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipPages.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/RankListData.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/SeasonPages.h"
#include "meta/competition/TourSmallPages.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/competition/UIRankList.h"
#include "meta/competition/WeeklyRankManager.h"
#include "home/HomeApi.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/widgets/UINameInput.h"

namespace lexora {

namespace {

// The player's info page, which holds the season tab.
constexpr const char* kInfoPage = "UIInfoNew";

// With no active championship the object stops after "schedule", "loggedIn" and a null "active".
// With one, "active" is missing and the details follow, so a reader tells the two cases apart by
// that key.
nlohmann::ordered_json ChampionshipState() {
    nlohmann::ordered_json state;
    ChampionshipManager* manager = ChampionshipManager::Instance();
    state["schedule"] = manager->Schedule().size();
    state["loggedIn"] = manager->IsChampLogin();
    Champship* champ = manager->GetActiveChampship();
    if (!champ) {
        state["active"] = nullptr;
        return state;
    }
    state["chamId"] = champ->Config().chamId;
    state["state"] = static_cast<int>(champ->State());
    state["userState"] = static_cast<int>(champ->UserState());
    state["roomId"] = champ->User().roomId;
    state["serverScore"] = champ->User().score;
    state["rank"] = champ->User().rank;
    state["isReward"] = champ->User().isReward;
    state["banked"] = champ->FinishedLevelTotalScore();
    // Built as an explicit array so that a championship without score records prints [] and not
    // null.
    nlohmann::ordered_json unbanked = nlohmann::ordered_json::array();
    // Each inner pair starts with a string, so the library turns the braces into an object: level
    // 12 with 30 points becomes {"level":12,"score":30}.
    for (const ScoreInLevel& r : champ->ScoreRecords()) unbanked.push_back({{"level", r.level}, {"score", r.score}});
    state["unbanked"] = unbanked;
    // The award is optional; an absent one prints as an empty string, so the key holds text in
    // both cases.
    state["unclaimedAward"] = champ->UnClaimed().award.value_or("");
    state["unclaimedWinPoint"] = champ->UnClaimed().winPointReward;
    state["rankRows"] = champ->RankList().size();
    state["playLevelScore"] = manager->PlayLevelScore;
    return state;
}

// The manager's totals are written in any case, while the four keys of the current season appear
// only when season data is there.
nlohmann::ordered_json SeasonState() {
    TournamentSeasonManager* seasons = TournamentSeasonManager::Instance();
    nlohmann::ordered_json state;
    state["started"] = seasons->IsStartUpSuccess();
    if (const auto& cur = seasons->CurSeasonData()) {
        state["season"] = cur->SeasonId;
        state["crownLevel"] = cur->CrownLevel;
        state["crownPoint"] = cur->CrownPoint;
        state["seasonState"] = cur->SeasonState;
    }
    state["pending"] = seasons->PendingCrownPoints();
    state["cups"] = seasons->CrownCupTotal();
    state["highestScore"] = UPlayerPrefs::GetInt("TournamentHighestScore", 0);
    return state;
}

// A default-constructed JSON value is null, so without a manager or a task row the "state" command
// prints "propTask":null and not an empty object.
nlohmann::ordered_json PropTaskState() {
    nlohmann::ordered_json state;
    PlayerPropTaskManager* task = PlayerPropTaskManager::CurrentInstance();
    if (!task || !task->PropTaskData()) return state;
    const PlayerPropTaskData& row = *task->PropTaskData();
    state["stage"] = row.CurrentStageId;
    state["progress"] = row.CurrentStageProgress;
    state["finishTime"] = row.FinishTime;
    state["chamId"] = row.ChamID;
    state["running"] = task->IsViewPropTaskBtn();
    state["complete"] = task->GetCurrentTaskIsComplete();
    state["leftSeconds"] = task->GetLeftTime2Ending();
    state["listening"] = task->IsListening();
    // The goal is looked up apart from the task row and may be absent; "prop" and "propNum" are
    // then left out.
    if (auto goal = task->GetCurrentProTaskConfig()) {
        state["prop"] = goal->propID;
        state["propNum"] = goal->propNum;
    }
    return state;
}

// Prints as null while there is no exchange manager, in the same way as the prop task.
nlohmann::ordered_json ExchangeState() {
    nlohmann::ordered_json state;
    ExchangeManager* exchange = ExchangeManager::CurrentInstance();
    if (!exchange) return state;
    state["chamId"] = exchange->TournamentNoOfCurExchange();
    state["times"] = exchange->ExchangeTimes();
    state["canExchange"] = exchange->CanExchange();
    state["leftSeconds"] = exchange->GetLeftSeconds();
    state["justOpened"] = exchange->IsTrigerCoinExchange;
    state["tourFinish"] = exchange->TourFinish();
    state["endExchangeDue"] = exchange->TrigerTourEndExchange;
    // Zero means that no row is chosen. ExchangeManager selects only rows with an Id above 0, so
    // it can't be mistaken for a real one.
    state["row"] = exchange->Config() ? exchange->Config()->Id : 0;
    return state;
}

// Finds the entry by its fixed path in the scene, so renaming or moving a node on that path makes
// "entry" report an error and drops the key from "pages". Null covers both a missing node and a
// node without the component.
UIChampionshipEntry* HomeEntry() {
    engine::GameObject* node = engine::ScriptDriver::FindPath("UIRoot/PageRoot/UIHomePage/Panel/Left/Championship");
    return node ? node->GetComponent<UIChampionshipEntry>() : nullptr;
}

// What the championship and season pages show: the home entry, the ranking page, the reward page,
// the crown show component of the season tab and the home page's crown-flight flag.
nlohmann::ordered_json PagesState() {
    // A key for a page is written only while that page is found, so a missing key means "not
    // open". "crownFlight" and "open" are written in any case.
    nlohmann::ordered_json state;
    if (UIChampionshipEntry* entry = HomeEntry()) state["entry"] = entry->DriverState();
    if (UIChampionshipRank* rank = OpenPageOf<UIChampionshipRank>()) state["rank"] = rank->DriverState();
    if (UITourReward* reward = OpenPageOf<UITourReward>()) state["reward"] = reward->DriverState();
    if (UIMedalReward* medal = OpenPageOf<UIMedalReward>()) state["medalReward"] = medal->DriverState();
    // The season tab's sub-page, once the info page has loaded it under itself.
    if (PageManager* pages = PageManager::CurrentInstance()) {
        for (const auto& page : pages->ActivePages()) {
            // An entry in the active list may be null or not open, so both are tested before the
            // name is compared.
            if (!page || !page->isOpen || page->PageName() != kInfoPage) continue;
            for (TournamentSeasonPage* season : page->gameObject()->GetComponentsInChildren<TournamentSeasonPage>(true)) {
                // The key is overwritten on each pass; if more than one season sub-page is found,
                // the last one is shown.
                state["season"] = season->DriverState();
            }
        }
    }
    if (UIChampionshipRank* rank = OpenPageOf<UIChampionshipRank>()) {
        engine::GameObject* crown = rank->gameObject()->FindChild("Panel/CrownShow");
        // The crown node is optional within the ranking page, so a missing node or component just
        // leaves "rankCrown" out.
        if (auto* show = crown ? crown->GetComponent<UICrownShowComponent>() : nullptr) state["rankCrown"] = show->DriverState();
    }
    if (UITournamentSeason* season = OpenPageOf<UITournamentSeason>()) state["tourSeason"] = season->DriverState();
    if (UITourChooseName* name = OpenPageOf<UITourChooseName>()) state["chooseName"] = name->Input() ? name->Input()->text() : "";
    state["crownFlight"] = HomeApi::Current().CrownFlightPending();
    // An explicit array, so that no open page prints as [] and a script can count the names
    // without a null case.
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    if (PageManager* pages = PageManager::CurrentInstance()) {
        for (const auto& page : pages->ActivePages()) {
            if (page && page->isOpen) open.push_back(page->PageName());
        }
    }
    state["open"] = open;
    return state;
}

// The automation driver's "competition state|pages|entry|rewardclaim|rewardbanner|bannerclaim|ranklist|
// claim|complete|useprop ID COUNT": the championship, season, prop-task and exchange state as JSON; what
// the championship's pages show; a tap on the home entry; the reward page's claim button; the ranking
// page's claim banner shown and its claim pressed; the room ranking, a claim and a season
// completion are sent and the state printed when the driver settles; owned props are spent.
std::string CompetitionCommand(const std::vector<std::string>& args) {
    // Must come before the first look at args[0], which the branches below read without a further
    // size test.
    if (args.empty()) return "usage: competition state|pages|entry|rewardclaim|rewardbanner|bannerclaim|ranklist|claim|complete|useprop ID COUNT";
    ChampionshipManager* manager = ChampionshipManager::Instance();
    if (args[0] == "ranklist") {
        // The result is printed by the callback and not by this call, which may already have
        // returned. The lambda captures nothing, so it holds no reference to the arguments or
        // locals of this function.
        manager->RequireRankList([](const std::vector<ChampRankEntry>& rows) {
            std::cout << "competition ranklist " << rows.size() << std::endl;
        });
        return "";
    }
    if (args[0] == "claim") {
        manager->DoReward([](bool granted) { std::cout << "competition claim " << (granted ? "true" : "false") << std::endl; });
        return "";
    }
    if (args[0] == "complete") {
        std::cout << "competition complete " << TournamentSeasonManager::Instance()->DoCompleteSeason() << std::endl;
        return "";
    }
    // Needs exactly the word, an id and a count. With any other number of arguments the command
    // matches no later branch either and ends at the usage text.
    if (args[0] == "useprop" && args.size() == 3) {
        // Spends owned props from the player record, as the play page's prop buttons do.
        PlayerData* player = DataManager::Player.get();
        // The null test comes first, so UseProp runs only on an existing player record; a missing
        // record and a refused spend give the same message.
        if (!player || !player->UseProp(CommonMethod::TryParseInt(args[1]), CommonMethod::TryParseInt(args[2]))) {
            return "competition useprop: the props could not be spent";
        }
        return "";
    }
    if (args[0] == "pages") {
        std::cout << "competition pages " << PagesState().dump() << std::endl;
        return "";
    }
    if (args[0] == "entry") {
        // A tap on the home page's championship entry.
        UIChampionshipEntry* entry = HomeEntry();
        if (!entry) return "competition entry: the home page's championship entry is not there";
        entry->OnClickEntry();
        return "";
    }
    // Both words share the lookup, since each needs the open ranking page and its banner. The
    // error text repeats args[0] to show which of them failed.
    if (args[0] == "rewardbanner" || args[0] == "bannerclaim") {
        // The ranking page's claim banner: shown, or its claim pressed.
        UIChampionshipRank* page = OpenPageOf<UIChampionshipRank>();
        if (!page || !page->RewardBanner()) return "competition " + args[0] + ": the ranking page is not open";
        if (args[0] == "rewardbanner") {
            page->ShowRewardBanner();
        } else {
            page->RewardBanner()->OnClaimBtnClicked();
        }
        return "";
    }
    if (args[0] == "rewardclaim") {
        UITourReward* page = OpenPageOf<UITourReward>();
        if (!page) return "competition rewardclaim: the reward page is not open";
        page->OnClaimBtnClicked();
        return "";
    }
    // Whatever matched no branch above ends here, so a new subcommand has to be placed before this
    // line.
    if (args[0] != "state") return "usage: competition state|pages|entry|rewardclaim|rewardbanner|bannerclaim|ranklist|claim|complete|useprop ID COUNT";
    nlohmann::ordered_json state;
    state["championship"] = ChampionshipState();
    state["season"] = SeasonState();
    state["propTask"] = PropTaskState();
    state["exchange"] = ExchangeState();
    std::cout << "competition " << state.dump() << std::endl;
    return "";
}

// Used for board rows and for the player's own row alike, so both have the same five keys. Two are
// renamed on the way: "value" is maxValue and "master" is masterLevel.
nlohmann::ordered_json RowJson(const PersonalRankItemData& row) {
    return {{"uuid", row.uuid}, {"name", row.name}, {"rank", row.rank}, {"value", row.maxValue}, {"master", row.masterLevel}};
}

// Joins three sources: the board manager's counters and stored boards, the weekly contest, and the
// leaderboard page if it is open.
nlohmann::ordered_json RankListState() {
    RankListManager* boards = RankListManager::Instance();
    WeeklyRankManager* weekly = WeeklyRankManager::Instance();
    nlohmann::ordered_json state;
    state["current"] = RankTypeName(boards->CurrentRankType);
    state["uploads"] = boards->UploadsSent();
    state["boardRequests"] = boards->BoardRequestsSent();
    state["weekly"] = {{"available", weekly->IsWeeklyContestAvailable()}, {"id", weekly->CurChampionshipId()},
                       {"roomId", weekly->curRoomId()}, {"end", weekly->EndTime()}, {"finished", weekly->IsFinished()},
                       {"rewardStatus", weekly->RewardStatus()}, {"newWeek", weekly->IsNewWeek()},
                       {"noticed", weekly->IsNoticed()}, {"needJoin", weekly->NeedJoinNewWeek()}};
    // Added after the "weekly" object has been assigned, since that assignment would replace a
    // "self" written earlier.
    if (weekly->SelfRankData) state["weekly"]["self"] = RowJson(*weekly->SelfRankData);
    nlohmann::ordered_json cached = nlohmann::ordered_json::object();
    for (int kind = 1; kind <= 7; ++kind) {
        const RankType type = static_cast<RankType>(kind);
        // Kinds without data are skipped, so GetRankListData is asked only for boards that
        // HasRankListData has confirmed. The bounds 1 to 7 are written out and must follow the
        // enum if it grows.
        if (!boards->HasRankListData(type)) continue;
        RankListData& board = boards->GetRankListData(type);
        // Starts as null so that a board whose list is absent prints "rows":null, while a list
        // that is there but empty prints [].
        nlohmann::ordered_json rows = nullptr;
        if (board.dataList) {
            rows = nlohmann::ordered_json::array();
            for (const PersonalRankItemData& row : *board.dataList) rows.push_back(RowJson(row));
        }
        // An absent own row becomes a null value. Both arms of the conditional must have the JSON
        // type, hence the empty ordered_json.
        cached[RankTypeName(type)] = {{"rows", rows}, {"self", board.dataSelf ? RowJson(*board.dataSelf) : nlohmann::ordered_json()}};
    }
    state["boards"] = cached;
    if (UIRankList* page = UIRankList::Open()) state["page"] = page->DriverState();
    return state;
}

// Reverses RankTypeName by trying the values 0 to 7 until the text is equal, so the names are kept
// in one place. The match is exact, including case, and an unknown name gives None.
RankType RankTypeOf(const std::string& name) {
    for (int kind = 0; kind <= 7; ++kind) {
        if (name == RankTypeName(static_cast<RankType>(kind))) return static_cast<RankType>(kind);
    }
    return RankType::None;
}

// The automation driver's "ranklist state|download KIND|show KIND|timer": the leaderboards' and the
// weekly contest's state as JSON; a board's download (printing "ranklist downloaded KIND" when it ended);
// a board chosen on the open page; the weekly contest's 5 s check at once.
std::string RankListCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: ranklist state|download KIND|show KIND|timer";
    if (args[0] == "state") {
        std::cout << "ranklist " << RankListState().dump() << std::endl;
        return "";
    }
    if (args[0] == "download" && args.size() == 2) {
        const RankType type = RankTypeOf(args[1]);
        // An unknown name is turned away here, before a routine is started for it.
        if (type == RankType::None) return "ranklist: unknown board " + args[1];
        RankListManager* boards = RankListManager::Instance();
        // The manager and the kind are passed as parameters and not captured. A coroutine copies
        // its parameters into its own frame, but captures stay in the lambda object, which is gone
        // at the end of this statement while the routine may still be suspended.
        boards->StartRoutine([](RankListManager* manager, RankType kind) -> engine::Routine {
            co_await manager->DownloadRankData(kind);
            // Runs after the awaited download has ended, so a script can wait for this text; the
            // command itself returned earlier.
            std::cout << "ranklist downloaded " << RankTypeName(kind) << std::endl;
        }(boards, type));
        return "";
    }
    if (args[0] == "show" && args.size() == 2) {
        // The friends boards have no tab of their own: the driver chooses them on the open page.
        UIRankList* page = UIRankList::Open();
        if (!page) return "ranklist: the leaderboard page is not open";
        page->ChangeRankType(RankTypeOf(args[1]), 0);
        return "";
    }
    if (args[0] == "timer") {
        // Calls the same OnTimer as WeeklyContestFiveSecondTick, so a script needn't wait for the
        // next tick.
        WeeklyRankManager::Instance()->OnTimer();
        return "";
    }
    return "usage: ranklist state|download KIND|show KIND|timer";
}

}  // namespace

// RegisterCompetition calls this, which makes the two words known to the driver.
void AddCompetitionDriverCommands() {
    engine::ScriptDriver::AddCommand("competition", CompetitionCommand);
    engine::ScriptDriver::AddCommand("ranklist", RankListCommand);
}

}  // namespace lexora
