// The won page "UITileGameSuccess" of every tile play mode: it grants the level's rewards when it opens
// (once per won level: a history re-opening grants nothing), shows them, and its claim button flies the
// coins, then enters the next level at once (constant 26) or goes back to the map with the acorns won.
//
// Its parameter is the engines' UITileGameSuccessParam, or an engine's JSON object {"level": L,
// "firstClear": true} whose rewards are the level's first-clear rewards.
//
// The acorn mini-game's complete case drops the acorn rewards; card packs are dropped while no card
// collection runs, and drawn on the card panel when one does.
#pragma once

#include <memory>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class RewardItem;

// The result flow's constants 26 (after a win) and 27 (after a give-up): 2 and 1 continue directly
// under their conditions, any other value goes back to the map.
struct TileResultFlow {
    static bool SuccessContinues(int constant26, bool allLevelFinished, bool canContinue);
    static bool FailureContinues(int constant27, int hearts, bool canContinue);
    // The same, read from the configuration and the hub now.
    static bool SuccessContinuesNow();
    static bool FailureContinuesNow();
};

class UITileGameSuccess : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameSuccess";
    static constexpr float kClaimSeconds = 0.6f;

    // The shown rewards: acorns dropped when their case is complete, card packs when no collection runs.
    static std::vector<PropLocalData> FilterRewards(const std::vector<PropLocalData>& rewards, bool acornCaseComplete,
                                                    bool cardsCollecting);
    // Acorns (19030 and 19031) among the rewards.
    static int AcornCount(const std::vector<PropLocalData>& rewards);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    void OnClickClaimButton();
    void TryToClose();
    void CloseAction();

    const std::vector<PropLocalData>& Rewards() const { return rewards_; }
    int acornCount = 0;
    // Set on the template.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<RewardItem> rewardTemplate;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::GameObject> describe;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> claimButtonText;
    std::vector<engine::Handle<RewardItem>> mUIPropItems;

private:
    engine::Routine ClaimRoutine();
    void ShowCells();

    std::vector<PropLocalData> rewards_;
    bool continueDirectly_ = false;
    int gainId_ = 0;

    LEXORA_FIELDS(UITileGameSuccess, scrollRect, rewardTemplate, claimButton, claimButtonText, describe, title);
};

}  // namespace lexora
