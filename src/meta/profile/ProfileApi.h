// What other folders may ask of the profile: its pages (the profile and frame shop pages; the theme, info
// and settings pages to come), the head icons and frames with their chips, the player's head, the name
// effects, the home page's theme progress and the app recommendation. The level themes of this folder answer through the core's ThemeCatalog. The profile
// installs this interface from its Register function once its pages are part of the game; until then it
// is absent and the home page hides the buttons of its pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Port.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class ProfileApi : public Port<ProfileApi> {
public:
    // The progress towards the next common theme as the home page's slider shows it.
    struct ThemeProgress {
        int maxProgress = 1;
        int currentProgress = 0;
        bool allMainLevelThemeUnlocked = false;
    };
    // Chips held and needed for a head icon or the chip task of a head frame.
    struct ChipProgress {
        int have = 0;
        int need = 0;
    };

    // The player's head (icon, frame and crown) on the node.
    virtual void RefreshHead(engine::GameObject* head) = 0;
    virtual std::optional<ThemeProgress> GetThemeProgress(int level) = 0;
    // The app recommendation has visible rows for this platform.
    virtual bool HasRecommendItems() = 0;
    // Whether the id names a known head icon.
    virtual bool IsHeadIcon(int id) = 0;
    // The chips of a head icon, and of a head frame's chip task; none without chip info.
    virtual std::optional<ChipProgress> HeadIconChips(int headIconId) = 0;
    virtual std::optional<ChipProgress> FrameChips(int frameId) = 0;
    // Wears an avatar (the portrait events end their apply with it); gives avatars whole (their portrait
    // records of the tile activity's event with miniGame).
    virtual void WearHeadIcon(int headIconId) = 0;
    virtual void UnlockAvatars(const std::vector<int>& headIconIds, bool miniGame) = 0;
    // Name effects: fetches those of the listed players (rank lists), the effect to draw for a player
    // (0 for none), and the player's own effect cleared (data deletion, the local archive kept).
    virtual void RequestNameEffects(const std::vector<std::string>& userIds) = 0;
    virtual int NameEffect(const std::string& userId) = 0;
    virtual void ClearNameEffect() = 0;
    // The player's own name, with its effect, on the name widget of the node (the info page's header).
    virtual void ShowOwnName(engine::GameObject*) {}
    // Whether the id is the chip of a head frame's chip task, or of a chip head icon.
    virtual bool IsHeadFrameChip(int) { return false; }
    virtual bool IsHeadIconChip(int) { return false; }
    // Puts a completed frame on; the frame's picture (none when it has none).
    virtual void WearHeadFrame(int) {}
    virtual std::shared_ptr<engine::Sprite> HeadFramePicture(int) { return nullptr; }
    // Another player's (or the player's own) avatar and frame on the avatar widget of the node, and their
    // name with its effect on the name widget of the node (rank lists).
    virtual void ShowPlayerHead(engine::GameObject*, int /*headIconId*/, int /*frameId*/) {}
    // The player's own avatar and worn frame on the avatar widget of the node.
    virtual void ShowOwnHead(engine::GameObject*) {}
    virtual void ShowPlayerName(engine::GameObject*, const std::string& /*userId*/, const std::string& /*name*/) {}
    // The player's name as shown, and a new preferred name (an empty one is ignored).
    virtual std::string OwnName() { return ""; }
    virtual void SetPreferName(const std::string&) {}

    class Absent;
};

class ProfileApi::Absent : public ProfileApi {
public:
    void RefreshHead(engine::GameObject*) override {}
    std::optional<ThemeProgress> GetThemeProgress(int) override { return std::nullopt; }
    bool HasRecommendItems() override { return false; }
    bool IsHeadIcon(int) override { return false; }
    std::optional<ChipProgress> HeadIconChips(int) override { return std::nullopt; }
    std::optional<ChipProgress> FrameChips(int) override { return std::nullopt; }
    void WearHeadIcon(int) override {}
    void UnlockAvatars(const std::vector<int>&, bool) override {}
    void RequestNameEffects(const std::vector<std::string>&) override {}
    int NameEffect(const std::string&) override { return 0; }
    void ClearNameEffect() override {}
};

// What the profile page asks of the lucky wheel, for its frame hint. The wheel's folder includes the
// profile's, so the profile cannot ask the wheel's own interface: the wheel answers this one, installing
// it from its Register function. Absent, there is no wheel: no open stage and no chip.
class ProfileWheelApi : public Port<ProfileWheelApi> {
public:
    // A wheel is current, its stage is open and the player has reached its unlock level.
    virtual bool IsOpenStage() = 0;
    // The current wheel's purchasable chip, -1 without a wheel.
    virtual int ChipID() = 0;

    class Absent;
};

class ProfileWheelApi::Absent : public ProfileWheelApi {
public:
    bool IsOpenStage() override { return false; }
    int ChipID() override { return -1; }
};

}  // namespace lexora
