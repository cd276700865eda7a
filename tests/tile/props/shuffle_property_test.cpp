// The shuffle's exchange over 1,000 random boards (one seeded engine): places are a permutation, in the
// triple mode the kinds with equal counts trade whole place sets, a hand pair whose third tile is
// reachable keeps a reachable third tile; the runs of equal counts; and the shuffle on the page: faces
// kept, places kept as a set, the input lock given back, the button on again, the result saved before
// the prop is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "tile/TileGameArchive.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/TileShuffle.h"
#include "tile/props/PropsPageFixture.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora::testing {
namespace {

// A random board as the shuffle sees it: board tiles with their covers, recall stacks, the hand.
struct RandomBoard {
    std::vector<int> faces;         // by key: the face of the tile that stands there
    std::vector<bool> reachable;    // by key: free on the board, or the top of a recall stack
    std::vector<int> handFaces;
    ShuffleExchange exchange;

    explicit RandomBoard(std::mt19937& random) : exchange(random) {}
};

int Below(std::mt19937& r, int n) { return std::uniform_int_distribution<int>(0, n - 1)(r); }

void Build(RandomBoard& b, std::mt19937& r) {
    // Kinds: 3 m tiles each, of which 0 to 2 are in the hand (at most 6 in all).
    const int kinds = 2 + Below(r, 8);
    std::vector<int> tileFaces;
    for (int f = 0; f < kinds; ++f) {
        const int inHand = static_cast<int>(b.handFaces.size()) + 2 <= 6 ? Below(r, 3) : 0;
        for (int i = 0; i < inHand; ++i) b.handFaces.push_back(f);
        for (int i = 0; i < 3 * (1 + Below(r, 3)) - inHand; ++i) tileFaces.push_back(f);
    }
    std::shuffle(tileFaces.begin(), tileFaces.end(), r);
    // Some tiles stand in the recall area, the rest on random cells of four floors.
    const int recall = Below(r, 2) ? std::min<int>(Below(r, 8), static_cast<int>(tileFaces.size()) / 3) : 0;
    std::vector<std::vector<int>> columns(5);
    for (int i = 0; i < recall; ++i) columns[static_cast<size_t>(Below(r, 5))].push_back(i);
    std::vector<TileCoverGraph::Tile> cells;
    std::set<std::pair<int, int>> used;
    for (size_t i = static_cast<size_t>(recall); i < tileFaces.size();) {
        const int x = Below(r, 17) - 8, y = Below(r, 17) - 8, floor = 1 + Below(r, 4);
        const int id = TileUtils::V2ToId(x, y);
        if (!used.insert({id, floor}).second) continue;
        cells.push_back({id, floor});
        ++i;
    }
    TileCoverGraph graph;
    graph.Build(cells);
    std::vector<std::vector<std::pair<int, int>>> below(cells.size());
    for (int i = 0; i < graph.Size(); ++i) {
        for (int upper : graph.AllAbove(i)) below[static_cast<size_t>(upper)].emplace_back(i, cells[static_cast<size_t>(i)].floor);
    }
    // Keys: recall columns first (bottom to top), then the board, as the shuffle takes part.
    int key = 0;
    for (int c = 0; c < 5; ++c) {
        for (size_t idx = 0; idx < columns[static_cast<size_t>(c)].size(); ++idx) {
            Polar p;
            p.cardData.card = p.cardData.showCard = tileFaces[static_cast<size_t>(columns[static_cast<size_t>(c)][idx])];
            const bool top = idx + 1 == columns[static_cast<size_t>(c)].size();
            if (!top) p.posData.presets.push_back(nullptr);
            p.isActive = top;
            p.targetCol = c;
            p.targetIndex = static_cast<int>(idx);
            p.origin = key++;
            b.faces.push_back(p.cardData.showCard);
            b.reachable.push_back(top);
            b.exchange.AddPlace(p, {});
        }
    }
    const int boardStart = key;
    for (size_t i = 0; i < cells.size(); ++i) {
        Polar p;
        p.cardData.card = p.cardData.showCard = tileFaces[static_cast<size_t>(recall) + i];
        p.isActive = graph.AllAbove(static_cast<int>(i)).empty();
        p.posData.floor = cells[i].floor;
        p.origin = key++;
        for (auto [k, floor] : below[i]) p.below.emplace_back(boardStart + k, floor);
        b.faces.push_back(p.cardData.showCard);
        b.reachable.push_back(p.isActive);
        b.exchange.AddPlace(p, {static_cast<float>(i), 0});
    }
}

// Sets the hand before the places (the solution table is filled as places are added).
void Prepare(RandomBoard& b, std::mt19937& r) {
    std::vector<Polar> places = b.exchange.polars;
    std::vector<engine::Vec2> positions = b.exchange.originalPos;
    b.exchange.Clear();
    b.exchange.SetCardGroup(b.handFaces, 0, nullptr);
    for (size_t k = 0; k < places.size(); ++k) b.exchange.AddPlace(places[k], positions[k]);
    (void)r;
}

std::vector<int> Origins(const ShuffleExchange& e) {
    std::vector<int> out;
    for (const Polar& p : e.polars) out.push_back(p.origin);
    return out;
}

TEST(ShufflePropertyTest, OverAThousandRandomBoardsThePlacesAreAPermutationAndKindsTradeWholeSets) {
    std::mt19937 random(20270118);
    int protectedPairs = 0, keptPairs = 0, tradedRuns = 0;
    for (int board = 0; board < 1000; ++board) {
        RandomBoard b(random);
        Build(b, random);
        Prepare(b, random);
        const int n = static_cast<int>(b.faces.size());
        ShuffleExchange& e = b.exchange;
        // Faces of the hand's pairs that have a reachable third tile.
        std::set<int> solvable;
        for (const auto& [face, keys] : e.coupleSolutionIndex) solvable.insert(face);
        e.moveUpIndex.clear();
        e.exchangedIndex.clear();
        e.ProtectExistentCouple();
        e.ExchangeByProbability(0, 3, b.handFaces.empty());
        const std::vector<int> beforeKinds = Origins(e);
        e.ExchangeByCard(0);
        const std::vector<int> after = Origins(e);
        // A permutation of the places.
        std::vector<int> sorted = after;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < n; ++k) ASSERT_EQ(sorted[static_cast<size_t>(k)], k) << "board " << board;
        // The exchange by kind: the keys holding one face's places (those not moved up) now hold the
        // places another group of the same size held.
        std::map<int, std::vector<int>> holders;  // place face -> keys, before the exchange by kind
        for (int k = 0; k < n; ++k) {
            if (std::find(e.exchangedIndex.begin(), e.exchangedIndex.end(), k) != e.exchangedIndex.end()) continue;
            holders[b.faces[static_cast<size_t>(beforeKinds[static_cast<size_t>(k)])]].push_back(k);
        }
        for (const auto& [face, keys] : holders) {
            std::set<int> now;
            for (int k : keys) now.insert(after[static_cast<size_t>(k)]);
            bool matched = false;
            for (const auto& [other, otherKeys] : holders) {
                if (otherKeys.size() != keys.size()) continue;
                std::set<int> was;
                for (int k : otherKeys) was.insert(beforeKinds[static_cast<size_t>(k)]);
                if (was == now) {
                    matched = true;
                    tradedRuns += other != face;
                    break;
                }
            }
            EXPECT_TRUE(matched) << "board " << board << " face " << face;
        }
        // Every protected pair keeps a tile of its face on a reachable place.
        for (int face : solvable) {
            ++protectedPairs;
            bool reachable = false;
            for (int k = 0; k < n; ++k) {
                reachable = reachable || (b.faces[static_cast<size_t>(k)] == face && b.reachable[static_cast<size_t>(after[static_cast<size_t>(k)])]);
            }
            keptPairs += reachable;
            EXPECT_TRUE(reachable) << "board " << board << ": the pair of face " << face << " lost its reachable third tile";
        }
    }
    EXPECT_GT(protectedPairs, 100) << "the boards hold enough protected pairs to mean something";
    EXPECT_EQ(keptPairs, protectedPairs);
    EXPECT_GT(tradedRuns, 100);
}

