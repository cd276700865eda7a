// What other folders may ask of the competitions: the championship (its rooms, score, entrance, rank
// and the stars of the level-complete view), the crown seasons, the prop-consume task, the prop exchange,
// the weekly contest and the leaderboards. The feature installs it from its Register function; until
// then it is absent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/Port.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

struct ChampUserInfo;
struct UnClaimedReward;

// The current crown season: its id and the player's crown level.
struct SeasonCrown {
    int seasonId = 0;
    int crownLevel = 0;
};

class CompetitionApi : public Port<CompetitionApi> {
public:
    // --- Championship ---
    virtual void GetChampionConfig() = 0;
    virtual bool IsChampLogin() = 0;
    // Joins the active championship when its conditions hold (no reward waiting, not in a room, running).
    virtual void CheckSignUp() {}
    // The championship exists and its unlock level is reached; one is in progress; it is to be shown;
    // the player joined the running one; an ended one has a reward to claim.
    virtual bool IsSystemOpened() = 0;
    virtual bool IsOnProgressing() = 0;
    virtual bool IsShowChampion() = 0;
    virtual bool IsJoined() = 0;
    virtual bool HaveUnClaimedReward() = 0;
    // Seconds until the active championship ends (0 without one).
    virtual int64_t GetLeftTime2Ending() { return 0; }
    // The current (not a replaced) championship's reward waits to be claimed.
    virtual bool HaveCurChampionUnclaimedReward() { return false; }
    // The championship is of type badge tournament (1), and its score task's description.
    virtual bool IsBadgeTournament() = 0;
    virtual std::string ScoreTaskDesc() = 0;
    // The score recorded for the level in the active championship; the score shown for the level just
    // played becomes 0.
    virtual int LocalScore(int level) = 0;
    virtual void ResetCurrentLevelScore() = 0;
    virtual void RefreshChampionshipEntrance(engine::GameObject* entrance) = 0;
    // The parameter of "UITourInfo".
    virtual PageParam TourInfoParams(bool isWeekly) = 0;
    // The login reply's championship part.
    virtual void OnLogin(const ChampUserInfo& info, const UnClaimedReward& reward) = 0;

    // --- Crown seasons ---
    // The current season (none without one); its small crown picture; a new instance of its large crown
    // (its child "Image" holds the picture).
    virtual std::optional<SeasonCrown> CurSeasonData() = 0;
    virtual std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int season, int crownLevel) = 0;
    virtual engine::GameObject* GetCrownIcon(int season, int crownLevel) = 0;
    // Crown points credited to the season (a compensation's are marked so); the points credited.
    virtual int DoRewardCrownPoint(int, bool) { return 0; }

    // --- The end-of-tournament exchange and the prop exchange offer ---
    // The exchange is due; cleared once handled.
    virtual bool TrigerTourEndExchange() = 0;
    virtual void ClearTourEndExchange() = 0;
    // The coin exchange offer: open now; whole seconds left; a prop use has just opened it (the flag and
    // its clearing after the entrance).
    virtual bool ExchangeOpen() = 0;
    virtual int ExchangeLeftSeconds() = 0;
    virtual bool ExchangeJustOpened() = 0;
    virtual void ClearExchangeJustOpened() = 0;

    // --- Weekly contest and leaderboards ---
    virtual bool IsWeeklyContestAvailable() = 0;
    virtual bool IsNewWeek() = 0;
    virtual bool IsFinished() = 0;
    // A main, endless or replayed level was won: the weekly contest's score.
    virtual void AddWeeklyScore(int score) = 0;
    // The player's weekly-contest entry cleared on the server (data deletion, the local archive kept over
    // the cloud one); nothing waits for the answer.
    virtual void ClearWeeklyRemoteData() = 0;

    // --- Prop-consume task ---
    // The task's button shows; the home page may show the task's page (asking clears the request); the
    // stage id of an ended task is forgotten.
    virtual bool IsViewPropTaskBtn() = 0;
    virtual bool CanUIHomeShowUIPropTask() = 0;
    virtual void ClearOldCurrentStageId() = 0;
    // The current goal is reached; the prop the task asks for while its button shows (none otherwise).
    virtual bool PropTaskComplete() = 0;
    virtual std::optional<int> PropTaskProp() = 0;
    // The task's page is handing out its award through the reward page (read and write).
    virtual bool PropTaskReceivingAward() = 0;
    virtual void SetPropTaskReceivingAward(bool receiving) = 0;
    // A level starts: the play page's task slider (the object carrying it) is set up for the goal.
    virtual void InitConsumePropSlider(engine::GameObject* slider) = 0;

    // A championship is in progress and its system is open.
    bool ChampionshipRunning() { return IsOnProgressing() && IsSystemOpened(); }

    class Absent;
};

class CompetitionApi::Absent : public CompetitionApi {
public:
    void GetChampionConfig() override {}
    bool IsChampLogin() override { return false; }
    bool IsSystemOpened() override { return false; }
    bool IsOnProgressing() override { return false; }
    bool IsShowChampion() override { return false; }
    bool IsJoined() override { return false; }
    bool HaveUnClaimedReward() override { return false; }
    bool IsBadgeTournament() override { return false; }
    std::string ScoreTaskDesc() override { return ""; }
    int LocalScore(int) override { return 0; }
    void ResetCurrentLevelScore() override {}
    void RefreshChampionshipEntrance(engine::GameObject*) override {}
    PageParam TourInfoParams(bool) override { return {}; }
    void OnLogin(const ChampUserInfo&, const UnClaimedReward&) override {}
    std::optional<SeasonCrown> CurSeasonData() override { return std::nullopt; }
    std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int, int) override { return nullptr; }
    engine::GameObject* GetCrownIcon(int, int) override { return nullptr; }
    bool TrigerTourEndExchange() override { return false; }
    void ClearTourEndExchange() override {}
    bool ExchangeOpen() override { return false; }
    int ExchangeLeftSeconds() override { return 0; }
    bool ExchangeJustOpened() override { return false; }
    void ClearExchangeJustOpened() override {}
    bool IsWeeklyContestAvailable() override { return false; }
    bool IsNewWeek() override { return false; }
    bool IsFinished() override { return false; }
    void AddWeeklyScore(int) override {}
    void ClearWeeklyRemoteData() override {}
    bool IsViewPropTaskBtn() override { return false; }
    bool CanUIHomeShowUIPropTask() override { return false; }
    void ClearOldCurrentStageId() override {}
    bool PropTaskComplete() override { return false; }
    std::optional<int> PropTaskProp() override { return std::nullopt; }
    bool PropTaskReceivingAward() override { return false; }
    void SetPropTaskReceivingAward(bool) override {}
    void InitConsumePropSlider(engine::GameObject*) override {}
};

}  // namespace lexora
