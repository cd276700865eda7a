/*
 * Shows the leaderboards: a weekly contest with a three-place podium, and level, badge and friends
 * boards as a plain list. The board in view is RankListManager's CurrentRankType, which outlives
 * the page; the tabs and filter buttons change it through ChangeRankType, which a frame later
 * restyles the buttons and starts a refresh. A refresh resets the panel, downloads the board,
 * splits its rows between podium and list, and fills the player's own row last. List rows take
 * their data by index from the shared CurrentRankList, so that has to be filled before the scroll
 * is initialised. A second, animated refresh slides the old content out and the new content in
 * with input locked.
 */
#include "meta/competition/UIRankList.h"

#include <cmath>

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionApi.h"
#include "meta/competition/CompetitionApi.h"
#include "online/AccountApi.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/WeeklyRankManager.h"
#include "meta/profile/ProfileApi.h"
#include "framework/net/NetworkCheckUtility.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIRewardItem.h"

namespace lexora {

namespace {

constexpr const char* kNoName = "Player";
constexpr size_t kMaxNameLength = 32;

RankListManager& Boards() { return *RankListManager::Instance(); }
WeeklyRankManager& Weekly() { return *WeeklyRankManager::Instance(); }

std::string Tr(int id) { return LocalLanguage::Instance()->Item(id); }

void SetLabel(engine::GameObject* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetComponent<engine::Text>()) label->SetText(text);
}

void SetActive(engine::GameObject* node, bool active) {
    if (node) node->SetActive(active);
}

// The first UTF-8 characters of the text, at most max.
std::string Cap(const std::string& text, size_t max) {
    // The lead byte gives the length of each character, so the cut falls between characters and
    // not inside one. For "aé" with max 1 only the "a" is kept, with max 2 all three bytes. A last
    // character cut short in the input can push i past the end, hence the min below.
    size_t chars = 0, i = 0;
    while (i < text.size() && chars < max) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    return text.substr(0, std::min(i, text.size()));
}

// The avatar and frame of a player, and the name (plain text, then its effect) on the row's nodes.
void ShowPlayer(engine::GameObject* head, engine::GameObject* nameNode, const UIRankItemData& data, const std::string& shownName) {
    RankListManager& boards = Boards();
    const bool own = data.userId == RankListManager::USER_ID();
    int icon = data.defaultHeadIcon, frame = data.frameId;
    // The player's own row takes icon and frame from the local values and not from the downloaded
    // row, so a change made on this device shows even if the board still has the old one. A value
    // that is empty or not a number makes stoi throw and falls back to 0.
    if (own) {
        try {
            icon = std::stoi(boards.GetLocalValue(UploadRankID::DefaultHeadIcon));
        } catch (const std::exception&) {
            icon = 0;
        }
        try {
            frame = std::stoi(boards.GetLocalValue(UploadRankID::FrameId));
        } catch (const std::exception&) {
            frame = 0;
        }
    }
    if (head) ProfileApi::Current().ShowPlayerHead(head, icon, frame);
    if (!nameNode) return;
    if (engine::GameObject* plain = nameNode->FindChild("0")) {
        if (auto* label = plain->GetComponentInChildren<engine::Text>(true)) {
            // Rich text is off so that markup typed into a player's name appears as plain
            // characters instead of being applied.
            label->SetSupportRichText(false);
            label->SetText(shownName);
        }
    }
    ProfileApi::Current().ShowPlayerName(nameNode, data.userId, shownName);
}

// One item's slide: out to the right a little, then away to the left; in from the right.
engine::Routine LeaveItem(engine::GameObject* item) {
    if (!item) co_return;
    engine::Tweens::LocalMoveX(item, 100, 0.1f);
    co_await engine::WaitSeconds(0.1f);
    // This last move is not awaited: the routine ends after about 0.1 s while the item is still
    // sliding. Callers that await one item after another therefore get a staggered wave, with five
    // rows started in about half a second.
    engine::Tweens::LocalMoveX(item, -1500, 0.2f);
}

engine::Routine EnterItem(engine::GameObject* item) {
    if (!item) co_return;
    engine::Vec3 p = item->LocalPosition();
    // The item jumps to the right edge before the wait, so it is out of place for 0.1 s and then
    // slides to x = 0. As in LeaveItem, the slide itself is not awaited.
    item->SetLocalPosition({1500, p.y, p.z});
    co_await engine::WaitSeconds(0.1f);
    engine::Tweens::LocalMoveX(item, 0, 0.2f);
}

}  // namespace

// --- layout and row data ---------------------------------------------------------------------------------

