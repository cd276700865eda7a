/*
 * Draws the daily calendar page and drives its choices. The page takes the play date and month
 * list from DailyManager and gives them to a scroll view, which moves a small pool of month cards
 * over the months near the scroll position. A card fills its day cells and reward bar, and a
 * chosen cell reports back to the page, which then sets the bottom buttons. The page must set its
 * selected date before the cards are filled, because they read it to place the marker. Milestones
 * are paid by the manager; this code triggers the payment and shows the result.
 */
#include "meta/daily/UIDailyCalendar.h"

#include <algorithm>
#include <cmath>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/daily/DailyClock.h"
#include "meta/daily/DailyManager.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/SnapScroller.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Text id just before January's: adding the month number gives 70098 for January and 70109 for
// December.
constexpr int kMonthNameBase = 70097;
constexpr int kCompletedTitle = 70112, kCompletedContent = 70113, kOkButton = 70065;
constexpr int kFirstTipTitle = 70015, kFirstTipContent = 70114;
// Seconds between showing the bar as it stood before the win and paying the newly reached
// milestones.
constexpr float kRewardShowDelay = 2.2f;

// A missing root, child or component gives an empty handle instead of an error, so a prefab
// without that part still works; the helpers below skip empty handles.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(child ? child->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> FindObject(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

void ShowObject(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Does nothing when the object is null or has no Button, so callers can pass an unchecked
// FindChild result.
void OnClick(engine::GameObject* go, const engine::Object* owner, std::function<void()> action) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(owner, std::move(action));
}

void ShowTips(int title, int content, int button) {
    PageManager::Instance()->OpenUI("UITextTips", PageParam(UITextTipsData(title, content, button, nullptr)));
}

}  // namespace

// Compares dates without their time of day, so today is already unlocked: on 10 March, 9 and 10
// March are open and 11 March is not. A day with no record keeps the default completion and level.
UIDailyCalendarDayData::UIDailyCalendarDayData(const engine::DateTime& pDate, const engine::DateTime& pToday)
    : date(pDate.Date()), unlocked(pToday.Date() >= pDate.Date()), isToday(pToday.Date() == pDate.Date()) {
    if (const DailyLevelDayLocalData* day = DailyManager::Instance()->GetDayInfo(date)) {
        Completed = day->Completed;
        levelId = day->LevelID;
    }
}

// --- Day cell ------------------------------------------------------------------------------------------------------

void UIDailyCalendarDay::Awake() {
    Bind();
    OnClick(gameObject(), this, [this] { SelectDayItem(); });
}

// Runs its lookups once however often it is called. SetData and SetAsEmpty call it too, so a cell
// can be filled before its Awake has run.
void UIDailyCalendarDay::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject* root = gameObject();
    unlocked = FindObject(root, "Unlocked");
    todayRoot = FindObject(root, "TodayRoot");
    starRoot = FindObject(root, "StarRoot");
    starLight = FindObject(root, "StarRoot/StarLight");
    dayNumber = Find<engine::Text>(root, "DayNumber");
    todayNumber = Find<engine::Text>(root, "TodayRoot/TodayNumber");
}

void UIDailyCalendarDay::SetData(const UIDailyCalendarDayData& pData, bool pSelected) {
    Bind();
    mData = pData;
    ShowObject(unlocked, pData.unlocked);
    // Today shows its number on the today marker alone.
    SetText(dayNumber, pData.isToday ? "" : std::to_string(pData.date.Day()));
    SetText(todayNumber, std::to_string(pData.date.Day()));
    ShowObject(todayRoot, pData.isToday);
    ShowObject(starRoot, pData.unlocked);
    ShowObject(starLight, pData.Completed);
    // Selection comes last because SelectDayItem reads mData and sends it to the page.
    if (pSelected) SelectDayItem();
}

