// The achievements' part of the game: installs AchievementsApi, answers the feature gate of the medal
// button, owns the medal item kind, and adds the driver command "achievements".
#pragma once

#include <string>

namespace lexora {

void RegisterAchievements();
// Puts back what RegisterAchievements set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterAchievements();
// The start-up task "AchivimentManager.Init".
void InitAchievements();
// The application timer's tick of every 5 s.
void AchievementsFiveSecondTick();
// What the driver's "achievements state" prints: the manager's state and its active tasks, one JSON line.
std::string AchievementsStateText();

}  // namespace lexora
