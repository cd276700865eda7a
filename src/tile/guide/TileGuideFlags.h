// The tile activity's one-time guides: one flag per guide in the player preferences (per device, kept
// across restarts and new weeks), true while the guide is still to show. A flag never written reads
// true. The "early levels" flags also read false once the current level is past CloseGuideLevelIndex
// (the eleventh level), without being written, so a new week that starts from level 1 offers them again.
// The pages that show a guide clear its flag once the guide was shown to its end.
#pragma once

#include <string>

namespace lexora {

class TileGameManager;

enum class TileGuide : int {
    ClickEntrance,
    ActivityOpen,
    QuickEnterLevel,
    CheckPointGift,
    RepeatPlay,
    Rules,
    Props,
    FlipRules,
    FlipProps,
    MajiangRules,
    MajiangProps,
    MajiangFlashlightProp,
    Tile3DRules,
    Tile3DProps,
    BlockRulesAchieveScore,
    BlockRulesGem,
    BlockProps,
    Jam3DRules,
    Jam3DProps,
    LevelPass,
    ScrewRule,
    ScrewProps,
    Count
};

// The Pebblix game's barrier kinds; each but None has a guide flag of its own.
enum class BarrierType : int {
    None = 0,
    Bomb = 1,
    Curtain = 2,
    Leaf = 3,
    ChainSingle = 4,
    Freeze = 5,
    Rope = 6,
    Exchange = 7,
    MagicBox = 8,
    Drapery = 9,
    Stone = 10
};

class TileGuideFlags {
public:
    explicit TileGuideFlags(const TileGameManager& hub) : hub_(hub) {}

    static const char* Key(TileGuide guide);
    static bool EarlyLevels(TileGuide guide);
    // "TileGameCanGuide" + the kind's name; "" for None and kinds outside the list.
    static std::string BarrierKey(BarrierType kind);

    // The stored flag, limited to the early levels where the guide is, and off in mode 0 for repeat play.
    bool Can(TileGuide guide) const;
    void Set(TileGuide guide, bool value) const;

    bool CanGuideClickEntrance() const { return Can(TileGuide::ClickEntrance); }
    bool CanGuideActivityOpen() const { return Can(TileGuide::ActivityOpen); }
    bool CanGuideQuickEnterLevel() const { return Can(TileGuide::QuickEnterLevel); }
    bool CanGuideCheckPointGift() const { return Can(TileGuide::CheckPointGift); }
    bool CanGuideRepeatPlay() const { return Can(TileGuide::RepeatPlay); }
    bool CanGuideRules() const { return Can(TileGuide::Rules); }
    bool CanGuideProps() const { return Can(TileGuide::Props); }
    bool CanGuideMajiangRules() const { return Can(TileGuide::MajiangRules); }
    bool CanGuideMajiangProps() const { return Can(TileGuide::MajiangProps); }
    bool CanGuideMajiangFlashlightProp() const { return Can(TileGuide::MajiangFlashlightProp); }
    bool CanGuideJam3DRules() const { return Can(TileGuide::Jam3DRules); }
    bool CanGuideJam3DProps() const { return Can(TileGuide::Jam3DProps); }
    bool CanGuideLevelPass() const { return Can(TileGuide::LevelPass); }

    // False for None; otherwise the kind's flag.
    bool CanGuidePebblixBarrier(BarrierType kind) const;
    // Clears the kind's flag; None writes nothing.
    void SetGuidePebblixBarrier(BarrierType kind) const;

    // A guide of the week's mode is pending: modes 0 and 6 the rules or props guide, mode 5 the jam
    // ones; every other mode (and no activity) counts as pending.
    bool CheckGuide() const;

private:
    const TileGameManager& hub_;
};

}  // namespace lexora
