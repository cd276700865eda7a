// The block puzzle's own small helpers (separate from the application's CommonMethod): tolerant
// converters that log instead of failing, list parsers for the saved texts, dictionary and list helpers,
// a no-repeat random draw, a factorial for scoring and a few general utilities.
//
// No method throws: unreadable input is logged with the fixed texts below and read as a zero value or
// an empty result. Numbers and booleans follow the invariant-culture parsers (blanks around and one
// sign allowed; "True"/"False" in any case). Main thread only; NoRepeatRandom draws from the engine's
// shared generator, Shuffle from a new generator seeded from the clock.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Number.h"
#include "engine/Split.h"

namespace lexora::block {

class CommonMethod {
public:
    // --- Converters: the value, or the type's zero with "SafeConverter... Failed! String: <text>" ------
    static bool ToBool(std::string_view text);
    static int32_t ToInt(std::string_view text);
    static int64_t ToLong(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);

    // --- Lists from text ----------------------------------------------------------------------------
    // Every piece between separators through ToInt; an empty text gives no items.
    static std::vector<int32_t> ToListInt(std::string_view text, char separator);
    // Like ToListInt, but a piece holding the range separator adds every integer from its first to its
    // last number inclusive (none when the last is below the first): "3,10-12,5" gives 3 10 11 12 5.
    static std::vector<int32_t> StringWithRangeToListInt(std::string_view text, char separator, char rangeSeparator);
    // The same numbers handed one by one to visit (returning false stops), without building the list:
    // a reader that stops at the first bad value never spells out a huge range.
    template <class Visit>
    static void ForEachWithRange(std::string_view text, char separator, char rangeSeparator, Visit&& visit);
    // The items' texts joined by the separator, which is written before an item only when the text
    // built so far is not empty.
    template <class T>
    static std::string ListToString(const std::vector<T>& items, char separator);

    // --- Dictionaries and lists ---------------------------------------------------------------------
    template <class Map, class Key>
    static typename Map::mapped_type GetValue(const Map& dictionary, const Key& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
    template <class Map, class Key, class V>
    static void SetValue(Map& dictionary, const Key& key, V&& value) {
        dictionary.insert_or_assign(key, std::forward<V>(value));
    }
    // Adds to the key's count; a missing key starts at 0.
    template <class Map, class Key, class V>
    static void AddValue(Map& dictionary, const Key& key, const V& amount) {
        dictionary[key] += amount;
    }
    // Appends to the key's list, creating the list when the key is missing.
    template <class Map, class Key, class V>
    static void AddElement(Map& dictionary, const Key& key, V&& value) {
        dictionary[key].push_back(std::forward<V>(value));
    }
    // The same pairs, enumerated in ascending key order.
    template <class Map>
    static std::map<typename Map::key_type, typename Map::mapped_type> SortKeyDic(const Map& dictionary) {
        return {dictionary.begin(), dictionary.end()};
    }
    // In place: while n > 1, k uniform in [0, n), n goes down by one, elements k and n swap.
    template <class T, class Generator>
    static void Shuffle(std::vector<T>& list, Generator& generator);
    // The same with a new generator seeded from the clock (the clock is the engine's, which tests set).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int64_t ticks = engine::Clock::UtcNow().Ticks();
        std::mt19937 generator(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
        Shuffle(list, generator);
    }
    template <class T>
    static void Swap(std::vector<T>& list, size_t i, size_t j) {
        std::swap(list[i], list[j]);
    }

    // --- Numbers and draws --------------------------------------------------------------------------
    // `times` different integers of [min, max] in draw order, drawn with the engine's random range;
    // "NoRepeatRandom: param wrong!" and nothing when times is negative or above the range's size.
    static std::vector<int32_t> NoRepeatRandom(int32_t min, int32_t max, int32_t times);
    // The same draws from the given generator (the piece generator's seeded one).
    static std::vector<int32_t> NoRepeatRandom(int32_t min, int32_t max, int32_t times, std::mt19937& generator);
    // 1 below 2, else n * Factorial(n - 1), wrapping in 32 bits.
    static int32_t Factorial(int32_t n);
    // The index before the given one in a cycle of count elements (count - 1 for index 0); 0 for an
    // empty cycle.
    static int32_t GetLoopIndex(int32_t index, int32_t count);
    // Clears the target, then sets the bits set in the source (arrays of equal length).
    static void BitCopy(std::vector<bool>& target, const std::vector<bool>& source);

    // --- Other utilities ----------------------------------------------------------------------------
    // True when the player owns at least one remove-ads item (10024).
    static bool HasRemoveAD();
    // The lines of the text, cut at "\r\n", "\r" or "\n", empty lines dropped; an empty text logs
    // "SplitTextByLine: param IsNullOrEmpty" and gives nothing.
    static std::vector<std::string> SplitTextByLine(std::string_view text);

private:
    template <class T>
    static std::string ItemText(const T& item);
};

template <class Visit>
void CommonMethod::ForEachWithRange(std::string_view text, char separator, char rangeSeparator, Visit&& visit) {
    if (text.empty()) return;
    for (std::string_view piece : engine::Split(text, separator)) {
        if (piece.find(rangeSeparator) != std::string_view::npos) {
            auto bounds = engine::Split(piece, rangeSeparator);
            const int64_t first = ToInt(bounds[0]);
            const int64_t last = ToInt(bounds[1]);
            for (int64_t v = first; v <= last; ++v) {
                if (!visit(static_cast<int32_t>(v))) return;
            }
        } else if (!visit(ToInt(piece))) {
            return;
        }
    }
}

template <class T>
std::string CommonMethod::ItemText(const T& item) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else if constexpr (std::is_same_v<T, bool>) {
        return engine::Number::ToString(item);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return std::to_string(static_cast<int64_t>(item));
    } else {
        return engine::Number::ToString(item);
    }
}

template <class T>
std::string CommonMethod::ListToString(const std::vector<T>& items, char separator) {
    std::string out;
    for (const T& item : items) {
        if (!out.empty()) out += separator;
        out += ItemText(item);
    }
    return out;
}

template <class T, class Generator>
void CommonMethod::Shuffle(std::vector<T>& list, Generator& generator) {
    size_t n = list.size();
    while (n > 1) {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(generator);
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace lexora::block