RankPageLayout LayoutRankPage(RankType type, int rows, float showListHeight, bool weekOver, float bottomOffset) {
    RankPageLayout layout;
    if (type == RankType::Weekly) {
        // Up to three weekly rows all go to the top and the list is empty. Ten rows give topRows
        // 3, listStart 3 and listCount 7. Only with three top rows is fillTop set; setTopInfo
        // shows no podium for fewer.
        if (rows < 4) {
            layout.topRows = rows;
            layout.listStart = rows;
            layout.listCount = 0;
        } else {
            layout.topRows = 3;
            layout.listStart = 3;
            layout.listCount = rows - 3;
        }
        layout.fillTop = layout.topRows >= 3;
        // The 480 and 20 add up to the 500 by which showRankListItems moves the weekly list down,
        // so the two places must change together. The 170 is taken off only once the week is over,
        // which is also the only time setWeeklyBottomInfo leaves the player's own row showing. An
        // area of 1600 gives 1100 during the week and 930 after it, with no bottom offset.
        layout.listHeight = showListHeight - 480 - 20 - (weekOver ? 170 : 0) - bottomOffset;
    } else {
        layout.listStart = 0;
        layout.listCount = rows;
        // Here 88 and 20 match the 108 offset in showRankListItems. The 170 is always taken off,
        // since these boards can show the own row at any time: an area of 1600 gives 1322.
        layout.listHeight = showListHeight - 88 - 20 - 170 - bottomOffset;
    }
    return layout;
}

// The master level counts only on level boards and only once the score has reached mainLevelMax.
// With a maximum of 1000, a score of 1200 keeps the row's master level and a score of 999 gets 0,
// which the row takes as nothing to show.
UIRankItemData::UIRankItemData(RankType type, const PersonalRankItemData& row, int mainLevelMax)
    : userId(row.uuid),
      rank(row.rank),
      defaultHeadIcon(row.defaultIcon),
      headIconURL(row.picUrl),
      userName(row.name),
      rankType(type),
      score(row.maxValue),
      masterLevel(IsLevelRank(type) && row.maxValue >= mainLevelMax ? row.masterLevel : 0),
      frameId(row.frameId) {}

std::string RankRowName(const UIRankItemData& data, const std::string& userId, const std::string& localName) {
    if (data.userId == userId) {
        // The own row falls back to "YOU" when there is no real name to show: the board still
        // carries the id as the name, or the local name is empty or is the id. Otherwise the local
        // name wins over the board's.
        if (data.userName == userId || localName == userId || localName.empty()) return "YOU";
        return Cap(localName, kMaxNameLength);
    }
    // Another player's id is never shown: it is the credential of their requests.
    if (data.userName.empty() || data.userName == data.userId) return kNoName;
    return Cap(data.userName, kMaxNameLength);
}

// A score of 0 on a level, badge or friends board means no place is drawn, whatever rank the row
// carries. Weekly rows show their place even at 0.
bool RankRowShowsPlace(const UIRankItemData& data) { return data.score > 0 || data.rankType == RankType::Weekly; }

// --- UIRankItem --------------------------------------------------------------------------------------------

void UIRankItem::Awake() {}

// Paths are relative to the "Animator" child, which holds all visible parts. The slides move that
// child and leave the row's root where the list put it.
engine::GameObject* UIRankItem::Find(const char* path) const {
    engine::GameObject* root = gameObject()->FindChild("Animator");
    return root ? root->FindChild(path) : nullptr;
}

// The index counts within CurrentRankList, which leaves out the podium rows: on a weekly board of
// ten, index 0 is the fourth row. An index outside the list hides the item instead of leaving old
// data on it.
void UIRankItem::ItemUpdate(int index) {
    const std::vector<PersonalRankItemData>& rows = Boards().CurrentRankList;
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        Hide();
        return;
    }
    Show(UIRankItemData(Boards().CurrentRankType, rows[static_cast<size_t>(index)], AccountApi::Current().MainLevelMax()));
}

// Reads the name back from the label, so DriverState reports what is on the screen and not what
// RankRowName would return now.
std::string UIRankItem::ShownName() const {
    engine::GameObject* name = Find("Name/0");
    auto* label = name ? name->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "";
}

// Sets every part both ways, on or off, because the same item can be shown again for another
// player or board and must not keep parts of the last one.
void UIRankItem::Show(const UIRankItemData& data) {
    shown_ = data;
    gameObject()->SetActive(true);
    const std::string userId = RankListManager::USER_ID();
    const bool own = data.userId == userId;
    const bool weekly = data.rankType == RankType::Weekly;
    SetActive(Find("BackgroundSelf"), own);
    SetActive(Find("BackgroundOthers"), !own);
    for (const char* path : {"BackgroundSelf/Left", "BackgroundOthers/Left"}) {
        if (engine::GameObject* left = Find(path)) {
            if (auto* rect = left->GetComponent<engine::RectTransform>()) {
                engine::Vec2 size = rect->SizeDelta();
                rect->SetSizeDelta({weekly ? 650.f : 490.f, size.y});
            }
        }
    }
    const bool place = RankRowShowsPlace(data);
    SetActive(Find("Rank1"), place && data.rank == 1);
    SetActive(Find("Rank2"), place && data.rank == 2);
    SetActive(Find("Rank3"), place && data.rank == 3);
    // Places 1 to 3 have their own nodes, so the text is used from 4 on. It is emptied otherwise,
    // or an earlier number would stay beside the medal.
    SetLabel(Find("RankText"), place && data.rank > 3 ? std::to_string(data.rank) : "");
    ShowPlayer(Find("Head"), Find("Name"), data, RankRowName(data, userId, Boards().GetLocalValue(UploadRankID::UserName)));
    SetActive(Find("WeeklyScore"), weekly);
    SetActive(Find("OtherScore"), !weekly);
    // Data built for a level board below the maximum has master level 0, so the node disappears
    // there.
    SetActive(Find("MasterLevel"), !weekly && data.masterLevel > 0);
    if (weekly) {
        SetLabel(Find("WeeklyScore/Text"), std::to_string(data.score));
    } else {
        SetLabel(Find("OtherScore/Score"), std::to_string(data.score));
        SetActive(Find("OtherScore/LevelIcon"), IsLevelRank(data.rankType));
        SetActive(Find("OtherScore/BadgeIcon"), IsBadgeRank(data.rankType));
        if (data.masterLevel > 0) SetLabel(Find("MasterLevel/Score"), std::to_string(data.masterLevel));
    }
}

