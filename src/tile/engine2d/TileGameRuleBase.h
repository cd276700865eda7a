// The rule interface of the 2D tile page: everything the page does that depends on the rule set goes
// through one rule object, created per opening of the page from the rules registered by play mode
// (the triple rule for mode 0; a mode without a rule leaves the page closed). Every operation has a
// do-nothing default.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Registrations.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/Routine.h"
#include "tile/TileLevelConfig.h"
#include "tile/TileLevelParams.h"

namespace lexora {

class BaseBlock;
class UITileGame;

// What the page hands the continue host page "UITileSlotFull" when a level is lost or left.
struct UITileSlotFullParam {
    int mode = 0;  // SlotFullPageMode
    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;          // tiles left on the board (reports)
    bool secondPopup = false;  // the tower's confirmation showing of the same record
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UITileSlotFullParam, mode, replayCount, playTime, leftTile, secondPopup)
};

// What the page hands the success page "UITileGameSuccess".
struct UITileGameSuccessParam {
    int level = 0;
    std::vector<std::pair<int, int>> rewards;  // (item id, count)
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UITileGameSuccessParam, level, rewards)
};

class TileGameRuleBase {
public:
    explicit TileGameRuleBase(UITileGame& page);
    virtual ~TileGameRuleBase() = default;

    virtual void Init(bool pIsNewLevel, const TileLevelConfig& pConfig, bool pIsBack) {}
    virtual void Update() {}
    virtual void BlockTap(BaseBlock* pBlock, bool reduceMoveCount) {}
    virtual bool CheckFailure() { return false; }
    virtual bool CheckOnTap() { return true; }
    virtual void FailedPlayOn() {}
    virtual void Restart() {}
    virtual void SaveArchive() {}
    virtual void OnClickGoBack() {}
    virtual void ClearArchive() {}
    virtual void OnBeginOpen(bool pIsBack) {}
    virtual void OnClose() {}
    virtual void Replay() {}
    virtual engine::Routine LevelSuccess();
    virtual engine::Routine LevelFailed(UITileSlotFullParam pParam);
    virtual void TryShowGuide() {}
    // None: no rewards for this rule set.
    virtual std::optional<std::vector<PropLocalData>> GetLevelReward(int levelId) { return std::nullopt; }

    // The level's first-clear rewards ("id,count;id,count"); none for an empty text. Empty pieces are
    // skipped; a piece that is not two integers is logged and skipped.
    static std::optional<std::vector<PropLocalData>> ParseLevelReward(const std::string& text);
    static std::optional<std::vector<PropLocalData>> GetLevelTotalReward(int levelId);

protected:
    // The played level's first-clear rewards: none (an empty list) for a replay of an earlier level or
    // outside a week.
    std::optional<std::vector<PropLocalData>> FirstClearReward(int levelId) const;
    // The success page's parameter for the played level, with GetLevelReward's rewards.
    UITileGameSuccessParam SuccessParam();

    UITileGame& uiTileGame;
    UiTileGameParam mParam;
};

// The rules by play mode, registered from the features' Register functions.
class TileGameRules {
public:
    using Factory = std::function<std::unique_ptr<TileGameRuleBase>(UITileGame&)>;
    static void Register(int playMode, Factory factory) { Factories()[playMode] = std::move(factory); }
    // The rule of the mode; none when no rule is registered for it.
    static std::unique_ptr<TileGameRuleBase> Create(int playMode, UITileGame& page);
    static void Clear() { Factories().clear(); }

private:
    static std::map<int, Factory>& Factories();
};

}  // namespace lexora
