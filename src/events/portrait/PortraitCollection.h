// The collection a portrait page serves, chosen by its enter type: the word-game event (normal, the
// PortraitManager) or the tile activity's copy (mini_Game, the PortraitMiniGameManager), which installs
// itself here from its registration. Until then a mini_Game page finds nothing open and draws nothing.
#pragma once

#include <memory>

#include "engine/DateTime.h"
#include "data/records/PortraitConfigs.h"
#include "data/records/PortraitRecord.h"

namespace lexora {

class PortraitEventCore;

class PortraitCollection {
public:
    virtual ~PortraitCollection() = default;
    virtual std::shared_ptr<PortraitCaseConfig> GetCurrentCaseConfig() const = 0;
    virtual engine::DateTime EndTime() const = 0;
    virtual float GetChipProgress() const = 0;
    virtual int GetTipsNum() const = 0;
    virtual bool IsOpen() const = 0;
    // Settling after the window (the word-game event only; the copy answers false).
    virtual bool IsTimesUp() const = 0;
    virtual bool IsCurCaseComplete() const = 0;
    // The boxes: draw, pay, save and open "UIPortraitSpotted"; false when nothing was drawn.
    virtual bool GetChipNormal() = 0;
    virtual bool GetChipSpecial() = 0;
    virtual const PortraitItemData* GetItemDataByAvatarID(int id) = 0;
    virtual void ApplyPortrait(int id, int sceneCode, bool bought) = 0;

    // The collection of the enter type; null for the copy while it is not installed.
    static PortraitCollection* For(int enterType);
    // The shared model behind it (the album and event page views read it whole); null as above.
    static PortraitEventCore* Core(int enterType);
    // Installs the copy: its model, asked anew each time (a singleton made on first use).
    static void InstallMiniGame(PortraitEventCore* (*core)());
};

}  // namespace lexora