// Has to be called after Show, which switches the score nodes back on.
void UIRankItem::HideScore() {
    SetActive(Find("WeeklyScore"), false);
    SetActive(Find("OtherScore"), false);
    SetActive(Find("MasterLevel"), false);
}

void UIRankItem::Hide() { gameObject()->SetActive(false); }

// --- UIWeeklyRankTopItem -------------------------------------------------------------------------------------

void UIWeeklyRankTopItem::Show(const UIRankItemData& data) {
    shown_ = data;
    gameObject()->SetActive(true);
    const std::string userId = RankListManager::USER_ID();
    ShowPlayer(gameObject()->FindChild("Head"), gameObject()->FindChild("Name"), data,
               RankRowName(data, userId, Boards().GetLocalValue(UploadRankID::UserName)));
    SetLabel(gameObject()->FindChild("Score"), std::to_string(data.score));
    SetActive(gameObject()->FindChild("Self"), data.userId == userId);
    // The old reward views are destroyed immediately because the loop below ends only when the
    // child count reaches 0; with a deferred destruction it would never end. RewardCount also
    // relies on the children being just the current rewards.
    engine::GameObject* rewards = gameObject()->FindChild("Rewards");
    if (!rewards) return;
    while (rewards->ChildCount() > 0) engine::DestroyImmediate(rewards->GetChild(0));
    std::vector<PropLocalData> items;
    for (const auto& [id, count] : Weekly().GetRankRewardData(data.rank)) items.emplace_back(id, count);
    // The filter works on the list before any view is made, so what it leaves in the list is what
    // the podium shows.
    CardCollectionApi::Current().FilterRewardData(items);
    for (const PropLocalData& item : items) {
        engine::GameObject* view = ResourcesManager::Instance()->Instantiate(UIRankList::kRewardItemTemplate, rewards);
        if (auto* reward = view ? view->GetComponent<UIRewardItem>() : nullptr) reward->Show(item);
    }
}

int UIWeeklyRankTopItem::RewardCount() const {
    engine::GameObject* rewards = gameObject()->FindChild("Rewards");
    return rewards ? static_cast<int>(rewards->ChildCount()) : 0;
}

// --- UIRankList ----------------------------------------------------------------------------------------------

UIRankList* UIRankList::Open() { return OpenPageOf<UIRankList>(); }

engine::GameObject* UIRankList::Child(const char* path) const { return gameObject()->FindChild(std::string("Panel/") + path); }

