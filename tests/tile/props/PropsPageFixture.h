// The 2D play page with its props panel over the packaged data in a week of play mode 0: prop counts
// set by the test, the consumption rows recorded, one seeded random engine injected into the panel,
// and small boards written as cells and floors.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "tile/TilePropManager.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/triple/TriplePageFixture.h"

namespace lexora::testing {

class HintRows : public FakeAnalytics {
public:
    explicit HintRows(std::shared_ptr<Neighbours> n) : FakeAnalytics(std::move(n)) {}
    void PutTileHintConsume(int id) override {
        hints.push_back(id);
        // The row is written right after the prop is spent: the count it reads is the new one.
        countsAtRow.push_back(TilePropManager::Instance()->GetPropCount(id));
    }
    std::vector<int> hints;
    std::vector<int> countsAtRow;
};

class PropsPageTest : public TriplePageTest {
protected:
    PropsPageTest() {
        rows = std::make_shared<HintRows>(neighbours);
        AnalyticsApi::Install(rows);
        SetCounts(2, 2, 2);
    }

    void SetCounts(int undo, int magnet, int shuffle) {
        TilePropManager::Instance()->SetPropCount(PropRoot::kUndo, undo);
        TilePropManager::Instance()->SetPropCount(PropRoot::kMagnet, magnet);
        TilePropManager::Instance()->SetPropCount(PropRoot::kShuffle, shuffle);
    }
    int Count(int id) { return TilePropManager::Instance()->GetPropCount(id); }

    // A tile of a board written by hand: cell (x, y) on a floor.
    struct Cell {
        int x, y, floor, card;
    };
    static std::shared_ptr<const DataAsset> Board(const std::vector<Cell>& cells) {
        auto a = std::make_shared<DataAsset>();
        for (const Cell& c : cells) a->blocks.push_back({true, TileUtils::V2ToB2(c.y), TileUtils::V2ToB2(c.x), c.floor, c.card});
        a->levels.emplace_back();
        return a;
    }

    // Opens the board with the panel's random engine seeded.
    void OpenSeeded(std::shared_ptr<const DataAsset> layout, uint32_t seed = 7) {
        random.seed(seed);
        if (PropRoot* p = PropRoot::AttachTo(*page)) p->SetRandomEngine(&random);
        Open(std::move(layout));
    }
    PropRoot& Panel() { return *page->propRoot.Get(); }

    // A tile of the page (board, hand or recall area) by its layout index.
    BaseBlock* AnyTile(int index) const {
        for (BaseBlock* b : page->blocks) {
            if (b->posData.index == index) return b;
        }
        for (BaseBlock* b : page->displaySelectBlocks) {
            if (b->posData.index == index) return b;
        }
        for (auto& [c, tiles] : page->useProp1Blocks) {
            for (BaseBlock* b : tiles) {
                if (b->posData.index == index) return b;
            }
        }
        return nullptr;
    }
    // A recall tile of the card made in the column (bottom to top as added).
    BaseBlock* AddRecall(int column, int card) {
        CreateData d;
        d.card = d.showCard = card;
        d.index = 1000 + column * 10 + static_cast<int>(page->useProp1Blocks[column].size());
        BaseBlock* b = page->Builder()->AddBlockToProp1Area(d);
        EXPECT_NE(b, nullptr);
        b->SetLocalScale(BaseBlock::recallScale, BaseBlock::recallScale);
        b->posData.isLook = true;
        page->useProp1Blocks[column].push_back(b);
        b->gameObject()->SetLocalPosition({(column - 2) * BaseBlock::blockWidth * BaseBlock::recallScale,
                                           12.0f * (static_cast<float>(page->useProp1Blocks[column].size()) - 2), 0});
        BlockUtil::AddUseProp1BlocksPresent(page->useProp1Blocks);
        return b;
    }

    std::mt19937 random;
    std::shared_ptr<HintRows> rows;
};

}  // namespace lexora::testing
