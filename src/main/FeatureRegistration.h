// The composition root's wiring of the features into the core's registration points: the item grant
// table, the archive tables, the start-up task list and hooks, the player record's hooks, the reports,
// the feature gates, the pages' components and the page manager's answers.
#pragma once

namespace lexora {

// Registers every feature of the game, in the order the core expects. Forgets earlier registrations
// first, so calling it again (tests) gives the same wiring.
void RegisterFeatures();

// The parts of it, each appending in its fixed order.
void RegisterArchiveTables();
void RegisterStartupTasks();

}  // namespace lexora
