// Reading direction of an answer on the board; rows grow upwards, so Right and Down read normally.
#pragma once

namespace lexora {

enum class WordOrientation { Right = 0, Up = 1, Left = 2, Down = 3 };

const char* WordOrientationName(WordOrientation orientation);

}  // namespace lexora