engine::Button* UIRankList::ButtonAt(const char* path) const {
    engine::GameObject* node = Child(path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

// Caches the fixed nodes of the page. A node that is missing leaves its handle empty, and later
// uses check for that. The three tab buttons are not looked up here, because initUi takes them
// from whichever of the two tab bars is in use.
void UIRankList::OnAwake() {
    panel = gameObject()->FindChild("Panel");
    rankListTypeWeekly = Child("TabsWeekly");
    rankListType = Child("Tabs");
    rankTop = Child("RankTop");
    filterPanel = Child("Filter");
    loadingRoot = Child("Loading");
    noNetworkRoot = Child("NoNetwork");
    notLoginFacebookRoot = Child("NotLogin");
    rankTips = Child("Tips");
    type1Button = ButtonAt("Filter/Animator/Type1");
    type2Button = ButtonAt("Filter/Animator/Type2");
    weeklyRewardButton = ButtonAt("Reward");
    weeklyHelpButton = ButtonAt("Help");
    loginButton = ButtonAt("NotLogin/Login");
    if (engine::GameObject* area = Child("ShowList")) showList = area->GetComponent<engine::RectTransform>();
    if (engine::GameObject* list = Child("ShowList/List")) rankItemsScroll = list->GetComponent<ScrollMovePro>();
    // The rows go into the list's content.
    engine::GameObject* content = Child("ShowList/List/Viewport/Content");
    if (rankItemsScroll && content) rankItemsScroll->P_GridRect = content->GetComponent<engine::RectTransform>();
    // The row in the layout serves only as the template, so it is hidden and never shows as an
    // entry.
    if (engine::GameObject* item = Child("ShowList/List/Item")) {
        rankItemAsset = item->GetComponent<UIRankItem>();
        item->SetActive(false);
    }
    if (engine::GameObject* self = Child("Self")) selfRankItem = self->GetComponent<UIRankItem>();
    if (engine::GameObject* top = Child("RankTop/Animator/First")) weeklyrankItemFirst = top->GetComponent<UIWeeklyRankTopItem>();
    if (engine::GameObject* top = Child("RankTop/Animator/Second")) weeklyrankItemSecond = top->GetComponent<UIWeeklyRankTopItem>();
    if (engine::GameObject* top = Child("RankTop/Animator/Third")) weeklyrankItemThird = top->GetComponent<UIWeeklyRankTopItem>();
    // This listener is added here and not in RegisterEvents, so it is not part of the register and
    // unregister cycle.
    if (engine::Button* close = ButtonAt("Close")) close->onClick.AddListener(this, [this] { Close(); });
}

// Sets the panel's margins for the banner and for the cut-out of the screen. The two bottom
// margins add up: 150 for the banner and 102 for the cut-out make the 252 used when both apply.
void UIRankList::FitPanel() {
    engine::GameObject* node = panel.Get();
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const bool banner = AdvertsApi::Current().CanShowBanner();
    const bool notch = CommonMethod::DeviceLikeIphonex();
    if (banner && notch) {
        rect->SetOffsetMin({0, 252});
        rect->SetOffsetMax({0, -110});
    } else if (banner) {
        rect->SetOffsetMin({0, 150});
    } else if (notch) {
        rect->SetOffsetMax({0, -110});
        rect->SetOffsetMin({0, 102});
    } else {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void UIRankList::OnBeginOpen(bool) {
    FitPanel();
    initUi();
}

void UIRankList::OnOpened(bool) { AdvertsApi::Current().SetBannerActive(true, "UIRankList.OnOpened"); }

void UIRankList::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UIRankList.OnBeginClose"); }

// Needs the tab handles that initUi fills: a tab that is still empty at this point gets no
// listener.
void UIRankList::RegisterEvents() {
    auto onTab = [this](engine::Button* button, RankType type) {
        if (button) button->onClick.AddListener(this, [this, type] { ChangeRankType(type, 0.2f); });
    };
    onTab(weeklyButton.Get(), RankType::Weekly);
    onTab(levelButton.Get(), RankType::Level_Global);
    onTab(badgeButton.Get(), RankType::Badge_Global);
    if (engine::Button* first = type1Button.Get()) {
        first->onClick.AddListener(this, [this] {
            // What the filter button does depends on the board in view: from Level_Region it leads
            // to Level_Global, from Friends_Badge to Friends_Level. On boards where it is already
            // the selected one, and on the weekly board, it does nothing.
            switch (Boards().CurrentRankType) {
                case RankType::Level_Region: ChangeRankType(RankType::Level_Global, 0.2f); break;
                case RankType::Badge_Region: ChangeRankType(RankType::Badge_Global, 0.2f); break;
                case RankType::Friends_Badge: ChangeRankType(RankType::Friends_Level, 0.2f); break;
                default: break;
            }
        });
    }
    if (engine::Button* second = type2Button.Get()) {
        second->onClick.AddListener(this, [this] {
            switch (Boards().CurrentRankType) {
                case RankType::Level_Global: ChangeRankType(RankType::Level_Region, 0.2f); break;
                case RankType::Badge_Global: ChangeRankType(RankType::Badge_Region, 0.2f); break;
                case RankType::Friends_Level: ChangeRankType(RankType::Friends_Badge, 0.2f); break;
                default: break;
            }
        });
    }
    if (engine::Button* help = weeklyHelpButton.Get()) {
        help->onClick.AddListener(this, [] {
            if (PageFactory::HasPage("UITourInfo")) PageManager::Instance()->OpenUI("UITourInfo", CompetitionApi::Current().TourInfoParams(true));
        });
    }
    if (engine::Button* login = loginButton.Get()) login->onClick.AddListener(this, [this] { OnClickFBLoginButton(); });
    if (engine::Button* reward = weeklyRewardButton.Get()) reward->onClick.AddListener(this, [this] { OnClickWeeklyReward(); });
    // The dispatcher registrations are made once until UnregisterEvents clears the flag; a second
    // one would run each refresh twice.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_RefreshRankList, this, &UIRankList::refreshRankListWithAnimator);
        EventDispatcher::AddEventListener(EventKey::E_ApplicationFocus, this, &UIRankList::OnFocus);
        listening_ = true;
    }
}

// Clears every listener on these buttons, whoever added it. The close button is left out on
// purpose of the cycle, as RegisterEvents would not put its listener back.
void UIRankList::UnregisterEvents() {
    for (auto* button : {weeklyButton.Get(), levelButton.Get(), badgeButton.Get(), type1Button.Get(), type2Button.Get(),
                         weeklyHelpButton.Get(), loginButton.Get(), weeklyRewardButton.Get()}) {
        if (button) button->onClick.RemoveAllListeners();
    }
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshRankList, this, &UIRankList::refreshRankListWithAnimator);
        EventDispatcher::RemoveEventListener(EventKey::E_ApplicationFocus, this, &UIRankList::OnFocus);
        listening_ = false;
    }
}

// Coming back to the app rebuilds the page, since the weekly contest may have started or ended
// meanwhile. The board in view is kept, because initUi prefers CurrentRankType.
void UIRankList::OnFocus(bool focused) {
    if (focused && isOpen) initUi();
}

void UIRankList::initUi() {
    const bool weekly = Weekly().IsWeeklyContestAvailable();
    SetActive(rankListTypeWeekly.Get(), weekly);
    SetActive(rankListType.Get(), !weekly);
    engine::GameObject* bar = weekly ? rankListTypeWeekly.Get() : rankListType.Get();
    tabsShown_ = weekly ? "weekly" : "plain";
    // Looks only in the active bar; a tab the bar lacks becomes an empty handle, which
    // SelectButton and the registration skip.
    auto tab = [bar](const char* name) -> engine::Button* {
        engine::GameObject* node = bar ? bar->FindChild(name) : nullptr;
        return node ? node->GetComponent<engine::Button>() : nullptr;
    };
    weeklyButton = tab("Weekly");
    levelButton = tab("Level");
    badgeButton = tab("Badge");
    RankType type = weekly ? RankType::Weekly : RankType::Level_Global;
    // The manager remembers the last board, so a player who left on Badge_Region returns to it.
    // The default, weekly if available and else global level, applies only while nothing has been
    // chosen.
    if (Boards().CurrentRankType != RankType::None) type = Boards().CurrentRankType;
    ChangeRankType(type, 0);
}

void UIRankList::ChangeRankType(RankType type, float) {
    engine::Debug::Log(std::string("UIRankList ChangeRankType ") + RankTypeName(type));
    // Must be set before the routine starts, since SwitchRoutine reads the board from the manager
    // and takes no argument.
    Boards().CurrentRankType = type;
    StartRoutine(SwitchRoutine());
    // Boards that are neither level nor badge boards are reported with an empty page name.
    const std::string page = IsLevelRank(type) ? "LeaderboardLevel" : IsBadgeRank(type) ? "LeaderboardBadgePoint" : "";
    ReportSink::Current().PutPageshow(1, page, "", "");
}

engine::Routine UIRankList::SwitchRoutine() {
    co_await engine::NextFrame{};
    // The type is read after the frame has passed, so two changes in the same frame both end up
    // showing the later board.
    refreshUI(Boards().CurrentRankType);
    refreshRankList();
}

void UIRankList::SelectButton(engine::Button* button, bool selected) {
    if (!button) return;
    SetActive(button->gameObject()->FindChild("Selected"), selected);
    SetActive(button->gameObject()->FindChild("Unselected"), !selected);
    // The selected button cannot be pressed, so a tab does not reload the board it already stands
    // for.
    button->SetInteractable(!selected);
}

// Each button carries its text twice, once per look. Both are set so that SelectButton can switch
// between them without touching the text.
void UIRankList::SetFilterLabels(int first, int second) {
    for (auto [button, id] : {std::pair{type1Button.Get(), first}, std::pair{type2Button.Get(), second}}) {
        if (!button) continue;
        SetLabel(button->gameObject()->FindChild("Selected/Text"), Tr(id));
        SetLabel(button->gameObject()->FindChild("Unselected/Text"), Tr(id));
    }
}

void UIRankList::refreshUI(RankType type) {
    // Everything is deselected first, so each case below only has to switch on its own buttons. A
    // friends board selects a filter button but no tab.
    for (auto* button : {weeklyButton.Get(), levelButton.Get(), badgeButton.Get(), type1Button.Get(), type2Button.Get()}) {
        SelectButton(button, false);
    }
    SetActive(filterPanel.Get(), true);
    SetActive(rankTips.Get(), true);
    // The podium stays hidden until showRankListItems has filled it with fresh data.
    SetActive(rankTop.Get(), false);
    SetFilterLabels(kGlobalText, kRegionText);
    switch (type) {
        case RankType::Weekly:
            SetActive(filterPanel.Get(), false);
            SetActive(rankTips.Get(), false);
            SelectButton(weeklyButton.Get(), true);
            break;
        case RankType::Level_Global: SelectButton(levelButton.Get(), true), SelectButton(type1Button.Get(), true); break;
        case RankType::Level_Region: SelectButton(levelButton.Get(), true), SelectButton(type2Button.Get(), true); break;
        case RankType::Badge_Global: SelectButton(badgeButton.Get(), true), SelectButton(type1Button.Get(), true); break;
        case RankType::Badge_Region: SelectButton(badgeButton.Get(), true), SelectButton(type2Button.Get(), true); break;
        case RankType::Friends_Level:
            SelectButton(type1Button.Get(), true);
            SetFilterLabels(kFriendsLevelText, kFriendsBadgeText);
            break;
        case RankType::Friends_Badge:
            SelectButton(type2Button.Get(), true);
            SetFilterLabels(kFriendsLevelText, kFriendsBadgeText);
            break;
        case RankType::None: break;
    }
}

// Brings the page to an empty state from which RefreshRoutine turns on just what applies: a
// notice, or the loading sign and then the rows.
void UIRankList::ResetPanel() {
    SetActive(Child("ShowList/List"), false);
    SetActive(loadingRoot.Get(), false);
    SetActive(noNetworkRoot.Get(), false);
    SetActive(notLoginFacebookRoot.Get(), false);
    SetActive(rankTop.Get(), false);
    if (selfRankItem) selfRankItem->gameObject()->SetActive(false);
    if (weeklyRewardButton) weeklyRewardButton->gameObject()->SetActive(false);
    // With 0 a click on the reward button has no effect until setWeeklyBottomInfo chooses an
    // action again.
    rewardAction_ = 0;
    if (engine::GameObject* animator = selfRankItem ? selfRankItem->gameObject()->FindChild("Animator") : nullptr) {
        engine::Vec3 p = animator->LocalPosition();
        // LeaveItem may have left the own row far to the left at -1500. Without this it would be
        // active but off the screen after a plain refresh.
        animator->SetLocalPosition({0, p.y, p.z});
    }
}

void UIRankList::refreshRankList() {
    engine::Debug::Log("UIRankList refreshRankList");
    ++refreshes_;
    StartRoutine(RefreshRoutine());
}

// The checks run from cheapest to slowest, and the two early exits come before the shadow is
// switched on, so each switch-on has its switch-off below.
engine::Routine UIRankList::RefreshRoutine() {
    ResetPanel();
    const RankType type = Boards().CurrentRankType;
    // The weekly board is let through without a connection and goes on to the download step; the
    // other boards stop at the notice.
    if (NetworkCheckUtility::NotReachable() && type != RankType::Weekly) {
        SetActive(noNetworkRoot.Get(), true);
        co_return;
    }
    if (IsFriendsRank(type) && !AccountApi::Current().SocialLoggedIn()) {
        SetActive(notLoginFacebookRoot.Get(), true);
        co_return;
    }
    PageManager::Instance()->SetTransparentShadowActive(true);
    co_await DownloadWithLoading(type);
    co_await showRankListItems(type);
    PageManager::Instance()->SetTransparentShadowActive(false);
}

// Keeps the loading sign up for at least a second so it does not flash: a download of 0.3 s still
// shows it for about 1 s, one of 2.5 s for about 2.5 s.
engine::Routine UIRankList::DownloadWithLoading(RankType type) {
    SetActive(loadingRoot.Get(), true);
    loading_ = true;
    auto elapsed = std::make_shared<bool>(false);
    // The timer runs beside the download. The flag is passed as a parameter, so the coroutine
    // holds its own share of it; a capture would live in the lambda object, which is gone once
    // this statement ends.
    StartRoutine([](std::shared_ptr<bool> flag) -> engine::Routine {
        co_await engine::WaitSeconds(1);
        *flag = true;
    }(elapsed));
    co_await Boards().DownloadRankData(type);
    while (!*elapsed) co_await engine::NextFrame{};
    SetActive(loadingRoot.Get(), false);
    loading_ = false;
}

engine::Routine UIRankList::showRankListItems(RankType type) {
    RankListData& board = Boards().GetRankListData(type);
    // No list at all is treated as a failed download and shows the network notice. An empty list
    // is a valid result and gives an empty board.
    if (!board.dataList) {
        SetActive(noNetworkRoot.Get(), true);
        co_return;
    }
    // A copy, so the split below keeps working on the same rows even if the board's data is
    // replaced.
    const std::vector<PersonalRankItemData> rows = *board.dataList;
    const std::optional<PersonalRankItemData> self = board.dataSelf;
    const bool weekOver = Weekly().IsNewWeek();
    const RankPageLayout layout = LayoutRankPage(type, static_cast<int>(rows.size()), showList ? showList->Height() : 0, weekOver, bottomOffset);
    // Has to come before the scroll's Init below, because the rows look up their data here by
    // index. The layout keeps listStart + listCount within the number of rows, so the iterators
    // stay in range, also for 0 rows.
    Boards().CurrentRankList.assign(rows.begin() + layout.listStart, rows.begin() + layout.listStart + layout.listCount);
    if (type == RankType::Weekly) {
        if (engine::GameObject* time = rankListTypeWeekly ? rankListTypeWeekly->FindChild("Weekly/Time") : nullptr) {
            if (auto* countDown = time->GetComponent<UICountDown>()) {
                // EndTime is multiplied by 1000 because the conversion takes milliseconds.
                countDown->Show(engine::DateTime::FromUnixMilliseconds(Weekly().EndTime() * 1000), nullptr, false, "00:00:00");
            }
        }
        setTopInfo(std::vector<PersonalRankItemData>(rows.begin(), rows.begin() + layout.topRows));
        SetActive(rankTop.Get(), true);
    }
    // The list starts below the top area (weekly) or the filters, at the top of the list area.
    engine::GameObject* list = Child("ShowList/List");
    if (auto* rect = list ? list->GetComponent<engine::RectTransform>() : nullptr) {
        const engine::Vec2 at = rect->AnchoredPosition();
        // These offsets are the heights LayoutRankPage sets aside above the list: 480 + 20 for the
        // weekly board and 88 + 20 for the others.
        rect->SetAnchoredPosition({at.x, type == RankType::Weekly ? -500.f : -108.f});
        rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, std::max(0.f, layout.listHeight));
    }
    SetActive(list, true);
    if (ScrollMovePro* scroll = rankItemsScroll.Get()) scroll->Init(layout.listCount, [](int) {});
    setBottomInfo(self);
    // Gives the list a frame to settle before the caller goes on; AnimatedRefreshRoutine collects
    // the visible rows right after this.
    co_await engine::NextFrame{};
}

