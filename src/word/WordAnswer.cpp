/*
 * Builds a one-line readable text for an answer by joining its place, its direction's name and its
 * letters.
 */
#include "word/WordAnswer.h"

namespace lexora {

const char* WordOrientationName(WordOrientation orientation) {
    switch (orientation) {
        case WordOrientation::Right: return "Right";
        case WordOrientation::Up: return "Up";
        case WordOrientation::Left: return "Left";
        case WordOrientation::Down: return "Down";
    }
    // Reached when the value matches none of the cases above, so callers still get a string to
    // append.
    return "Unknown";
}

std::string WordAnswer::ToString() const {
    std::string text = "(";
    text += std::to_string(PosX);
    text += ',';
    text += std::to_string(PosY);
    text += ") ->";
    text += WordOrientationName(Orientation);
    text += "<-";
    text += Answer;
    return text;
}

}  // namespace lexora
