/*
 * Shared helpers for the game: parsers that fall back to a default instead of throwing, item lists
 * read from configuration texts, markup removal, clock and date helpers, and tests of which kind
 * of level is being played. The list parsers are built on Split and the single-value parsers, so a
 * bad number ends as a logged 0 inside an otherwise usable list. The level tests read the shared
 * DataManager::Player and give a default answer while there is none. GetCurrentPlayLevelMode
 * combines them in a fixed order.
 */
#include "app/helpers/CommonMethod.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "app/core/Log.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "engine/Clock.h"
#include "engine/Collation.h"
#include "engine/DateTimeFormat.h"
#include "engine/Number.h"
#include "engine/Split.h"

namespace lexora {

namespace {

// Null while there is no player data, so each use below tests it first.
PlayerData* Player() { return DataManager::Player.get(); }

}  // namespace

std::vector<std::string> CommonMethod::Split(std::string_view text, char separator) {
    auto pieces = engine::Split(text, separator);
    // Copied into strings of their own, so the result does not depend on the lifetime of text.
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

// --- Tolerant parsers -------------------------------------------------------------------------------

int32_t CommonMethod::TryParseInt(std::string_view pString) {
    int32_t v = 0;
    if (engine::Number::TryParseInt32(pString, v)) return v;
    Log::Error("TryParseInt failed! string: " + std::string(pString));
    // The same value as a genuine "0"; only the log tells them apart.
    return 0;
}

int64_t CommonMethod::TryParseLong(std::string_view pString) {
    int64_t v = 0;
    if (engine::Number::TryParseInt64(pString, v)) return v;
    Log::Error("TryParseLong failed! string: " + std::string(pString));
    return 0;
}

float CommonMethod::TryParseFloat(std::string_view pString) {
    float v = 0;
    if (engine::Number::TryParseSingle(pString, v)) return v;
    Log::Error("TryParseFloat failed! string: " + std::string(pString));
    return 0;
}

double CommonMethod::TryParseDouble(std::string_view pString) {
    double v = 0;
    if (engine::Number::TryParseDouble(pString, v)) return v;
    Log::Error("TryParseDouble failed! string: " + std::string(pString));
    return 0;
}

char CommonMethod::TryParseChar(std::string_view pString) {
    // Counts bytes, so a single non-ASCII character in UTF-8 is rejected. The fallback is the
    // digit '0', not a null character.
    if (pString.size() == 1) return pString[0];
    Log::Error("TryParseChar failed! string: " + std::string(pString));
    return '0';
}

engine::DateTime CommonMethod::TryParseDateTime(std::string_view pString, std::string_view pFormat) {
    engine::DateTime parsed;
    if (engine::DateTimeFormat::TryParseExact(pString, pFormat, parsed)) return parsed;
    // Unlike the number parsers, a failure here is not logged; callers see only the zero time.
    return TimeUtils::Zero();
}

engine::DateTime CommonMethod::TryParseShortDateTime(std::string_view pString) {
    return TryParseDateTime(pString, "MM/dd/yyyy");
}

// --- Lists and texts --------------------------------------------------------------------------------

std::vector<int32_t> CommonMethod::TryParseListInt(std::string_view pString, char pSplit) {
    std::vector<int32_t> out;
    if (pString.empty()) return out;
    // A bad piece keeps its position as 0: "1,x,3" split at ',' gives 1, 0, 3.
    for (const std::string& part : Split(pString, pSplit)) out.push_back(TryParseInt(part));
    return out;
}

std::vector<std::string> CommonMethod::TryParseListString(std::string_view pString, char pSplit) {
    if (pString.empty()) return {};
    return Split(pString, pSplit);
}

std::optional<PropLocalData> CommonMethod::ParsePropString(std::string_view pPropString, char pIDCountSplit) {
    std::vector<std::string> parts = Split(pPropString, pIDCountSplit);
    // Pieces after the second are ignored, so "7:5:9" split at ':' is item 7 with count 5.
    if (parts.size() < 2) {
        Log::Error("ParsePropString: Prop format wrong!");
        return std::nullopt;
    }
    return PropLocalData(TryParseInt(parts[0]), TryParseInt(parts[1]));
}

std::vector<PropLocalData> CommonMethod::ParsePropListString(std::string_view pProps, char pIDCountSplit,
                                                             char pItemsSplit) {
    // An empty text is one empty item, which logs as malformed (only the number lists treat "" as none).
    std::vector<PropLocalData> out;
    for (const std::string& part : Split(pProps, pItemsSplit)) {
        // Malformed items are dropped, so the result can be shorter than the text suggests. An
        // item with two pieces that are not numbers is kept with zeros.
        if (auto prop = ParsePropString(part, pIDCountSplit)) out.push_back(*prop);
    }
    return out;
}

std::vector<PropLocalData> CommonMethod::ParsePropString(std::string_view pPropIDs, std::string_view pPropCounts,
                                                         char pSplit) {
    std::vector<std::string> ids = Split(pPropIDs, pSplit);
    std::vector<std::string> counts = Split(pPropCounts, pSplit);
    std::vector<PropLocalData> out;
    // Ids and counts are paired by position, so with unequal lengths no pairing can be relied on
    // and nothing is returned.
    if (ids.size() != counts.size()) {
        Log::Error("ParsePropString: Lenght not match!");
        return out;
    }
    for (size_t i = 0; i < ids.size(); ++i) out.emplace_back(TryParseInt(ids[i]), TryParseInt(counts[i]));
    return out;
}

// Adds up the counts of equal ids and keeps the order of first appearance: 2 of item 1, 1 of item
// 5 and 3 of item 1 become 5 of item 1 and 1 of item 5.
std::vector<PropLocalData> CommonMethod::MergePropList(const std::vector<PropLocalData>& source) {
    std::vector<PropLocalData> merged;
    for (const PropLocalData& prop : source) {
        auto it = std::find_if(merged.begin(), merged.end(), [&](const PropLocalData& m) { return m.Id == prop.Id; });
        if (it == merged.end()) {
            merged.emplace_back(prop.Id, prop.Count);
        } else {
            // Counts come from table texts: a sum past int's range stops at its edge.
            const int64_t sum = static_cast<int64_t>(it->Count) + prop.Count;
            it->Count = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
        }
    }
    return merged;
}

float CommonMethod::GetPercent(float InNumerator, float InDenominator) {
    // A zero denominator counts as complete and gives 1. Other results are not limited to 0..1: 3
    // over 2 gives 1.5.
    if (InDenominator == 0) {
        Log::Error("InDenominator is Zero!");
        return 1;
    }
    return InNumerator / InDenominator;
}

int CommonMethod::GetCentCout(double number) {
    double cents = number * 100.0;
    double whole = std::trunc(cents);
    int result = static_cast<int>(whole);
    // An exact half is dropped, not rounded up: 0.125 is 12.5 cents and gives 12, while 0.126
    // gives 13.
    if (cents - whole > 0.5) ++result;
    return result;
}

std::array<int, 6> CommonMethod::GetSixPartInts(int coinNum) {
    int part = coinNum / 6;
    // The last part takes the remainder so that the six add up to coinNum: 100 gives five times 16
    // and then 20.
    return {part, part, part, part, part, coinNum - 5 * part};
}

std::string CommonMethod::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere with length 0, so done would never advance and the loop
    // below would not end.
    if (from.empty()) return text;
    size_t at = text.find(from);
    if (at == std::string::npos) return text;
    // Copied once into a new text: replacing in place moves the rest of the text at every match.
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    // The search resumes behind the match in the original text, so a replacement that contains the
    // pattern is not replaced again.
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out += to;
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    return out;
}

// Works in four passes whose order matters. Tags go first, so angle brackets produced by decoding
// survive: "&#60;b&#62;" ends as "<b>". The bracket pass needs its references still encoded, so it
// runs before the last pass blanks whatever references remain.
std::string CommonMethod::ClearHtmlSymbols(std::string_view pHtmlString) {
    // 1. Tags: every "<...>" span.
    std::string text;
    for (size_t i = 0; i < pHtmlString.size();) {
        if (pHtmlString[i] == '<') {
            size_t close = pHtmlString.find('>', i + 1);
            // A '<' that is never closed is ordinary text and is copied as it stands.
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        text += pHtmlString[i++];
    }
    // 2. Character references, in this order.
    static const std::pair<const char*, const char*> kReferences[] = {
        {"&#160;", " "}, {"&#34;", "\""}, {"&#39;", "'"}, {"&#38;", "&"}, {"&#60;", "<"}, {"&#62;", ">"}, {"&#58;", ":"}};
    // "&#38;" is decoded before the three after it, so "&#38;#60;" first becomes "&#60;" and then
    // "<".
    for (const auto& [from, to] : kReferences) text = ReplaceAll(std::move(text), from, to);
    // 3. Bracketed spans "&#91;...&#93;" (greedy, within one line). Each line's end and last "&#93;"
    // are looked up once, so a long line of unclosed brackets stays linear.
    {
        std::string out;
        size_t i = 0;
        size_t lineEnd = 0, close = std::string::npos;
        bool haveLine = false;
        while (i < text.size()) {
            size_t open = text.find("&#91;", i);
            if (open == std::string::npos) break;
            // The cached line end and closing position hold for every opening on the same line;
            // they are looked up again only once an opening lies past that line.
            if (!haveLine || open >= lineEnd) {
                // At position 0, open - 1 would wrap round and make rfind search the whole text,
                // hence the separate case.
                const size_t lineStart = open == 0 ? 0 : text.rfind('\n', open - 1) + 1;  // npos + 1 is 0
                lineEnd = text.find('\n', open);
                if (lineEnd == std::string::npos) lineEnd = text.size();
                const size_t last = std::string_view(text).substr(lineStart, lineEnd - lineStart).rfind("&#93;");
                close = last == std::string_view::npos ? std::string::npos : lineStart + last;
                haveLine = true;
            }
            // The closing reference must start behind the five characters of the opening one. The
            // last one on the line counts, so "x&#91;a&#93;b&#91;c&#93;y" becomes "xy".
            if (close != std::string::npos && close >= open + 5) {
                out.append(text, i, open - i);
                i = close + 5;
            } else {
                // No closing reference follows, so only the '&' is copied and the search moves on;
                // the next pass turns the leftover "&#91;" into a blank.
                out.append(text, i, open + 1 - i);
                i = open + 1;
            }
        }
        out.append(text, i, std::string::npos);
        text.swap(out);
    }
    // 4. Any other reference "&#[a-zA-Z0-9]*;" becomes one blank.
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "&#") == 0) {
            // Skips the name of the reference, which may be empty, so "&#;" is blanked too. The
            // cast below is needed because isalnum is undefined for negative char values, which
            // UTF-8 bytes can be.
            size_t j = i + 2;
            while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
            if (j < text.size() && text[j] == ';') {
                out += ' ';
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::vector<std::string>& CommonMethod::SortStringByLength(std::vector<std::string>& pList) {
    // Length is in bytes, so accented text sorts as longer than it looks. The stable sort keeps
    // texts of equal length in their given order.
    std::stable_sort(pList.begin(), pList.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return pList;
}

std::string CommonMethod::ParseToString(const std::map<std::string, std::string>& parameters) {
    std::vector<const std::pair<const std::string, std::string>*> pairs;
    for (const auto& kv : parameters) pairs.push_back(&kv);
    // The map is already in byte order, but the output follows the collation order. Keys that
    // compare equal there stay in map order because the sort is stable.
    std::stable_sort(pairs.begin(), pairs.end(), [](auto* a, auto* b) { return engine::Collation::Less(a->first, b->first); });
    std::string out = "{";
    for (const auto* kv : pairs) {
        if (kv->first.empty() || kv->second.empty()) continue;
        out += kv->first + ":" + kv->second + ",";
    }
    // The opening brace guarantees that back() has a character to read, and with no pairs written
    // the result is "{}".
    if (out.back() == ',') out.pop_back();
    return out + "}";
}

// --- Time -------------------------------------------------------------------------------------------

int64_t CommonMethod::GetCurTickInSecond() { return engine::Clock::LocalNow().Ticks() / engine::TimeSpan::TicksPerSecond; }

int64_t CommonMethod::GetCurTickInMilliSecond() {
    // Based on local time, so a changed clock or time zone makes the value jump; differences suit
    // short spans such as the gap between clicks in BuildVersionUtils.
    return engine::Clock::LocalNow().Ticks() / engine::TimeSpan::TicksPerMillisecond;
}

std::string CommonMethod::DateTimeToString(const engine::DateTime& pDateTime, std::string_view pFormat) {
    return engine::DateTimeFormat::Format(pDateTime, pFormat);
}

std::string CommonMethod::DateTimeToShortString(const engine::DateTime& pDateTime) {
    return DateTimeToString(pDateTime, "MM/dd/yyyy");
}

engine::DateTime CommonMethod::GetEndTime(const engine::DateTime& serverTime, int addDay, int addHour) {
    // Counts from the start of the server's day, not from the current time: at 18:30, one day and
    // 4 hours give 04:00 tomorrow.
    return serverTime.Date().AddDays(addDay).AddHours(addHour);
}

engine::DayOfWeek CommonMethod::GetStartOfWeekMonday(const engine::DateTime& date) {
    // Shifts the numbering by one day: 1 becomes 0 and 0 becomes 6. The result is a position in
    // the week, so its enumerator name is no longer that of the date.
    return static_cast<engine::DayOfWeek>((static_cast<int>(date.DayOfWeek()) + 6) % 7);
}

// The names have consecutive text ids: month 1 reads 70098 and month 12 reads 70109. The month is
// not checked.
std::string CommonMethod::GetMonthName(int pMonth) { return LocalLanguage::Instance()->Item(70097 + pMonth); }

bool CommonMethod::IsNewADConfigPlayer() {
    // A missing or malformed time becomes TimeUtils::Zero() and is compared as such. The install
    // time is written with dashes and the window with slashes, hence the two formats.
    engine::DateTime install = TryParseDateTime(DataManager::Instance()->GetString("InstallApkTime", ""), "yyyy-MM-dd HH:mm:ss");
    std::vector<std::string> window = Split(ConstantData::Instance()->GetConstantData(ConstantID::E_NewADConfigInstallTime), '&');
    if (window.size() < 2) return false;
    engine::DateTime start = TryParseDateTime(window[0], "yyyy/M/dd HH:mm:ss");
    engine::DateTime end = TryParseDateTime(window[1], "yyyy/M/dd HH:mm:ss");
    // Both ends of the window are included.
    return start <= install && install <= end;
}

void CommonMethod::DoAfterTime(float pAfterTime, std::function<void()> pAction, engine::Component* pMonoOwner) {
    if (pAfterTime <= 0) {
        // With no delay the action runs before this function returns, and pMonoOwner is not
        // consulted.
        if (pAction) pAction();
        return;
    }
    auto trigger = std::make_shared<TimerTrigger>(pAfterTime, std::move(pAction), pMonoOwner);
    trigger->Run();
}

// --- Level kinds ------------------------------------------------------------------------------------

bool CommonMethod::AllCommonLevelFinish() { return Player() && Player()->AllCommonLevelFinish; }

bool CommonMethod::IsNewMainLevel(int pLevelID) {
    // Once all common levels are finished no level counts as new, not even the current one.
    return !AllCommonLevelFinish() && Player() && pLevelID == Player()->CurrentLevel;
}

bool CommonMethod::IsMainButNotNewLevel(int pLevelID) {
    // Defined by exclusion, so an id that fits none of the other kinds, including 0, lands here.
    return !IsNewMainLevel(pLevelID) && !IsEndlessLevel(pLevelID) && !IsDailyLevel(pLevelID);
}

namespace {
// Without player data the level is 0, which the tests below treat like any other id.
int PlayLevel() { return DataManager::Player ? DataManager::Player->PlayLevel : 0; }
}  // namespace

bool CommonMethod::IsPlayNewMainLevel() { return IsNewMainLevel(PlayLevel()); }
bool CommonMethod::IsPlayEndlessLevel() { return IsEndlessLevel(PlayLevel()); }
bool CommonMethod::IsPlayDailyLevel() { return IsDailyLevel(PlayLevel()); }
bool CommonMethod::IsPlayMainButNotNewLevel() { return IsMainButNotNewLevel(PlayLevel()); }

LevelMode CommonMethod::GetCurrentPlayLevelMode() {
    // The first match wins, and MainOld is what remains, in line with IsPlayMainButNotNewLevel.
    if (IsPlayNewMainLevel()) return LevelMode::Main;
    if (IsPlayEndlessLevel()) return LevelMode::Master;
    if (IsPlayDailyLevel()) return LevelMode::Daily;
    return LevelMode::MainOld;
}

int CommonMethod::GetLevelNumberByID(int levelID) {
    if (std::optional<int> number = ConfigDatabase::Current().LevelNumber(levelID)) return *number;
    Log::Error("DataManager.Instance..LevelCfgSQL.SelectTbyId<LevelConfig> return null, ID: " + std::to_string(levelID));
    // An unknown id is logged and shown as level 1, so callers always get a number.
    return 1;
}

int CommonMethod::GetLatestLevelNumber() { return GetLevelNumberByID(Player() ? Player()->CurrentLevel : 0); }
int CommonMethod::GetCurrentLevelNumber() { return GetLevelNumberByID(PlayLevel()); }

}  // namespace lexora