// Ignores empty cells, locked days and cells without a page. The page has one marker for the whole
// calendar, so giving it this cell as parent also takes it away from the day chosen before.
void UIDailyCalendarDay::SelectDayItem() {
    if (!mData || !mData->unlocked || !page) return;
    page->OnDayItemSelected(*mData);
    if (engine::GameObject* marker = page->SelectedMarker()) {
        marker->SetParent(gameObject(), false);
        marker->SetLocalPosition(engine::Vec3::Zero());
        marker->SetActive(true);
    }
}

void UIDailyCalendarDay::SetAsEmpty() {
    Bind();
    // Dropping the data is what makes a click on an empty cell do nothing, since the listener
    // stays attached.
    mData.reset();
    ShowObject(unlocked, false);
    ShowObject(todayRoot, false);
    ShowObject(starRoot, false);
    SetText(dayNumber, "");
}

// --- Milestone -----------------------------------------------------------------------------------------------------

void UIDailyCalendarReward::SetData(const UIDailyCalendarRewardData& pData) {
    mData = pData;
    engine::GameObject* root = gameObject();
    const bool theme = ThemeCatalog::Current().GetThemeConfigByID(pData.rewardID) != nullptr;
    ShowObject(FindObject(root, "RewardRoot"), !theme);
    ShowObject(FindObject(root, "ThemeRoot"), theme);
    ShowObject(FindObject(root, "ThemeRoot/Completed"), theme && pData.claimed);
    SetText(Find<engine::Text>(root, "RewardRoot/Count"), "x" + std::to_string(pData.rewardCount));
    SetText(Find<engine::Text>(root, "StarCount"), std::to_string(pData.starCount));
    ShowObject(FindObject(root, "StarLight"), pData.claimed);
    if (!theme) {
        if (engine::Image* icon = Find<engine::Image>(root, "RewardRoot/Icon").Get()) {
            if (auto sprite = CommonMethod::LoadPropIcon(pData.rewardID)) icon->SetSprite(sprite);
        }
    }
}

// --- Month card ----------------------------------------------------------------------------------------------------

int UIDailyCalendarMonth::FirstCellOffset(int year, int month) {
    return static_cast<int>(engine::DateTime(year, month, 1).DayOfWeek());
}

// Creates the cells once; later months refill the same ones. It must run before OnUpdateContent,
// which works on the cells and the owner set here.
void UIDailyCalendarMonth::Build(UIDailyCalendar* owner) {
    owner_ = owner;
    engine::GameObject* root = gameObject();
    engine::GameObject* days = root->FindChild("Days");
    for (int i = 0; i < kDayCells && days; ++i) {
        engine::GameObject* cell = ResourcesManager::Instance()->Instantiate(UIDailyCalendarDay::kTemplate, days, true);
        if (!cell) break;
        if (auto* rect = cell->GetComponent<engine::RectTransform>()) {
            // Seven columns, 90 apart, filled from the top left: cell 0 sits at (-270, 225), and
            // cell 8, in column 1 of row 1, at (-180, 135).
            rect->SetAnchoredPosition(engine::Vec2(-270.0f + 90.0f * static_cast<float>(i % 7), 225.0f - 90.0f * static_cast<float>(i / 7)));
        }
        auto* day = cell->GetComponent<UIDailyCalendarDay>();
        if (day) day->page = owner;
        mUIDayItems.emplace_back(day);
    }
    OnClick(root->FindChild("Left"), this, [this] {
        if (owner_) owner_->SelectPrevCell();
    });
    OnClick(root->FindChild("Right"), this, [this] {
        if (owner_) owner_->SelectNextCell();
    });
}

