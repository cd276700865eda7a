// The composition root's wiring of the features: each feature's Register function installs its
// interface (XApi.h) and fills the list-shaped registration points (item grants, pages, cloud modules,
// activity kinds); the composition root gives the lists whose order the game keeps (the archive tables,
// the start-up tasks and ticks) and answers the core's questions from the features' interfaces.
#pragma once

#include <vector>

namespace lexora {

struct FeatureRegistration {
    const char* name;
    void (*registerFeature)();
    // Puts back what registerFeature set up and the feature's class-wide state; one of the resets of
    // Registrations::ResetAll once the feature has been registered.
    void (*unregisterFeature)();
};

// The features of the game with their Register and Unregister functions. Each Register installs what it
// answers and registers what it adds to a list; none depends on another having been registered before it.
const std::vector<FeatureRegistration>& Features();

// Registers every feature of the game. Forgets earlier registrations and play first (Registrations::ResetAll,
// which runs every feature's Unregister), so
// calling it again (tests) gives the same wiring; the features may be given in any order.
void RegisterFeatures();
void RegisterFeatures(const std::vector<FeatureRegistration>& features);

// The parts of it that the composition root owns, each appending in its fixed order.
void RegisterArchiveTables();
void RegisterStartupTasks();

}  // namespace lexora
