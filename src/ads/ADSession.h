// The advert session of one run: what happened since start-up (levels entered and left, interstitials
// closed, levels won since the last one), the trigger filter in front of the interstitial rules, and the
// mark of an interstitial on screen.
#pragma once

#include <memory>
#include <string>

#include "ads/ADConfig.h"
#include "engine/DateTime.h"

namespace lexora {

// The moments of play that may show an interstitial (the same numbers name them in reports).
namespace AdTrigger {
constexpr int Never = -1, All = 0, LevelPass = 1, EnterLevel = 2, Focus = 3, QuitGame = 4, DailyToHomeUI = 5,
              LongTimeNoOperation = 6, LevelPass_New = 7, EnterLevel_New = 8;
}

// The report name of a trigger (ShowInterAddress).
std::string ShowInterAddressName(int trigger);

class ADSession {
public:
    void Start();
    void EnterLevel();
    void QuitLevel();
    void FinishLevel() { ++mCompleteLevelsSinceLastShow; }
    // useNewConfig: the new interstitial rules are in force.
    bool CanTriggerInter(int trigger, bool useNewConfig) const;
    static bool CheckTime(const engine::DateTime& dateTime, double interstitialWaitTime, double firstWaitTime, bool isFirst);
    void InterFinishShow();
    void RefreshAdConfig(std::shared_ptr<ADConfig> config) { mADConfig = std::move(config); }
    std::string ToString() const;

    engine::DateTime mRecordTime;
    bool isFirstCD = true;
    std::shared_ptr<ADConfig> mADConfig;
    int enterLevelTimes = 0;
    int quitLevelTimes = 0;
    int adPlayTimes = 0;
    int mCompleteLevelsSinceLastShow = 0;
    bool isInitialized = true;
    bool isStarted = false;
    bool isPlayingInterstitialAd = false;
    int InterShowAddress = 0;
};

}  // namespace lexora