// Rebinds a pooled card to another month; index -1 marks a card that stands for none. The index is
// stored before anything else is drawn because the layout and the finish animation identify the
// month by it.
void UIDailyCalendarMonth::OnUpdateContent(const UIDailyCalendarMonthData& pData, int index) {
    mData = pData;
    index_ = index;
    gameObject()->SetName("Month" + std::to_string(index));
    engine::GameObject* root = gameObject();
    SetText(Find<engine::Text>(root, "Year"), std::to_string(pData.date.Year()));
    SetText(Find<engine::Text>(root, "MonthName"), LocalLanguage::Instance()->Item(kMonthNameBase + pData.date.Month()));
    SetText(Find<engine::Text>(root, "MonthNumber"), std::to_string(pData.date.Month()));
    SetArrows();
    SetDayItems();
    mCompletedCount = DailyManager::Instance()->CompletedInMonth(pData.date.Year(), pData.date.Month());
    // The animation runs as a routine of the page, not of the card, so it is stopped with the
    // page's other routines when the page begins to close.
    if (pData.playFinishLevelAnim && owner_) {
        owner_->StartRoutine(PlayFinishAnim());
    } else {
        SetRewards(mCompletedCount, false);
    }
}

// Shows the bar one day short, waits with input held, then pays and shows the true count. The
// handle is taken before the wait because the card may be gone after it. Payment comes before that
// check, so it does not depend on the card still existing.
engine::Routine UIDailyCalendarMonth::PlayFinishAnim() {
    engine::Handle<UIDailyCalendarMonth> self(this);
    const int year = mData.date.Year(), month = mData.date.Month();
    // Clears the flag in the list's own data, so binding this month to a card again does not
    // replay the animation.
    if (UIDailyCalendarScrollView* list = owner_ ? owner_->ScrollView() : nullptr; list && index_ >= 0) list->ClearFinishAnim(index_);
    // The day just won is already counted, so one is taken off to show the earlier state, never
    // going below zero.
    SetRewards(std::max(0, mCompletedCount - 1), false);
    UIDailyCalendar* page = owner_;
    if (page) page->HoldShadow(true);
    co_await engine::WaitSeconds(kRewardShowDelay);
    if (page) page->HoldShadow(false);
    AudioManager::Instance()->PlaySound(AudioName::sfx_dailyreward_gift);
    const std::vector<UIDailyCalendarRewardData> paid = DailyManager::Instance()->PayDueMilestones(year, month);
    UIDailyCalendarMonth* card = self.Get();
    if (!card) co_return;
    card->mCompletedCount = DailyManager::Instance()->CompletedInMonth(year, month);
    card->SetRewards(card->mCompletedCount, true);
    if (card->owner_) card->owner_->ShowPaid(paid);
}

// The offset is in pages: 0 is centred, -1 lies one canvas width to the left.
void UIDailyCalendarMonth::UpdatePosition(float offset, float canvasWidth) {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vec2(offset * canvasWidth, 0));
}

void UIDailyCalendarMonth::SetArrows() {
    DailyManager& daily = *DailyManager::Instance();
    const engine::DateTime unlock = daily.UnlockDate();
    const engine::DateTime server = DailyClock::ServerDate();
    // Whole months since the unlock month, counted across years: unlocked in November 2024 and
    // showing February 2025 gives 12 + 2 - 11 = 3. Left is hidden at 0, and Right is hidden in the
    // server's current month.
    const int fromUnlock = (mData.date.Year() - unlock.Year()) * 12 + mData.date.Month() - unlock.Month();
    ShowObject(FindObject(gameObject(), "Left"), fromUnlock > 0);
    ShowObject(FindObject(gameObject(), "Right"), !(mData.date.Year() == server.Year() && mData.date.Month() == server.Month()));
}

