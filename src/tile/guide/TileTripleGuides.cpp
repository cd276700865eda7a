#include "tile/guide/TileTripleGuides.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/helpers/LocalLanguage.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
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
constexpr int kGuideProps[] = {19004, 19002, 19003};         // shuffle, undo, magnet
constexpr int kMajiangGuideProps[] = {19009, 19010, 19011};  // flashlight, magnet, hint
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

struct Pointed {
    engine::Button* button;
    int text;
};

// Points at each prop button in turn; a tap anywhere goes on.
void PointAt(UITileGameGuide& guide, std::initializer_list<Pointed> buttons) {
    for (const Pointed& p : buttons) {
        guide.AddCircleGuideStep(Text(p.text), p.button ? p.button->gameObject() : nullptr, kCircle, {}, true, true, false, 0, false);
    }
}

// The props guide of either rule: the flags go with the gift of two of each prop, before the guide shows
// (the gift is given once), then the props are introduced one by one.
void showPropsGuide(UITileGame& page, std::initializer_list<TileGuide> flags, const int (&gift)[3], bool mahjong) {
    TilePropManager* props = TilePropManager::Instance();
    {
        UPlayerPrefs::SaveBatch batch;
        for (TileGuide flag : flags) TileGameManager::Instance()->Guides().Set(flag, false);
        for (int id : gift) props->AddProp(id, kGuidePropCount);
    }
    PropRoot* panel = page.propRoot.Get();
    if (panel) panel->RefreshPropBtn();
    UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideProps", page.gameObject());
    if (!guide) return;
    guide->AddFullScreenGuideStep(Text(95032), {}, 0);
    if (mahjong) {
        // The mahjong buttons stand where the triple ones do; those are hidden in this mode.
        PointAt(*guide, {{panel ? panel->restoreBtn.Get() : nullptr, 95073},
                         {panel ? panel->majiangMagnetBtn.Get() : nullptr, 95074},
                         {panel ? panel->majiangHintBtn.Get() : nullptr, 95075}});
    } else {
        PointAt(*guide, {{panel ? panel->recallBtn.Get() : nullptr, 95033},
                         {panel ? panel->magnetBtn.Get() : nullptr, 95034},
                         {panel ? panel->shuffleBtn.Get() : nullptr, 95035}});
    }
    guide->AddFullScreenGuideStep(Text(95036), {}, 0);
    guide->StartGuide();
}

void tryShowPropsGuide(UITileGame& page) { showPropsGuide(page, {TileGuide::Props}, kGuideProps, false); }

// The first tile of the board list at each of these layout places, with the text the circle shows.
constexpr std::pair<int, int> kMajiangRulesSteps[] = {{0, 95071}, {1, 95054}, {10, 95077}, {11, 95077}, {5, 95078}, {4, 95078}};

void tryShowMajiangRulesGuide(UITileGame& page) {
    TileGameManager::Instance()->Guides().Set(TileGuide::MajiangRules, false);
    UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideMajiangRules", page.gameObject());
    if (!guide) return;
    for (const auto& [place, text] : kMajiangRulesSteps) {
        BaseBlock* tile = nullptr;
        for (BaseBlock* block : page.Blocks()) {
            if (block && block->posData.index == place) {
                tile = block;
                break;
            }
        }
        if (!tile) {
            engine::Debug::LogWarning("Mahjong rules guide: no tile at layout place " + std::to_string(place) + "; its step is left out");
            continue;
        }
        engine::Handle<BaseBlock> handle(tile);
        // Inside the circle the tap plays the tile as any tap would.
        guide->AddCircleGuideStep(Text(text), tile->gameObject(), kCircle, [handle] {
            BaseBlock* block = handle.Get();
            if (engine::Button* button = block ? block->baseBlockBtn.Get() : nullptr) button->Press();
        }, false, true, false, 0, false);
    }
    guide->AddFullScreenGuideStep(Text(95079), {}, 0);
    guide->StartGuide();
}

void tryShowMajiangPropsGuide(UITileGame& page) {
    showPropsGuide(page, {TileGuide::MajiangProps, TileGuide::MajiangFlashlightProp}, kMajiangGuideProps, true);
}

void tryShowFlashlightGuide(UITileGame& page) {
    TileGameManager::Instance()->Guides().Set(TileGuide::MajiangFlashlightProp, false);
    UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideProps", page.gameObject());
    if (!guide) return;
    PropRoot* panel = page.propRoot.Get();
    PointAt(*guide, {{panel ? panel->restoreBtn.Get() : nullptr, 95073}});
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

namespace lexora {

bool TryShowMajiangGuide(UITileGame& page) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub || !hub->IsActivityInitialize()) return false;
    const TileGuideFlags flags = hub->Guides();
    const int level = page.Param().level;
    RemoveOverlays(page);
    if (flags.CanGuideMajiangRules() && level == hub->BeginLevelIndex()) {
        tryShowMajiangRulesGuide(page);
    } else if (flags.CanGuideMajiangProps() && level > hub->BeginLevelIndex()) {
        tryShowMajiangPropsGuide(page);
    } else if (!flags.CanGuideMajiangProps() && flags.CanGuideMajiangFlashlightProp() && level > hub->BeginLevelIndex()) {
        tryShowFlashlightGuide(page);
    } else {
        return false;
    }
    if (PropRoot* panel = page.propRoot.Get()) panel->RefreshPropBtn();
    return true;
}

}  // namespace lexora
