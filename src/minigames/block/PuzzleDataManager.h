// The shape catalogue: every orientation of every BlockPool row, keyed by AllPuzzlesKey(ID, rotation),
// and the pool the piece generator draws random pieces from.
//
// The catalogue is one for the application and static. Init builds it anew (earlier shapes leave the
// catalogue; pieces still holding them keep them). Enumeration follows the order the rows were read,
// then orientations 0, 1, 2, 3 of each row. Main thread only; the generator's worker threads only
// read shapes they were handed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/block/PuzzleData.h"

namespace lexora::block {

class BlockPool;

// The catalogue keys that the block puzzle's code names: the two orientations of shape 5 and the
// second of shape 6 (generator rules), 100, 61 and 112 (the first tutorial level's pieces), 110, 120 and
// 100 (the second's), and 180, which must be the 3 by 3 square (generator rules). The content check
// refuses a BlockPool table without them.
inline constexpr std::array<int64_t, 8> kCodeNamedPuzzleKeys = {50, 51, 61, 100, 110, 112, 120, 180};
inline constexpr int kSquarePuzzleId = 18;

class PuzzleDataManager {
public:
    // Builds the catalogue from every BlockPool row of the configuration database, in the order the
    // table returns them; an unreadable table leaves it empty.
    static void Init();
    // Builds the catalogue from these rows. A repeated ID is logged and its later rows are skipped.
    static void Init(const std::vector<BlockPool>& rows);

    static const std::vector<PuzzlePtr>& BasePuzzles();
    static const std::vector<PuzzlePtr>& AllPuzzles();

    static constexpr int64_t AllPuzzlesKey(int64_t id, int64_t rotateTimes) { return id * 10 + rotateTimes; }
    // None, logged "GetPuzzleData with ID {0} return null!", for an unknown id.
    static PuzzlePtr GetBasePuzzle(int id);
    // None, logged "GetRotatedPuzzle with ID {0} return null!", for an unknown key.
    static PuzzlePtr GetPuzzle(int64_t uniqueId);
    // None, logged "GetRotatedPuzzle with ID {0} and RotateTimes {1} return null!", when the shape has
    // no such orientation (a rotation count outside its orientations never finds another shape's key).
    static PuzzlePtr GetPuzzle(int id, int rotateTimes);
    // The shape's other orientations: i from 1 to TotalLayoutCount - 1, rotation (i + RotateTimes) mod
    // TotalLayoutCount; missing ones skipped.
    static std::vector<PuzzlePtr> GetAllRotatedPuzzle(const PuzzleData& shape);
    // The given shapes in order, then the other orientations of each, shape by shape.
    static std::vector<PuzzlePtr> GetAllRotatedPuzzle(const std::vector<PuzzlePtr>& shapes);
    // The keys of every orientation of the id's base shape; empty (logged) for an unknown id.
    static std::vector<int64_t> GetAllRotatedPuzzleID(int id);
    // The base shapes that are not alien, in catalogue order; with includeRotated followed by their
    // other orientations as GetAllRotatedPuzzle(list).
    static std::vector<PuzzlePtr> GetUnlockedPuzzles(bool includeRotated);
    // The same over every base shape, alien ones included.
    static std::vector<PuzzlePtr> GetAllUnlockedPuzzles(bool includeRotated);
};

// The pool of random pieces. Filled by Init after the catalogue, and not refreshed when the catalogue
// is rebuilt.
class PuzzlePoolData {
public:
    void Init() { UnlockPuzzle = PuzzleDataManager::GetUnlockedPuzzles(true); }
    void Uninit() {}
    // A uniform draw over the pool with the engine's random range (a shape with four orientations is
    // four times as likely as one with one); none for an empty pool.
    PuzzlePtr GetRandomPuzzle() const;

    std::vector<PuzzlePtr> UnlockPuzzle;
};

}  // namespace lexora::block
