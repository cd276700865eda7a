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
    void SetData(const UIDailyCalendarRewardData& pData);
    const UIDailyCalendarRewardData& Data() const { return mData; }

private:
    UIDailyCalendarRewardData mData;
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

// The month list over "Panel/Months": a snapping horizontal list whose position counts months. Three
// month cards serve the month in view and its neighbours; a card keeps its month while it stays in view
// and takes a month that comes into view otherwise. The cards' arrows step it one month either way.
class UIDailyCalendarScrollView : public engine::Component {
public:
    static constexpr float kScrollTime = 0.35f;
    static constexpr int kCards = 3;

    // Makes the cards (hidden) and follows the scroller's position and selection.
    void Init(UIDailyCalendar* owner);
    // The months to show; every card gives up its month and no month is selected until SelectCell.
    void UpdateData(std::vector<UIDailyCalendarMonthData> items);
    // The scroller rests on a month.
    void UpdateSelection(int pIndex) { mCurrentIndex = pIndex; }
    // Only for an index in the list other than the current one: at once, or over 0.35 s (out-cubic).
    void SelectCell(int index, bool animation);
    void SelectNextCell() { SelectCell(mCurrentIndex + 1, true); }
    void SelectPrevCell() { SelectCell(mCurrentIndex - 1, true); }
    // The cards in view draw their bars again (after milestones were paid).
    void RefreshRewards();
    // The month's finish animation has started (it plays once).
    void ClearFinishAnim(int index);

    int CurrentIndex() const { return mCurrentIndex; }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<UIDailyCalendarMonthData>& Items() const { return items_; }
    UIDailyCalendarMonth* CardOf(int index) const;

private:
    void LayoutCards(float position);

    UIDailyCalendar* owner_ = nullptr;
    engine::Handle<SnapScroller> scroller;
    std::vector<UIDailyCalendarMonthData> items_;
    std::vector<engine::Handle<UIDailyCalendarMonth>> cards_;
    int mCurrentIndex = 0;
};

class UIDailyCalendar : public PageBase {
public:
    static constexpr const char* kPageName = "DailyCalendar";
    static constexpr float DailyFinishAnimTime = 3.0f;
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
    void SelectNextCell();
    void SelectPrevCell();
    // Opens the reward page for milestones just paid (display only: they are granted already).
    void ShowPaid(const std::vector<UIDailyCalendarRewardData>& paid);

    const engine::DateTime& SelectedData() const { return selectedData_; }
    int CurrentIndex() const;
    int MonthCount() const;
    bool IsLevelFinish() const { return mIsLevelFinish; }
    bool NextShown() const;
    bool PlayShown() const;
    bool CostShown() const;
    UIDailyCalendarScrollView* ScrollView() const { return scrollView.Get(); }
    engine::GameObject* SelectedMarker() const { return selectedAnim_.Get(); }

private:
    engine::Routine FinishLevel();

    engine::DateTime selectedData_;
    bool mIsLevelFinish = false;
    int shadowHeld_ = 0;
    engine::Handle<UIDailyCalendarScrollView> scrollView;
    engine::Handle<engine::GameObject> nextButton_, playButton_, costRoot_, selectedAnim_, selectedDay_;
    engine::Handle<engine::Text> costText_;
};

}  // namespace lexora
