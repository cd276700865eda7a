// One manual move of a level layout: carries the letter at the origin to an empty target place.
// Text form: four decimal integers joined by ",", moves joined by "-".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class LevelMapBuildManualMove {
public:
    static constexpr char SERIALIZE_SEPARATOR = ',';
    static constexpr char LIST_SERIALIZE_SEPARATOR = '-';

    LevelMapBuildManualMove() = default;
    LevelMapBuildManualMove(int InOriginColumn, int InOriginRow, int InTargetColumn, int InTargetRow)
        : originColumn(InOriginColumn), originRow(InOriginRow), targetColumn(InTargetColumn), targetRow(InTargetRow) {}
    // Parses one move; a malformed piece is logged and gives 0,0 to 0,0, marked not valid.
    explicit LevelMapBuildManualMove(std::string_view text);

    // Empty pieces are skipped.
    static std::vector<LevelMapBuildManualMove> StringToList(std::string_view text);
    static std::string ListToString(const std::vector<LevelMapBuildManualMove>& moves);
    std::string ToString() const;

    int originColumn = 0;
    int originRow = 0;
    int targetColumn = 0;
    int targetRow = 0;
    bool valid = true;
};

}  // namespace lexora