void UIDailyCalendarMonth::SetDayItems() {
    const int year = mData.date.Year(), month = mData.date.Month();
    const int first = FirstCellOffset(year, month);
    const int days = engine::DateTime::DaysInMonth(year, month);
    const engine::DateTime today = DailyManager::TodayDate();
    const engine::DateTime selected = owner_ ? owner_->SelectedData() : engine::DateTime();
    bool selectedHere = false;
    for (size_t i = 0; i < mUIDayItems.size(); ++i) {
        UIDailyCalendarDay* cell = mUIDayItems[i].Get();
        if (!cell) continue;
        // Turns a cell index into a day number. With an offset of 6, cell 6 is day 1 and cells 0
        // to 5 fall below 1; in a 31-day month cell 36 is the last day and later ones are empty.
        const int day = static_cast<int>(i) - first + 1;
        if (day < 1 || day > days) {
            cell->gameObject()->SetName("Empty" + std::to_string(i));
            cell->SetAsEmpty();
            continue;
        }
        cell->gameObject()->SetName("Day" + std::to_string(day));
        const engine::DateTime date(year, month, day);
        const bool isSelected = !selectedHere && date == selected.Date();
        selectedHere = selectedHere || isSelected;
        // Selecting here moves the marker to the cell. The date equals the page's selected one, so
        // OnDayItemSelected returns early and the bottom buttons stay as they are.
        cell->SetData(UIDailyCalendarDayData(date, today), isSelected);
    }
}

// The fill and the milestones share one scale, the month's length: on a bar 560 wide, 15 of 30
// days fills 280, and the milestone for 15 days stands at x = 280. Without a plan the fill is
// still drawn and the reward views are hidden.
void UIDailyCalendarMonth::SetRewards(int pCompletedCount, bool) {
    const int year = mData.date.Year(), month = mData.date.Month();
    const int days = engine::DateTime::DaysInMonth(year, month);
    engine::GameObject* root = gameObject();
    engine::GameObject* bar = root->FindChild("Slider");
    float barWidth = 560;
    if (auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr) barWidth = rect->SizeDelta().x;
    if (auto* fill = Find<engine::RectTransform>(root, "Slider/Fill").Get()) {
        fill->SetSizeDelta(engine::Vec2(barWidth * static_cast<float>(pCompletedCount) / static_cast<float>(days), fill->SizeDelta().y));
    }
    std::optional<DailyMonthRewards> plan = DailyManager::Instance()->MonthRewards(year, month, pCompletedCount);
    engine::GameObject* rewards = root->FindChild("Slider/Rewards");
    const size_t shown = plan ? plan->rewards.size() : 0;
    // Views are added up to the largest number needed so far and kept for reuse; the loop below
    // hides the surplus when a month has fewer milestones.
    while (rewards && mUIRewardItems.size() < shown) {
        engine::GameObject* item = ResourcesManager::Instance()->Instantiate(UIDailyCalendarReward::kTemplate, rewards, true);
        if (!item) break;
        mUIRewardItems.emplace_back(item->GetComponent<UIDailyCalendarReward>());
    }
    for (size_t i = 0; i < mUIRewardItems.size(); ++i) {
        UIDailyCalendarReward* view = mUIRewardItems[i].Get();
        if (!view) continue;
        view->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        const UIDailyCalendarRewardData& data = plan->rewards[i];
        view->gameObject()->SetName("Reward" + std::to_string(i));
        if (auto* rect = view->gameObject()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(engine::Vec2(barWidth * static_cast<float>(data.starCount) / static_cast<float>(days), 0));
        }
        view->SetData(data);
    }
}

// --- Month list ----------------------------------------------------------------------------------------------------

void UIDailyCalendarScrollView::Init(UIDailyCalendar* owner) {
    owner_ = owner;
    scroller = gameObject()->GetComponent<SnapScroller>();
    if (SnapScroller* s = scroller.Get()) {
        s->onPositionChanged = [this](float position) { LayoutCards(position); };
        s->onSelectionChanged = [this](int index) { UpdateSelection(index); };
    }
    for (int i = 0; i < kCards; ++i) {
        engine::GameObject* card = ResourcesManager::Instance()->Instantiate(UIDailyCalendarMonth::kTemplate, gameObject(), true);
        auto* month = card ? card->GetComponent<UIDailyCalendarMonth>() : nullptr;
        if (!month) break;
        month->Build(owner);
        card->SetActive(false);
        cards_.emplace_back(month);
    }
}

