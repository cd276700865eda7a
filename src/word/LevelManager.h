// The level selection of the word game: which level a play button starts. The player's next main level,
// or, once every main level is won (or an endless level is unfinished), an endless level of the picker,
// with the endless introduction page first; between two main levels an optional rating prompt. Daily
// levels and replays of old levels are started by their own pages through the scene controller.
#pragma once

#include <string>
#include <string_view>

#include "app/core/MonoSingleton.h"

namespace lexora {

class LevelConfig;
class PageBase;

class LevelManager : public MonoSingleton<LevelManager> {
public:
    static constexpr const char* kRatePage = "Rate";
    static constexpr const char* kEndlessBeginPage = "UIEndlessLevelBegin";
    static constexpr int kNoEndlessLevelToast = 70326;

    // The start-up step: nothing to prepare.
    void Init() { initialized = true; }
    // Starts the player's next level: the endless introduction while it is pending, an endless level
    // while one is unfinished or every main level is won, the rating prompt first when asked and
    // allowed, else the current main level.
    void PlayCurrentLevel(bool pNeedOpenMenu, bool pNeedShowRate);
    // The main level of the id becomes the level being played and starts.
    void EnterNormalLevel(int pLevelID, bool pNeedOpenMenu, int triggerId);
    // The endless level of the row becomes the level being played and starts.
    void EnterEndlessLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int triggerId);
    // Whether this device may get the rating prompt (first RateShieldConfig row; none: no).
    bool IsOpenRate();
    // The rating page; the current main level starts when it closes (at once when it cannot open).
    void ShowRate();
    // The major version of the system text: before the first '/', without letters and blanks, before
    // the first '.' ("Android OS 13 / API-33" gives "13").
    static std::string MajorSystemVersion(std::string_view operatingSystem);

    bool initialized = false;

private:
    void OnRateClosed(const std::string& pUIName, PageBase* pUIBase);
    void StopWaitingForRate();
    bool mWaitingForRate = false;
};

}  // namespace lexora
