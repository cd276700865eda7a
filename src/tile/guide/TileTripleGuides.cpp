#include "tile/guide/TileTripleGuides.h"

#include <vector>

#include "app/helpers/LocalLanguage.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/guide/UITileGameGuide.h"

namespace lexora {

namespace {

constexpr float kCircle = 200;
constexpr int kGuideProps[] = {19004, 19002, 19003};  // shuffle, undo, magnet
constexpr int kGuidePropCount = 2;

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

// Three free tiles of one face, in board order: of the first free tile's face, or, when that face has
// fewer than three free tiles (the guide's texts ask for the third tap that clears), of the first face
// that has three; else as many of the first face as there are.
std::vector<BaseBlock*> GuideTiles(const UITileGame& page) {
    std::vector<BaseBlock*> free;
    for (BaseBlock* block : page.Blocks()) {
        if (block && block->posData.presets.empty() && !block->selected) free.push_back(block);
    }
    auto ofFace = [&free](int face) {
        std::vector<BaseBlock*> tiles;
        for (BaseBlock* block : free) {
            if (block->cardData.showCard == face && tiles.size() < 3) tiles.push_back(block);
        }
        return tiles;
    };
    if (free.empty()) return {};
    std::vector<BaseBlock*> first = ofFace(free.front()->cardData.showCard);
    if (first.size() == 3) return first;
    for (BaseBlock* block : free) {
        std::vector<BaseBlock*> tiles = ofFace(block->cardData.showCard);
        if (tiles.size() == 3) return tiles;
    }
    return first;
}

// A page opened again keeps its object: a guide left over from the last opening goes first.
void RemoveOverlays(UITileGame& page) {
    engine::GameObject* root = page.gameObject();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i);
        if (child->GetComponent<UITileGameGuide>()) engine::Destroy(child);
    }
}

void tryShowRulesGuide(UITileGame& page) {
    UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideRules", page.gameObject());
    if (!guide) return;
    const int texts[] = {95028, 95029, 95030};
    const std::vector<BaseBlock*> tiles = GuideTiles(page);
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::Handle<BaseBlock> tile(tiles[i]);
        guide->AddCircleGuideStep(Text(texts[i]), tiles[i]->gameObject(), kCircle, [tile] {
            // The tap of play: the tile flies into the hand.
            BaseBlock* block = tile.Get();
            if (engine::Button* button = block ? block->baseBlockBtn.Get() : nullptr) button->Press();
        }, false, true, false, 0, false);
    }
    guide->AddFullScreenGuideStep(Text(95031), {}, 0);
    // Cleared once the player went through it: a guide cut short comes back.
    guide->StartGuide([] { TileGameManager::Instance()->Guides().Set(TileGuide::Rules, false); });
}

void tryShowPropsGuide(UITileGame& page) {
    // The gift is given once: the flag goes with it, before the guide shows.
    TilePropManager* props = TilePropManager::Instance();
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameManager::Instance()->Guides().Set(TileGuide::Props, false);
        for (int id : kGuideProps) props->AddProp(id, kGuidePropCount);
    }
    PropRoot* panel = page.propRoot.Get();
    if (panel) panel->RefreshPropBtn();
    UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideProps", page.gameObject());
    if (!guide) return;
    guide->AddFullScreenGuideStep(Text(95032), {}, 0);
    struct Pointed {
        engine::Button* button;
        int text;
    };
    for (const Pointed& p : {Pointed{panel ? panel->recallBtn.Get() : nullptr, 95033},
                             Pointed{panel ? panel->magnetBtn.Get() : nullptr, 95034},
                             Pointed{panel ? panel->shuffleBtn.Get() : nullptr, 95035}}) {
        guide->AddCircleGuideStep(Text(p.text), p.button ? p.button->gameObject() : nullptr, kCircle, {}, true, true, false, 0,
                                  false);
    }
    guide->AddFullScreenGuideStep(Text(95036), {}, 0);
    guide->StartGuide();
}

}  // namespace

bool TryShowTripleGuide(UITileGame& page) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub || !hub->IsActivityInitialize()) return false;
    const TileGuideFlags flags = hub->Guides();
    const int level = page.Param().level;
    RemoveOverlays(page);
    if (flags.CanGuideRules() && level == hub->BeginLevelIndex()) {
        tryShowRulesGuide(page);
        return true;
    }
    if (flags.CanGuideProps() && level > hub->BeginLevelIndex()) {
        tryShowPropsGuide(page);
        return true;
    }
    return false;
}

}  // namespace lexora
