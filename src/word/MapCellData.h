// One letter of the board in grid coordinates; also a record of the in-level save.
#pragma once

namespace lexora {

struct LevelMapBuilder_Letter;

class MapCellData {
public:
    MapCellData() = default;
    MapCellData(int InColumn, int InRow, char16_t InLetter, int InBelongWordIndex, int InLetterIndex)
        : column(InColumn), row(InRow), letter(InLetter), belongWordIndex(InBelongWordIndex), letterIndex(InLetterIndex) {}
    // From a builder letter: its place, letter, word index and letter index.
    MapCellData(const LevelMapBuilder_Letter& l, int wordIndex);

    MapCellData Clone() const { return *this; }
    bool operator==(const MapCellData&) const = default;

    int column = 0;
    int row = 0;
    char16_t letter = 0;
    int belongWordIndex = 0;
    int letterIndex = 0;
    bool hintFind = false;
    bool dailyHintFind = false;
    int cocoon = 0;
};

}  // namespace lexora
