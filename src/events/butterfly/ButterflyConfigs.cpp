/*
 * Turns the list texts and numbered columns of the butterfly rows into values that can be looked
 * up. The two text helpers split comma lists by different rules: IntList refuses a whole list over
 * one bad entry, while TextList just skips empty pieces. The row accessors map a 1-based level or
 * answer count to the matching numbered member, and answer with 0 or an empty text outside the
 * range instead of failing.
 */
#include "events/butterfly/ButterflyConfigs.h"

#include <charconv>

#include "events/butterfly/ButterflyText.h"

namespace lexora {

namespace butterflytext {

// "1, 2,3" gives {1, 2, 3}, as spaces around an entry are trimmed. "1,,2", "1,", "4x" or a number
// too large for int each give an empty list, so a caller never gets part of a list.
std::vector<int> IntList(const std::string& text) {
    std::vector<int> list;
    if (text.empty()) return list;
    size_t start = 0;
    // The <= lets the empty piece after a trailing comma be seen; the last pass sets start to size
    // + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        size_t a = start, b = end;
        while (a < b && text[a] == ' ') ++a;
        while (b > a && text[b - 1] == ' ') --b;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + a, text.data() + b, value);
        if (a == b || ec != std::errc() || ptr != text.data() + b) return {};
        list.push_back(value);
        start = end + 1;
    }
    return list;
}

// Pieces are kept as written, spaces included: "a,,b" gives {"a", "b"}.
std::vector<std::string> TextList(const std::string& text) {
    std::vector<std::string> list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) list.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

}  // namespace butterflytext

int32_t ButterflySceneConfig::UnlockNeed(int k) const {
    const int32_t needs[10] = {unlockNeed_01, unlockNeed_02, unlockNeed_03, unlockNeed_04, unlockNeed_05,
                               unlockNeed_06, unlockNeed_07, unlockNeed_08, unlockNeed_09, unlockNeed_10};
    return k >= 1 && k <= 10 ? needs[k - 1] : 0;
}

// The result refers to the row's own string, so it lives no longer than the row; the static empty
// text gives an out-of-range k something lasting to refer to.
const std::string& ButterflySceneConfig::UnlockPoint(int k) const {
    static const std::string empty;
    const std::string* points[10] = {&unlockPoint_01, &unlockPoint_02, &unlockPoint_03, &unlockPoint_04, &unlockPoint_05,
                                     &unlockPoint_06, &unlockPoint_07, &unlockPoint_08, &unlockPoint_09, &unlockPoint_10};
    return k >= 1 && k <= 10 ? *points[k - 1] : empty;
}

const std::string& ButterflySceneConfig::UnlockRes(int k) const {
    static const std::string empty;
    const std::string* res[10] = {&unlockRes_01, &unlockRes_02, &unlockRes_03, &unlockRes_04, &unlockRes_05,
                                  &unlockRes_06, &unlockRes_07, &unlockRes_08, &unlockRes_09, &unlockRes_10};
    return k >= 1 && k <= 10 ? *res[k - 1] : empty;
}

int32_t ButterflyOutputConfig::AnswerNum(int answers) const {
    const int32_t counts[20] = {answerNum1,  answerNum2,  answerNum3,  answerNum4,  answerNum5,  answerNum6,  answerNum7,
                                answerNum8,  answerNum9,  answerNum10, answerNum11, answerNum12, answerNum13, answerNum14,
                                answerNum15, answerNum16, answerNum17, answerNum18, answerNum19, answerNum20};
    return answers >= 1 && answers <= 20 ? counts[answers - 1] : 0;
}

}  // namespace lexora
