/*
 * Mixes per-object counts with class-wide state; pending and kTitle need their one definition in a
 * source file.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora {

class Board {
public:
    static int Count();
    static std::function<void(int)> Listener();
    static inline int lastScore = 0;
    // This list wins over the default initialisers below, so a new Board has rows 13, not 0.
    Board() : cells{0}, rows{13} {}
    static inline std::vector<int> history;
    static constexpr int kRows = 13;
    static inline const std::string kName = "board";
    static const char* const kTitle;
    static std::string pending;
    static inline std::function<void()> onCleared, onFilled;
    int cells = 0;
    int rows = 0;

    struct Cell {
        static inline int made = 0;
    };
};

}  // namespace lexora
