// The screw puzzle's rules: which box or hole slot a tapped screw goes to, when boards hang and fall,
// when the box queue moves on, and when the level is won or lost. The rules know nothing of positions;
// the view decides which screw a tap takes. What the rules decide goes out through RulesOutput, which
// the scene's GameModel forwards to the package's bus and host callbacks (and the content check plays
// against directly).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tile/modes/screw/LevelData.h"

namespace lexora::screw {

struct BoardInfo {
    int layer = 0;
    int screwStartIndex = -1;  // -1: a board without screws
    int screwLength = 0;
    int remain = 0;
    bool IsEnable() const { return remain > 0; }
    bool IsEmpty() const { return remain == 0; }
    int screwEndIndex() const { return screwStartIndex + screwLength; }
};

struct ScrewInfo {
    int colorIndex = 0;
    engine::Vec3 position;
};

struct HoleInfo {
    int colorIndex = -1;  // -1: empty
    bool isEnabled = false;
};

struct BoxInfo {
    int colorIndex = 0;
    int holeNum = 0;
    int curNum = 0;
    bool IsFull() const { return holeNum == curNum; }
};

// One move into a box: from a board (screwIndex) or from a slot (slotIndex).
struct SourceLocation {
    int screwIndex = -1;
    int slotIndex = -1;
    bool isFull = false;
    int boxHoleIndex = 0;
};

class RulesOutput {
public:
    virtual ~RulesOutput() = default;
    virtual void SetJointState(bool isEnabled, int boardIndex) {}
    virtual void BoxAddScrew(const SourceLocation& source, int boxIndex, bool isExtra) {}
    virtual void HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex) {}
    virtual void RemoveSlot(int slotIndex) {}
    virtual void RefreshBox(int curIndex, int nextIndex) {}
    virtual void ReadyToSuccess() {}
    virtual void OnGameSuccess() {}
    virtual void OnGameFailed() {}
    virtual void ExtraSlotComplete() {}
    virtual void ExtraBoxComplete() {}
    virtual void Log(const std::string& line) {}
};

class GameRules {
public:
    explicit GameRules(RulesOutput* output = nullptr) : output_(output ? output : &silent_) {}
    // The output may point into the object itself: no copies.
    GameRules(const GameRules&) = delete;
    GameRules& operator=(const GameRules&) = delete;
    void SetOutput(RulesOutput* output) { output_ = output ? output : &silent_; }

    // Builds the state of a level (it is expected to have passed CheckLevel).
    void Init(const LevelData& level);

    bool ElimiateScrew(int screwIndex, int boardIndex);
    void EliminateScrewDirectly(int screwIndex);
    bool CheckBoxColorAndStatus(int colorIndex, int& boxIndex) const;
    void ChangeState(int boardIndex);
    void MoveToBox(SourceLocation source, int boxIndex);
    void MoveToSlot(int screwIndex, int colorIndex);
    bool CheckSlotIsFull() const;
    void UpdateSlot();
    void RefreshNextBox();
    void RemoveSlot(int slotIndex);
    bool CheckSuccess() const;
    bool CheckIsFailed() const;
    // The per-frame step.
    void Update();

    bool AddHoleSlot();
    bool CheckCanExtraSlotUse() const;
    void OnTriggerReplay() { isFailed = false; }
    // The extra-box prop: only with a box after the current one and the extra box not yet in use.
    void OnClickToolbox();
    void AddBox();
    void SetBoxAnimationDone();
    void SetHoleSlotAnimationDone(int slotIndex);
    void BoxEntryAnimationDone() { boxEntryAnimationDone = true; }
    void OnChangeClickState(bool enabled) { updateEnable = enabled; }
    // The board whose screw range holds the screw; -1 when none does.
    int BoardOfScrew(int screwIndex) const;
    bool HasNextBox() const { return curBoxIndex + 1 < static_cast<int>(boxInfos.size()); }

    LevelData levelData;
    std::vector<BoardInfo> boardInfos;
    std::vector<ScrewInfo> screwInfos;
    std::array<HoleInfo, Constant::HOLE_SLOT_COUNT> holeSlotInfos{};
    std::vector<BoxInfo> boxInfos;
    int curBoxIndex = 0;
    bool extraBoxEnabled = false;
    bool readyToRefreshBox = false;
    bool boxAnimationDone = true;
    bool boxEntryAnimationDone = true;
    std::array<bool, Constant::HOLE_SLOT_COUNT> holeSlotAnimationDone{};
    bool isFailed = false;
    bool isSuccess = false;
    bool updateEnable = true;

private:
    const BoxInfo* Box(int index) const {
        return index >= 0 && index < static_cast<int>(boxInfos.size()) ? &boxInfos[static_cast<size_t>(index)] : nullptr;
    }
    bool SlotHolds(int colorIndex) const;

    RulesOutput silent_;
    RulesOutput* output_;
    bool successAnnounced_ = false;
};

}  // namespace lexora::screw
