/*
 * Runs Lua patterns over strings by backtracking and charges the work to the script's instruction
 * budget. The pattern searches build a Matcher with Start, then call Reset and Match for each
 * starting place. Match and MatchHere walk the pattern together and recurse where a choice may
 * have to be undone. Captures stay in the Matcher as pointers into the subject and become Lua
 * values only once a match has succeeded. The step count runs on across starting places, so a long
 * scan of short failures is charged too, and the remainder is charged before results are returned.
 */
#include "framework/script/LuaPatterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstring>

#include "framework/script/LuaEnv.h"

namespace lexora::lua_patterns {

namespace {

// Everything here stays trivially destructible: a script error leaves these frames through Lua's
// non-local exit.

constexpr int kMaxCaptures = 32;
constexpr int kMaxNesting = 200;          // nested repetitions and captures before "pattern too complex"
constexpr long long kStepsPerCharge = 4096;  // steps gathered before they are charged to the budget
constexpr const char* kSpecials = "^$*+?.([%-";

// Both marks are negative, so they can share the length field with real lengths, which start at 0.
constexpr std::ptrdiff_t kOpenCapture = -1;
constexpr std::ptrdiff_t kPositionCapture = -2;

// start points into the subject and owns nothing, so a capture is valid only while the subject
// string stays on the Lua stack or in an upvalue.
struct Capture {
    const char* start;
    std::ptrdiff_t length;  // >= 0 once closed
};

// c and letter are unsigned because the ctype functions take no negative value other than EOF; a
// plain char above 127 could be negative.
bool InClass(unsigned char c, unsigned char letter) {
    bool in = false;
    switch (std::tolower(letter)) {
        case 'a': in = std::isalpha(c); break;
        case 'c': in = std::iscntrl(c); break;
        case 'd': in = std::isdigit(c); break;
        case 'g': in = std::isgraph(c); break;
        case 'l': in = std::islower(c); break;
        case 'p': in = std::ispunct(c); break;
        case 's': in = std::isspace(c); break;
        case 'u': in = std::isupper(c); break;
        case 'w': in = std::isalnum(c); break;
        case 'x': in = std::isxdigit(c); break;
        case 'z': in = c == '\0'; break;  // the zero byte (an older spelling scripts may still use)
        default: return letter == c;  // an escaped character stands for itself
    }
    // An upper-case letter asks for the complement: for %D and '7', isdigit is true and the result
    // false. Letters that name no class have already returned above, so they are not inverted.
    return std::isupper(letter) ? !in : in;
}

// One run of the matcher over a subject and a pattern (the pattern without its anchor).
struct Matcher {
    lua_State* L;
    const char* subject;
    const char* subjectEnd;
    const char* patternEnd;
    int captures;
    int nesting;
    long long steps;
    Capture capture[kMaxCaptures];

    // steps is left alone here, since clearing it for each starting place would lose work not yet
    // charged. Old capture entries may stay too, as only those below captures are read.
    void Reset() {
        captures = 0;
        nesting = 0;
    }

    // Counts one unit of matching work; the budget is charged in batches.
    void Step() {
        if (++steps >= kStepsPerCharge) Charge();
    }
    // Hands over exactly the steps gathered since the last charge. Callers also use it at the end
    // of a search, so that a remainder below 4096 is not dropped.
    void Charge() {
        const long long spent = steps;
        steps = 0;
        if (!LuaEnv::From(L)->Spend(spent)) LuaEnv::RaiseSpentBudget(L);
    }

    // The message goes through "%s" because several messages contain a '%' that luaL_error would
    // otherwise read as a format. luaL_error does not return, but its declared type does not say
    // so, hence the unreachable mark.
    [[noreturn]] void Fail(const char* message) {
        luaL_error(L, "%s", message);
        __builtin_unreachable();
    }

