// What the win sequence, the reward pages and the reward item view ask of features that are not part
// of the game yet: the rewarded videos and their click report, the card-drawing panel, the medal view,
// the chip progress of head frames and head icons, the shop's scene and the tracking-permission check of
// a finished level. Each feature fills its slots from its Register function; an empty slot is a
// feature that is absent, and the pages go on without it (the comments say what absence means).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace lexora {

struct RewardHooks {
    // --- Adverts (absent: no video is ever ready) ---
    std::function<bool()> rewardedVideoReady;
    // Shows a rewarded video for the placement; E_ADVideoGetReward and E_AD_Video_Closed come back with it.
    std::function<void(AdAddress placement)> showRewardVideo;
    // The advert-click report of a doubling button.
    std::function<void(AdAddress placement)> adClicked;

    // --- Card collection (absent: the page closes at once) ---
    // Plays the card draw of the packs settled under the gain id, starting from the given item views,
    // and calls done when the player has seen the cards.
    std::function<void(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done)> drawCards;

    // --- Medals (absent: the medal look has no picture) ---
    // Creates the medal view of the id and count under the parent, its text set to the extra text.
    std::function<void(int id, int count, engine::GameObject* parent, const std::string& text)> createMedal;

    // --- Head frames and head icons (absent: no chip progress) ---
    // Chips the frame's task needs, and those still missing.
    std::function<int(int frameId)> frameChipsNeeded;
    std::function<int(int frameId)> frameChipsMissing;
    // The chips held and needed for a head icon; none for an icon without info.
    struct Chips {
        int have = 0;
        int need = 0;
    };
    std::function<std::optional<Chips>(int headIconId)> headIconChips;

    // --- Shop (absent: the home scene, 0) ---
    std::function<int()> shopScene;

    // --- Online (absent: no prompt) ---
    // The tracking-permission check of a finished level on the play page; lasts while its prompt is
    // being answered.
    std::function<engine::Routine()> checkAuthOnFinishLevel;

    static RewardHooks& Current();
};

}  // namespace lexora