// Shows the podium only when all three places are filled; with fewer rows the three views stay
// hidden. The rows are taken in list order, the first one going to the first place.
void UIRankList::setTopInfo(const std::vector<PersonalRankItemData>& rows) {
    UIWeeklyRankTopItem* views[] = {weeklyrankItemFirst.Get(), weeklyrankItemSecond.Get(), weeklyrankItemThird.Get()};
    for (UIWeeklyRankTopItem* view : views) {
        if (view) view->gameObject()->SetActive(false);
    }
    if (rows.size() < 3) return;
    for (size_t i = 0; i < 3; ++i) {
        if (views[i]) views[i]->Show(UIRankItemData(RankType::Weekly, rows[i], AccountApi::Current().MainLevelMax()));
    }
}

void UIRankList::setBottomInfo(const std::optional<PersonalRankItemData>& self) {
    // Without an own entry nothing is set here, so the row stays as it was, hidden after
    // ResetPanel.
    if (!self || !selfRankItem) return;
    const RankType type = Boards().CurrentRankType;
    selfRankItem->Show(UIRankItemData(type, *self, AccountApi::Current().MainLevelMax()));
    // Runs after Show, as it hides parts that Show has just switched on.
    if (type == RankType::Weekly) setWeeklyBottomInfo();
}

