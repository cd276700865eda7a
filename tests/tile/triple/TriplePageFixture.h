// The 2D play page over the packaged data in a week of play mode 0: the page made from its template and
// opened on small layouts written by the test, tapped tile by tile on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tile/TileFixture.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora::testing {

class TriplePageTest : public TileHubTest {
protected:
    TriplePageTest() {
        ResourcesManager::Instance()->Init(10);
        OpenWeek();
        Hub().SetPlayingLevelIndex(1);
        pageObject = ResourcesManager::Instance()->Instantiate("UI/TileGame/UITileGameMain", nullptr, true);
        page = pageObject ? pageObject->GetComponent<UITileGame>() : nullptr;
    }
    ~TriplePageTest() override {
        engine::Tweens::SetInstant(false);
        if (pageObject) engine::DestroyImmediate(pageObject);
    }

    // Tiles on floor 1 side by side (all free), one per card kind given.
    static std::shared_ptr<const DataAsset> Row(const std::vector<int>& cards) {
        auto a = std::make_shared<DataAsset>();
        for (size_t i = 0; i < cards.size(); ++i) {
            const int x = static_cast<int>(i) * 2 - static_cast<int>(cards.size());
            a->blocks.push_back({true, TileUtils::V2ToB2(0), TileUtils::V2ToB2(x), 1, cards[i]});
        }
        a->levels.emplace_back();
        return a;
    }

    void Open(std::shared_ptr<const DataAsset> layout, int boardId = 9001, bool back = false) {
        layout_ = layout;
        page->Open(1, std::move(layout), boardId, back);
    }
    // The board tile of the layout index; nullptr once it left the board.
    BaseBlock* Tile(int index) const {
        for (BaseBlock* b : page->blocks) {
            if (b->posData.index == index) return b;
        }
        return nullptr;
    }
    void Tap(int index) {
        BaseBlock* b = Tile(index);
        ASSERT_NE(b, nullptr) << "tile " << index << " is not on the board";
        b->OnTap();
    }
    // The next start over the same data (the page went with the old engine).
    void RestartGameWithoutPage() {
        pageObject = nullptr;
        page = nullptr;
        RestartGame();
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60))); }
    static std::vector<int> Cards(const std::vector<BaseBlock*>& tiles) {
        std::vector<int> out;
        for (BaseBlock* b : tiles) out.push_back(b->cardData.card);
        return out;
    }

    engine::GameObject* pageObject = nullptr;
    UITileGame* page = nullptr;
    std::shared_ptr<const DataAsset> layout_;
};

}  // namespace lexora::testing
