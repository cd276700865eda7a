/*
 * Decides where each screw goes and keeps the counts that follow from it. A tapped screw goes to a
 * box of its colour if one takes it, else to an open slot, else it is refused. Update later moves
 * waiting screws from slots to boxes, tests for a loss and advances the box queue. Counts change
 * at the moment of the decision, while the "animation done" flags hold back the next steps until
 * the view reports that its animations have ended.
 */
#include "tile/modes/screw/GameRules.h"

namespace lexora::screw {

void GameRules::Init(const LevelData& level) {
    levelData = level;
    screwInfos.assign(level.screws.size(), ScrewInfo{});
    boardInfos.assign(level.boards.size(), BoardInfo{});
    for (size_t i = 0; i < holeSlotInfos.size(); ++i) {
        holeSlotInfos[i].colorIndex = -1;
        // Slots 1 to 5 are open; the first and the last open with the extra-slot prop.
        holeSlotInfos[i].isEnabled = i >= 1 && i <= 5;
        holeSlotAnimationDone[i] = true;
    }
    boxInfos.clear();
    for (const BoxData& b : level.boxes) boxInfos.push_back({b.colorIndex, b.count, 0});
    for (size_t i = 0; i < level.boards.size(); ++i) {
        const BoardData& b = level.boards[i];
        BoardInfo& info = boardInfos[i];
        info.layer = b.layer;
        info.screwLength = info.remain = static_cast<int>(b.screwIndex.size());
        // The first index and the length stand for the whole list, so a board's screws must be
        // numbered consecutively: {4, 5, 6} becomes start 4, length 3, end 7 (exclusive).
        info.screwStartIndex = b.screwIndex.empty() ? -1 : b.screwIndex.front();
        for (int index : b.screwIndex) {
            if (index >= 0 && index < static_cast<int>(screwInfos.size())) {
                screwInfos[static_cast<size_t>(index)].colorIndex = level.screws[static_cast<size_t>(index)].colorIndex;
            }
        }
    }
}

bool GameRules::ElimiateScrew(int screwIndex, int boardIndex) {
    if (screwIndex < 0 || screwIndex >= static_cast<int>(screwInfos.size())) return false;
    const int colour = screwInfos[static_cast<size_t>(screwIndex)].colorIndex;
    int box = -1;
    if (CheckBoxColorAndStatus(colour, box)) {
        // The board changes before the screw moves, so SetJointState goes out ahead of the flight.
        // Both refusals return before this point and leave the state as it was.
        ChangeState(boardIndex);
        MoveToBox({screwIndex, -1, false, 0}, box);
        return true;
    }
    if (CheckSlotIsFull()) return false;
    ChangeState(boardIndex);
    MoveToSlot(screwIndex, colour);
    return true;
}

void GameRules::EliminateScrewDirectly(int screwIndex) { ElimiateScrew(screwIndex, BoardOfScrew(screwIndex)); }

int GameRules::BoardOfScrew(int screwIndex) const {
    for (size_t i = 0; i < boardInfos.size(); ++i) {
        const BoardInfo& b = boardInfos[i];
        // A board without screws has start -1 and end -1, so it matches no index.
        if (b.screwStartIndex <= screwIndex && screwIndex < b.screwEndIndex()) return static_cast<int>(i);
    }
    return -1;
}

bool GameRules::CheckBoxColorAndStatus(int colorIndex, int& boxIndex) const {
    boxIndex = -1;
    // The current box takes screws only once its entry slide is over; the extra box below has no
    // such condition.
    if (const BoxInfo* cur = Box(curBoxIndex); cur && cur->colorIndex == colorIndex && !cur->IsFull() && boxEntryAnimationDone) {
        boxIndex = curBoxIndex;
        return true;
    }
    if (extraBoxEnabled) {
        if (const BoxInfo* next = Box(curBoxIndex + 1); next && next->colorIndex == colorIndex && !next->IsFull()) {
            boxIndex = curBoxIndex + 1;
            return true;
        }
    }
    return false;
}

void GameRules::ChangeState(int boardIndex) {
    if (boardIndex < 0 || boardIndex >= static_cast<int>(boardInfos.size())) return;
    BoardInfo& b = boardInfos[static_cast<size_t>(boardIndex)];
    if (b.remain <= 0) return;
    --b.remain;
    // Three screws give 3 to 2 (nothing), 2 to 1 (hang on the last screw), 1 to 0 (fall). A board
    // that starts with one screw is hung by GameView::Init instead.
    if (b.remain == 1) output_->SetJointState(true, boardIndex);
    if (b.remain == 0) output_->SetJointState(false, boardIndex);
}

void GameRules::MoveToBox(SourceLocation source, int boxIndex) {
    if (!Box(boxIndex)) return;
    BoxInfo& box = boxInfos[static_cast<size_t>(boxIndex)];
    boxAnimationDone = false;
    // The hole is the count before the increment, so the first screw gets hole 0. Counting now,
    // not on landing, gives a second screw sent during the flight the next hole.
    source.boxHoleIndex = box.curNum;
    ++box.curNum;
    const bool isExtra = boxIndex != curBoxIndex;
    if (box.IsFull()) {
        source.isFull = true;
        if (CheckSuccess()) {
            output_->BoxAddScrew(source, boxIndex, isExtra);
            output_->Log("success");
            output_->ReadyToSuccess();
            // The win is recorded here but announced by SetBoxAnimationDone, after the last box
            // has played its animation. No queue move is requested.
            isSuccess = true;
            return;
        }
        readyToRefreshBox = true;
    }
    output_->BoxAddScrew(source, boxIndex, isExtra);
}

bool GameRules::CheckSlotIsFull() const {
    for (const HoleInfo& h : holeSlotInfos) {
        if (h.isEnabled && h.colorIndex == -1) return false;
    }
    return true;
}

void GameRules::MoveToSlot(int screwIndex, int colorIndex) {
    for (size_t i = 0; i < holeSlotInfos.size(); ++i) {
        HoleInfo& h = holeSlotInfos[i];
        if (!h.isEnabled || h.colorIndex != -1) continue;
        // Keeps UpdateSlot from taking the screw out again while it is still flying in.
        holeSlotAnimationDone[i] = false;
        h.colorIndex = colorIndex;
        output_->HoleSlotAddScrew(screwIndex, static_cast<int>(i), colorIndex);
        return;
    }
}

void GameRules::RemoveSlot(int slotIndex) {
    holeSlotInfos[static_cast<size_t>(slotIndex)].colorIndex = -1;
    output_->RemoveSlot(slotIndex);
}

void GameRules::UpdateSlot() {
    for (size_t i = 0; i < holeSlotInfos.size(); ++i) {
        const int colour = holeSlotInfos[i].colorIndex;
        if (!holeSlotAnimationDone[i] || colour == -1) continue;
        int box = -1;
        if (!CheckBoxColorAndStatus(colour, box)) continue;
        // The slot is emptied first because MoveToBox may call CheckSuccess, which needs every
        // slot empty; in the other order the last screw could not win the level.
        RemoveSlot(static_cast<int>(i));
        MoveToBox({-1, static_cast<int>(i), false, 0}, box);
    }
    if (!isSuccess && CheckIsFailed()) {
        isFailed = true;
        output_->Log("Failure");
        output_->OnGameFailed();
    }
}

void GameRules::Update() {
    if (!updateEnable || isFailed) return;
    if (boxEntryAnimationDone) UpdateSlot();
    // UpdateSlot may just have set isFailed; the queue then stays where it is.
    if (isFailed) return;
    if (readyToRefreshBox && boxAnimationDone) {
        RefreshNextBox();
        readyToRefreshBox = false;
    }
}

void GameRules::RefreshNextBox() {
    const int boxes = static_cast<int>(boxInfos.size());
    auto nextOf = [boxes](int cur) { return cur + 1 < boxes ? cur + 1 : -1; };
    if (!extraBoxEnabled) {
        if (curBoxIndex >= boxes - 1) return;  // the last box never leaves: the level is won once it fills
        boxEntryAnimationDone = false;
        ++curBoxIndex;
        output_->RefreshBox(curBoxIndex, nextOf(curBoxIndex));
        return;
    }
    const BoxInfo* cur = Box(curBoxIndex);
    const BoxInfo* next = Box(curBoxIndex + 1);
    // With the extra box in use both boxes must be full. If only one is, the request is dropped,
    // and filling the other raises it again. With five boxes and current box 1, the pair 1 and 2
    // leaves, 3 becomes current and 4 waits.
    if (!cur || !next || !cur->IsFull() || !next->IsFull()) return;
    boxEntryAnimationDone = false;
    curBoxIndex += 2;
    output_->RefreshBox(curBoxIndex, nextOf(curBoxIndex));
    extraBoxEnabled = false;
}

bool GameRules::CheckSuccess() const {
    for (const HoleInfo& h : holeSlotInfos) {
        if (h.colorIndex != -1) return false;
    }
    for (const BoxInfo& b : boxInfos) {
        if (b.curNum < b.holeNum) return false;
    }
    return true;
}

bool GameRules::SlotHolds(int colorIndex) const {
    for (const HoleInfo& h : holeSlotInfos) {
        if (h.colorIndex != -1 && h.colorIndex == colorIndex) return true;
    }
    return false;
}

bool GameRules::CheckIsFailed() const {
    const bool full = CheckSlotIsFull();
    const BoxInfo* cur = Box(curBoxIndex);
    if (!cur) return full;
    // A slot can still hold the current colour after UpdateSlot when its screw is in flight; that
    // screw has a place to go, so full slots are no loss yet.
    if (!cur->IsFull() && SlotHolds(cur->colorIndex)) return false;
    if (!cur->IsFull()) return full;
    // The current box is full and about to leave, so the next box's colour counts.
    const BoxInfo* next = Box(curBoxIndex + 1);
    if (!next) return full;
    if (SlotHolds(next->colorIndex)) return false;
    return full;
}

bool GameRules::AddHoleSlot() {
    for (int i = Constant::HOLE_SLOT_COUNT - 1; i >= 0; --i) {
        HoleInfo& h = holeSlotInfos[static_cast<size_t>(i)];
        if (h.isEnabled) continue;
        h.isEnabled = true;
        output_->ExtraSlotComplete();
        return true;
    }
    return false;
}

bool GameRules::CheckCanExtraSlotUse() const {
    for (const HoleInfo& h : holeSlotInfos) {
        if (!h.isEnabled) return true;
    }
    return false;
}

void GameRules::OnClickToolbox() {
    // Without a box after the current one nothing slides, so nothing may wait for a slide either.
    if (!HasNextBox() || extraBoxEnabled) return;
    // Must come before AddBox: once extraBoxEnabled is set, the check above returns and this wait
    // would not begin.
    boxEntryAnimationDone = false;
}

void GameRules::AddBox() {
    if (extraBoxEnabled || !HasNextBox()) return;
    extraBoxEnabled = true;
    output_->ExtraBoxComplete();
}

void GameRules::SetBoxAnimationDone() {
    boxAnimationDone = true;
    if (isSuccess && !successAnnounced_) {
        successAnnounced_ = true;
        output_->OnGameSuccess();
    }
}

void GameRules::SetHoleSlotAnimationDone(int slotIndex) {
    if (slotIndex >= 0 && slotIndex < Constant::HOLE_SLOT_COUNT) holeSlotAnimationDone[static_cast<size_t>(slotIndex)] = true;
}

}  // namespace lexora::screw
