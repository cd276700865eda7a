/*
 * Turns a portrait collection into JSON text and back, and holds the small parsing and percentage
 * helpers that go with it. Reading is all or nothing: FromJson fills a fresh record through
 * ReadEntry, ReadInt and ReadBool, and the first failed check drops that record and passes its
 * reason up. Writing does no checks, so a record changed in memory to hold, say, a negative chip
 * count is saved but refused on the next read.
 */
#include "data/records/PortraitRecord.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace lexora {

namespace {

using ordered = nlohmann::ordered_json;

// Reads an int member when present; false when it is present with another kind or out of range.
bool ReadInt(const nlohmann::json& j, const char* key, int& out, bool nonNegative, std::string& problem) {
    auto it = j.find(key);
    // A missing member counts as success and leaves out untouched, which is how the defaults of
    // the struct survive.
    if (it == j.end()) return true;
    // A number written with a fraction, such as 3.0, is a float to the JSON library and is refused
    // here.
    if (!it->is_number_integer()) {
        problem = std::string(key) + " is not an integer";
        return false;
    }
    // Read wide first, so that 3000000000 fails the range check instead of being narrowed to some
    // other int.
    const long long v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() || (nonNegative && v < 0)) {
        problem = std::string(key) + " is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // No conversion takes place: 0, 1 and "true" are refused.
    if (!it->is_boolean()) {
        problem = std::string(key) + " is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadEntry(const nlohmann::json& j, PortraitItemData& e, std::string& problem) {
    if (!j.is_object()) {
        problem = "a PortraitList entry is not an object";
        return false;
    }
    // The chain stops at the first failure, so problem names that member and e may be half filled;
    // the caller must then discard it. Only existChip has to be non-negative here, since classRate
    // uses -1 for a special portrait and gets its own check below.
    if (!ReadInt(j, "PortraitID", e.PortraitID, false, problem) || !ReadInt(j, "ChipID", e.ChipID, false, problem) ||
        !ReadInt(j, "chipSynthetiseNum", e.chipSynthetiseNum, false, problem) || !ReadInt(j, "classRate", e.classRate, false, problem) ||
        !ReadInt(j, "existChip", e.existChip, true, problem) || !ReadInt(j, "caseID", e.caseID, false, problem) ||
        !ReadBool(j, "inUse", e.inUse, problem)) {
        return false;
    }
    // The draw indexes weights by class: a class outside -1 .. 12 would read past them.
    if (e.classRate < -1 || e.classRate > 12) {
        problem = "classRate " + std::to_string(e.classRate) + " of portrait " + std::to_string(e.PortraitID) + " is out of range";
        return false;
    }
    return true;
}

}  // namespace

std::string PortraitArchiveCache::ToJson() const {
    // The ordered JSON type keeps members in the order they are assigned, where the plain one
    // would sort them by name. Moving an assignment therefore changes the stored text.
    ordered list = ordered::array();
    for (const PortraitItemData& e : PortraitList) {
        ordered item;
        item["PortraitID"] = e.PortraitID;
        item["ChipID"] = e.ChipID;
        item["chipSynthetiseNum"] = e.chipSynthetiseNum;
        item["classRate"] = e.classRate;
        item["existChip"] = e.existChip;
        item["caseID"] = e.caseID;
        item["inUse"] = e.inUse;
        list.push_back(std::move(item));
    }
    ordered j;
    j["PortraitList"] = std::move(list);
    j["ExcessChip"] = ExcessChip;
    j["AcornCount"] = AcornCount;
    j["CdCounter"] = CdCounter;
    j["Safety"] = Safety;
    j["FreeAcorn"] = FreeAcorn;
    j["NeedPopups"] = NeedPopups;
    j["ShowExcessChip"] = ShowExcessChip;
    j["CaseCache"] = CaseCache;
    j["RemainLevel"] = RemainLevel;
    j["RemainOpenID"] = RemainOpenID;
    j["EntryShowPopups"] = EntryShowPopups;
    return j.dump();
}

std::optional<PortraitArchiveCache> PortraitArchiveCache::FromJson(const std::string& text, std::string* problem) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<PortraitArchiveCache> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, so the next check must come before any use of j.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not an object");
    PortraitArchiveCache r;
    if (auto it = j.find("PortraitList"); it != j.end()) {
        if (!it->is_array()) return fail("PortraitList is not an array");
        for (const nlohmann::json& item : *it) {
            PortraitItemData e;
            // One bad entry rejects the whole record, not just that entry.
            if (!ReadEntry(item, e, why)) return fail(why);
            r.PortraitList.push_back(e);
        }
    }
    // The four counters must not be negative; CaseCache, RemainLevel and RemainOpenID may be, and
    // RemainOpenID starts at -1.
    if (!ReadInt(j, "ExcessChip", r.ExcessChip, true, why) || !ReadInt(j, "AcornCount", r.AcornCount, true, why) ||
        !ReadInt(j, "CdCounter", r.CdCounter, true, why) || !ReadInt(j, "Safety", r.Safety, true, why) ||
        !ReadBool(j, "FreeAcorn", r.FreeAcorn, why) || !ReadBool(j, "NeedPopups", r.NeedPopups, why) ||
        !ReadBool(j, "ShowExcessChip", r.ShowExcessChip, why) || !ReadInt(j, "CaseCache", r.CaseCache, false, why) ||
        !ReadInt(j, "RemainLevel", r.RemainLevel, false, why) || !ReadInt(j, "RemainOpenID", r.RemainOpenID, false, why) ||
        !ReadBool(j, "EntryShowPopups", r.EntryShowPopups, why)) {
        return fail(why);
    }
    return r;
}

