// The leaderboard page "UIRankList": one board at a time (the weekly room with its top three, countdown
// and end-of-week claim; the level and badge boards, global or regional; the friends boards), loaded with
// a loading view shown for at least a second, the rows below the top area in a recycling list and the
// player's own row pinned at the bottom. Tabs and filters switch boards; the end of the week and the
// continue button reload the board with the rows sliding out and in.
//
// Names are drawn as plain text; a player without a name (or whose name is the id the server knows
// them by) shows as "Player", so no device id is ever shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/competition/RankListData.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/ScrollMoveItem.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {

class ScrollMovePro;

// Where the rows of a board go: the weekly top area (its first rows), the scrolling list (the rest), and
// the list's height.
struct RankPageLayout {
    int topRows = 0;      // rows given to the top area
    bool fillTop = false;  // the three top views are filled (at least three rows)
    int listStart = 0;    // index of the first list row
    int listCount = 0;
    float listHeight = 0;
};
RankPageLayout LayoutRankPage(RankType type, int rows, float showListHeight, bool weekOver, float bottomOffset);

// What one row shows.
struct UIRankItemData {
    UIRankItemData(RankType type, const PersonalRankItemData& row, int mainLevelMax);
    std::string userId;
    int rank = 0;
    int defaultHeadIcon = 0;
    std::string headIconURL;
    std::string userName;
    RankType rankType = RankType::None;
    int score = 0;
    int masterLevel = 0;  // only on level boards, at the main-level maximum and above
    int frameId = 0;
};

// The name a row draws: "YOU" for the own row whose stored name is the user id, the local name for the
// own row otherwise, "Player" for a row without a name or whose name is its id, else the name (at most
// 32 characters).
std::string RankRowName(const UIRankItemData& data, const std::string& userId, const std::string& localName);
// Whether the row shows its place (medal or number): a score above 0, or the weekly board.
bool RankRowShowsPlace(const UIRankItemData& data);

class UIRankItem : public ScrollMoveItem {
public:
    void Awake() override;
    void Init(int Id) override {}
    void ItemUpdate(int index) override;
    void Show(const UIRankItemData& data);
    void HideScore();
    int GetRank() const { return shown_ ? shown_->rank : 0; }
    void Hide();
    const std::optional<UIRankItemData>& Shown() const { return shown_; }
    std::string ShownName() const;

private:
    engine::GameObject* Find(const char* path) const;
    std::optional<UIRankItemData> shown_;
};

class UIWeeklyRankTopItem : public engine::Component {
public:
    void Show(const UIRankItemData& data);
    const std::optional<UIRankItemData>& Shown() const { return shown_; }
    int RewardCount() const;

private:
    std::optional<UIRankItemData> shown_;
};

class UIRankList : public PageBase {
public:
    static constexpr const char* kPageName = "UIRankList";
    static constexpr const char* kRewardItemTemplate = "UI/RankList/UIRewardItem";
    static constexpr int kClaimText = 70031;
    static constexpr int kContinueText = 95021;
    static constexpr int kGlobalText = 70260;
    static constexpr int kRegionText = 70261;
    static constexpr int kFriendsLevelText = 70480;
    static constexpr int kFriendsBadgeText = 70481;

    // The open leaderboard page, or null.
    static UIRankList* Open();

    float bottomOffset = 0;

    void OnAwake() override;
    void OnBeginOpen(bool isBack) override;
    void OnOpened(bool isBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void ChangeRankType(RankType type, float scrollTime);
    void refreshRankList();
    void refreshRankListWithAnimator();
    void OnClickFBLoginButton();
    void OnClickWeeklyReward();

    // What the page shows, for the automation driver.
    nlohmann::ordered_json DriverState() const;

private:
    void initUi();
    void refreshUI(RankType type);
    void FitPanel();
    void ResetPanel();
    engine::Routine SwitchRoutine();
    engine::Routine RefreshRoutine();
    engine::Routine AnimatedRefreshRoutine();
    engine::Routine DownloadWithLoading(RankType type);
    engine::Routine showRankListItems(RankType type);
    void setTopInfo(const std::vector<PersonalRankItemData>& rows);
    void setBottomInfo(const std::optional<PersonalRankItemData>& self);
    void setWeeklyBottomInfo();
    void SelectButton(engine::Button* button, bool selected);
    void SetFilterLabels(int first, int second);
    void OnFocus(bool focused);
    engine::GameObject* Child(const char* path) const;
    engine::Button* ButtonAt(const char* path) const;
    // The "Animator" children that slide, in the order they leave.
    std::vector<engine::GameObject*> SlidingRows() const;

    engine::Handle<engine::GameObject> rankListTypeWeekly, rankListType, rankTop, filterPanel, loadingRoot, noNetworkRoot,
        notLoginFacebookRoot, rankTips, panel;
    engine::Handle<engine::Button> weeklyButton, levelButton, badgeButton, type1Button, type2Button, weeklyRewardButton,
        weeklyHelpButton, loginButton;
    engine::Handle<engine::RectTransform> showList;
    engine::Handle<ScrollMovePro> rankItemsScroll;
    engine::Handle<UIRankItem> rankItemAsset, selfRankItem;
    engine::Handle<UIWeeklyRankTopItem> weeklyrankItemFirst, weeklyrankItemSecond, weeklyrankItemThird;
    bool listening_ = false;
    bool loading_ = false;
    int refreshes_ = 0;
    int animatedRefreshes_ = 0;
    int rewardAction_ = 0;  // 1 claim, 2 continue, 0 none
    std::string tabsShown_;

    LEXORA_FIELDS(UIRankList, bottomOffset);
};

// A view that shrinks as it moves away from the screen's middle: full size there, minScale from
// minScalePosition (world units from the middle) outwards.
class UIRankTypeItem : public engine::Component {
public:
    float minScalePosition = 4.7f;
    float minScale = 0.9f;
    void Update() override;
    // The scale at that distance from the middle.
    static float ScaleAt(float distance, float minScalePosition, float minScale);

    LEXORA_FIELDS(UIRankTypeItem, minScalePosition, minScale);
};

// The leaderboard tutorial page: nothing beyond a page (its button closes it through the template).
class UIGuideRankList : public PageBase {};

void RegisterRankListPage();

}  // namespace lexora