// Kinds given by their counts, on free board places, with an empty hand.
ShuffleExchange KindsOfCounts(std::mt19937& random, const std::vector<int>& counts) {
    ShuffleExchange e(random);
    int key = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
        for (int i = 0; i < counts[f]; ++i) {
            Polar p;
            p.cardData.card = p.cardData.showCard = static_cast<int>(f);
            p.isActive = true;
            p.origin = key++;
            e.AddPlace(p, {});
        }
    }
    return e;
}

TEST(ShuffleRunsTest, RunsOfEqualCountsTwoAlwaysSwapThreeSwapOnePairSinglesStay) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 50; ++trial) {
        // Two kinds of 3: always traded.
        ShuffleExchange two = KindsOfCounts(random, {3, 3});
        two.DoChange(0, 3, true);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(two.polars[static_cast<size_t>(k)].cardData.showCard, k < 3 ? 1 : 0);
        // Three kinds of 3: exactly one kind keeps its places.
        ShuffleExchange three = KindsOfCounts(random, {3, 3, 3});
        three.DoChange(0, 3, true);
        int stayed = 0;
        for (int f = 0; f < 3; ++f) stayed += three.polars[static_cast<size_t>(f * 3)].cardData.showCard == f;
        EXPECT_EQ(stayed, 1) << "trial " << trial;
    }
    // All counts different: nothing moves, one line a run.
    ShuffleExchange apart = KindsOfCounts(random, {3, 6, 9});
    apart.DoChange(0, 3, true);
    for (size_t k = 0; k < apart.polars.size(); ++k) EXPECT_EQ(apart.polars[k].origin, static_cast<int>(k));
    EXPECT_EQ(std::count_if(apart.logLines.begin(), apart.logLines.end(),
                            [](const std::string& l) { return l.find(": not exchanged") != std::string::npos; }),
              3);
    EXPECT_NE(std::find(apart.logLines.begin(), apart.logLines.end(), "no pattern can be matched"), apart.logLines.end());
}

