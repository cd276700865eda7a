/*
 * Names a VirusState by its number, so the table must keep the enum's order; other numbers give
 * "?".
 */
#include "minigames/jam/JamTypes.h"

namespace lexora::jam {

const char* VirusStateName(VirusState state) {
    static const char* const names[] = {"Hide", "Fake", "Born", "Idle", "Shuffle", "Moving", "WaitToPlace",
                                        "Place", "Replace", "Disappear", "Dead", "Reborn"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < 12 ? names[i] : "?";
}

}  // namespace lexora::jam
