// The one description of "a reward to show and grant" that every feature hands to the reward pages
// "GameReward" and "GameRewardNew": plain items, themes and medals, where they come from, the
// card-pack gain id, and the optional switches callers set after construction (doubling by a video,
// auto-claim, the flying icon of "GameRewardNew", who grants).
//
// The constructors sort medals and themes out of the item list: a medal becomes a MedalOwned picked up
// now, a theme with a configuration row a ThemeInfo; a theme id without a row stays a plain item. The
// parameter owns its lists; a caller that keeps the shared parameter it opened a page with sees what
// the pages change in it (card packs filtered out, counts doubled).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/AudioNames.h"
#include "app/core/AdAddress.h"
#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/MedalOwned.h"
#include "data/records/ThemeConfig.h"
#include "engine/GameObject.h"
#include "ui/framework/widgets/ThemeInfo.h"

namespace lexora {

class GameRewardParam {
public:
    GameRewardParam(int pRewardId, int pRewardCount, PropFrom pPropFrom, int pGainId);
    GameRewardParam(const PropLocalData& pReward, PropFrom pPropFrom, int pGainId);
    GameRewardParam(std::vector<PropLocalData> pRewards, PropFrom pPropFrom, int pGainId);
    GameRewardParam(const ThemeConfig& pThemeConfig, PropFrom pPropFrom, std::string pTips, int pGainId);
    GameRewardParam(std::vector<PropLocalData> pRewards, const std::vector<int>& pThemeIDs, std::vector<MedalOwned> pBadgeInfos,
                    PropFrom pPropFrom, int pGainId);
    // The full constructor.
    GameRewardParam(std::vector<PropLocalData> pRewards, std::vector<ThemeInfo> pThemeInfos, std::vector<MedalOwned> pBadgeInfos,
                    PropFrom pPropFrom, std::string pTips, int pGainId);

    // One ThemeInfo per id that has a theme row, in the order of the ids.
    static std::vector<ThemeInfo> GetThemeInfos(const std::vector<int>& pThemeIDs);
    // A medal reward picked up now (server time, "yyyy-MM-dd HH:mm:ss"), with the extra text "-1".
    static MedalOwned NewMedal(int id, int count);

    // The language texts the title is drawn from.
    std::array<int, 4> RandomTitles{70039, 70040, 70041, 70042};
    std::vector<PropLocalData> rewards;
    int gainId = 0;
    std::vector<ThemeInfo> themeRewards;
    std::vector<MedalOwned> badgeInfos;
    PropFrom propFrom = PropFrom::Unknown;
    // "GameRewardNew": a watched doubling video first grants the base reward once more.
    bool watchAdGainSingleReward = false;
    std::string title;
    std::string tips;
    // The page offers the double-by-video button.
    bool canDouble = false;
    // The rewarded-video placement of the doubling on "GameReward".
    AdAddress address = AdAddress::DailyDouble;
    // The page grants the items itself on claim; false when the caller has granted them already.
    bool needAddProp = true;
    // The name of the record of what is owed (RewardRecovery::Owe) the caller wrote with the step that
    // earned these items: the page keeps no record of its own and forgets that one in its grant's
    // transaction. Empty: the page records what it shows.
    std::string owedRecord;
    // The medals are shown only: the caller has merged them already (a compensation's medals), so the page
    // does not grant them again.
    bool medalsGranted = false;
    // "GameReward" claims by itself after 1 s and shows no buttons.
    bool autoClaim = false;
    // "GameRewardNew": the copy of the reward icon that flies into the page, and whether it is a gift box
    // that opens.
    engine::Handle<engine::GameObject> cloneGo;
    bool isGiftBox = false;
    AudioName openSound = AudioName::sfx_dailyreward_gift;
    std::string customSource;
    std::string sceneName;
    // Rewards by tower floor, granted floor by floor by a tower's top reward.
    std::optional<std::map<int, std::vector<PropLocalData>>> propDic;
    // Called on claim when needAddProp is false, with whether the doubling video was watched.
    std::function<void(bool)> SettleCallBack;
    // Card packs stay in the reward and are granted even while the card event is not collecting.
    bool ForceGetCard = false;
};

}  // namespace lexora
