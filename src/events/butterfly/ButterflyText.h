// The list texts of the butterfly configuration: "1,2,3" as numbers and "a,b" as names.
#pragma once

#include <string>
#include <vector>

namespace lexora::butterflytext {

// Every part a whole number; an empty text, or one with a part that is not a number, gives an empty list.
std::vector<int> IntList(const std::string& text);
// The non-empty parts.
std::vector<std::string> TextList(const std::string& text);

}  // namespace lexora::butterflytext
