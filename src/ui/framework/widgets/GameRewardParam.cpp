/*
 * The shorter constructors delegate, directly or through one another, to the full one, so the
 * sorting of the item list and the choice of a title happen in one place. That constructor takes
 * over the lists, then walks the items once and moves medals and themes to their own lists through
 * NewMedal and the theme catalogue. Theme ids handed in separately are turned into ThemeInfo by
 * GetThemeInfos before the full constructor runs.
 */
#include "ui/framework/widgets/GameRewardParam.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/startup/GameManager.h"
#include "engine/Random.h"

namespace lexora {

GameRewardParam::GameRewardParam(int pRewardId, int pRewardCount, PropFrom pPropFrom, int pGainId)
    : GameRewardParam(PropLocalData(pRewardId, pRewardCount), pPropFrom, pGainId) {}

GameRewardParam::GameRewardParam(const PropLocalData& pReward, PropFrom pPropFrom, int pGainId)
    : GameRewardParam(std::vector<PropLocalData>{pReward}, pPropFrom, pGainId) {}

GameRewardParam::GameRewardParam(std::vector<PropLocalData> pRewards, PropFrom pPropFrom, int pGainId)
    : GameRewardParam(std::move(pRewards), std::vector<ThemeInfo>{}, std::vector<MedalOwned>{}, pPropFrom, "", pGainId) {}

// The configuration row is at hand here, so no catalogue lookup is made, and the empty item list
// leaves the sorting loop nothing to do.
GameRewardParam::GameRewardParam(const ThemeConfig& pThemeConfig, PropFrom pPropFrom, std::string pTips, int pGainId)
    : GameRewardParam({}, std::vector<ThemeInfo>{ThemeInfo(pThemeConfig)}, {}, pPropFrom, std::move(pTips), pGainId) {}

GameRewardParam::GameRewardParam(std::vector<PropLocalData> pRewards, const std::vector<int>& pThemeIDs,
                                 std::vector<MedalOwned> pBadgeInfos, PropFrom pPropFrom, int pGainId)
    : GameRewardParam(std::move(pRewards), GetThemeInfos(pThemeIDs), std::move(pBadgeInfos), pPropFrom, "", pGainId) {}

GameRewardParam::GameRewardParam(std::vector<PropLocalData> pRewards, std::vector<ThemeInfo> pThemeInfos,
                                 std::vector<MedalOwned> pBadgeInfos, PropFrom pPropFrom, std::string pTips, int pGainId)
    : rewards(std::move(pRewards)),
      gainId(pGainId),
      themeRewards(std::move(pThemeInfos)),
      badgeInfos(std::move(pBadgeInfos)),
      propFrom(pPropFrom),
      tips(std::move(pTips)) {
    // Medals and themes leave the item list; those handed in explicitly stay first.
    for (size_t i = 0; i < rewards.size();) {
        const PropLocalData& item = rewards[i];
        const ItemType kind = CommonMethod::GetItemType(item.Id);
        if (kind == ItemType::Medal) {
            badgeInfos.push_back(NewMedal(item.Id, item.Count));
        } else if (const ThemeConfig* row = kind == ItemType::Theme ? ThemeCatalog::Current().GetThemeConfigByID(item.Id) : nullptr) {
            // A theme id without a row gives a null pointer and falls to the branch below, which
            // keeps it as a plain item.
            themeRewards.emplace_back(*row);
        } else {
            // The index advances only past an item that stays. After an erase the next item slides
            // into the same place: with medal, coin, theme the medal goes at 0, the coin is kept
            // at 0, and the theme is then found at 1.
            ++i;
            continue;
        }
        // The erase comes last because item refers into this vector and is no longer valid
        // afterwards.
        rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(i));
    }
    title = LocalLanguage::Instance()->Item(RandomTitles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(RandomTitles.size())))]);
}

std::vector<ThemeInfo> GameRewardParam::GetThemeInfos(const std::vector<int>& pThemeIDs) {
    std::vector<ThemeInfo> infos;
    for (int id : pThemeIDs) {
        // An id without a row is dropped here, unlike a theme id in the item list; an id given
        // twice yields two entries.
        if (const ThemeConfig* row = ThemeCatalog::Current().GetThemeConfigByID(id)) infos.emplace_back(*row);
    }
    return infos;
}

MedalOwned GameRewardParam::NewMedal(int id, int count) {
    return MedalOwned(id, count, CommonMethod::DateTimeToString(GameManager::ServerTime(), "yyyy-MM-dd HH:mm:ss"), "-1");
}

}  // namespace lexora
