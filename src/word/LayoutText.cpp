#include "word/LayoutText.h"

#include <string>

#include "app/core/Log.h"
#include "engine/Number.h"

namespace lexora::layouttext {

int ParseField(std::string_view text, bool& ok) {
    int32_t value = 0;
    if (engine::Number::TryParseInt32(text, value)) return value;
    // The same tolerant rule and log line as CommonMethod.TryParseInt, which this kernel does not link.
    Log::Error("TryParseInt failed! string: " + std::string(text));
    ok = false;
    return 0;
}

}  // namespace lexora::layouttext
