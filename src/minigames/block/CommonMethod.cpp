/*
 * Turns text into numbers, lists and lines, and supplies small integer, bit and random helpers.
 * The scalar converters differ only in the parser and log prefix they hand to Convert, and the
 * list readers send their pieces through ToInt, so one bad piece costs a log line and a zero
 * rather than the whole list. The functions keep no state of their own; the three-argument
 * NoRepeatRandom advances the engine's shared generator.
 */
#include "minigames/block/CommonMethod.h"

#include <limits>

#include "app/core/Log.h"
#include "engine/Random.h"

namespace lexora::block {

namespace {

// The parsed value, or the type's zero with the failure line.
template <class T, class Parse>
T Convert(std::string_view text, Parse parse, std::string_view failure) {
    // The parser writes into value, but a failed parse returns a fresh T{}, so whatever it may
    // have left there is dropped.
    T value{};
    if (parse(text, value)) return value;
    std::string line(failure);
    line += text;
    Log::Error(line);
    return T{};
}

}  // namespace

bool CommonMethod::ToBool(std::string_view text) {
    return Convert<bool>(text, engine::Number::TryParseBool, "SafeConverter.ToBool Failed! String: ");
}

int32_t CommonMethod::ToInt(std::string_view text) {
    return Convert<int32_t>(text, engine::Number::TryParseInt32, "SafeConverter.ToInt Failed! String: ");
}

int64_t CommonMethod::ToLong(std::string_view text) {
    return Convert<int64_t>(text, engine::Number::TryParseInt64, "SafeConverter.ToLong Failed! String: ");
}

float CommonMethod::ToFloat(std::string_view text) {
    return Convert<float>(text, engine::Number::TryParseSingle, "SafeConverter ToFloat Failed! String: ");
}

double CommonMethod::ToDouble(std::string_view text) {
    return Convert<double>(text, engine::Number::TryParseDouble, "SafeConverter ToDouble Failed! String: ");
}

std::vector<int32_t> CommonMethod::ToListInt(std::string_view text, char separator) {
    std::vector<int32_t> out;
    if (text.empty()) return out;
    // An unreadable piece still takes its place in the list, so positions hold: "4,x,6" gives 4 0
    // 6.
    for (std::string_view piece : engine::Split(text, separator)) out.push_back(ToInt(piece));
    return out;
}

std::vector<int32_t> CommonMethod::StringWithRangeToListInt(std::string_view text, char separator, char rangeSeparator) {
    std::vector<int32_t> out;
    // The visitor never stops early, so a wide range is built in full here; use ForEachWithRange
    // to stop at a limit.
    ForEachWithRange(text, separator, rangeSeparator, [&out](int32_t v) {
        out.push_back(v);
        return true;
    });
    return out;
}

std::vector<int32_t> CommonMethod::NoRepeatRandom(int32_t min, int32_t max, int32_t times) {
    return NoRepeatRandom(min, max, times, engine::Random::Generator());
}

std::vector<int32_t> CommonMethod::NoRepeatRandom(int32_t min, int32_t max, int32_t times, std::mt19937& generator) {
    // Both ends count, so 3 to 5 gives n = 3. The 64-bit sum keeps a span such as INT32_MIN to
    // INT32_MAX from overflowing, and reversed bounds give zero or less.
    const int64_t n = static_cast<int64_t>(max) - min + 1;
    // This must come before the pool is sized, since a negative n would turn into a huge size_t.
    if (times < 0 || times > n) {
        Log::Error("NoRepeatRandom: param wrong!");
        return {};
    }
    std::vector<int32_t> pool(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) pool[static_cast<size_t>(i)] = static_cast<int32_t>(min + i);
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(times));
    for (int32_t i = 0; i < times; ++i) {
        // The numbers not yet drawn fill the first n - i slots, so the draw is limited to that
        // part.
        const int k = engine::Random::Range(generator, 0, static_cast<int>(n - i));
        out.push_back(pool[static_cast<size_t>(k)]);
        // The last undrawn number fills the gap, which rules out repeats without shifting the
        // pool. From 3 4 5 6, drawing slot 1 yields 4 and leaves 3 6 5 for the next draw.
        pool[static_cast<size_t>(k)] = pool[static_cast<size_t>(n - 1 - i)];
    }
    return out;
}

int32_t CommonMethod::Factorial(int32_t n) {
    // Unsigned arithmetic makes the wrap well defined where signed overflow would not be. It
    // starts at 13, whose factorial comes out as 1932053504.
    uint32_t result = 1;
    for (int32_t i = 2; i <= n; ++i) result *= static_cast<uint32_t>(i);
    return static_cast<int32_t>(result);
}

int32_t CommonMethod::GetLoopIndex(int32_t index, int32_t count) {
    if (count <= 0) return 0;
    // Adding count - 1 steps back by one without going negative at index 0: with 5 elements, 0
    // gives 4 and 3 gives 2. The 64-bit sum cannot overflow.
    return static_cast<int32_t>((static_cast<int64_t>(index) + count - 1) % count);
}

void CommonMethod::BitCopy(std::vector<bool>& target, const std::vector<bool>& source) {
    // The target's length rules: bits past the end of a shorter source become false, and extra
    // source bits are ignored.
    for (size_t i = 0; i < target.size(); ++i) target[i] = i < source.size() && source[i];
}

std::vector<std::string> CommonMethod::SplitTextByLine(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) {
        Log::Error("SplitTextByLine: param IsNullOrEmpty");
        return lines;
    }
    size_t start = 0;
    // The extra pass at i == size acts as a final line break, so a last line without one is still
    // added.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.emplace_back(text.substr(start, i - start));
        // The bounds test comes first, so that the extra pass at the end never reads past the
        // text.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace lexora::block
