// The triple rule's guides on the 2D play page: on the week's first level the rules guide taps three
// free tiles of one face through the overlay; on a later level the props guide gives two of each prop
// and points at their buttons.
#pragma once

namespace lexora {

class UITileGame;

// Shows the guide that is due for the page's level, if any; true when one started.
bool TryShowTripleGuide(UITileGame& page);

}  // namespace lexora
