// Field parsing shared by the layout records.
#pragma once

#include <string_view>

namespace lexora::layouttext {

// A decimal integer (optional sign, surrounding blanks); otherwise logs
// "TryParseInt failed! string: " + the text, sets ok to false and gives 0.
int ParseField(std::string_view text, bool& ok);

}  // namespace lexora::layouttext
