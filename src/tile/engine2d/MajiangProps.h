// The mahjong mode's helper props: the flashlight (prop 19009, counted and sold as "restore") dims every
// tile that cannot be played now and keeps doing so after every change of the board until a new
// mahjong level starts (its state is the preference "TileGameFlashlightInUse", so a board restored
// from its save keeps it); the mahjong hint (prop 19011) marks the free tiles of one face that can be
// paired now, a face drawn at random that avoids the one shown last unless it is the only one.
//
// One of each lives per opening of the play page. Their event subscriptions are handles released with
// the object, so a closed page is never reached by a later flashlight or edge event.
#pragma once

#include <vector>

#include "app/core/Callback.h"
#include "app/core/EventKey.h"
#include "app/core/ListenerLifetime.h"
#include "engine/GameObject.h"

namespace lexora {

class BaseBlock;
class TileGameMajiangRule;
class UITileGame;

// An event listener for as long as the handle lives.
template <class... A>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventKey key, Callback<A...> callback);
    ~EventSubscription() { Release(); }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    void Release();
    bool Active() const { return active_; }

private:
    EventKey key_{};
    Callback<A...> callback_;
    bool active_ = false;
};

class Flashlight : public ListenerLifetime {
public:
    static constexpr int kPropId = 19009;
    static constexpr const char* kInUse = "TileGameFlashlightInUse";
    static constexpr float MASK_FLASHLIGHT = 0.35f;
    static constexpr float kFlashSeconds = 0.6f;

    Flashlight(UITileGame& page, TileGameMajiangRule& rule);

    // The paid use: the state on, one unit spent, every unplayable tile dimmed. False (nothing spent)
    // when no unit is owned or the state is already on.
    bool DoAction();
    // E_MajiangFlashlight: while the state is on in the mahjong mode, every tile's mask follows the board.
    void DoFreeAction(bool anim);
    static bool IsInUse();
    static void ClearFlashlightState();
    // Shows the tile's mask when it cannot be played now (faded in over 0.2 s with anim); whether shown.
    bool ShowMajiangCanSelectMask(BaseBlock* pBlock, bool anim);
    // The tiles lit by the last use, until the flash ends.
    const std::vector<engine::Handle<BaseBlock>>& Lit() const { return lit_; }
    int Refreshes() const { return refreshes_; }

private:
    UITileGame& uiTileGame;
    TileGameMajiangRule& rule_;
    EventSubscription<bool> subscription_;
    std::vector<engine::Handle<BaseBlock>> lit_;
    int refreshes_ = 0;
};

class MajiangHint : public ListenerLifetime {
public:
    static constexpr int kPropId = 19011;

    MajiangHint(UITileGame& page, TileGameMajiangRule& rule);

    // The paid use; false (nothing spent) without a unit or without a free pair.
    bool DoAction();
    // The face to hint among the candidates (faces of free pairs, in order of first appearance): the
    // last face is dropped when another remains, then one is drawn uniformly.
    static int ChooseFace(std::vector<int> candidates, int lastColorIndex);
    void HideEdges();
    const std::vector<engine::Handle<BaseBlock>>& Edged() const { return edged_; }

    int lastColorIndex = 0;

private:
    UITileGame& uiTileGame;
    TileGameMajiangRule& rule_;
    EventSubscription<> hideEdges_;
    std::vector<engine::Handle<BaseBlock>> edged_;
};

}  // namespace lexora
