// The guides of the 2D play page. The triple rule's: on the week's first level the rules guide taps
// three free tiles of one face through the overlay; on a later level the props guide gives two of each
// prop and points at their buttons. The mahjong rule's: the rules guide walks six tiles by layout place,
// the props guide gives two of each mahjong prop, and the flashlight guide points at the flashlight.
#pragma once

namespace lexora {

class UITileGame;

// Shows the guide that is due for the page's level, if any; true when one started.
bool TryShowTripleGuide(UITileGame& page);
bool TryShowMajiangGuide(UITileGame& page);

}  // namespace lexora
