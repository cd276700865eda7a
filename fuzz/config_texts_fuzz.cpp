// Fuzzes the readers of the text cells of a downloaded configuration table: the tolerant number, date
// and list parsers and the item lists of reward cells ("id,count&id,count", or parallel id and count
// lists), merged as a reward page merges them. The first byte picks the separators (its value modulo 4)
// and, for parallel lists, where the input splits into the id list and the count list (a line break).
// Whatever the text, nothing throws, overflows or crashes; a parsed item list written again reads back
// the same.
#include <cstdint>
#include <string>

#include "app/helpers/CommonMethod.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;

struct Separators {
    char idCount;
    char items;
};
constexpr Separators kSeparators[] = {{',', '&'}, {',', ';'}, {'-', ','}, {'_', '|'}};

std::string Written(const std::vector<PropLocalData>& items, Separators sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += sep.items;
        out += std::to_string(items[i].Id) + sep.idCount + std::to_string(items[i].Count);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const std::string_view text = in.rest;
    const Separators sep = kSeparators[in.selector % 4];

    (void)CommonMethod::TryParseInt(text);
    (void)CommonMethod::TryParseLong(text);
    (void)CommonMethod::TryParseFloat(text);
    (void)CommonMethod::TryParseDouble(text);
    (void)CommonMethod::TryParseChar(text);
    (void)CommonMethod::TryParseDateTime(text);
    (void)CommonMethod::TryParseShortDateTime(text);
    (void)CommonMethod::TryParseListInt(text, sep.items);
    (void)CommonMethod::TryParseListString(text, sep.items);

    // One reward cell.
    const std::vector<PropLocalData> items = CommonMethod::ParsePropListString(text, sep.idCount, sep.items);
    const std::vector<PropLocalData> again = CommonMethod::ParsePropListString(Written(items, sep), sep.idCount, sep.items);
    Check(again.size() == items.size(), "a written reward list reads back with another length");
    for (size_t i = 0; i < items.size(); ++i) {
        Check(again[i].Id == items[i].Id && again[i].Count == items[i].Count, "a reward item reads back differently");
    }
    (void)CommonMethod::MergePropList(items);

    // Two cells: the ids and the counts.
    const size_t split = text.find('\n');
    if (split != std::string_view::npos) {
        const std::vector<PropLocalData> pairs = CommonMethod::ParsePropString(text.substr(0, split), text.substr(split + 1), sep.items);
        (void)CommonMethod::MergePropList(pairs);
    }
    return 0;
}
