// A fresh engine over the built assets with the tile boards registered, and a board root to build on.
#pragma once

#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/ArchiveRegistry.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "tile/TileBoardsRegistration.h"
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TileGeometry.h"
#include "main/FeatureRegistration.h"

namespace lexora::testing {

class TileBoardTest : public EngineTest {
protected:
    TileBoardTest() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        // The one reset and the features wired again over the new engine.
        RegisterFeatures();
        DataManager::Instance()->Init();
        ResourcesManager::Instance()->Init(10);
        root = engine::GameObject::Create("BoardRoot");
        host.showRoot = root;
        host.blocks = &blocks;
    }

    struct T {
        int x, y, floor, card;
        bool isLook = true;
    };
    static std::shared_ptr<const DataAsset> Layout(const std::vector<T>& tiles, std::vector<int> space = {}) {
        auto a = std::make_shared<DataAsset>();
        for (const T& t : tiles) a->blocks.push_back({t.isLook, TileUtils::V2ToB2(t.y), TileUtils::V2ToB2(t.x), t.floor, t.card});
        a->spacePercent = std::move(space);
        a->levels.emplace_back();
        return a;
    }
    // The view of the tile index.
    BaseBlock* View(int index) const {
        for (BaseBlock* b : blocks) {
            if (b->posData.index == index) return b;
        }
        return nullptr;
    }

    engine::GameObject* root = nullptr;
    std::vector<BaseBlock*> blocks;
    TileBoardHost host;
};

}  // namespace lexora::testing