TEST(ShuffleRunsTest, ThePhaseAnglesTurnTwoFullTurnsAndEndOnTheNewPlace) {
    const float a = 0.5f;
    EXPECT_FLOAT_EQ(Shuffle::PhaseAngle(1, a, 0), a);
    EXPECT_FLOAT_EQ(Shuffle::PhaseAngle(1, a, 1), a + 2);
    EXPECT_FLOAT_EQ(Shuffle::PhaseAngle(2, a, 1), a + 7);
    EXPECT_NEAR(Shuffle::PhaseAngle(3, a, 0), a + 7 - 6.2831855f, 1e-5);
    EXPECT_NEAR(Shuffle::PhaseAngle(3, a, 1), a + 6.2831855f, 1e-5);
}

// --- On the page ---

struct Placed {
    int posId, floor, col, index;
    bool operator<(const Placed& o) const { return std::tie(posId, floor, col, index) < std::tie(o.posId, o.floor, o.col, o.index); }
    bool operator==(const Placed& o) const { return !(*this < o) && !(o < *this); }
};

class ShufflePageTest : public PropsPageTest {
protected:
    std::map<BaseBlock*, int> FacesNow() {
        std::map<BaseBlock*, int> out;
        for (BaseBlock* b : page->blocks) out[b] = b->cardData.showCard;
        for (auto& [c, tiles] : page->useProp1Blocks) {
            for (BaseBlock* b : tiles) out[b] = b->cardData.showCard;
        }
        return out;
    }
    std::multiset<Placed> PlacesNow() {
        std::multiset<Placed> out;
        for (BaseBlock* b : page->blocks) out.insert({b->posData.posId, b->posData.floor, -1, -1});
        for (auto& [c, tiles] : page->useProp1Blocks) {
            for (size_t i = 0; i < tiles.size(); ++i) out.insert({0, 0, c, static_cast<int>(i)});
        }
        return out;
    }
};

