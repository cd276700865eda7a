// Level rows and a small board simulation (answer scan, erase with gravity, column closing) for the
// word kernel's tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "word/LevelMapConfigInfos.h"
#include "word/MapData.h"
#include "word/WordOrientation.h"

namespace lexora::testing {

LevelMapRow MakeRow(const std::vector<std::string>& words, int maxCols, int freeNum = 0, int answerNum = 2,
                    int reverseRate = 0, int freeReverseRate = 0, std::vector<int> reverseFlags = {});

// Levels of the shapes the game ships: narrow and wide boards, few and many answers, free stages.
std::vector<LevelMapRow> FixtureLevels();

// The builder's trimmed board, top row first, "." for an empty place.
std::vector<std::string> BoardRows(const LevelMapBuilder& b);

// A 10 x 13 grid of letters (0 = empty) with the game's reading and erasing rules.
class SimBoard {
public:
    SimBoard(const MapData& map);
    struct Found {
        int x, y;
        WordOrientation o;
        int answer;  // index into the remaining list
    };
    // The first readable remaining answer in the board's scan order.
    std::optional<Found> FirstReadable() const;
    // Readable at some start cell in some direction.
    bool IsReadable(const std::u16string& word) const;
    void Erase(const Found& f);
    // Finds answers one by one (first readable each time); true when all were found.
    bool SolveGreedy();
    // Finds the answers in the given order (answer indexes) by their own letters; true when each
    // answer's letters read it as one straight run when its turn comes.
    bool SolveByLayingOrder(const std::vector<int>& wordIndexes, std::string* why = nullptr);
    const std::vector<std::u16string>& Remaining() const { return remain_; }

private:
    bool ReadsAt(const std::u16string& w, int x, int y, WordOrientation o) const;
    void CloseColumns();
    void Move(int fx, int fy, int tx, int ty);
    std::array<std::array<char16_t, 13>, 10> g_{};
    std::array<std::array<int, 13>, 10> word_{};
    std::array<std::array<int, 13>, 10> index_{};
    std::vector<std::u16string> words_;
    int columns_ = 10;
    std::vector<std::u16string> remain_;
};

}  // namespace lexora::testing
