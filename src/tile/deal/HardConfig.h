// The deal generator's shape tables, row 0 (easiest) to row 9 (hardest). A number in an entry is a pick
// depth: v > 0 a face-up tile with v - 1 tiles still on it, -v a face-down (deck) tile of depth v, 0 no
// tile. Hard1 entries deal one deep tile with two of the tiles on it; Hard2 a deep tile with one of its
// covers plus one more tile; Hard3 three tiles; HardDouble a first triple (shaped as its x, y, z say)
// followed by two hand tiles and a deck tile of depth -w.
//
// Two fixed sets; HardConfigId selects set 0 (0) or set 1 (anything else) while the game runs, the
// tools always read set 0. Entries keep their stored order (the generator rotates through it), and
// repeated entries are stored twice on purpose: they weight the draws.
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <array>
#include <vector>

namespace lexora::deal {

struct HardPair {
    int x = 0, y = 0;
};
struct HardTriple {
    int x = 0, y = 0, z = 0;
};
struct HardQuad {
    float x = 0, y = 0, z = 0, w = 0;
};

template <class Entry>
using HardTable = std::array<std::vector<Entry>, 10>;

class HardConfig {
public:
    static constexpr int kRows = 10;

    static inline int HardConfigId = 0;
    // Set while the code runs as the game (the tools leave it false and always see set 0).
    static inline bool RunningAsGame = false;

    static int HardId() { return RunningAsGame ? HardConfigId : 0; }

    static const HardTable<HardQuad>& HardDouble();
    static const HardTable<int>& Hard1();
    static const HardTable<HardPair>& Hard2();
    static const HardTable<HardTriple>& Hard3();

    // One set by its number (0 or 1), for the tests and the tools.
    static const HardTable<HardQuad>& HardDoubleSet(int set);
    static const HardTable<int>& Hard1Set(int set);
    static const HardTable<HardPair>& Hard2Set(int set);
    static const HardTable<HardTriple>& Hard3Set(int set);
};

}  // namespace lexora::deal