TEST_F(ShufflePageTest, OnRandomBoardsTheShuffleKeepsFacesAndPlacesGivesTheLockBackAndSavesBeforeSpending) {
    engine::Tweens::SetInstant(true);
    std::mt19937 boards(99);
    for (int round = 0; round < 25; ++round) {
        // A random board of three-tile kinds on two floors; a tile or two taken into the hand and one
        // into the recall area.
        std::vector<Cell> cells;
        std::set<std::pair<int, int>> used;
        const int kinds = 3 + Below(boards, 4);
        for (int f = 0; f < kinds; ++f) {
            for (int i = 0; i < 3;) {
                const int x = (Below(boards, 9) - 4) * 2, y = (Below(boards, 9) - 4) * 2, floor = 1 + Below(boards, 2);
                if (!used.insert({TileUtils::V2ToId(x, y), floor}).second) continue;
                cells.push_back({x, y, floor, f});
                ++i;
            }
        }
        SetCounts(2, 2, 1 + round % 2);
        OpenSeeded(Board(cells), 1000 + static_cast<uint32_t>(round));
        for (int taps = 0; taps < 2; ++taps) {
            auto free = std::find_if(page->blocks.begin(), page->blocks.end(), [](BaseBlock* b) { return b->IsActive(); });
            if (free != page->blocks.end()) (*free)->OnTap();
        }
        AddRecall(round % 5, 0);
        Frames(3);
        const std::map<BaseBlock*, int> faces = FacesNow();
        const std::multiset<Placed> places = PlacesNow();
        const int before = Count(PropRoot::kShuffle);
        rows->hints.clear();
        Panel().UseShuffleProp();
        ASSERT_TRUE(Panel().ShuffleAction()->IsRunning() || !page->blocks.empty());
        Frames(8);
        ASSERT_FALSE(Panel().ShuffleAction()->IsRunning()) << "round " << round;
        EXPECT_EQ(FacesNow(), faces) << "round " << round << ": every tile keeps its face";
        EXPECT_TRUE(PlacesNow() == places) << "round " << round << ": the places are the same set";
        EXPECT_FALSE(InputLockManager::Instance()->IsLocked()) << "round " << round;
        EXPECT_TRUE(Panel().shuffleBtn.Get()->interactable());
        EXPECT_EQ(Count(PropRoot::kShuffle), before - 1);
        EXPECT_EQ(rows->hints, (std::vector<int>{PropRoot::kShuffle}));
        // Saved as it now stands (covers and draw order rebuilt).
        const auto saved = TileGameArchive::GetCreateBlockData();
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), page->blocks.size());
        std::multiset<std::pair<int, int>> savedCards, boardCards;
        for (const CacheBlockData& s : *saved) savedCards.insert({s.posId * 10 + s.floor, s.card});
        for (BaseBlock* b : page->blocks) boardCards.insert({b->posData.posId * 10 + b->posData.floor, b->cardData.card});
        EXPECT_EQ(savedCards, boardCards) << "round " << round;
        for (BaseBlock* b : page->blocks) EXPECT_EQ(b->GrayMaskShowing(), !b->posData.presets.empty());
    }
}

TEST_F(ShufflePageTest, DuringTheSpinTheInputIsLockedTheButtonOffAndNothingIsSpentUntilItIsSaved) {
    OpenSeeded(Row({0, 0, 0, 1, 1, 1}));
    Tap(0);
    Wait(1);
    Panel().UseShuffleProp();
    Frames(5);
    EXPECT_TRUE(Panel().ShuffleAction()->IsRunning());
    EXPECT_TRUE(InputLockManager::Instance()->IsLocked());
    EXPECT_FALSE(Panel().shuffleBtn.Get()->interactable());
    EXPECT_EQ(Count(PropRoot::kShuffle), 2);
    EXPECT_TRUE(rows->hints.empty());
    // The page opened anew mid-spin: the lock comes back, nothing is spent.
    OpenSeeded(Row({0, 0, 0, 1, 1, 1}));
    EXPECT_FALSE(InputLockManager::Instance()->IsLocked());
    EXPECT_TRUE(Panel().shuffleBtn.Get()->interactable());
    EXPECT_EQ(Count(PropRoot::kShuffle), 2);
    Tap(0);
    Wait(1);
    Panel().UseShuffleProp();
    Wait(2);
    EXPECT_FALSE(InputLockManager::Instance()->IsLocked());
    EXPECT_EQ(Count(PropRoot::kShuffle), 1);
    EXPECT_EQ(rows->countsAtRow, (std::vector<int>{1}));
}

}  // namespace
}  // namespace lexora::testing
