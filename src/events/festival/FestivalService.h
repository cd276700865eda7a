// The festival's answers to the other folders (FestivalApi). A won level is counted for the festival
// once: the level-complete view asks again on every festival open or close while it is up, and only
// the first ask after a won level counts.
#pragma once

#include "events/festival/FestivalApi.h"

namespace lexora {

class FestivalService : public FestivalApi {
public:
    bool IsJoinedAndNotEnd() override;
    bool CanJoin() override;
    bool IsJoinedAndNotSettled() override;
    void JoinGame() override;
    void SettleAccount() override;
    void RecordAccomplishedLevel() override;
    int GetAccomplishLevel() override;
    void RefreshEntrance(engine::GameObject* entrance) override;
    engine::Routine AnimSlider(engine::GameObject* entrance) override;
    void TryGuideStepOne(engine::GameObject* entrance) override;
    PageParam GuideEntranceParams(engine::GameObject* entrance) override;
    int Id() override;
    int CoinId() override;
    int CoinLeft() override;
    void RecordShopItem(const std::string& productId) override;
    FestivalReportValues ReportValues() override;
};

}  // namespace lexora
