/*
 * Converts manual moves between their text form and objects, for reading a stored layout and
 * writing it back. "3,0,4,2" carries the letter at column 3, row 0 to column 4, row 2. Malformed
 * moves stay in the list marked not valid, and it is left to the user of the list to refuse them.
 */
#include "word/LevelMapBuildManualMove.h"

#include "app/core/Log.h"
#include "engine/Split.h"
#include "word/LayoutText.h"
#include "app/helpers/WordText.h"

namespace lexora {

LevelMapBuildManualMove::LevelMapBuildManualMove(std::string_view text) {
    auto fields = engine::Split(text, SERIALIZE_SEPARATOR);
    if (fields.size() != 4) {
        Log::Error("new LevelMapBuildManualMove: invalid string: " + std::string(text));
        valid = false;
        return;
    }
    // One flag is shared by the four fields, so a single bad field marks the whole move not valid.
    bool ok = true;
    originColumn = layouttext::ParseField(fields[0], ok);
    originRow = layouttext::ParseField(fields[1], ok);
    targetColumn = layouttext::ParseField(fields[2], ok);
    targetRow = layouttext::ParseField(fields[3], ok);
    valid = ok;
}

std::vector<LevelMapBuildManualMove> LevelMapBuildManualMove::StringToList(std::string_view text) {
    std::vector<LevelMapBuildManualMove> moves;
    // The order of the text is kept, since a later move may depend on an earlier one. Coordinates
    // must not be negative in a list: "0,0,-1,2" would be cut at the minus sign into "0,0," and
    // "1,2".
    for (auto piece : engine::Split(text, LIST_SERIALIZE_SEPARATOR))
        if (!piece.empty()) moves.emplace_back(piece);
    return moves;
}

std::string LevelMapBuildManualMove::ToString() const {
    return std::to_string(originColumn) + SERIALIZE_SEPARATOR + std::to_string(originRow) + SERIALIZE_SEPARATOR +
           std::to_string(targetColumn) + SERIALIZE_SEPARATOR + std::to_string(targetRow);
}

std::string LevelMapBuildManualMove::ListToString(const std::vector<LevelMapBuildManualMove>& moves) {
    std::vector<std::string> pieces;
    for (const auto& m : moves) pieces.push_back(m.ToString());
    return wordtext::Join(pieces, LIST_SERIALIZE_SEPARATOR);
}

}  // namespace lexora