// Expects selfRankItem to be present, which setBottomInfo has checked. While the week is running
// neither the own row nor the reward button is shown; once it is over, both are, with the row's
// score hidden to make way for the button.
void UIRankList::setWeeklyBottomInfo() {
    if (!Weekly().IsNewWeek()) {
        if (weeklyRewardButton) weeklyRewardButton->gameObject()->SetActive(false);
        selfRankItem->gameObject()->SetActive(false);
        rewardAction_ = 0;
        return;
    }
    engine::Button* button = weeklyRewardButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    selfRankItem->HideScore();
    const int place = Weekly().SelfRankData ? Weekly().SelfRankData->rank : 0;
    // Places 1 to 3 can claim, action 1. Any other place, and also 0 for a player without a rank,
    // gets action 2: place 2 reads as claim, place 7 as continue.
    rewardAction_ = place >= 1 && place < 4 ? 1 : 2;
    SetLabel(button->gameObject()->FindChild("Text"), Tr(rewardAction_ == 1 ? kClaimText : kContinueText));
}

// Both actions mark the week as finished. Only the second starts the refresh itself; the first
// requests the reward and leaves the page as it is until an E_RefreshRankList event arrives.
void UIRankList::OnClickWeeklyReward() {
    if (rewardAction_ == 1) {
        engine::Debug::Log("UIRankList weeklyRewardButton.onClick1");
        Weekly().SetIsFinished(true);
        Weekly().GetWeeklyChampionshipReward();
    } else if (rewardAction_ == 2) {
        engine::Debug::Log("UIRankList weeklyRewardButton.onClick2");
        Weekly().SetIsFinished(true);
        Weekly().SetRewardStatus(1);
        StartRoutine(AnimatedRefreshRoutine());
    }
}

