/*
 * Runs two paid helpers of the mahjong board: one dims the tiles that cannot be taken, the other
 * outlines the free tiles of one face. Each spends its prop before changing the board's look and
 * returns false when nothing was spent. The dimming is a stored flag, so it stays on after the
 * action and is redone on an event; the outlines are a list of handles that another event or the
 * next hint clears. Both ask TileGameMajiangRule which tiles are free.
 */
#include "tile/engine2d/MajiangProps.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/TileApi.h"

namespace lexora {

template <class... A>
EventSubscription<A...>::EventSubscription(EventKey key, Callback<A...> callback) : key_(key), callback_(std::move(callback)) {
    EventDispatcher::AddEventListener(key_, callback_);
    active_ = true;
}

template <class... A>
void EventSubscription<A...>::Release() {
    // Makes a repeated release harmless: the listener is removed once.
    if (!active_) return;
    active_ = false;
    EventDispatcher::RemoveEventListener(key_, callback_);
}

// The template bodies live in this source file, so each signature used elsewhere has to be
// instantiated here or it will not link.
template class EventSubscription<bool>;
template class EventSubscription<>;

// --- Flashlight ---

Flashlight::Flashlight(UITileGame& page, TileGameMajiangRule& rule)
    : uiTileGame(page),
      rule_(rule),
      subscription_(EventKey::E_MajiangFlashlight, Callback<bool>(this, &Flashlight::DoFreeAction)) {}

bool Flashlight::IsInUse() { return UPlayerPrefs::GetBool(kInUse, false); }

void Flashlight::ClearFlashlightState() { UPlayerPrefs::SetBool(kInUse, false); }

// Returns true for a tile that cannot be taken, because it is covered or fails the rule's
// selection test. The answer holds even when the tile has no mask, so callers can use it as a
// plain test.
bool Flashlight::ShowMajiangCanSelectMask(BaseBlock* pBlock, bool anim) {
    const bool dim = !pBlock->posData.presets.empty() || !TileGameMajiangRule::CheckCanSelect(pBlock, uiTileGame.blocks);
    engine::Image* mask = rule_.MaskOf(pBlock);
    if (!mask) return dim;
    mask->gameObject()->SetActive(dim);
    engine::Color c = mask->color();
    if (dim && anim) {
        c.a = 0;
        mask->SetColor(c);
        engine::Tweens::Fade(mask, MASK_FLASHLIGHT, 0.2f).SetTarget(mask);
    } else {
        // Sets the full alpha directly, also on a mask just switched off, so a fade's starting
        // zero does not linger.
        c.a = MASK_FLASHLIGHT;
        mask->SetColor(c);
    }
    return dim;
}

void Flashlight::DoFreeAction(bool anim) {
    // The event may arrive at any time, so it does nothing unless the stored flag is on and the
    // page is in mahjong mode.
    if (!IsInUse() || !IsPlayMode(uiTileGame.PlayMode(), TilePlayMode::Mahjong)) return;
    ++refreshes_;
    for (BaseBlock* b : uiTileGame.blocks) ShowMajiangCanSelectMask(b, anim);
}

bool Flashlight::DoAction() {
    // An active flashlight refuses a second use, so no further prop is spent until the flag is
    // cleared.
    if (IsInUse()) return false;
    TilePropManager* props = TilePropManager::Instance();
    if (props->GetPropCount(kPropId) < 1 || !props->UseProp(kPropId, 1)) return false;
    UPlayerPrefs::SetBool(kInUse, true);
    AnalyticsApi::Current().PutTileHintConsume(kPropId);
    for (BaseBlock* b : uiTileGame.blocks) ShowMajiangCanSelectMask(b, true);
    // A short flash over the panel and the playable tiles.
    lit_.clear();
    for (BaseBlock* b : uiTileGame.blocks) {
        if (!ShowMajiangCanSelectMask(b, true)) {
            lit_.emplace_back(b);
            if (engine::GameObject* effect = b->flashlightEffect.Get()) effect->SetActive(true);
        }
    }
    engine::Handle<engine::GameObject> flash;
    if (PropRoot* panel = uiTileGame.propRoot.Get()) flash = panel->flashlightEffect;
    if (engine::GameObject* go = flash.Get()) go->SetActive(true);
    // The delayed call can outlive this object. The flash objects are reached through copied
    // handles that are checked when it fires, but lit_ is a member, so it is touched only if the
    // lifetime state still says alive.
    std::weak_ptr<engine::detail::ObjectState> life = LifetimeState();
    // Every tile's flash goes, not only the lit ones': a tile taken meanwhile is gone from the list.
    std::vector<engine::Handle<engine::GameObject>> effects;
    for (BaseBlock* b : uiTileGame.blocks) {
        if (b->flashlightEffect) effects.push_back(b->flashlightEffect);
    }
    engine::Tweens::DelayedCall(kFlashSeconds, [this, life, flash, effects] {
        if (engine::GameObject* go = flash.Get()) go->SetActive(false);
        for (const auto& effect : effects) {
            if (engine::GameObject* go = effect.Get()) go->SetActive(false);
        }
        if (auto state = life.lock(); state && state->alive) lit_.clear();
    });
    return true;
}

// --- Mahjong hint ---

MajiangHint::MajiangHint(UITileGame& page, TileGameMajiangRule& rule)
    : uiTileGame(page), rule_(rule), hideEdges_(EventKey::E_HideMajiangEdgeEffect, Callback<>(this, &MajiangHint::HideEdges)) {}

// Avoids repeating the last face when there is a choice: {4, 7} after 4 gives 7, while {4} after 4
// gives 4 again. The list is taken by value, so the caller's copy keeps the erased face.
int MajiangHint::ChooseFace(std::vector<int> candidates, int last) {
    if (candidates.empty()) return -1;
    if (candidates.size() > 1) {
        auto it = std::find(candidates.begin(), candidates.end(), last);
        if (it != candidates.end()) candidates.erase(it);
    }
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void MajiangHint::HideEdges() {
    for (const auto& tile : edged_) {
        // Tiles may have been destroyed since they were outlined, so each handle is resolved first
        // and empty ones are skipped.
        if (BaseBlock* b = tile.Get()) rule_.SetHinted(b, false);
    }
    edged_.clear();
}

bool MajiangHint::DoAction() {
    if (!rule_.CheckCanFinish() || uiTileGame.blocks.empty()) return false;
    TilePropManager* props = TilePropManager::Instance();
    if (props->GetPropCount(kPropId) < 1) return false;
    rule_.ClearSelection(true);
    if (!props->UseProp(kPropId, 1)) return false;
    AnalyticsApi::Current().PutTileHintConsume(kPropId);
    AudioManager::Instance()->PlaySound(AudioName::Tile_Prop_Backout);
    // Old outlines go only after the prop is spent, so a failed spend leaves the former hint
    // showing.
    HideEdges();
    // Free tiles by face, faces in the order they first appear.
    std::vector<int> faces;
    std::vector<std::vector<BaseBlock*>> groups;
    for (BaseBlock* b : TileGameMajiangRule::FreeTiles(uiTileGame.blocks)) {
        const int face = b->cardData.showCard;
        auto it = std::find(faces.begin(), faces.end(), face);
        if (it == faces.end()) {
            faces.push_back(face);
            groups.push_back({b});
        } else {
            // faces and groups grow together, so one index addresses a face and its tiles.
            groups[static_cast<size_t>(it - faces.begin())].push_back(b);
        }
    }
    std::vector<int> candidates;
    for (size_t i = 0; i < faces.size(); ++i) {
        // A face with a single free tile has no partner to match and is left out.
        if (groups[i].size() >= 2) candidates.push_back(faces[i]);
    }
    const int face = ChooseFace(candidates, lastColorIndex);
    lastColorIndex = face;
    const size_t at = static_cast<size_t>(std::find(faces.begin(), faces.end(), face) - faces.begin());
    // Every free tile of the face is outlined, not just a pair: three free tiles give three
    // outlines.
    for (BaseBlock* b : groups[at]) {
        edged_.emplace_back(b);
        rule_.SetHinted(b, true);
    }
    return true;
}

}  // namespace lexora
