// The card collection event's part of the game: installs its interface (CardCollectionApi), registers its
// activity kind, the owner of card-pack items and the gain-id source, the collecting gate, its pages'
// components and the driver command "cards".
#pragma once

#include <string>

namespace lexora {

void RegisterCards();
// Puts back what RegisterCards set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterCards();
// The start-up task "CollectionEventManager.Init" (it also starts the card manager).
void InitCollectionEvent();
// What the driver's "cards state" prints, as one JSON line.
std::string CardsStateText();

}  // namespace lexora