    // The end of the character class starting at p (a character, '.', an escape or a set).
    const char* ClassEnd(const char* p) {
        if (*p == '%') {
            if (p + 1 >= patternEnd) Fail("malformed pattern (ends with '%')");
            return p + 2;
        }
        if (*p != '[') return p + 1;
        const char* q = p + 1;
        if (q < patternEnd && *q == '^') ++q;
        // The set's first character is a member even when it is ']'.
        bool first = true;
        for (;;) {
            if (q >= patternEnd) Fail("malformed pattern (missing ']')");
            if (*q == ']' && !first) return q + 1;
            first = false;
            // The escaped character is skipped together with its '%', so it cannot close the set.
            // In "[%]x]" the ']' at offset 2 is passed over and the one at offset 4 ends the
            // class, giving 5.
            if (*q == '%') {
                ++q;
                if (q >= patternEnd) Fail("malformed pattern (missing ']')");
            }
            ++q;
        }
    }

    // c against the set from '[' at p to its closing ']' at close.
    static bool InSet(unsigned char c, const char* p, const char* close) {
        const char* q = p + 1;
        bool negated = false;
        if (*q == '^') {
            negated = true;
            ++q;
        }
        for (; q < close; ++q) {
            if (*q == '%') {
                ++q;
                if (InClass(c, static_cast<unsigned char>(*q))) return !negated;
            } else if (q + 2 < close && q[1] == '-') {
                if (static_cast<unsigned char>(q[0]) <= c && c <= static_cast<unsigned char>(q[2])) return !negated;
                q += 2;
            } else if (static_cast<unsigned char>(*q) == c) {
                return !negated;
            }
        }
        return negated;
    }

    // Whether the subject character at s belongs to the class from p to classEnd.
    bool Single(const char* s, const char* p, const char* classEnd) const {
        // The end of the subject belongs to no class, not even '.', which also keeps *s from being
        // read there. The repetition loops rely on this to stop.
        if (s >= subjectEnd) return false;
        const auto c = static_cast<unsigned char>(*s);
        switch (*p) {
            case '.': return true;
            case '%': return InClass(c, static_cast<unsigned char>(p[1]));
            case '[': return InSet(c, p, classEnd - 1);
            default: return static_cast<unsigned char>(*p) == c;
        }
    }

    // Matches the pattern from p at s: the end of the match, or null.
    const char* Match(const char* s, const char* p) {
        // nesting counts the Match calls now active, not the total. It is lowered again on return,
        // so many alternatives tried one after another do not add up, while deep recursion ends in
        // an error before it can exhaust the C stack.
        if (++nesting > kMaxNesting) Fail("pattern too complex");
        const char* end = MatchHere(s, p);
        --nesting;
        return end;
    }

