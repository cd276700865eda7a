// The festival's part of the game: installs its interface (FestivalApi) and registers its activity
// kind, the festival token's item kind, its pages and the driver command "festival".
#pragma once

namespace lexora {

void RegisterFestival();
// The start-up tasks "BingoConfigManager.Init", "FestivalSettleManager.Init" and "FestivalOpenManager.Init".
void InitBingoConfig();
void InitFestivalSettle();
void InitFestivalOpen();

}  // namespace lexora