PortraitItemData* PortraitArchiveCache::Find(int portraitId) {
    for (PortraitItemData& e : PortraitList) {
        if (e.PortraitID == portraitId) return &e;
    }
    return nullptr;
}

// Shares the search of the other overload; the cast holds only as long as that one changes
// nothing.
const PortraitItemData* PortraitArchiveCache::Find(int portraitId) const { return const_cast<PortraitArchiveCache*>(this)->Find(portraitId); }

bool PortraitArchiveCache::ExistAnyChip() const {
    for (const PortraitItemData& e : PortraitList) {
        if (e.existChip > 0) return true;
    }
    return false;
}

// "{101, 102,x}" gives the ids 101 and 102 and puts "x" in bad. Order and duplicates are kept.
std::vector<int> GetAvatarIDByStr(const std::string& text, std::vector<std::string>* bad) {
    std::vector<int> ids;
    std::string piece;
    auto flush = [&] {
        size_t b = piece.find_first_not_of(" \t");
        size_t e = piece.find_last_not_of(" \t");
        const std::string t = b == std::string::npos ? "" : piece.substr(b, e - b + 1);
        piece.clear();
        // Empty pieces, as in "{}" or "1,,2", are skipped without being reported as bad.
        if (t.empty()) return;
        size_t used = 0;
        // Keeps out forms that stoll would take, such as "+5". "5-3" passes this test, but stoll
        // stops after one character and the length comparison below rejects it; a lone "-" makes
        // stoll throw.
        bool ok = t.find_first_not_of("-0123456789") == std::string::npos;
        long long v = 0;
        if (ok) {
            try {
                v = std::stoll(t, &used);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok || used != t.size() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            if (bad) bad->push_back(t);
            return;
        }
        ids.push_back(static_cast<int>(v));
    };
    for (char c : text) {
        if (c == '{' || c == '}') continue;
        if (c == ',') {
            flush();
        } else {
            piece += c;
        }
    }
    // The last piece has no comma after it, so it is handled here.
    flush();
    return ids;
}

int RoundedPercent(long long cur, long long total) {
    if (total <= 0) return 0;
    const long long n = cur * 100;
    long long q = n / total;
    const long long r = n % total;
    // Comparing twice the remainder with total finds the half without floating point. For 3/8, 300
    // / 8 is 37 with remainder 4, an exact half on an odd quotient, so 38; for 1/8 it is 12 with
    // remainder 4, and the even 12 stays.
    if (2 * r > total || (2 * r == total && (q % 2) != 0)) ++q;
    return static_cast<int>(q);
}

int WholePercent(double chance) {
    // Six decimals are more than any table writes; the product is then exact in integers.
    const long long micro = std::llround(chance * 1e6);
    // Integer division drops the rest: 0.295 becomes 295000 and then 29.
    return static_cast<int>(micro / 10000);
}

}  // namespace lexora
