// What other folders may ask of the festival and its bingo board: the home page's and the level-complete
// view's entrance, the festival's count of won word levels, the bingo shop's purchases and the report
// rows' festival fields. The festival installs it from its Register function; until then it is absent.
#pragma once

#include <string>

#include "app/core/Port.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The current board's values the festival report rows carry ("boardLayoutId" is the layout row's id).
struct FestivalReportValues {
    int boardCount = 0, boardLayoutId = 0, stepCount = 0, totalStep = 0, progressRewardCount = 0, totalSpinCount = 0;
};

class FestivalApi : public Port<FestivalApi> {
public:
    virtual bool IsJoinedAndNotEnd() = 0;
    virtual bool CanJoin() = 0;
    // Joined and its settlement is still to come.
    virtual bool IsJoinedAndNotSettled() = 0;
    virtual void JoinGame() = 0;
    virtual void SettleAccount() = 0;
    // Word levels won during the festival: count one more; how many.
    virtual void RecordAccomplishedLevel() = 0;
    virtual int GetAccomplishLevel() = 0;
    // The entrance (a node of the page's template): its count-down and progress, its slider's animation,
    // the first guide step, and the parameter of the entrance tutorial highlighting it.
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    virtual engine::Routine AnimSlider(engine::GameObject* entrance) = 0;
    virtual void TryGuideStepOne(engine::GameObject* entrance) = 0;
    virtual PageParam GuideEntranceParams(engine::GameObject* entrance) = 0;
    // The open festival's id, its token item and the tokens held (0 while it is closed).
    virtual int Id() = 0;
    virtual int CoinId() = 0;
    virtual int CoinLeft() = 0;
    // A bingo shop product was bought.
    virtual void RecordShopItem(const std::string& productId) = 0;
    // The report rows' bingo fields (all 0 while the festival is closed).
    virtual FestivalReportValues ReportValues() = 0;

    class Absent;
};

class FestivalApi::Absent : public FestivalApi {
public:
    bool IsJoinedAndNotEnd() override { return false; }
    bool CanJoin() override { return false; }
    bool IsJoinedAndNotSettled() override { return false; }
    void JoinGame() override {}
    void SettleAccount() override {}
    void RecordAccomplishedLevel() override {}
    int GetAccomplishLevel() override { return 0; }
    void RefreshEntrance(engine::GameObject*) override {}
    engine::Routine AnimSlider(engine::GameObject*) override { return {}; }
    void TryGuideStepOne(engine::GameObject*) override {}
    PageParam GuideEntranceParams(engine::GameObject*) override { return {}; }
    int Id() override { return 0; }
    int CoinId() override { return 0; }
    int CoinLeft() override { return 0; }
    void RecordShopItem(const std::string&) override {}
    FestivalReportValues ReportValues() override { return {}; }
};

}  // namespace lexora
