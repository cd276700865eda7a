// The collectibles an event lays on the answer letters of the level in play (portrait acorns or
// mini-pass shells): which letters carry one, how many were laid, collected and are left, and their save
// ("LevelOutputArchiveCache"). Each collectible sits on an answer letter, (letter, answer index, letter
// index), so it stays with its letter when the board shuffles.
#pragma once

#include <optional>
#include <vector>

#include "data/archive/ArchiveUtility.h"
#include "word/CellCollectType.h"

namespace lexora {

class Cell;
class MapCellData;
class MapData;

class LevelOutputData {
public:
    // The event's activity index is its id plus 10000 times the kind.
    static constexpr int kKindStride = 10000;

    // Lays the collectibles of the kind on the map's answer letters.
    LevelOutputData(const MapData& mapData, CellCollectType cellCollectType, int activityId);

    // Places the event's collectibles: as many as it asks for the level's answers (never more than
    // the board has letters), each letter equally likely. The answers and letters are the saved
    // progress's when the level has a valid save.
    void GenerateCellsData(const MapData& mapData);
    // Collects what lies on the cells of a found answer and saves.
    void AfterFindAnswer(const std::vector<Cell*>& InAnswerCells);
    // The collectible on that answer letter; none while its event is closed.
    const LevelOutputCellData* GetOutputItem(char16_t letter, int belongWordIndex, int pLetterIndex) const;
    CellCollectType GetOutputItemType(const MapCellData& mapCellData) const;
    // Restores the collectibles and the counts from a save of this level.
    void ApplyArchive(const LevelOutputArchiveCache& cache);
    // The record the save keeps.
    LevelOutputArchiveCache ToArchive() const;

    int activityIndex() const { return mActivityIndex; }
    int LevelNumber() const { return mLevelNumber; }
    int OutputCollectedCount() const { return mCollected; }
    int OutputRemainCount() const { return mRemain; }
    int OutputTotalCount() const { return mTotal; }
    CellCollectType GetCellCollectType() const { return mCollectType; }
    const std::vector<LevelOutputCellData>& OutputCells() const { return mCells; }

private:
    LevelOutputCellData* Find(char16_t letter, int belongWordIndex, int letterIndex);
    bool EventOpen() const;
    void Collect(char16_t letter, int belongWordIndex, int letterIndex);

    int mActivityIndex = 0;
    int mLevelNumber = 0;
    int mCollected = 0;
    int mRemain = 0;
    int mTotal = 0;
    CellCollectType mCollectType = CellCollectType::None;
    // The collectibles left, in the order they were laid.
    std::vector<LevelOutputCellData> mCells;
};

}  // namespace lexora
