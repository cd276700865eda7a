/*
 * Holds the one static catalogue and answers lookups in it by base ID, by key, or by ID and
 * rotation. Init reads the rows into a separate catalogue, adds the turned orientations of each
 * shape and replaces the shared one at the end. The list queries filter the base shapes first and
 * look up their orientations afterwards, so they return pointers to the catalogue's own shapes and
 * create none.
 */
#include "minigames/block/PuzzleDataManager.h"

#include <string>
#include <unordered_map>

#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "engine/Random.h"
#include "minigames/block/BlockPool.h"

namespace lexora::block {

namespace {

// Lists and maps share the same shape objects: the vectors keep the row order for enumeration, the
// maps serve lookups. A base shape is in all four, a turned one only in all and allByKey.
struct Catalogue {
    std::vector<PuzzlePtr> base;
    std::vector<PuzzlePtr> all;
    std::unordered_map<int, PuzzlePtr> baseById;
    std::unordered_map<int64_t, PuzzlePtr> allByKey;
};

// Built for each game from the configuration (GameManager's start): a restart of the game starts empty.
Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    // As the initialiser of a static, this comma expression runs once, on the first call, and
    // registers the reset and the watch a single time.
    static const bool listed = (Registrations::AddPlayReset([] { TheCatalogue() = Catalogue(); }),
                                WatchStateBy("PuzzleDataManager catalogue", [] { return catalogue.base.empty() && catalogue.all.empty(); }),
                                true);
    (void)listed;
    return catalogue;
}

std::vector<PuzzlePtr> Unlocked(bool includeRotated, bool includeAlien) {
    std::vector<PuzzlePtr> shapes;
    for (const PuzzlePtr& shape : TheCatalogue().base) {
        // Aliens are dropped before the turning step, so their orientations stay out as well.
        if (includeAlien || !shape->IsAlienPuzzle) shapes.push_back(shape);
    }
    return includeRotated ? PuzzleDataManager::GetAllRotatedPuzzle(shapes) : shapes;
}

}  // namespace

void PuzzleDataManager::Init(const std::vector<BlockPool>& rows) {
    Catalogue fresh;
    for (const BlockPool& row : rows) {
        // Without this check a second row of the same ID would take over the map entries while
        // both stayed in the lists.
        if (fresh.baseById.count(row.ID)) {
            Log::Error("PuzzleDataManager: BlockPool ID " + std::to_string(row.ID) + " is repeated; the later row is skipped");
            continue;
        }
        auto shape = std::make_shared<const PuzzleData>(row);
        fresh.base.push_back(shape);
        fresh.baseById[shape->ID] = shape;
        fresh.all.push_back(shape);
        fresh.allByKey[shape->UniqueID] = shape;
        PuzzlePtr last = shape;
        // Each orientation is the previous one turned once more: ID 7 with four orientations gets
        // keys 70, 71, 72 and 73. A row whose layout did not read has a count of 0, so it is
        // listed once, as its base shape.
        for (int stored = 1; stored < shape->TotalLayoutCount; ++stored) {
            last = std::make_shared<const PuzzleData>(*last, 1);
            fresh.all.push_back(last);
            fresh.allByKey[last->UniqueID] = last;
        }
    }
    TheCatalogue() = std::move(fresh);
}

// Both lists are returned by reference, and Init replaces their contents: don't keep an iterator
// or element reference across a rebuild.
const std::vector<PuzzlePtr>& PuzzleDataManager::BasePuzzles() { return TheCatalogue().base; }
const std::vector<PuzzlePtr>& PuzzleDataManager::AllPuzzles() { return TheCatalogue().all; }

PuzzlePtr PuzzleDataManager::GetBasePuzzle(int id) {
    const auto& byId = TheCatalogue().baseById;
    auto it = byId.find(id);
    if (it != byId.end()) return it->second;
    Log::Error("GetPuzzleData with ID " + std::to_string(id) + " return null!");
    return nullptr;
}

PuzzlePtr PuzzleDataManager::GetPuzzle(int64_t uniqueId) {
    const auto& byKey = TheCatalogue().allByKey;
    auto it = byKey.find(uniqueId);
    if (it != byKey.end()) return it->second;
    Log::Error("GetRotatedPuzzle with ID " + std::to_string(uniqueId) + " return null!");
    return nullptr;
}

PuzzlePtr PuzzleDataManager::GetPuzzle(int id, int rotateTimes) {
    const auto& byKey = TheCatalogue().allByKey;
    auto it = byKey.find(AllPuzzlesKey(id, rotateTimes));
    // Keys of neighbouring ids meet (5 turned 12 times is key 62): only the shape itself answers.
    if (it != byKey.end() && it->second->ID == id && it->second->RotateTimes == rotateTimes) return it->second;
    Log::Error("GetRotatedPuzzle with ID " + std::to_string(id) + " and RotateTimes " + std::to_string(rotateTimes) + " return null!");
    return nullptr;
}

std::vector<PuzzlePtr> PuzzleDataManager::GetAllRotatedPuzzle(const PuzzleData& shape) {
    std::vector<PuzzlePtr> others;
    // Starting at 1 leaves out the shape's own orientation: from rotation 2 of 4 the result is 3,
    // 0, 1.
    for (int i = 1; i < shape.TotalLayoutCount; ++i) {
        if (PuzzlePtr turned = GetPuzzle(shape.ID, (i + shape.RotateTimes) % shape.TotalLayoutCount)) others.push_back(std::move(turned));
    }
    return others;
}

std::vector<PuzzlePtr> PuzzleDataManager::GetAllRotatedPuzzle(const std::vector<PuzzlePtr>& shapes) {
    // The copy keeps null entries, which the loop only skips for turning. The list should hold one
    // orientation per ID: given rotations 0 and 1 of a two-orientation shape, the result has both
    // twice.
    std::vector<PuzzlePtr> out = shapes;
    for (const PuzzlePtr& shape : shapes) {
        if (!shape) continue;
        for (PuzzlePtr& turned : GetAllRotatedPuzzle(*shape)) out.push_back(std::move(turned));
    }
    return out;
}

std::vector<int64_t> PuzzleDataManager::GetAllRotatedPuzzleID(int id) {
    std::vector<int64_t> keys;
    if (PuzzlePtr base = GetBasePuzzle(id)) {
        // Keys are computed, not looked up; a base shape with two orientations and ID 5 gives 50
        // and 51.
        for (int r = 0; r < base->TotalLayoutCount; ++r) keys.push_back(AllPuzzlesKey(id, r));
    }
    return keys;
}

std::vector<PuzzlePtr> PuzzleDataManager::GetUnlockedPuzzles(bool includeRotated) { return Unlocked(includeRotated, false); }

std::vector<PuzzlePtr> PuzzleDataManager::GetAllUnlockedPuzzles(bool includeRotated) { return Unlocked(includeRotated, true); }

PuzzlePtr PuzzlePoolData::GetRandomPuzzle() const {
    if (UnlockPuzzle.empty()) return nullptr;
    return UnlockPuzzle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(UnlockPuzzle.size())))];
}

}  // namespace lexora::block
