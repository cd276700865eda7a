/*
 * Converts the build steps of a layout between text and objects and describes them for a log. A
 * step is made either from a word the builder has laid or from six text fields, and ToString
 * writes the fields in the order in which the parsing constructor reads them. Parsing checks the
 * form alone; whether the answer number and the mode exist is checked by LevelMapBuilder when it
 * replays the steps.
 */
#include "word/LevelMapBuildStep.h"

#include "app/core/Log.h"
#include "engine/Split.h"
#include "word/LayoutText.h"
#include "word/LevelMapBuilder.h"
#include "app/helpers/WordText.h"

namespace lexora {

// Takes an int because placedMode is kept as read; a number outside the modes gives "Unknown".
const char* LayoutModeName(int mode) {
    switch (mode) {
        case 0: return "HorizontalDrop";
        case 1: return "HorizontalInsert";
        case 2: return "VerticalInsert";
        case 3: return "VerticalDivide";
        default: return "Unknown";
    }
}

// Copies the place where the word was laid, not where its letters stand now, because a replay
// repeats the laying. The word's placement must therefore be finished before the step is made.
LevelMapBuildStep::LevelMapBuildStep(const LevelMapBuilder_Word& word, LayoutMode mode)
    : wordIndex(word.wordIndex),
      isReverse(word.isReverse),
      isHorizontal(word.isHorizontal),
      placedMode(static_cast<int>(mode)),
      placedMinRow(word.placedBottomRow),
      placedMinColumn(word.placedLeftColumn) {}

LevelMapBuildStep::LevelMapBuildStep(std::string_view text) {
    if (text.empty()) {
        Log::Error("new BuildStep: param is null!");
        valid = false;
        return;
    }
    // "2,1,0,3,1,4" reads as answer 2, reversed, vertical, mode 3 (VerticalDivide), direction flag
    // 1 (to the left), column 4.
    auto fields = engine::Split(text, SERIALIZE_SEPARATOR);
    if (fields.size() != 6) {
        Log::Error("new BuildStep: invalid buildstep string: " + std::string(text));
        valid = false;
        return;
    }
    bool ok = true;
    wordIndex = layouttext::ParseField(fields[0], ok);
    // Any integer other than 1 reads as false here and in the next field, and the step stays
    // valid.
    isReverse = layouttext::ParseField(fields[1], ok) == 1;
    isHorizontal = layouttext::ParseField(fields[2], ok) == 1;
    placedMode = layouttext::ParseField(fields[3], ok);
    placedMinRow = layouttext::ParseField(fields[4], ok);
    placedMinColumn = layouttext::ParseField(fields[5], ok);
    valid = ok;
}

std::vector<LevelMapBuildStep> LevelMapBuildStep::StringToList(std::string_view text) {
    std::vector<LevelMapBuildStep> steps;
    // Unlike manual moves, empty pieces are not skipped: each becomes a step that is not valid,
    // and the builder then refuses the layout.
    for (auto piece : engine::Split(text, LIST_SERIALIZE_SEPARATOR)) steps.emplace_back(piece);
    return steps;
}

std::string LevelMapBuildStep::ToString() const {
    std::string s;
    s += std::to_string(wordIndex);
    s += SERIALIZE_SEPARATOR;
    s += isReverse ? '1' : '0';
    s += SERIALIZE_SEPARATOR;
    s += isHorizontal ? '1' : '0';
    s += SERIALIZE_SEPARATOR;
    s += std::to_string(placedMode);
    s += SERIALIZE_SEPARATOR;
    s += std::to_string(placedMinRow);
    s += SERIALIZE_SEPARATOR;
    s += std::to_string(placedMinColumn);
    return s;
}

std::string LevelMapBuildStep::ListToString(const std::vector<LevelMapBuildStep>& steps) {
    std::vector<std::string> pieces;
    for (const auto& s : steps) pieces.push_back(s.ToString());
    return wordtext::Join(pieces, LIST_SERIALIZE_SEPARATOR);
}

std::string LevelMapBuildStep::GetLog(const std::vector<std::string>& answers, bool isKeyWord) const {
    // An index outside the answers shows an empty answer, so a broken step can still be logged.
    std::string answer =
        wordIndex >= 0 && wordIndex < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(wordIndex)] : "";
    // The key word's colour goes before the reversed colour, so a reversed key word is told by its
    // arrow alone.
    const char* colour = isKeyWord ? "#ff0000" : (isReverse ? "#00ff00" : "#ffffff");
    // A vertical word that is not reversed has its first letter on top and reads downwards.
    const char* arrow = isHorizontal ? (isReverse ? "←" : "→") : (isReverse ? "↑" : "↓");
    return std::string("<color=") + colour + ">" + answer + " " + "</color>" + "      (" + arrow + ")\n" +
           "<color=" + "#A9A9A9" + ">" + LayoutModeName(placedMode) + " at " + "row: " +
           std::to_string(placedMinRow) + " column: " + std::to_string(placedMinColumn) + "</color>";
}

}  // namespace lexora
