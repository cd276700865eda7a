// The competitions' part of the game: their answers (CompetitionApi), the crown points' item kind, the
// seasons' cloud module, the start-up gate of the championship's login, the prop task's gate, the
// pages and views of the prop task and the exchange, and the start-up tasks.
#pragma once

namespace lexora {

void RegisterCompetition();
// Puts back what RegisterCompetition set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterCompetition();
// Start-up tasks: the crown seasons first, then the championship; later the solo rewards, the prop
// exchange and the prop-consume task.
void InitTournamentSeasons();
void InitChampionship();
void InitExchange();
void InitPropTask();
void InitSoloRewards();
// The leaderboards' uploads, then (at the end of start-up) the weekly contest.
void InitRankList();
void InitWeeklyRank();
// The weekly contest's end-of-week check of every 5 s.
void WeeklyContestFiveSecondTick();

}  // namespace lexora
