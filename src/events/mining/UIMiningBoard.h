// The mining board page "UIMiningBoard": the stage panel with its plate and curtain, the five reward boxes
// on their bar, the time left, the lollipop counter and the board of cells. The page owns no rules: the
// cell views and the manager dig, spend and advance; the page builds the board from the manager's current
// layout, reacts to its events and plays the sequences between them. Every routine that locks input
// holds an InputLockGuard, so a page closed mid-sequence gives its lock back.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/mining/MiningBoardViews.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace lexora {

class UICountDown;

class UIMiningBoard : public PageBase {
public:
    static constexpr const char* kPageName = "UIMiningBoard";
    // The stage-finished sequence waits for the candy flights it saw start, at most this long.
    static constexpr float kFlightWaitLimit = 3.0f;
    static constexpr float kCollectHeight = 100;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;
    void OnDestroy() override;

    void UpdateUI();
    void FindCandy(MiningCandyData candy);
    void FinishedCurrentStage(int finishedStage);
    void BrokenCell();

    // The cell view at [row, column] of the board built; null when none.
    MiningCell* CellAt(int row, int column) const;
    int FlightsInAir() const { return flightsInAir_; }
    bool InStageSequence() const { return inSequence_; }
    float LayoutScale() const { return layoutScale; }

    engine::Handle<engine::GameObject> actionPanel, completeText, congratulationsObj, bottomMask;
    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Text> collectText;
    engine::Handle<MiningCandyStage> topPanelStage;
    engine::Handle<MiningRewardSlider> rewardSlider;
    engine::Handle<engine::Button> backBtn, helpBtn, lollipopsPanelBtn;
    std::vector<engine::Handle<engine::GameObject>> actionPanelTips;

private:
    void LoadActionArea();
    void PlaceLollipopCounter();
    void SetCongratulation();
    void SetBottomMask(bool on);
    engine::Routine CandyFlight(MiningCandyData candy);
    engine::Routine StageFinished(int finishedStage);
    engine::Routine BoxJump(int stage);
    engine::Routine HideBoard();

    std::vector<std::vector<engine::Handle<MiningCell>>> cellObjs;
    std::vector<engine::Handle<MiningCandy>> candyObjs;
    engine::Handle<engine::GameObject> cellArea, candyPanel;
    std::vector<engine::Handle<engine::GameObject>> controlPoints;
    float layoutScale = 1;
    int flightsInAir_ = 0;
    bool inSequence_ = false;
    bool subscribed_ = false;

    LEXORA_FIELDS(UIMiningBoard, actionPanel, timeCountDown, completeText, collectText, topPanelStage, rewardSlider,
                  bottomMask, backBtn, helpBtn, congratulationsObj, lollipopsPanelBtn, actionPanelTips);
};

}  // namespace lexora
