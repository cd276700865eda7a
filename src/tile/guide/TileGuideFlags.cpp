/*
 * Maps each guide to a preference key and decides whether the guide is still to show. Can checks
 * the mode and level limits first and reads the stored flag last, while Set writes the flag
 * whatever those limits say. Barrier kinds build their keys from a name list and have no level
 * limit.
 */
#include "tile/guide/TileGuideFlags.h"

#include "data/archive/UPlayerPrefs.h"
#include "tile/TileGameManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

struct FlagRow {
    const char* key;
    bool earlyLevels;
};

// Indexed by TileGuide, so the rows must keep the enum's order; the assert below checks only their
// number. The keys are stored on the device: a renamed key counts as never written, and its guide
// is offered again.
constexpr FlagRow kFlags[] = {
    {"TileGameGuideClickEntrance", false},    {"TileGameGuideActivityOpen", false},
    {"TileGameGuideQuickEnterLevel", true},   {"TileGameGuideCheckPointGift", true},
    {"TileGameGuideRepeatPlay", false},       {"TileGameGuideRules", true},
    {"TileGameGuideProps", true},             {"TileGameGuideFlipRules", true},
    {"TileGameGuideFlipProps", true},         {"TileGameGuideMajiangRules", true},
    {"TileGameGuideMajiangProps", true},      {"TileGameGuideMajiangFlashlight", false},
    {"TileGameGuideTile3DRules", true},       {"TileGameGuideTile3DProps", true},
    {"BlockGuideRulesAchieveScore", true},    {"BlockGuideRulesGem", true},
    {"BlockGuideProps", true},                {"Jam3DGuideRules", true},
    {"Jam3DGuideProps", true},                {"TileGameGuideLevelPass", true},
    {"ScrewGuideRules", true},                {"ScrewGuideProps", true},
};
static_assert(std::size(kFlags) == static_cast<size_t>(TileGuide::Count));

constexpr const char* kBarrierNames[] = {"None",  "Bomb",     "Curtain",  "Leaf",    "ChainSingle", "Freeze",
                                         "Rope",  "Exchange", "MagicBox", "Drapery", "Stone"};

const FlagRow& Row(TileGuide guide) { return kFlags[static_cast<size_t>(guide)]; }

}  // namespace

const char* TileGuideFlags::Key(TileGuide guide) { return Row(guide).key; }

bool TileGuideFlags::EarlyLevels(TileGuide guide) { return Row(guide).earlyLevels; }

std::string TileGuideFlags::BarrierKey(BarrierType kind) {
    const int i = static_cast<int>(kind);
    // The 11 names leave 1 to 10 as valid kinds: Bomb (1) gives TileGameCanGuideBomb.
    if (i <= 0 || i >= static_cast<int>(std::size(kBarrierNames))) return {};
    return std::string("TileGameCanGuide") + kBarrierNames[i];
}

bool TileGuideFlags::Can(TileGuide guide) const {
    if (guide == TileGuide::RepeatPlay && IsPlayMode(hub_.PlayMode(), TilePlayMode::Triple)) return false;
    // The limit level itself still counts as early: with a limit of 11, level 11 goes on to the
    // stored flag and level 12 gives false.
    if (EarlyLevels(guide) && hub_.CurLevelIndex() > hub_.CloseGuideLevelIndex()) return false;
    return UPlayerPrefs::GetBool(Key(guide), true);
}

void TileGuideFlags::Set(TileGuide guide, bool value) const { UPlayerPrefs::SetBool(Key(guide), value); }

bool TileGuideFlags::CanGuidePebblixBarrier(BarrierType kind) const {
    const std::string key = BarrierKey(kind);
    return !key.empty() && UPlayerPrefs::GetBool(key, true);
}

void TileGuideFlags::SetGuidePebblixBarrier(BarrierType kind) const {
    const std::string key = BarrierKey(kind);
    if (!key.empty()) UPlayerPrefs::SetBool(key, false);
}

bool TileGuideFlags::CheckGuide() const {
    switch (hub_.PlayMode()) {
        case 0:
        // Both flags are bound to the early levels, so past the limit these modes report false
        // even if the guides were never shown.
        case 6: return CanGuideRules() || CanGuideProps();
        case 5: return CanGuideJam3DRules() || CanGuideJam3DProps();
        default: return true;
    }
}

}  // namespace lexora
