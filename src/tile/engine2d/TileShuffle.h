// The shuffle prop (19004): the tiles on the board and in the recall area trade places and keep their
// faces. In the triple mode the tiles of one card kind trade all their places with the tiles of another
// kind with as many tiles left, so the places still form the same groups; in the other modes every
// tile trades on its own. Before that, for every pair in the hand whose third tile is reachable one
// such tile is put on a reachable place, and the tiles needed to complete one hand kind are moved up
// (the guarantee). The tiles spin about the board centre in three phases while the input is locked,
// then land, and the covers, draw order, masks and save are rebuilt.
//
// ShuffleExchange is the exchange without views (the places, their tables and the draws); Shuffle
// takes the snapshot of the page's tiles, plays the spin and closes the run. Both draw from one random
// engine handed in, so a run repeats for a seed.
//
// Decisions where the description leaves room:
// - The prop is spent (and "Tile_HintConsume" written) after the shuffled board is saved, so a game
//   killed during the spin has neither the effect nor the charge.
// - Modes 1 and 2 move on straight lines through the board centre; a tile in the recall area gets the
//   board point converted into the recall area, as in the triple mode.
// - Each tile is set exactly on its new place when it lands.
// - A key that has been moved up, or has served as a target, is no target of a later move: both target
//   tables leave it out. (Taken as they were first built, a second move could take a protected tile
//   off the reachable place the first move gave it, or put a tile on the buried place a target key
//   had just taken over.)
#pragma once

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "tile/engine2d/TileRecords.h"

namespace lexora {

class BaseBlock;
class UITileGame;

// One place of the shuffle: the place a tile stood on at the snapshot.
struct Polar {
    float startL = 0;
    float startA = 0;
    PosData posData;    // copy of the position data of the tile that stood there
    CardData cardData;  // copy of that tile's card data
    bool isActive = false;
    int targetCol = -1;    // recall column; -1 for a board place
    int targetIndex = -1;  // index in that column; -1 for a board place
    int origin = 0;        // the key of the tile that stood there
    // The tiles that tile lay on: (their key, their floor).
    std::vector<std::pair<int, int>> below;
};

struct SortedPolar {
    int showCard = 0;
    int polarKey = 0;
};

class ShuffleExchange {
public:
    explicit ShuffleExchange(std::mt19937& random) : random_(&random) {}
    void SetRandom(std::mt19937& random) { random_ = &random; }

    // The hand's faces in order: pairs to protect and singles to complete (mode 2 adds the face of the
    // first free board tile, given or none).
    void SetCardGroup(const std::vector<int>& handFaces, int mode, const int* firstFreeBoardFace);
    // Adds the place of key polars.size() (and its solution entry).
    void AddPlace(Polar polar, engine::Vec2 position);
    // The exchange: pairs kept solvable, the guarantee (skipped with an empty hand in mode 0), the
    // exchange by kind.
    void DoChange(int mode, int eliminateCount, bool handEmpty);

    void ProtectExistentCouple();
    void ExchangeByProbability(int mode, int eliminateCount, bool handEmpty);
    void ExchangeByCard(int mode);
    void Clear();

    std::vector<Polar> polars;  // by key
    std::vector<engine::Vec2> originalPos;
    std::vector<int> coupleCard;
    std::vector<int> singleCard;
    std::vector<int> moveUpIndex;
    std::vector<int> exchangedIndex;
    std::vector<int> activeLayerIndex;
    std::vector<int> recallAreaIndex;
    // Per pair face of the hand, in the order first found: keys of reachable tiles of that face.
    std::vector<std::pair<int, std::vector<int>>> coupleSolutionIndex;
    std::vector<std::vector<SortedPolar>> sortedPolars;
    // The log lines of the last run, in order (also written to the log).
    std::vector<std::string> logLines;

private:
    int Draw(int min, int max);
    void Log(const std::string& line);
    void FindSolution(int k);
    void SetExchangeableTable();
    // A key that took part in an exchange is no target any more (its place changed hands).
    void Retire(int key);
    void ExchangeToRecallArea();
    void ExchangeToActiveLayer();
    void ExchangeToFixedActiveLayerChildren();
    void ExchangeGroup(const std::vector<SortedPolar>& a, const std::vector<SortedPolar>& b);
    void DoExchange(int a, int b);
    bool Exchanged(int k) const;

    std::mt19937* random_;
};

class Shuffle {
public:
    Shuffle(UITileGame& page, std::vector<BaseBlock*>& blocks, std::mt19937& random);
    ~Shuffle();
    Shuffle(const Shuffle&) = delete;
    Shuffle& operator=(const Shuffle&) = delete;

    // The paid use: the button off, the sound, the run; the prop spent once the result is saved.
    void DoAction();
    // The same run, unpaid and silent.
    void DoActionFree();
    // A running shuffle stops where it is: the lock is given back and nothing is spent or saved.
    void Cancel();
    bool IsRunning() const { return running_; }
    void SetRandom(std::mt19937& random) { exchange_.SetRandom(random); }

    // The angle of a tile in phase 1 to 3 at t (0 to 1) for its place angle A (the triple mode).
    static float PhaseAngle(int phase, float a, float t);

    const ShuffleExchange& Exchange() const { return exchange_; }
    std::vector<BaseBlock*> allBlocks;

private:
    void Run(bool paid);
    void GetAllBlocks();
    void Snapshot();
    void Phase(int phase, float t);
    void StartPhase(int phase);
    void ActionEnd();
    void PlaceTile(int key, engine::Vec2 boardPoint);

    UITileGame& uiTileGame;
    std::vector<BaseBlock*>& blocks;
    ShuffleExchange exchange_;
    engine::Vec2 centre_;
    engine::Tween tween_;
    bool running_ = false;
    bool paid_ = false;
    bool locked_ = false;
};

}  // namespace lexora
