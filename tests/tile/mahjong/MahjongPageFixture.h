// The 2D play page in a mahjong week (play mode 2) over the packaged data: the page made from its
// template and opened as level 1 (which keeps its layout's deal) on small layouts written by the test,
// tapped tile by tile on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tile/TileFixture.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora::testing {

// One tile of a test layout: its cell, floor and face.
struct Laid {
    int x, y, floor, card;
};

class MahjongPageTest : public TileHubTest {
protected:
    MahjongPageTest() {
        ResourcesManager::Instance()->Init(10);
        SetConstant(21, "2");
        OpenWeek();
        Hub().SetPlayingLevelIndex(1);
        pageObject = ResourcesManager::Instance()->Instantiate("UI/TileGame/UITileGameMain", nullptr, true);
        page = pageObject ? pageObject->GetComponent<UITileGame>() : nullptr;
    }
    ~MahjongPageTest() override {
        engine::Tweens::SetInstant(false);
        if (pageObject) engine::DestroyImmediate(pageObject);
    }

    static std::shared_ptr<const DataAsset> Layout(const std::vector<Laid>& tiles) {
        auto a = std::make_shared<DataAsset>();
        for (const Laid& t : tiles) a->blocks.push_back({true, TileUtils::V2ToB2(t.y), TileUtils::V2ToB2(t.x), t.floor, t.card});
        a->levels.emplace_back();
        return a;
    }
    // Free tiles spaced apart on floor 1, one per face given.
    static std::vector<Laid> Apart(const std::vector<int>& cards, int y = 0) {
        std::vector<Laid> out;
        for (size_t i = 0; i < cards.size(); ++i) out.push_back({static_cast<int>(i) * 4 - 20, y, 1, cards[i]});
        return out;
    }
    static std::vector<Laid> Join(std::vector<Laid> a, const std::vector<Laid>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    void Open(const std::vector<Laid>& tiles, bool back = false) { page->Open(1, Layout(tiles), 9001, back); }
    TileGameMajiangRule* Rule() const { return dynamic_cast<TileGameMajiangRule*>(page->Rule()); }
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
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60))); }
    std::map<int, int> KindCounts() const {
        std::map<int, int> counts;
        for (BaseBlock* b : page->blocks) ++counts[b->cardData.card];
        return counts;
    }

    engine::GameObject* pageObject = nullptr;
    UITileGame* page = nullptr;
};

}  // namespace lexora::testing