// The cards are detached first: an old index could match a month of the new list, and LayoutCards
// would then keep that card with its old content. Resetting mCurrentIndex lets SelectCell accept
// the same index again.
void UIDailyCalendarScrollView::UpdateData(std::vector<UIDailyCalendarMonthData> items) {
    items_ = std::move(items);
    for (auto& card : cards_) {
        if (UIDailyCalendarMonth* c = card.Get()) c->OnUpdateContent({}, -1);
    }
    mCurrentIndex = -1;
    if (SnapScroller* s = scroller.Get()) s->SetTotalCount(Count());
}

void UIDailyCalendarScrollView::SelectCell(int index, bool animation) {
    // Out-of-range indices are dropped here, so the arrows stop at both ends and the -1 of an
    // empty month list is harmless.
    if (index < 0 || index >= Count() || index == mCurrentIndex) return;
    mCurrentIndex = index;
    SnapScroller* s = scroller.Get();
    if (!s) return;
    if (animation) {
        s->ScrollTo(index, kScrollTime);
    } else {
        s->JumpTo(index);
        // A jump lays the cards out at once; an animated scroll leaves that to the scroller's
        // position callback.
        LayoutCards(s->Position());
    }
}

// Redraws the bars of cards that show a month, using the count they already hold, since paying a
// milestone does not change the completed days.
void UIDailyCalendarScrollView::RefreshRewards() {
    LayoutCards(scroller ? scroller->Position() : static_cast<float>(mCurrentIndex));
    for (auto& card : cards_) {
        if (UIDailyCalendarMonth* c = card.Get(); c && c->Index() >= 0) c->SetRewards(c->CompletedCount(), false);
    }
}

void UIDailyCalendarScrollView::ClearFinishAnim(int index) {
    if (index >= 0 && index < Count()) items_[static_cast<size_t>(index)].playFinishLevelAnim = false;
}

// Keeps the nearest month and its two neighbours on cards. At position 2.4 the centre is 2, so
// months 1, 2 and 3 are wanted, and month 3 stands at 0.6 of the width, 432 on a 720-wide page.
// Indices outside the list are left out, so at either end fewer cards are used.
void UIDailyCalendarScrollView::LayoutCards(float position) {
    if (cards_.empty()) return;
    const int centre = static_cast<int>(std::lround(position));
    float width = 720;
    engine::GameObject* page = owner_ ? owner_->gameObject() : nullptr;
    if (auto* rect = page ? page->GetComponent<engine::RectTransform>() : nullptr; rect && rect->Width() > 0) width = rect->Width();
    std::vector<int> wanted;
    for (int i = centre - 1; i <= centre + 1; ++i) {
        if (i >= 0 && i < Count()) wanted.push_back(i);
    }
    // Cards keep their month while it stays in view; the others take the months that came into view.
    std::vector<UIDailyCalendarMonth*> free;
    for (auto& handle : cards_) {
        UIDailyCalendarMonth* card = handle.Get();
        if (!card) continue;
        auto it = std::find(wanted.begin(), wanted.end(), card->Index());
        if (it != wanted.end()) {
            // Removing a matched month leaves just the months still without a card, so no month is
            // given to two cards.
            wanted.erase(it);
        } else {
            free.push_back(card);
        }
    }
    for (size_t i = 0; i < free.size(); ++i) {
        if (i < wanted.size()) {
            free[i]->OnUpdateContent(items_[static_cast<size_t>(wanted[i])], wanted[i]);
            free[i]->gameObject()->SetActive(true);
        } else {
            // A card left over is hidden and given index -1, so the positioning loop below and
            // CardOf pass over it.
            free[i]->gameObject()->SetActive(false);
            free[i]->OnUpdateContent({}, -1);
        }
    }
    for (auto& handle : cards_) {
        if (UIDailyCalendarMonth* card = handle.Get(); card && card->Index() >= 0) {
            card->UpdatePosition(static_cast<float>(card->Index()) - position, width);
        }
    }
}

