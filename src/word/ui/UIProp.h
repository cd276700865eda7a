// The view of one reward: an icon, a name and a count, or one of the special looks (crown points,
// remove-ads, free wheel spins, level or endless-level additions, medal points, a medal, a head frame
// or head icon or a chip of one, a theme, a nick-name effect, a time-limited prop with its duration).
// The look follows from the reward id first and the item type next. A script component on the root of
// a reward-item template; every reference is optional and every step skips a missing one.
//
// A view is reused: every show begins with the full reset, so any look can follow any other. Icons it
// instances are children of propIconRoot and go at the next reset.
#pragma once

#include <optional>
#include <string>

#include "data/archive/ArchiveRecords.h"
#include "data/records/MedalOwned.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/framework/widgets/ThemeInfo.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UIGifPlayer;

class UIProp : public engine::Component {
public:
    static constexpr int REMOVE_AD_ID = 10024;
    static constexpr int WHEEL_FREE_TIME_ID = 5000001;
    static constexpr int ADD_LEVEL_ID = 5000002;
    static constexpr int BADGE_POINT_ID = 5000003;
    static constexpr int VICTORY_POINT_ID = 5000004;
    static constexpr int ADD_MASTER_LEVEL_ID = 5000005;
    // Crown points show like victory points.
    static constexpr int CROWN_POINT_ID = 10006;

    // Shows a reward by its id and item type.
    void ShowProp(const PropLocalData& pPropLocalData);
    void ShowBadge(const MedalOwned& pBadgeInfo);
    void ShowTheme(const ThemeInfo& pThemeInfo);
    void Hide() { gameObject()->SetActive(false); }
    bool IsShow() const { return gameObject()->ActiveSelf(); }
    void HideCountBg();

    void Reset();
    // The bare count, or propCountFormat filled with the count ({0}) and the name ({1}); the count's
    // background shows.
    void SetCount(int Count, const std::string& name);
    // The text as it is; the count's background shows.
    void SetCount(const std::string& text);
    // The looks.
    void SetNormalProp();
    // The count is minutes: "<hours>" then "<minutes>" from the duration texts, empty for 0.
    void SetTimeLimitPropTime(int minutes);
    void SetNickNameEffect();
    void SetHeadFrame();
    void SetHeadIcon();
    void SetTheme();
    void SetBadgePoint();
    void SetRemoveADProp();
    void SetLevelAdd();
    void SetMasterLevelAdd();
    void SetVictoryPoints();
    void SetWheelFreeTime();
    void SetBadge();

    const std::optional<PropLocalData>& propData() const { return mPropData; }
    const std::optional<ThemeInfo>& themeInfo() const { return mThemeInfo; }
    const std::optional<MedalOwned>& badgeInfo() const { return mBadgeInfo; }
    // The id shown (0 after a reset and for medals and themes), read by the reward pages.
    int curPropId = 0;

    // Set on the template.
    engine::Handle<engine::GameObject> propIconRoot;
    engine::Handle<engine::GameObject> timeLimitIcon;
    engine::Handle<engine::GameObject> fragmentIcon;
    engine::Handle<engine::Text> propName;
    engine::Handle<engine::GameObject> propCountBg;
    engine::Handle<engine::Text> propCount;
    std::string propCountFormat;
    engine::Handle<engine::Text> countProgress;
    engine::Handle<engine::Image> themeImage;
    engine::Handle<engine::Text> themeName;
    engine::Handle<engine::GameObject> headIconRoot;
    engine::Handle<engine::GameObject> badgePointRoot;
    engine::Handle<engine::GameObject> removeADPropRoot;
    engine::Handle<engine::GameObject> addLevelRoot;
    engine::Handle<engine::GameObject> addMasterLevelRoot;
    engine::Handle<engine::GameObject> victoryPointsRoot;
    engine::Handle<engine::GameObject> wheelFreeTimeRoot;
    engine::Handle<UIGifPlayer> headIcon;
    engine::Handle<engine::Image> badgeIcon;
    engine::Handle<engine::Text> badgeExtralCount;
    engine::Handle<engine::GameObject> badgeGemstone;
    engine::Handle<engine::Text> badgeGemstoneText;

private:
    // Instances the template under propIconRoot.
    void AddIcon(const std::string& path);
    // Shows the special look's object and the record's count with the name.
    void ShowSpecial(const engine::Handle<engine::GameObject>& root, const std::string& name);
    // The chip progress "(have/need)", when the view has a progress text.
    void SetProgress(int have, int need);

    std::optional<PropLocalData> mPropData;
    std::optional<ThemeInfo> mThemeInfo;
    std::optional<MedalOwned> mBadgeInfo;

    LEXORA_FIELDS(UIProp, curPropId, propIconRoot, timeLimitIcon, fragmentIcon, propName, propCountBg, propCount,
                  propCountFormat, countProgress, themeImage, themeName, headIconRoot, badgePointRoot,
                  removeADPropRoot, addLevelRoot, addMasterLevelRoot, victoryPointsRoot, wheelFreeTimeRoot, headIcon,
                  badgeIcon, badgeExtralCount, badgeGemstone, badgeGemstoneText);
};

}  // namespace lexora
