// The competitions' part of the game: their answers (CompetitionApi), the crown points' item kind, the
// seasons' cloud module, the start-up gate of the championship's login and the start-up tasks.
#pragma once

namespace lexora {

void RegisterCompetition();
// Start-up tasks: the crown seasons first, then the championship.
void InitTournamentSeasons();
void InitChampionship();

}  // namespace lexora
