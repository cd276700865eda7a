// The calendar page "DailyCalendar": the daily months as a horizontal list of month cards (a day grid
// starting on Sunday, a bar of completed days with the month's milestones along it), the chosen day
// beside the Play button (with its price for a past day) or, right after winning the server date's
// level with main levels left, the Next button. Opened after a won daily level (parameter true) it plays
// the finish animation and pays the milestone the win reached; any other opening pays what is due from
// an earlier win whose payment did not happen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "meta/daily/DailyRewards.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Text;
}

namespace lexora {

class DailyLevelDayLocalData;
class SnapScroller;
class UIDailyCalendar;

struct UIDailyCalendarDayData {
    UIDailyCalendarDayData() = default;
    UIDailyCalendarDayData(const engine::DateTime& pDate, const engine::DateTime& pToday);
    engine::DateTime date;
    bool unlocked = false;
    bool isToday = false;
    bool Completed = false;
    int levelId = 0;  // 0 while the day has no level dealt
};

struct UIDailyCalendarMonthData {
    engine::DateTime date;
    bool playFinishLevelAnim = false;
};

// A day cell: in a month card, and as a day badge on the home page, the play page and the finish
// animation.
class UIDailyCalendarDay : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/DailyLevel/DailyDayItem";

    void Awake() override;
    void SetData(const UIDailyCalendarDayData& pData, bool pSelected);
    void SelectDayItem();
    void SetAsEmpty();
    engine::DateTime DateTime() const { return mData ? mData->date : engine::DateTime::MinValue(); }
    const std::optional<UIDailyCalendarDayData>& Data() const { return mData; }

    UIDailyCalendar* page = nullptr;  // the page whose day this cell picks; none for a badge

private:
    void Bind();
    std::optional<UIDailyCalendarDayData> mData;
    bool bound_ = false;
    engine::Handle<engine::GameObject> unlocked, todayRoot, starRoot, starLight;
    engine::Handle<engine::Text> dayNumber, todayNumber;
};

// A milestone on a month card's bar.
class UIDailyCalendarReward : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/DailyLevel/DailyRewardItem";
    void SetData(const DailyRewardData& pData);
    const DailyRewardData& Data() const { return mData; }

private:
    DailyRewardData mData;
};

class UIDailyCalendarMonth : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/DailyLevel/DailyMonthItem";
    // Cells in a card: up to six weeks.
    static constexpr int kDayCells = 42;

    void Build(UIDailyCalendar* owner);
    void OnUpdateContent(const UIDailyCalendarMonthData& pData, int index);
    void UpdatePosition(float position, float canvasWidth);
    void SetArrows();
    void SetDayItems();
    void SetRewards(int pCompletedCount, bool pCheckReward);
    // The first weekday of the month, Sunday = 0 to Saturday = 6: the empty cells before day 1.
    static int FirstCellOffset(int year, int month);
    int Index() const { return index_; }
    const UIDailyCalendarMonthData& MonthData() const { return mData; }
    int CompletedCount() const { return mCompletedCount; }
    engine::Routine PlayFinishAnim();

private:
    UIDailyCalendar* owner_ = nullptr;
    UIDailyCalendarMonthData mData;
    int index_ = -1;
    int mCompletedCount = 0;
    std::vector<engine::Handle<UIDailyCalendarDay>> mUIDayItems;
    std::vector<engine::Handle<UIDailyCalendarReward>> mUIRewardItems;
};

class UIDailyCalendar : public PageBase {
public:
    static constexpr const char* kPageName = "DailyCalendar";
    static constexpr float DailyFinishAnimTime = 3.0f;
    static constexpr float kScrollTime = 0.35f;
    static constexpr const char* kTipsShowedKey = "GuideDailyLevelTipsShowed";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    // Blocks the input with the transparent shadow (counted, so closing the page gives back all it holds).
    void HoldShadow(bool on);

    void OnDayItemSelected(const UIDailyCalendarDayData& pDayData);
    void SetPlayButton(const UIDailyCalendarDayData& pDayData);
    void SetButton();
    static int GetCurrentMonthIndex(const std::vector<UIDailyCalendarMonthData>& months, const engine::DateTime& playDate);
    void OnClickPlayButton();
    void OnClickNextButton();
    void SelectCell(int index, bool animation);
    void SelectNextCell() { SelectCell(mCurrentIndex + 1, true); }
    void SelectPrevCell() { SelectCell(mCurrentIndex - 1, true); }
    // Opens the reward page for milestones just paid (display only: they are granted already).
    void ShowPaid(const std::vector<DailyRewardData>& paid);
    // The month's finish animation has started (it plays once).
    void ClearFinishAnim(int index);

    const engine::DateTime& SelectedData() const { return selectedData_; }
    int CurrentIndex() const { return mCurrentIndex; }
    int MonthCount() const { return static_cast<int>(months_.size()); }
    const std::vector<UIDailyCalendarMonthData>& Months() const { return months_; }
    bool IsLevelFinish() const { return mIsLevelFinish; }
    bool NextShown() const;
    bool PlayShown() const;
    bool CostShown() const;
    UIDailyCalendarMonth* CardOf(int index) const;
    engine::GameObject* SelectedMarker() const { return selectedAnim_.Get(); }

private:
    engine::Routine FinishLevel();
    void LayoutCards(float position);

    engine::DateTime selectedData_;
    std::vector<UIDailyCalendarMonthData> months_;
    int mCurrentIndex = 0;
    bool mIsLevelFinish = false;
    int shadowHeld_ = 0;
    engine::Handle<SnapScroller> scroller_;
    engine::Handle<engine::GameObject> monthRoot_, nextButton_, playButton_, costRoot_, selectedAnim_, selectedDay_;
    engine::Handle<engine::Text> costText_;
    std::vector<engine::Handle<UIDailyCalendarMonth>> cards_;
};

}  // namespace lexora
