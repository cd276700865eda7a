/*
 * Spreads an event's collectibles over the answer letters of a level and counts them down as
 * answers are found. Construction lays them at random; ApplyArchive may then put a saved state in
 * their place. A found answer goes through AfterFindAnswer, which collects letter by letter and
 * then saves the record built by ToArchive. Letter, answer index and letter index together form
 * the key by which lookups, collecting and restoring find an item.
 */
#include "word/LevelOutputData.h"

#include <algorithm>

#include "engine/Random.h"
#include "events/portrait/PortraitApi.h"
#include "meta/passes/PassesApi.h"
#include "word/Cell.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "app/helpers/WordText.h"

namespace lexora {

namespace {

// Anything but exactly one UTF-16 unit gives the zero character: an empty text, several letters,
// or a letter that needs a surrogate pair.
char16_t LetterOf(const std::string& utf8) {
    const std::u16string units = wordtext::ToU16(utf8);
    return units.size() == 1 ? units[0] : u'\0';
}

// Whether the event that lays collectibles of the kind collects now: the portrait event its acorns, the
// mini pass its shells.
bool Collecting(CellCollectType type) {
    return type == CellCollectType::Acron ? PortraitApi::Current().Collecting() : PassesApi::Current().MiniPassCollecting();
}

}  // namespace

// The kind must be set before the body runs, because GenerateCellsData stamps it on each item and
// resets it to None when no event collects. The activity index keeps the requested kind: id 7 with
// a kind of value 2 gives 20007.
LevelOutputData::LevelOutputData(const MapData& mapData, CellCollectType cellCollectType, int activityId)
    : mActivityIndex(activityId + kKindStride * static_cast<int>(cellCollectType)),
      mLevelNumber(mapData.configID()),
      mCollectType(cellCollectType) {
    GenerateCellsData(mapData);
}

void LevelOutputData::GenerateCellsData(const MapData& mapData) {
    mCells.clear();
    struct Letter {
        char16_t letter;
        int word;
        int index;
    };
    std::vector<Letter> letters;
    int words = static_cast<int>(mapData.remainAnswers.size());
    if (auto saved = ArchiveUtility::GetArchiveMapData(WordGameData::LevelState(mapData))) {
        words = static_cast<int>(saved->remainAnswers.size());
        for (const ArchiveCell& c : saved->cellsData) letters.push_back({LetterOf(c.letter), c.belongWordIndex, c.letterIndex});
    } else {
        for (const MapCellData& c : mapData.cellsData) letters.push_back({c.letter, c.belongWordIndex, c.letterIndex});
    }

    int count = 0;
    if (PortraitApi::Current().Collecting()) {
        count = PortraitApi::Current().OutputCount(mLevelNumber, words);
    } else if (PassesApi::Current().MiniPassCollecting()) {
        count = PassesApi::Current().MiniPassOutputCount(mLevelNumber, words);
    } else {
        mCollectType = CellCollectType::None;
        mRemain = mTotal = 0;
        return;
    }
    // A board has only so many letters: counting more would leave collectibles that can never be
    // collected, and the event's "left" would never reach 0.
    count = ArchiveUtility::PlacedCount(count, static_cast<int>(letters.size()));
    mRemain = mTotal = std::max(count, 0);
    if (count < 1) return;
    // Selection sampling from the last letter to the first: each letter is taken with the chance
    // (still to place) / (letters not yet visited), which takes exactly `count` letters.
    for (size_t i = letters.size(); i > 0; --i) {
        const Letter& l = letters[i - 1];
        // With 2 to place and 5 letters unvisited, a draw of 0.5 gives 2.5 and skips the letter,
        // while 0.3 gives 1.5 and takes it. Once i equals count, no draw up to 1 can exceed it, so
        // the remaining letters are all taken.
        if (engine::Random::Value() * static_cast<float>(i) > static_cast<float>(count)) continue;
        mCells.push_back({wordtext::ToUtf8(l.letter), l.word, 1, l.index, static_cast<int>(mCollectType)});
        if (--count == 0) break;
    }
}

// The returned pointer goes into mCells, so adding or erasing an item makes it unusable.
LevelOutputCellData* LevelOutputData::Find(char16_t letter, int belongWordIndex, int letterIndex) {
    for (LevelOutputCellData& c : mCells) {
        if (c.belongWordIndex == belongWordIndex && c.letterIndex == letterIndex && LetterOf(c.belongLetter) == letter) return &c;
    }
    return nullptr;
}

bool LevelOutputData::EventOpen() const {
    // A kind that belongs to neither event, None included, counts as open, so the lookup alone
    // decides.
    if (mCollectType != CellCollectType::Acron && mCollectType != CellCollectType::Shell) return true;
    return Collecting(mCollectType);
}

const LevelOutputCellData* LevelOutputData::GetOutputItem(char16_t letter, int belongWordIndex, int pLetterIndex) const {
    if (!EventOpen()) return nullptr;
    return const_cast<LevelOutputData*>(this)->Find(letter, belongWordIndex, pLetterIndex);
}

CellCollectType LevelOutputData::GetOutputItemType(const MapCellData& mapCellData) const {
    const LevelOutputCellData* item = GetOutputItem(mapCellData.letter, mapCellData.belongWordIndex, mapCellData.letterIndex);
    return item ? static_cast<CellCollectType>(item->outputType) : CellCollectType::None;
}

void LevelOutputData::Collect(char16_t letter, int belongWordIndex, int letterIndex) {
    if (!GetOutputItem(letter, belongWordIndex, letterIndex)) return;
    // The check above used the same key and mCells has not changed since, so this finds the item
    // again, now writable.
    LevelOutputCellData* item = Find(letter, belongWordIndex, letterIndex);
    if (item->outputCount > 0) --item->outputCount;
    // An item with outputCount 3 needs three calls: the first two leave the totals alone, the
    // third moves one from remaining to collected.
    if (item->outputCount > 0) return;
    ++mCollected;
    --mRemain;
    mCells.erase(mCells.begin() + (item - mCells.data()));
}

void LevelOutputData::AfterFindAnswer(const std::vector<Cell*>& InAnswerCells) {
    for (const Cell* cell : InAnswerCells) {
        if (cell) Collect(cell->Character, cell->AnswerIndex, cell->LetterIndex);
    }
    ArchiveUtility::SaveLevelOutputArchive(ToArchive());
}

void LevelOutputData::ApplyArchive(const LevelOutputArchiveCache& cache) {
    // A record without a cell list leaves the laid items in place, while the counts and the kind
    // are taken over regardless. The level number is not compared here, so the caller must pass
    // the record of this level.
    if (cache.cellsData) {
        mCells.clear();
        for (const LevelOutputCellData& c : *cache.cellsData) {
            const char16_t letter = LetterOf(c.belongLetter);
            if (!Find(letter, c.belongWordIndex, c.letterIndex)) mCells.push_back(c);
        }
    }
    mRemain = cache.OutputRemainCount;
    mCollected = cache.OutputCollectedCount;
    mTotal = cache.OutputTotalCount;
    mCollectType = static_cast<CellCollectType>(cache.CellCollectType);
}

LevelOutputArchiveCache LevelOutputData::ToArchive() const {
    LevelOutputArchiveCache cache;
    cache.levelNumber = mLevelNumber;
    cache.activityIndex = mActivityIndex;
    cache.cellsData = mCells;
    cache.OutputCollectedCount = mCollected;
    cache.OutputRemainCount = mRemain;
    cache.OutputTotalCount = mTotal;
    cache.CellCollectType = static_cast<int>(mCollectType);
    return cache;
}

}  // namespace lexora