    // Items with a single way to go on advance s and p and loop, which costs no nesting. Captures
    // and repetitions hand the rest of the pattern to another Match, so a failure there comes back
    // here and another choice can be tried.
    const char* MatchHere(const char* s, const char* p) {
        for (;;) {
            Step();
            if (p >= patternEnd) return s;
            switch (*p) {
                case '(':
                    // "()" is taken as one item, so p moves past both parentheses and no Close
                    // follows for it.
                    if (p + 1 < patternEnd && p[1] == ')') return Open(s, p + 2, kPositionCapture);
                    return Open(s, p + 1, kOpenCapture);
                case ')': return Close(s, p + 1);
                case '$':
                    // '$' is an anchor only as the last character of the pattern; elsewhere it
                    // drops through to be matched as an ordinary character.
                    if (p + 1 == patternEnd) return s == subjectEnd ? s : nullptr;
                    break;
                case '%':
                    if (p + 1 >= patternEnd) break;  // ClassEnd reports it
                    if (p[1] == 'b') {
                        s = Balanced(s, p + 2);
                        if (!s) return nullptr;
                        // Skips the four characters of %bxy; Balanced has already checked that x
                        // and y are there.
                        p += 4;
                        continue;
                    }
                    if (p[1] == 'f') {
                        p += 2;
                        if (p >= patternEnd || *p != '[') Fail("missing '[' after '%f' in pattern");
                        const char* setEnd = ClassEnd(p);
                        // The places before the subject and after its end count as '\0', so a
                        // frontier can hold at either edge. For "%f[%a]" on "(ab", offset 1 fits:
                        // '(' is outside the set and 'a' inside. s does not move, as a frontier
                        // takes up no text.
                        const auto before = static_cast<unsigned char>(s == subject ? '\0' : s[-1]);
                        const auto at = static_cast<unsigned char>(s < subjectEnd ? *s : '\0');
                        if (InSet(before, p, setEnd - 1) || !InSet(at, p, setEnd - 1)) return nullptr;
                        p = setEnd;
                        continue;
                    }
                    if (std::isdigit(static_cast<unsigned char>(p[1]))) {
                        s = SameAsCapture(s, p[1]);
                        if (!s) return nullptr;
                        p += 2;
                        continue;
                    }
                    break;
                default: break;
            }
            const char* classEnd = ClassEnd(p);
            const bool matches = Single(s, p, classEnd);
            // The character after the class decides how often it may repeat. '\0' stands for the
            // end of the pattern and falls to the default case, a single occurrence.
            const char quantifier = classEnd < patternEnd ? *classEnd : '\0';
            switch (quantifier) {
                case '?':
                    if (matches) {
                        // Taking the character is tried first, in a nested Match because it may
                        // have to be undone. Going on without it is the last choice left, so that
                        // continues in this loop.
                        if (const char* end = Match(s + 1, classEnd + 1)) return end;
                    }
                    p = classEnd + 1;
                    continue;
                // The one required occurrence is used up here, so Longest may settle for none
                // beyond it.
                case '+': return matches ? Longest(s + 1, p, classEnd) : nullptr;
                case '*': return Longest(s, p, classEnd);
                case '-': return Shortest(s, p, classEnd);
                default:
                    if (!matches) return nullptr;
                    ++s;
                    p = classEnd;
                    continue;
            }
        }
    }

    // As many repetitions of the class as fit, then one fewer at a time until the rest matches.
    const char* Longest(const char* s, const char* p, const char* classEnd) {
        std::ptrdiff_t count = 0;
        while (Single(s + count, p, classEnd)) {
            Step();
            ++count;
        }
        for (; count >= 0; --count) {
            if (const char* end = Match(s + count, classEnd + 1)) return end;
        }
        return nullptr;
    }

    // As few repetitions of the class as let the rest match.
    const char* Shortest(const char* s, const char* p, const char* classEnd) {
        // The rest is tried before each further character is taken, and each try goes through
        // Match, which counts its steps.
        for (;;) {
            if (const char* end = Match(s, classEnd + 1)) return end;
            if (!Single(s, p, classEnd)) return nullptr;
            ++s;
        }
    }

    // Captures are numbered by their opening parenthesis. The slot is given back if the rest
    // fails, so another path through the pattern finds the numbering as it was.
    const char* Open(const char* s, const char* p, std::ptrdiff_t kind) {
        if (captures >= kMaxCaptures) Fail("too many captures");
        capture[captures] = {s, kind};
        ++captures;
        const char* end = Match(s, p);
        if (!end) --captures;
        return end;
    }

    const char* Close(const char* s, const char* p) {
        // A closing parenthesis belongs to the latest capture still open. In "((a)b)" the first
        // ')' closes index 1; the second finds that one closed and takes index 0.
        int open = captures - 1;
        while (open >= 0 && capture[open].length != kOpenCapture) --open;
        if (open < 0) Fail("invalid pattern capture");
        capture[open].length = s - capture[open].start;
        const char* end = Match(s, p);
        // The capture is opened again on failure, because an earlier choice may reach this
        // parenthesis once more with a different end.
        if (!end) capture[open].length = kOpenCapture;
        return end;
    }

