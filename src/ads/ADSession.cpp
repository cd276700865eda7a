/*
 * Keeps the counters of a run and uses them to decide which triggers may go on to the interstitial
 * rules. Until Start has run, level entries and exits are not counted and every trigger is
 * refused. InterFinishShow then restarts the wait clock and the count of levels won.
 */
#include "ads/ADSession.h"

#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"

namespace lexora {

std::string ShowInterAddressName(int trigger) {
    static const char* const names[] = {"None",         "levelPass_Main_01",    "levelEntry_Main_02",
                                        "switchApp_03", "levelQuit_Main_04",    "backHome_Daily_05",
                                        "noAction_Main_06", "levelPass_Main_01_new", "levelEntry_Main_02_new"};
    // A number outside the table comes back as digits, so -1 gives "-1" and 9 gives "9".
    return trigger >= 0 && trigger <= 8 ? names[trigger] : std::to_string(trigger);
}

void ADSession::Start() {
    // A repeated call keeps the first time, so it cannot prolong a wait already running.
    if (isStarted) return;
    mRecordTime = GameManager::ServerTime();
    isStarted = true;
}

void ADSession::EnterLevel() {
    if (isStarted) ++enterLevelTimes;
}

void ADSession::QuitLevel() {
    if (isStarted) ++quitLevelTimes;
}

bool ADSession::CanTriggerInter(int trigger, bool useNewConfig) const {
    if (!isStarted || trigger == AdTrigger::Never) return false;
    if (trigger == AdTrigger::All) return true;
    if (useNewConfig) {
        // The new rules refuse these two old triggers outright; their _New forms go on to the
        // checks below.
        if (trigger == AdTrigger::LevelPass || trigger == AdTrigger::EnterLevel) return false;
        if (trigger == AdTrigger::QuitGame) return adPlayTimes < 1;
        // One counted entry is not enough: enterLevelTimes 1 gives false, 2 gives true.
        if (trigger == AdTrigger::EnterLevel_New) return enterLevelTimes > 1;
        return true;
    }
    if (trigger == AdTrigger::EnterLevel || trigger == AdTrigger::EnterLevel_New) return enterLevelTimes > 1;
    if (trigger == AdTrigger::QuitGame) return adPlayTimes < 1;
    return true;
}

bool ADSession::CheckTime(const engine::DateTime& dateTime, double interstitialWaitTime, double firstWaitTime, bool isFirst) {
    double passed = (GameManager::ServerTime() - dateTime).TotalSeconds();
    // The comparison is strict: with a wait of 60, exactly 60 seconds is still too early.
    return passed > (isFirst ? firstWaitTime : interstitialWaitTime);
}

void ADSession::InterFinishShow() {
    // The time is taken when the advert finishes, so its own length does not count towards the
    // next wait.
    mRecordTime = GameManager::ServerTime();
    isFirstCD = false;
    isPlayingInterstitialAd = false;
    ++adPlayTimes;
    mCompleteLevelsSinceLastShow = 0;
}

std::string ADSession::ToString() const {
    return CommonMethod::GetText("ADSession : enterLevelTimes = {0}, quitLevelTimes = {1}, adPlayTimes = {2}, "
                                 "mCompleteLevelsSinceLastShow = {3}, InterShowAddress = {4}, lastShowTime = {5}",
                                 enterLevelTimes, quitLevelTimes, adPlayTimes, mCompleteLevelsSinceLastShow,
                                 ShowInterAddressName(InterShowAddress), CommonMethod::DateTimeToString(mRecordTime));
}

}  // namespace lexora