void UIRankList::refreshRankListWithAnimator() {
    engine::Debug::Log("UIRankList refreshRankListWithAnimator");
    // Stops before anything slides away when there is no connection; the check itself tells the
    // player.
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    StartRoutine(AnimatedRefreshRoutine());
}

// Returns the "Animator" child of each active row, in the order the scroll holds them. Entries can
// be null, which LeaveItem and EnterItem accept.
std::vector<engine::GameObject*> UIRankList::SlidingRows() const {
    std::vector<engine::GameObject*> rows;
    if (ScrollMovePro* scroll = rankItemsScroll.Get()) {
        for (const auto& item : scroll->Items()) {
            engine::GameObject* node = item ? item->gameObject() : nullptr;
            if (node && node->ActiveSelf()) rows.push_back(node->FindChild("Animator"));
        }
    }
    return rows;
}

engine::Routine UIRankList::AnimatedRefreshRoutine() {
    ++animatedRefreshes_;
    // Input stays locked through the download as well, so no tab can change the board while its
    // content is off the screen. There is no return before the matching UnLock, and one added
    // later would have to unlock first.
    InputLockManager::Instance()->Lock();
    const RankType type = Boards().CurrentRankType;
    if (rankTop && rankTop->ActiveSelf()) co_await LeaveItem(rankTop->FindChild("Animator"));
    if (filterPanel && filterPanel->ActiveSelf()) co_await LeaveItem(filterPanel->FindChild("Animator"));
    // The rows leave one after another, about 0.1 s apart, so the time this takes grows with the
    // number of visible rows.
    for (engine::GameObject* row : SlidingRows()) co_await LeaveItem(row);
    if (weeklyRewardButton) weeklyRewardButton->gameObject()->SetActive(false);
    if (selfRankItem) co_await LeaveItem(selfRankItem->gameObject()->FindChild("Animator"));
    co_await DownloadWithLoading(type);
    co_await showRankListItems(type);
    // Visibility is asked again, since showRankListItems may just have switched the podium on.
    if (rankTop && rankTop->ActiveSelf()) co_await EnterItem(rankTop->FindChild("Animator"));
    if (filterPanel && filterPanel->ActiveSelf()) co_await EnterItem(filterPanel->FindChild("Animator"));
    // The rows are collected anew, because the fresh board can have more or fewer of them than the
    // one that left.
    for (engine::GameObject* row : SlidingRows()) co_await EnterItem(row);
    // The button was hidden without a slide and comes back the same way, but only for a finished
    // week on the weekly board.
    if (weeklyRewardButton) weeklyRewardButton->gameObject()->SetActive(type == RankType::Weekly && Weekly().IsNewWeek());
    if (selfRankItem) co_await EnterItem(selfRankItem->gameObject()->FindChild("Animator"));
    InputLockManager::Instance()->UnLock();
}

