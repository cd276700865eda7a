// The portrait collections' answers to the other folders (PortraitApi): the word-game event, its
// entrances on the home page and the level-complete view, its tutorials and its pack offer; the tile
// activity's copy and its entrance on the tile start page. The lucky climb answers for itself.
#pragma once

#include "events/portrait/PortraitApi.h"

namespace lexora {

class PortraitService : public PortraitApi::Absent {
public:
    bool IsOpen() override;
    bool IsUnLock() override;
    bool ShownInPlay() override;
    bool ApplyPortrait(int avatarId) override;
    void CompleteAvatarChips(const std::vector<int>& avatarIds, bool miniGame) override;
    std::pair<int, int> LastApplied() override;
    std::vector<std::pair<int, bool>> CompletePortraitAvatars() override;
    bool OutputIsOpened() override;
    bool Collecting() override;
    int ActivityId() override;
    int OutputCount(int levelId, int answers) override;
    int GetAcornNum() override;
    void SetAcornCount(int count) override;
    void OpenPage() override;
    ReportValues PortraitReportValues() override;
    ReportValues MiniGameReportValues() override;
    bool GetFirstEnterIsComplete() override;
    bool MiniGameIsOpen() override;
    bool MiniGameCaseComplete() override;
    bool MiniGameCanOpenGift() override;
    int MiniGameGiftTips() override;
    void TileEntranceRefresh(engine::GameObject* host, int addAcornCount) override;
    engine::Routine TileEntranceFly(engine::GameObject* host, int addAcornCount) override;
    void TileEntranceAnimation(engine::GameObject* host) override;
    engine::GameObject* TileEntranceGuideArea(engine::GameObject* host) override;
    bool NeedPopups() override;
    void ClearPopups() override;
    bool CheckIsRemainLevel() override;
    bool ExistAnyChip() override;
    bool FlyCollectItems() override;
    bool CollectFinishGuideDue() override;
    void RefreshSucceedEntry(engine::GameObject* entry, bool immediately) override;
    void BeginRefreshSucceedEntry(engine::GameObject* entry) override;
    void ShowEntryEffect(engine::GameObject* entry, bool shown) override;
    void HomePageRefresh(engine::GameObject* entrance) override;
    void TryShowHomePagePack(engine::GameObject* packEntrance) override;
    PageParam GuidePortraitResultParams(engine::Vec3 targetPosition) override;
};

}  // namespace lexora
