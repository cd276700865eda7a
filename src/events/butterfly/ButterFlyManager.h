// The butterfly collection's flags: the saved tutorial and pop-up keys (the archive's key-value table),
// the resource paths of butterfly pictures and models, and the run-time flags through which the play
// page, the cocoon counters, the level-complete view and the home page talk to each other.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/core/Singleton.h"

namespace lexora {

// The record made when a scene becomes active: it keeps the stored scene and season ids current.
class ButterflyupgradeMax {
public:
    static constexpr const char* kSucceedShowTime = "showentryinsucceedtime";
    ButterflyupgradeMax(int sceneid, int periodid);
    bool IsNeedHideInSucceed() const { return false; }
    int sceneId = 0;
    int periodId = 0;
};

class ButterFlyManager : public Singleton<ButterFlyManager> {
public:
    static constexpr const char* kIsNeedClearCocoon = "isneedclearcocoon";
    static constexpr const char* kGuideButterflyStart = "guidebutterflystart";
    static constexpr const char* kGuideButteflyCombo1 = "guidebutterflycombo1";
    static constexpr const char* kGuideButteflyCombo2 = "guidebutterflycombo2";
    static constexpr const char* kGuideButterflyEntry = "guidebutterflyentry";
    static constexpr const char* kGuideButteflyLevelTips = "guidebutterflyleveltips";
    static constexpr const char* kHasJoinButterfly = "hasjoinbutterfly";
    static constexpr const char* kIsGuideButterflyEntryDone = "isguidebutterflyentrydone";
    static constexpr const char* kIsGuideButterflyDone = "isguidebutterflydone";
    static constexpr const char* kButterflyActiveId = "butterflyactiveid";
    static constexpr const char* kButterflySceneId = "butterflysceneid";
    static constexpr const char* kButterflyConfigId = "butterflyconfigid";

    // Saved flags, read and written at once.
    bool IsNeedClearCocoon() const;
    void SetIsNeedClearCocoon(bool value);
    bool GuideButterflyStart() const;
    void SetGuideButterflyStart(bool value);
    bool GuideButteflyCombo2() const;
    int ButterflyActiveId() const;
    void SetButterflyActiveId(int value);
    int ButterflySceneId() const;
    int ButterflyConfigId() const;
    bool IsGuideButterflyEntryDone() const;
    bool IsGuideButterflyDone() const;
    void SetIsGuideButterflyEntryDone(bool value);
    void SetIsGuideButterflyDone(bool value);
    void SetGuideButteflyLevelTips(bool value);
    bool GuideButteflyLevelTips() const;
    void SetGuideFlag(const char* key, bool value);
    bool GuideFlag(const char* key) const;

    // The 2D picture and the 3D model of a kind at a level (any level but 2 and 3 gives level 1's).
    std::string GetButterflyLevelPath2D(int type, int level) const;
    std::string GetButterflyLevelPath3D(int type, int level) const;
    // The kind's name, always in English.
    std::string GetButterflyName(int type) const;

    // At a level start of a collectable season: the entrance snapshot of the active scene, and the entry
    // tutorial's flags back to their start while the first-play tutorials are not done.
    void TakeLevelStartSnapshot();

    std::string butterflyResPath = "UI/Butterfly/2D_Butterfly/";
    std::string butterflyRes3dPath = "UI/Butterfly/3D_Butterfly/";
    bool isInHomePage = false;
    int unLockLevel = 40039;
    bool OpenGuideButterflyEntry = false;
    int butterflyEntryEgg = 0;
    int butterflyEntryHatchCount = 0;
    int butterflyRedPointCount = 0;
    bool CloseAni = false;
    bool showCombo2 = false;
    bool ShowPop = false;
    bool ShowGuideSeason = false;
    bool isAudioDone = true;
    bool CocoonAniDone = true;
    bool ShowGuideStart = true;
    bool GetCocoon = false;

    // The butterfly pages' links: the scene the list shows, the naming pop-up's save (the list's) and its
    // notice that names changed (the scene page's labels), and a merge done (the scene page).
    int needShowButterflyListScene = 0;
    std::function<void(const std::string& guid, const std::string& name)> ButterflyRenamed;
    std::function<void()> ButterflyNamed;
    std::function<void()> ButterflyMergeDone;
};

}  // namespace lexora
