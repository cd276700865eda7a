// The views of the mining board page: a tappable cell (spends a lollipop and breaks), a hidden candy's
// picture, the plate with one slot per candy of the stage, the stage panel (plate, curtain, the finished
// stage's box), a reward box and the slider of the five boxes. The views keep no lasting state: a cell's
// record belongs to the manager's current board, and the boxes follow the manager's pairs.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/mining/MiningLayout.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;

class MiningCell : public engine::Component {
public:
    static constexpr float kSpacing = 110;
    // The local position of the board's lower-left cell for the current stage.
    static engine::Vec3 LeftDownCellPos();

    void Awake() override;
    void OnDestroy() override;
    void Init(std::shared_ptr<MiningLayout> layout, MiningCellData* data, float layoutScale);
    void ClickAction();
    void ClickByGuide() { ClickAction(); }
    void SetInactiveState(int stage);
    void BreakCellByFinishStage();
    MiningCellData* Data() const { return data_; }
    bool CanClick() const { return canClick; }

    engine::Handle<engine::Button> btn;

private:
    void Subscribe(bool on);
    engine::Routine PlayBreakAni();
    engine::Routine BreakCellRoutine();

    std::shared_ptr<MiningLayout> layout_;
    MiningCellData* data_ = nullptr;
    float layoutScale_ = 1;
    bool canClick = true;
    bool subscribed_ = false;

    LEXORA_FIELDS(MiningCell, btn);
};

class MiningCandy : public engine::Component {
public:
    void Init(const MiningCandyData& data) { Data = data; }
    MiningCandyData Data;
};

class PlateCandy : public engine::Component {
public:
    int id = 0;
    bool possessed = false;
    int type = 0;
    engine::Handle<engine::GameObject> candy;
    engine::Handle<engine::GameObject> outline;
    bool Shown() const { return candy && candy->ActiveSelf(); }
};

class MiningCandyPlate : public engine::Component {
public:
    void Start() override;
    void SetPlateCandyId();
    void RefreshCandysState();
    PlateCandy* GetEmptyPlateCandy(int type);
    bool AllCandyIsShow() const;
    engine::Routine ShowAllOutline();

    std::vector<engine::Handle<PlateCandy>> candys;
    engine::Handle<engine::Button> btn;

private:
    bool started_ = false;

    LEXORA_FIELDS(MiningCandyPlate, candys, btn);
};

class MiningRewardBox;

class MiningCandyStage : public engine::Component {
public:
    void Awake() override;
    void RefreshUI();
    void LoadCurrentStage();
    void RefreshCandys();
    void DestroyFinishedStage();
    void LoadRewardAndBase(int finishedStage);
    engine::Routine ShowRewardBox(int stage);
    engine::Routine ShowStarEffect();
    engine::Routine OpenCurtain();
    engine::Routine CloseCurtain();
    MiningCandyPlate* CandyPlate() const { return candyPlate_.Get(); }
    MiningRewardBox* BoxObj() const { return boxObj_.Get(); }

    engine::Handle<engine::GameObject> plateRoot, boxRoot, curtain, plate;
    std::vector<engine::Handle<engine::GameObject>> starEffects;

private:
    engine::Handle<engine::GameObject> plateObj_;
    engine::Handle<MiningCandyPlate> candyPlate_;
    engine::Handle<MiningRewardBox> boxObj_;

    LEXORA_FIELDS(MiningCandyStage, plateRoot, boxRoot, curtain, plate, starEffects);
};

class MiningRewardBox : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Init(bool unlock, bool gotReward, std::vector<PropLocalData> reward, float parentUIWidth);
    void InitBubble();
    void RefreshStage(bool opened, bool unlock);
    void RefreshStage() { RefreshStage(hasGotReward, unlockState); }
    void SetTopRewardState(int finishedStage);
    engine::Routine ShowLightEffect();
    void ClickBox();
    void HideBubble();
    // Keeps the open bubble 20 units inside the slider's ends.
    void CheckBoundary();
    bool BubbleOpen() const { return openingBubble; }
    void ClickOpen();
    bool IsCurrentStage() const;
    const std::vector<PropLocalData>& Reward() const { return reward; }
    bool Opened() const { return hasGotReward; }
    bool Unlocked() const { return unlockState; }

    engine::Handle<engine::Button> boxBtn, openBtn;
    engine::Handle<engine::GameObject> close, open, Got, bubble, propRoot, boxLightEffect, boxIdleLight, selfDesc;
    engine::Handle<engine::Text> stateText;
    int boxId = 1;

private:
    std::vector<PropLocalData> reward;
    bool hasReward_ = false;
    bool unlockState = false, hasGotReward = false;
    float parentUIWidth = 0;
    // The bubble has opened and settled: a press anywhere but the box closes it.
    bool openingBubble = false;

    LEXORA_FIELDS(MiningRewardBox, boxBtn, openBtn, close, open, Got, bubble, propRoot, boxLightEffect, boxIdleLight,
                  selfDesc, stateText, boxId);
};

class MiningRewardSlider : public engine::Component {
public:
    void Start() override;
    void RefreshSliderState(int stage, bool firstAllFinishStage);
    engine::Routine StrokeToNext(int finishedStage);
    // Grants and claims every box not claimed yet under the gain id (the last stage is done).
    void AddAllReward(int gainId);
    engine::Routine ShowAllRewardPage(int gainId);
    MiningRewardBox* Box(int boxId) const;

    engine::Handle<AnimatedSlider> slider;
    std::vector<engine::Handle<MiningRewardBox>> boxs;
    engine::Handle<engine::GameObject> ShowStroke;

private:
    void EnsureInit();
    bool initialised_ = false;
    // (claimed before, the rewards granted now) per box, filled by AddAllReward.
    std::vector<std::pair<bool, std::optional<std::vector<PropLocalData>>>> temp;

    LEXORA_FIELDS(MiningRewardSlider, slider, boxs, ShowStroke);
};

}  // namespace lexora