UIDailyCalendarMonth* UIDailyCalendarScrollView::CardOf(int index) const {
    for (const auto& handle : cards_) {
        if (UIDailyCalendarMonth* card = handle.Get(); card && card->Index() == index) return card;
    }
    return nullptr;
}

// --- Page ----------------------------------------------------------------------------------------------------------

void UIDailyCalendar::OnAwake() {
    engine::GameObject* root = gameObject();
    nextButton_ = FindObject(root, "Panel/Bottom/Next");
    playButton_ = FindObject(root, "Panel/Bottom/Play");
    costRoot_ = FindObject(root, "Panel/Bottom/Play/Cost");
    costText_ = Find<engine::Text>(root, "Panel/Bottom/Play/Cost/Text");
    selectedAnim_ = FindObject(root, "Panel/Selected");
    selectedDay_ = FindObject(root, "Panel/Bottom/SelectedDay");
    ShowObject(selectedAnim_, false);
    OnClick(playButton_.Get(), this, [this] { OnClickPlayButton(); });
    OnClick(nextButton_.Get(), this, [this] { OnClickNextButton(); });
    if (engine::GameObject* months = root->FindChild("Panel/Months")) {
        auto* list = months->GetComponent<UIDailyCalendarScrollView>();
        scrollView = list ? list : months->AddComponent<UIDailyCalendarScrollView>();
        if (scrollView) scrollView->Init(this);
    }
    if (engine::GameObject* cell = selectedDay_.Get()) {
        if (!cell->GetComponentInChildren<UIDailyCalendarDay>(true)) ResourcesManager::Instance()->Instantiate(UIDailyCalendarDay::kTemplate, cell, true);
    }
}

// Coming back from another page keeps the selection and scroll position. On a fresh opening, the
// page parameter tells whether a level was just finished; then the play date is not corrected, so
// the calendar shows the day that was played.
void UIDailyCalendar::OnBeginOpen(bool pIsBack) {
    if (pIsBack) return;
    DailyManager& daily = *DailyManager::Instance();
    const bool* finished = pageParam.As<bool>();
    mIsLevelFinish = finished && *finished;
    if (!mIsLevelFinish) daily.CorrectCurrentPlayDate();
    // Must be set before SelectCell below, which fills the cards and through them reads the
    // selected date.
    selectedData_ = daily.CurrentPlayDate();
    std::vector<UIDailyCalendarMonthData> months;
    for (const engine::DateTime& date : daily.GetMonthsDate()) months.push_back({date.Date(), false});
    const int current = GetCurrentMonthIndex(months, selectedData_);
    // The flag goes on the month's data, and the card bound to that month starts the animation.
    if (mIsLevelFinish && current >= 0 && current < static_cast<int>(months.size())) months[static_cast<size_t>(current)].playFinishLevelAnim = true;
    if (UIDailyCalendarScrollView* list = scrollView.Get()) {
        list->UpdateData(std::move(months));
        list->SelectCell(current, false);
    }
    SetButton();
}

// After a finished level the month card's animation does the paying, so this method starts just
// the tip; a normal opening pays what is due across all listed months and shows it in one popup.
// Nothing happens if the page was closed meanwhile.
void UIDailyCalendar::OnOpened(bool pIsBack) {
    if (pIsBack || !isOpen) return;
    if (mIsLevelFinish) {
        StartRoutine(FinishLevel());
    } else {
        // Milestones a win reached but the game did not pay (it ended first) are paid now.
        std::vector<UIDailyCalendarRewardData> paid;
        UIDailyCalendarScrollView* list = scrollView.Get();
        // The conditional yields a temporary vector, which the range-for keeps alive for the whole
        // loop.
        for (const UIDailyCalendarMonthData& month : list ? list->Items() : std::vector<UIDailyCalendarMonthData>{}) {
            std::vector<UIDailyCalendarRewardData> due = DailyManager::Instance()->PayDueMilestones(month.date.Year(), month.date.Month());
            paid.insert(paid.end(), due.begin(), due.end());
        }
        if (!paid.empty()) {
            if (list) list->RefreshRewards();
            ShowPaid(paid);
        }
    }
    if (auto* adverts = AdvertsApi::IfInstalled()) adverts->SetBannerActive(true, "UIDailyCalendar.OnOpened");
}

