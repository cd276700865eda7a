// The host callbacks through which the jam and screw engines report to the game (the Pebblix bundle is
// the script host's PebblixTriggerEvents). The hub builds them when the week opens; each forwards to
// the event bus or to a loader.
// layer: plain record
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace lexora {

struct JamTriggerEvents {
    // The kinds of resource the jam engine asks for by board.
    enum class ResType : int { TerrainConfig = 0 };

    std::function<void()> JamAfterStartGame;
    std::function<void(int level)> JamLevelSuccessEvent;
    std::function<void(int level)> JamSubLevelSuccessEvent;
    std::function<void(int level)> JamLevelFailedEvent;
    std::function<void(const std::string& name)> JamPlaySoundAction;
    std::function<void()> JamUnloadScene;
    // The board's level template under the parent; nullptr when it has no group or template.
    std::function<engine::GameObject*(int board, engine::GameObject* parent)> JamLoadLevelFunc;
    std::function<std::string(int board)> JamStepExchangeStringFunc;
    // The board's terrain text for TerrainConfig; "" otherwise.
    std::function<std::string(int board, ResType type)> JamLoadResourceFunc;
    // A text asset of the jam package by its relative path; "" for a path that leaves the package.
    std::function<std::string(const std::string& path)> JamLoadResourceByRelativePathInJamPackage;
};

struct ScrewTriggerEvents {
    std::function<void()> OnGameSuccess;
    std::function<void()> OnGameFailed;
    std::function<void()> OnUseExtraSlot;
    std::function<void()> OnClickHammer;
    std::function<void()> OnHammerCancel;
    std::function<void()> OnUseExtraBox;
    std::function<void()> ExtraSlotComplete;
    std::function<void()> HammerComplete;
    std::function<void()> ExtraBoxComplete;
    std::function<void()> ReadyToSuccess;
    std::function<void(const std::string& name)> PlaySound;
};

}  // namespace lexora