    // %bxy: from an x at s to the y that balances it.
    const char* Balanced(const char* s, const char* p) {
        if (p + 1 >= patternEnd) Fail("malformed pattern (missing arguments to '%b')");
        if (s >= subjectEnd || *s != p[0]) return nullptr;
        const char open = p[0];
        const char close = p[1];
        int depth = 1;
        while (++s < subjectEnd) {
            Step();
            if (*s == close) {
                if (--depth == 0) return s + 1;
            } else if (*s == open) {
                ++depth;
            }
        }
        return nullptr;
    }

    // %1 to %9: the text a closed capture matched, again.
    const char* SameAsCapture(const char* s, char digit) {
        const int index = digit - '1';
        // A reference to a capture that does not exist or is still open is an error in the
        // pattern, not a failed match. '0' gives index -1 and ends here too.
        if (index < 0 || index >= captures || capture[index].length == kOpenCapture) {
            luaL_error(L, "invalid capture index %%%d", index + 1);
        }
        const std::ptrdiff_t length = capture[index].length;
        if (length < 0) return nullptr;  // a position capture holds no text
        // The remaining length is compared first, so memcmp never reads past the subject.
        if (subjectEnd - s < length || std::memcmp(capture[index].start, s, static_cast<size_t>(length)) != 0) return nullptr;
        return s + length;
    }

    // Pushes capture i of the match from s to e (the whole match when the pattern has none).
    void PushCapture(int i, const char* s, const char* e) {
        if (i >= captures) {
            if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
            lua_pushlstring(L, s, static_cast<size_t>(e - s));
            return;
        }
        const Capture& c = capture[i];
        if (c.length == kOpenCapture) luaL_error(L, "unfinished capture");
        if (c.length == kPositionCapture) {
            // A position capture yields a 1-based integer rather than text.
            lua_pushinteger(L, static_cast<lua_Integer>(c.start - subject) + 1);
        } else {
            lua_pushlstring(L, c.start, static_cast<size_t>(c.length));
        }
    }