void UIDailyCalendar::OnClosed() {
    PageBase::OnClosed();
    if (auto* adverts = AdvertsApi::IfInstalled()) adverts->SetBannerActive(false, "UIDailyCalendar.OnClosed");
}

// Counts the holds, because the card's animation and FinishLevel can both hold input at once. Each
// accepted call is passed to the page manager once, so holds and releases stay paired there. A
// release is accepted even after the page has closed, which OnBeginClose relies on.
void UIDailyCalendar::HoldShadow(bool on) {
    // A page closing (or closed) holds nothing more.
    if (on ? !isOpen : shadowHeld_ == 0) return;
    shadowHeld_ += on ? 1 : -1;
    PageManager::Instance()->SetTransparentShadowActive(on);
}

void UIDailyCalendar::OnBeginClose() {
    // Closed during a wait: the waits end with the page, and the input they held is given back.
    StopAllRoutines();
    while (shadowHeld_ > 0) HoldShadow(false);
}

// Waits for the finish animation, then queues the introductory tip the first time. The stored flag
// keeps it from appearing after later wins.
engine::Routine UIDailyCalendar::FinishLevel() {
    HoldShadow(true);
    co_await engine::WaitSeconds(DailyFinishAnimTime);
    HoldShadow(false);
    DataManager* data = DataManager::Instance();
    if (!data->GetBool(kTipsShowedKey, false)) {
        PageManager::Instance()->AddOpenTask("UITextTips", PageParam(UITextTipsData(kFirstTipTitle, kFirstTipContent, kOkButton, nullptr)));
        data->SetBool(kTipsShowedKey, true);
    }
}

// A play date outside the listed months selects the last one; an empty list gives -1, which the
// callers check for.
int UIDailyCalendar::GetCurrentMonthIndex(const std::vector<UIDailyCalendarMonthData>& months, const engine::DateTime& playDate) {
    for (size_t i = 0; i < months.size(); ++i) {
        if (months[i].date.Year() == playDate.Year() && months[i].date.Month() == playDate.Month()) return static_cast<int>(i);
    }
    return static_cast<int>(months.size()) - 1;
}

void UIDailyCalendar::SelectNextCell() {
    if (UIDailyCalendarScrollView* list = scrollView.Get()) list->SelectNextCell();
}

void UIDailyCalendar::SelectPrevCell() {
    if (UIDailyCalendarScrollView* list = scrollView.Get()) list->SelectPrevCell();
}

// Reports -1 here and 0 for the count while there is no scroll view.
int UIDailyCalendar::CurrentIndex() const { return scrollView ? scrollView->CurrentIndex() : -1; }

int UIDailyCalendar::MonthCount() const { return scrollView ? scrollView->Count() : 0; }

// Next appears after a finished level when common levels remain and the play date is the server's
// current date. In other cases, such as finishing an earlier day, Play is shown.
void UIDailyCalendar::SetButton() {
    const bool next = mIsLevelFinish && !CommonMethod::AllCommonLevelFinish() &&
                      DailyManager::Instance()->CurrentPlayDate() == DailyClock::ServerDate();
    if (next) {
        ShowObject(nextButton_, true);
        ShowObject(playButton_, false);
        if (engine::GameObject* cell = selectedDay_.Get()) {
            if (auto* day = cell->GetComponentInChildren<UIDailyCalendarDay>(true)) {
                day->SetData(UIDailyCalendarDayData(selectedData_, DailyManager::TodayDate()), false);
            }
        }
        return;
    }
    SetPlayButton(UIDailyCalendarDayData(selectedData_, DailyManager::TodayDate()));
}

