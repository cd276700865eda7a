#include "word/WordAnswer.h"

namespace lexora {

const char* WordOrientationName(WordOrientation orientation) {
    switch (orientation) {
        case WordOrientation::Right: return "Right";
        case WordOrientation::Up: return "Up";
        case WordOrientation::Left: return "Left";
        case WordOrientation::Down: return "Down";
    }
    return "Unknown";
}

std::string WordAnswer::ToString() const {
    std::string text = "(";
    text.append(std::to_string(PosX)).append(",").append(std::to_string(PosY)).append(") ->");
    return text.append(WordOrientationName(Orientation)).append("<-").append(Answer);
}

}  // namespace lexora
