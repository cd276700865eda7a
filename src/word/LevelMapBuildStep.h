// One build step of a level layout: which answer is laid, how, and where.
// Text form: six decimal integers joined by ",", steps joined by "-".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexora {

enum class LayoutMode { HorizontalDrop = 0, HorizontalInsert = 1, VerticalInsert = 2, VerticalDivide = 3 };

const char* LayoutModeName(int mode);

class LevelMapBuilder_Word;

class LevelMapBuildStep {
public:
    static constexpr char SERIALIZE_SEPARATOR = ',';
    static constexpr char LIST_SERIALIZE_SEPARATOR = '-';

    LevelMapBuildStep() = default;
    LevelMapBuildStep(int InWordIndex, bool InIsReverse, bool InIsHorizontal, int InPlacedMode, int InPlacedMinRow,
                      int InPlacedMinColumn)
        : wordIndex(InWordIndex),
          isReverse(InIsReverse),
          isHorizontal(InIsHorizontal),
          placedMode(InPlacedMode),
          placedMinRow(InPlacedMinRow),
          placedMinColumn(InPlacedMinColumn) {}
    // Records a word the builder has laid (for a divide, placedMinRow is the direction flag).
    LevelMapBuildStep(const LevelMapBuilder_Word& word, LayoutMode mode);
    // Parses one step; a malformed piece is logged and gives the default step, marked not valid.
    explicit LevelMapBuildStep(std::string_view text);

    static std::vector<LevelMapBuildStep> StringToList(std::string_view text);
    static std::string ListToString(const std::vector<LevelMapBuildStep>& steps);
    std::string ToString() const;
    // One-line rich-text description for a designer's log.
    std::string GetLog(const std::vector<std::string>& answers, bool isKeyWord) const;

    int wordIndex = 0;
    bool isReverse = false;
    bool isHorizontal = false;
    int placedMode = static_cast<int>(LayoutMode::HorizontalDrop);  // kept as read: may lie outside the modes
    int placedMinRow = 0;
    int placedMinColumn = 0;
    // False when the text it came from was malformed (empty piece, wrong field count, a field not an integer).
    bool valid = true;
};

}  // namespace lexora
