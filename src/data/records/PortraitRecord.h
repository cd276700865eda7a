// The saved record of a portrait collection: one entry per portrait (chips owned, chips needed, rarity,
// case, worn) and the collection's counters. Shared by the word-game collection, its tile-activity copy,
// the lucky climb's album and the head-icon service: a plain record, with its JSON form (members in
// their fixed order, no indentation) and the checks a stored or downloaded text must pass before use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexora {

struct PortraitItemData {
    int PortraitID = 0;
    int ChipID = 0;
    int chipSynthetiseNum = 0;
    int classRate = 0;
    int existChip = 0;
    int caseID = 0;
    bool inUse = false;

    // The special portrait of a case (rarity -1).
    bool IsSpecial() const { return classRate == -1; }
    // Owned chips divided by the chips needed is exactly 1; never with 0 chips needed.
    bool IsComplete() const { return chipSynthetiseNum != 0 && existChip / chipSynthetiseNum == 1; }
};

struct PortraitArchiveCache {
    std::vector<PortraitItemData> PortraitList;
    int ExcessChip = 0;
    int AcornCount = 0;
    int CdCounter = 0;
    int Safety = 0;
    bool FreeAcorn = false;
    bool NeedPopups = true;
    bool ShowExcessChip = false;
    int CaseCache = 0;
    int RemainLevel = 0;
    int RemainOpenID = -1;
    bool EntryShowPopups = true;

    // The record as stored: one JSON object, members in the order above.
    std::string ToJson() const;
    // The record from its text; none (with the reason in *problem) when the text is not JSON, a member
    // has the wrong kind, or a count is negative. Missing members keep their defaults.
    static std::optional<PortraitArchiveCache> FromJson(const std::string& text, std::string* problem = nullptr);

    // The first entry of that portrait; null when there is none. Valid until the list changes.
    PortraitItemData* Find(int portraitId);
    const PortraitItemData* Find(int portraitId) const;
    bool ExistAnyChip() const;
};

// The ids of a case's AvatarID text: braces dropped, split at ",", each piece a decimal id. Pieces that
// are not decimal integers are skipped (and named in *bad).
std::vector<int> GetAvatarIDByStr(const std::string& text, std::vector<std::string>* bad = nullptr);

// cur / total as a whole percentage, halves to the even neighbour, computed exactly (5/24 -> 21,
// 3/24 -> 12); 0 for a total of 0 or less.
int RoundedPercent(long long cur, long long total);

// The whole part of chance x 100, read as the decimal the configuration wrote (0.29 -> 29, where the
// double product would give 28).
int WholePercent(double chance);

}  // namespace lexora
