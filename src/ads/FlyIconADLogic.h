// The fly icon: during a word level a small icon flies over the play page and offers one prop for a
// rewarded video, when the loaded video pays well or the player is stuck (few props and coins, several
// wrong swipes in a row). At most once per level, and a few times a day.
#pragma once

#include "ads/ADConfig.h"
#include "app/core/AdAddress.h"
#include "app/core/ListenerLifetime.h"
#include "engine/DateTime.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The parameter of the fly-icon panel: the offered prop and whether the icon showed for a high eCPM.
struct AdFlyIconParam {
    AdFlyIconParam(int pPropID, bool pShowByECPM) : propID(pPropID), showByECPM(pShowByECPM) {}
    int propID = 0;
    bool showByECPM = false;
};

class FlyIconADLogic : public ListenerLifetime {
public:
    static constexpr const char* kAppearedKey = "ADFlyIconAppearedTimes";
    static constexpr const char* kPlayedKey = "ADFlyIconPlayTimes";
    static constexpr const char* kLastAppearKey = "ADFlyIconLastAppearTime";
    static constexpr const char* FLY_ICON_PATH = "UI/Dialog/ADFlyIcon";
    static constexpr float kShowSeconds = 12;

    void Init();
    void RefreshConfig(const ADConfig& row);
    // An attempt to show the icon (pECPM -1 when the attempt is not about the video's eCPM); true when
    // it showed.
    bool TryShowFlyIcon(double pECPM);
    void OnClickFlyIcon();
    void HideFlyIcon();
    void OnReward(AdAddress placement);

    int AppearedTimesToday() const { return mAppearedTimesToday; }
    int PlayedTimesToday() const { return mPlayedTimesToday; }
    engine::GameObject* FlyIcon() const { return mFlyIcon.Get(); }

    int propID = 10002;
    int conditionPropCount = 0;
    int conditionGoldCount = 100;
    int conditionSwipeWrongCount = 3;
    int ECPM = 60;
    int appearMaxTimes = 10;
    int playMaxTimes = 10;

private:
    bool Show(bool byEcpm);
    int mAppearedTimesToday = 0;
    int mPlayedTimesToday = 0;
    engine::DateTime mLastAppearTime;
    int mCurrentPlayLevel = 0;
    bool mCurrentLevelAppeared = false;
    bool mShowByECPM = false;
    engine::Handle<engine::GameObject> mFlyIcon;
    bool listening_ = false;
};

}  // namespace lexora