void UIRankList::OnClickFBLoginButton() {
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    // The login answers later, perhaps when the page is already gone, so the callback holds a
    // handle and checks it. A missing or empty token leaves the login notice as it is.
    engine::Handle<UIRankList> self(this);
    AccountApi::Current().SocialLogin([self](const AccountApi::SocialToken& token) {
        if (token && !token->empty() && self) self->refreshRankList();
    });
}

// Describes what is visible at the moment, for use from outside the page. A node counts as shown
// only if its parents are active too. The "self" and "reward" entries are left out entirely when
// their nodes are hidden, so a reader must not expect them.
nlohmann::ordered_json UIRankList::DriverState() const {
    nlohmann::ordered_json state;
    auto shown = [](const engine::GameObject* node) { return node && node->ActiveInHierarchy(); };
    state["board"] = RankTypeName(Boards().CurrentRankType);
    state["tabs"] = tabsShown_;
    state["loading"] = shown(loadingRoot.Get());
    state["noNetwork"] = shown(noNetworkRoot.Get());
    state["login"] = shown(notLoginFacebookRoot.Get());
    state["refreshes"] = refreshes_;
    state["animatedRefreshes"] = animatedRefreshes_;
    nlohmann::ordered_json top = nlohmann::ordered_json::array();
    for (UIWeeklyRankTopItem* view : {weeklyrankItemFirst.Get(), weeklyrankItemSecond.Get(), weeklyrankItemThird.Get()}) {
        if (view && view->gameObject()->ActiveInHierarchy() && view->Shown()) {
            top.push_back({{"rank", view->Shown()->rank}, {"score", view->Shown()->score}, {"rewards", view->RewardCount()}});
        }
    }
    state["top"] = top;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // These are the list rows only; on the weekly board the podium places are under "top".
    for (const PersonalRankItemData& row : Boards().CurrentRankList) list.push_back({{"rank", row.rank}, {"value", row.maxValue}});
    state["list"] = list;
    if (selfRankItem && selfRankItem->gameObject()->ActiveInHierarchy() && selfRankItem->Shown()) {
        state["self"] = {{"rank", selfRankItem->Shown()->rank}, {"score", selfRankItem->Shown()->score}, {"name", selfRankItem->ShownName()}};
    }
    if (weeklyRewardButton && weeklyRewardButton->gameObject()->ActiveInHierarchy()) {
        engine::GameObject* label = weeklyRewardButton->gameObject()->FindChild("Text");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        state["reward"] = {{"action", rewardAction_ == 1 ? "claim" : "continue"}, {"label", text ? text->text() : ""}};
    }
    return state;
}

// Falls in a straight line from 1 in the middle to minScale at minScalePosition, equally on both
// sides. With minScalePosition 400 and minScale 0.6, a distance of 100 gives 1 - 0.25 * 0.4 = 0.9,
// and 400 or more gives 0.6.
float UIRankTypeItem::ScaleAt(float distance, float minScalePosition, float minScale) {
    const float x = std::fabs(distance);
    // A position of 0 or less is caught here too, which keeps the division below from dividing by
    // zero.
    if (minScalePosition <= 0 || x >= minScalePosition) return minScale;
    return 1 - x / minScalePosition * (1 - minScale);
}

void UIRankTypeItem::Update() {
    // World space is the screen's: the middle is the middle of the top-most rectangle.
    engine::GameObject* top = gameObject();
    while (top->Parent()) top = top->Parent();
    auto* screen = top->GetComponent<engine::RectTransform>();
    // Without a rectangle at the top the middle is taken as x = 0.
    const float middle = screen ? screen->WorldRect().Center().x : 0;
    const float s = ScaleAt(gameObject()->Position().x - middle, minScalePosition, minScale);
    gameObject()->SetLocalScale(engine::Vec3(s, s, 1));
}

// Ties the component names to their classes; for the types built on a framework class, Base names
// that class as well. A new component of this page needs its entry here to be known by name.
void RegisterRankListPage() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIRankTypeItem>("UIRankTypeItem");
    registry.Register<UIGuideRankList>("UIGuideRankList").Base<PageBase>();
    registry.Register<UIRankList>("UIRankList").Base<PageBase>();
    registry.Register<UIRankItem>("UIRankItem").Base<ScrollMoveItem>();
    registry.Register<UIWeeklyRankTopItem>("UIWeeklyRankTopItem");
}

}  // namespace lexora
