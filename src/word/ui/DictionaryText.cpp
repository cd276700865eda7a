/*
 * Changes the case of UTF-8 words by going through UTF-16 and mapping one unit at a time, and
 * makes fetched text harmless to the rich-text renderer. The mapping functions share one
 * character-class locale, created on first use. Where it cannot be created, they fall back to
 * ASCII letters.
 */
#include "word/ui/DictionaryText.h"

#include <locale.h>
#include <wctype.h>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/WordText.h"

namespace lexora {

namespace {

// The C.UTF-8 character classes: Unicode's simple case mapping without a language's exceptions.
locale_t InvariantLocale() {
    // The result is kept even when it is null, so the error is logged once and the fallback then
    // holds for the whole run.
    static locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!made) Log::Error("DictionaryText: the C.UTF-8 locale is missing; only ASCII letters change case");
        return made;
    }();
    return locale;
}

char16_t MapUnit(char16_t unit, bool upper) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;  // surrogates keep their case, as single units do
    if (locale_t locale = InvariantLocale()) {
        wint_t mapped = upper ? towupper_l(unit, locale) : towlower_l(unit, locale);
        // A result beyond 0xFFFF does not fit in one unit, so the letter is left unchanged rather
        // than cut off.
        return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : unit;
    }
    if (upper && unit >= 'a' && unit <= 'z') return static_cast<char16_t>(unit - 'a' + 'A');
    if (!upper && unit >= 'A' && unit <= 'Z') return static_cast<char16_t>(unit - 'A' + 'a');
    return unit;
}

// The apostrophe belongs to the word, so "don't" becomes "Don't" and not "Don'T".
bool IsWordUnit(char16_t unit) {
    if (unit == '\'') return true;
    if (locale_t locale = InvariantLocale()) return iswalnum_l(unit, locale) != 0;
    return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

std::string Map(std::string_view text, bool upper) {
    std::u16string units = wordtext::ToU16(text);
    // Each unit maps to exactly one unit, so the length never changes and "ß" cannot grow into
    // "SS".
    for (char16_t& unit : units) unit = MapUnit(unit, upper);
    return wordtext::ToUtf8(units);
}

}  // namespace

std::string DictionaryText::ToLower(std::string_view text) { return Map(text, false); }

std::string DictionaryText::ToUpper(std::string_view text) { return Map(text, true); }

std::string DictionaryText::ToTitleCase(std::string_view text) {
    std::u16string units = wordtext::ToU16(text);
    for (size_t start = 0; start < units.size();) {
        if (!IsWordUnit(units[start])) {
            ++start;
            continue;
        }
        size_t end = start;
        bool allUpper = true;
        while (end < units.size() && IsWordUnit(units[end])) {
            // Units without an upper-case form, such as digits, do not count against capitals:
            // "3D" stays as it is, while "hAUS" becomes "Haus".
            if (MapUnit(units[end], true) != units[end]) allUpper = false;
            ++end;
        }
        if (!allUpper) {
            units[start] = MapUnit(units[start], true);
            for (size_t i = start + 1; i < end; ++i) units[i] = MapUnit(units[i], false);
        }
        start = end;
    }
    return wordtext::ToUtf8(units);
}

// The result is a view into the argument, so the caller must keep that text alive. Text of blanks
// only gives an empty view.
std::string_view DictionaryText::Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string DictionaryText::EscapeRichText(std::string_view text) {
    static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += kZeroWidthSpace;
    }
    return out;
}

std::string DictionaryText::CleanHtml(std::string_view html) {
    return EscapeRichText(CommonMethod::ClearHtmlSymbols(html));
}

}  // namespace lexora