    // Pushes every capture (or the whole match when wholeIfNone and there is none); returns the count.
    int PushCaptures(const char* s, const char* e, bool wholeIfNone) {
        const int n = captures == 0 && wholeIfNone ? 1 : captures;
        // Up to 32 values may be pushed, more than the stack slots Lua guarantees a C function by
        // default.
        luaL_checkstack(L, n, "too many captures");
        for (int i = 0; i < n; ++i) PushCapture(i, s, e);
        return n;
    }
};

// The start of the pattern is not kept; callers pass it to Match, after removing the anchor where
// they support one.
Matcher Start(lua_State* L, const char* subject, size_t subjectLength, const char* pattern, size_t patternLength) {
    Matcher m;
    m.L = L;
    m.subject = subject;
    m.subjectEnd = subject + subjectLength;
    m.patternEnd = pattern + patternLength;
    m.captures = 0;
    m.nesting = 0;
    m.steps = 0;
    return m;
}

// A 1-based position that may count from the end, as the library's start arguments do.
size_t StartPosition(lua_Integer position, size_t length) {
    if (position > 0) return static_cast<size_t>(position);
    if (position == 0) return 1;
    if (position < -static_cast<lua_Integer>(length)) return 1;
    // The unsigned addition wraps round to the intended value: -2 with length 5 gives 5 - 2 + 1 =
    // 4. Results beyond the end are possible for positive positions, and callers must handle them.
    return length + static_cast<size_t>(position) + 1;
}

bool HasSpecials(const char* p, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        // strchr also finds the terminator of kSpecials, so a zero byte has to be excluded or it
        // would count as special.
        if (p[i] != '\0' && std::strchr(kSpecials, p[i])) return true;
    }
    return false;
}

// The first occurrence of the needle in the haystack, counting each place tried.
const char* FindPlain(Matcher& m, const char* hay, size_t hayLength, const char* needle, size_t needleLength) {
    // The empty needle is answered first, as the search below reads needle[0] and compares
    // needleLength - 1 bytes.
    if (needleLength == 0) return hay;
    if (needleLength > hayLength) return nullptr;
    const char* last = hay + (hayLength - needleLength);
    // Each comparison costs one step plus one for every full 64 bytes of the needle: 200 bytes
    // cost 1 + 3 = 4.
    const long long cost = 1 + static_cast<long long>(needleLength >> 6);
    for (const char* at = hay; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, needle[0], static_cast<size_t>(last - at) + 1));
        if (!at) return nullptr;
        m.steps += cost;
        if (m.steps >= kStepsPerCharge) m.Charge();
        if (std::memcmp(at + 1, needle + 1, needleLength - 1) == 0) return at;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    const size_t init = StartPosition(luaL_optinteger(L, 3, 1), length);
    // A start just past the last character is allowed, because an empty match can still be found
    // there. With length 5, init 6 passes and 7 fails.
    if (init > length + 1) {
        luaL_pushfail(L);
        return 1;
    }
    Matcher m = Start(L, s, length, p, patternLength);
    // A pattern without special characters means the same as plain text, so it takes the quicker
    // search even when the fourth argument is not set.
    if (find && (lua_toboolean(L, 4) || !HasSpecials(p, patternLength))) {
        const char* at = FindPlain(m, s + init - 1, length - init + 1, p, patternLength);
        m.Charge();
        if (!at) {
            luaL_pushfail(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at - s) + 1);
        // The end position is 1-based and inclusive: "ll" in "hello" is at offset 2, giving 3 and
        // 4.
        lua_pushinteger(L, static_cast<lua_Integer>(at - s) + static_cast<lua_Integer>(patternLength));
        return 2;
    }
    const bool anchored = patternLength > 0 && *p == '^';
    if (anchored) {
        ++p;
        --patternLength;
    }
    const char* from = s + init - 1;
    for (;;) {
        m.Reset();
        if (const char* end = m.Match(from, p)) {
            m.Charge();
            if (find) {
                lua_pushinteger(L, static_cast<lua_Integer>(from - s) + 1);
                lua_pushinteger(L, static_cast<lua_Integer>(end - s));
                // No captures means no extra values here, so the null bounds are never read; the 2
                // counts the positions pushed just before.
                return m.PushCaptures(nullptr, nullptr, false) + 2;
            }
            return m.PushCaptures(from, end, true);
        }
        // The check follows the attempt, so the end of the subject is tried once as a starting
        // place. An anchored pattern gets only its first place.
        if (anchored || from >= m.subjectEnd) break;
        ++from;
    }
    m.Charge();
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFirst(lua_State* L) { return FindOrMatch(L, false); }

// The iterator of gmatch; upvalues: the subject, the pattern, where the next search starts and where
// the last match ended (-1 before the first), both as 0-based offsets.
int NextMatch(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &length);
    // '^' is not removed for gmatch, so Match treats it as an ordinary character. GMatch has
    // already turned number arguments into strings, so both upvalues are strings.
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
    const lua_Integer lastEnd = lua_tointeger(L, lua_upvalueindex(4));
    Matcher m = Start(L, s, length, p, patternLength);
    for (const char* from = s + lua_tointeger(L, lua_upvalueindex(3)); from <= m.subjectEnd; ++from) {
        m.Reset();
        const char* end = m.Match(from, p);
        // An empty match right where the last one ended is no new match.
        if (end && end - s != lastEnd) {
            m.Charge();
            lua_pushinteger(L, end - s);
            lua_replace(L, lua_upvalueindex(3));
            lua_pushinteger(L, end - s);
            lua_replace(L, lua_upvalueindex(4));
            return m.PushCaptures(from, end, true);
        }
    }
    m.Charge();
    // An offset beyond the end keeps the loop from running again, so later calls go on returning
    // nothing.
    lua_pushinteger(L, static_cast<lua_Integer>(length) + 1);
    lua_replace(L, lua_upvalueindex(3));
    return 0;
}