// The cost is hidden for today, for a completed day and for the day already set as the play date;
// another day shows UnlockDayCost.
void UIDailyCalendar::SetPlayButton(const UIDailyCalendarDayData& pDayData) {
    ShowObject(nextButton_, false);
    ShowObject(playButton_, true);
    if (engine::GameObject* cell = selectedDay_.Get()) {
        if (auto* day = cell->GetComponentInChildren<UIDailyCalendarDay>(true)) day->SetData(pDayData, false);
    }
    DailyManager& daily = *DailyManager::Instance();
    const bool free = pDayData.isToday || pDayData.Completed || DailyManager::GetDateStringByDateTime(pDayData.date) == daily.CurrentPlayDateString();
    ShowObject(costRoot_, !free);
    if (!free) SetText(costText_, std::to_string(daily.UnlockDayCost));
}

void UIDailyCalendar::OnDayItemSelected(const UIDailyCalendarDayData& pDayData) {
    // Choosing the same day again changes nothing. Cards reselect the day whenever they are
    // refilled, and without this check scrolling back to its month would replace Next with Play.
    if (pDayData.date == selectedData_) return;
    selectedData_ = pDayData.date;
    SetPlayButton(pDayData);
}

// A completed day is not played again; the player gets a message instead. Whether the cost can be
// met is left to DailyManager::Play.
void UIDailyCalendar::OnClickPlayButton() {
    DailyManager& daily = *DailyManager::Instance();
    if (daily.IsDateCompleted(selectedData_)) {
        ShowTips(kCompletedTitle, kCompletedContent, kOkButton);
        return;
    }
    daily.Play(selectedData_);
}

// Leads back to the common levels: the level to play becomes the current one, and its
// configuration row starts it. Without a player or level table nothing changes, and without a row
// no level is started.
void UIDailyCalendar::OnClickNextButton() {
    PlayerData* player = DataManager::Player.get();
    DataManager* data = DataManager::Instance();
    if (!player || !data->LevelCfgSQL) return;
    player->PlayLevel = player->CurrentLevel;
    if (auto row = data->LevelCfgSQL->SelectTbyId<LevelConfig>(Value(player->PlayLevel))) WordGameApi::Current().InitLevel(*row);
}

// Sorts the paid milestones into props and themes for one reward popup, which is queued as an open
// task. An id found in the theme catalogue counts as a theme, and its count is not passed on.
void UIDailyCalendar::ShowPaid(const std::vector<UIDailyCalendarRewardData>& paid) {
    if (paid.empty()) return;
    std::vector<PropLocalData> items;
    std::vector<int> themes;
    for (const UIDailyCalendarRewardData& reward : paid) {
        if (ThemeCatalog::Current().GetThemeConfigByID(reward.rewardID)) {
            themes.push_back(reward.rewardID);
        } else {
            items.emplace_back(reward.rewardID, reward.rewardCount);
        }
    }
    GameRewardParam param(std::move(items), themes, {}, PropFrom::DailyGame, ItemGrantTable::NewGainId(false));
    // Granted already, together with the record of what was paid.
    param.needAddProp = false;
    PageManager::Instance()->AddOpenTask("GameReward", PageParam(std::move(param)));
}

bool UIDailyCalendar::NextShown() const { return nextButton_ && nextButton_->ActiveSelf(); }
bool UIDailyCalendar::PlayShown() const { return playButton_ && playButton_->ActiveSelf(); }
bool UIDailyCalendar::CostShown() const { return costRoot_ && costRoot_->ActiveSelf(); }

}  // namespace lexora