int GMatch(lua_State* L) {
    size_t length = 0;
    luaL_checklstring(L, 1, &length);
    luaL_checkstring(L, 2);
    size_t init = StartPosition(luaL_optinteger(L, 3, 1), length);
    if (init > length + 1) init = length + 1;
    // Only the subject and the pattern may stay below the two integers, because the closure takes
    // the top four values as its upvalues in this order.
    lua_settop(L, 2);
    lua_pushinteger(L, static_cast<lua_Integer>(init) - 1);
    lua_pushinteger(L, -1);
    lua_pushcclosure(L, NextMatch, 4);
    return 1;
}

// Appends the replacement of the match from s to e: the replacement text with its % references, the
// table's value at the first capture, or the function's result for the captures.
void AddReplacement(Matcher& m, luaL_Buffer* b, const char* s, const char* e, int kind) {
    lua_State* L = m.L;
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        size_t length = 0;
        const char* r = lua_tolstring(L, 3, &length);
        const char* rEnd = r + length;
        for (; r < rEnd; ++r) {
            if (*r != '%') {
                luaL_addchar(b, *r);
                continue;
            }
            ++r;
            if (r < rEnd && *r == '%') {
                luaL_addchar(b, '%');
            } else if (r < rEnd && std::isdigit(static_cast<unsigned char>(*r))) {
                if (*r == '0') {
                    luaL_addlstring(b, s, static_cast<size_t>(e - s));
                } else {
                    // A position capture is an integer, so the value is converted to a string. The
                    // original is then removed, leaving just the string on top for luaL_addvalue
                    // to take.
                    m.PushCapture(*r - '1', s, e);
                    luaL_tolstring(L, -1, nullptr);
                    lua_remove(L, -2);
                    luaL_addvalue(b);
                }
            } else {
                luaL_error(L, "invalid use of '%c' in replacement string", '%');
            }
        }
        return;
    }
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int n = m.PushCaptures(s, e, true);
        lua_call(L, n, 1);
    } else {
        // A table is looked up by the first capture only, or by the whole match if there is none.
        // lua_gettable replaces the key with the value and respects metamethods.
        m.PushCapture(0, s, e);
        lua_gettable(L, 3);
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, static_cast<size_t>(e - s));  // false or nil keeps the match
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    } else {
        luaL_addvalue(b);
    }
}

int GSub(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    const int kind = lua_type(L, 3);
    // The default cannot cut a result short: a subject of n characters has n + 1 places where a
    // match may start, and each yields at most one.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(length) + 1);
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                     "string/function/table");
    const bool anchored = patternLength > 0 && *p == '^';
    if (anchored) {
        ++p;
        --patternLength;
    }
    Matcher m = Start(L, s, length, p, patternLength);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    const char* from = s;
    const char* lastEnd = nullptr;
    lua_Integer count = 0;
    while (count < most) {
        m.Reset();
        const char* end = m.Match(from, p);
        // An empty match right where the last one ended is passed over and one character copied
        // instead. Replacing "" with "-" in "abc" gives "-a-b-c-" and a count of 4, while "%w*"
        // replaces "abc" once and not again at its end.
        if (end && end != lastEnd) {
            ++count;
            m.Charge();
            AddReplacement(m, &b, from, end, kind);
            from = lastEnd = end;
        } else if (from < m.subjectEnd) {
            luaL_addchar(&b, *from++);
        } else {
            break;
        }
        if (anchored) break;
    }
    m.Charge();
    // Copies what was not searched because of the limit or the anchor; after a full scan this is
    // empty.
    luaL_addlstring(&b, from, static_cast<size_t>(m.subjectEnd - from));
    luaL_pushresult(&b);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void Install(lua_State* L, int table) {
    // A relative index would shift with each function pushed: -1 would name the function instead
    // of the table.
    table = lua_absindex(L, table);
    const luaL_Reg functions[] = {{"find", Find}, {"match", MatchFirst}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr}};
    for (const luaL_Reg* f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setfield(L, table, f->name);
    }
}

}  // namespace lexora::lua_patterns
