/*
 * Drives the championship's views: the home entry, the ranking page with its rows and pinned own
 * row, the two ways to claim a reward, and the page for choosing a name. The views read their data
 * from the manager singletons and leave placement and badge choices to the champpages rules.
 * Opening the ranking sends a request; its reply builds the rows, then opens the reward page if
 * something is unclaimed, scrolls to the own row and sets the pin. A granted claim closes its
 * view, and the ranking page then plays the crown gain. Button and request callbacks hold views by
 * handle and test it first.
 */
#include "meta/competition/ChampionshipPages.h"

#include <algorithm>
#include <cmath>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Handheld.h"
#include "engine/StringFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionApi.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/SeasonPages.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/profile/ProfileApi.h"
#include "framework/net/NetAPI.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UINameInput.h"
#include "ui/framework/widgets/UIRewardItem.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// The season's points travel through the reward lists as an item with this id, so rows, reward
// page and banner draw them with the same UIRewardItem as ordinary props.
constexpr int kCrownPointItem = 5000004;
constexpr const char* kRewardItemTemplate = "UI/RankList/UIRewardItem";
// Width given to one reward view; a row with 3 rewards gets a container 3 * 68 = 204 wide.
constexpr float kRewardCellWidth = 68;

ChampionshipManager& Champ() { return *ChampionshipManager::Instance(); }

// Writes to the Text on the object itself, or else to the first one found below it. A null object,
// or one without a Text, is passed over, so callers hand in FindChild results unchecked.
void SetLabel(engine::GameObject* go, const std::string& text) {
    engine::Text* label = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!label && go) label = go->GetComponentInChildren<engine::Text>(true);
    if (label) label->SetText(text);
}

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

std::string MyUserId() { return NetAPI::PARAM_VALUE_USER_ID(); }

// The place's items without card packs while no card collection runs.
std::vector<PropLocalData> Filtered(std::vector<PropLocalData> items) {
    // The filter changes the list in place. The list came in by value, so a caller's own copy
    // keeps its card packs.
    CardCollectionApi::Current().FilterRewardData(items);
    return items;
}

// True while there is a season that is running or has ended. Without a season, or with one in
// another state, the ranking rows leave the points out of their rewards.
bool SeasonPaysCrowns() {
    const std::optional<TournamentSeasonData>& cur = TournamentSeasonManager::Instance()->CurSeasonData();
    return cur && (cur->SeasonState == static_cast<int>(SeasonState::Running) || cur->SeasonState == static_cast<int>(SeasonState::End));
}

}  // namespace

// Shared by the reward page and the claim banner, which pass different totals: the size of the
// loaded ranking and the number of people in the room. The format is a localized text, so a bad
// placeholder in one language can make Format throw; the raw text is then returned, and the caller
// goes on filling its view.
std::string RankDescription(int rank, int total) {
    const std::string format = LocalLanguage::Instance()->Item(UITourReward::kDescText);
    try {
        return engine::StringFormat::Format(format, rank, total);
    } catch (const std::exception&) {
        Log::Error("UITourReward: text 70129 does not format");
        return format;
    }
}

// --- The entry ------------------------------------------------------------------------------------------

void UIChampionshipEntry::Awake() {
    engine::GameObject* root = gameObject();
    bg_ = root->FindChild("Bg");
    button_ = root->FindChild("Button");
    countDownGo_ = root->FindChild("CountDown");
    rankGo_ = root->FindChild("Rank");
    endGo_ = root->FindChild("End");
    rankText_ = UGUIUtility::FindComponent<engine::Text>(root, "Rank/Text");
    champId_ = UGUIUtility::FindComponent<engine::Text>(root, "Button/Text");
    countDown_ = UGUIUtility::FindComponent<UICountDown>(root, "CountDown");
    // The countdown draws into timeText. Where that is not set, the Text on the countdown's own
    // object is used, and DriverState reads the remaining time back through the same field.
    if (UICountDown* countDown = countDown_.Get(); countDown && !countDown->timeText) {
        countDown->timeText = countDown->gameObject()->GetComponent<engine::Text>();
    }
    engine::Handle<UIChampionshipEntry> self(this);
    if (engine::Button* button = ButtonOf(button_.Get())) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClickEntry();
        });
    }
}

void UIChampionshipEntry::OnEnable() {
    // Refresh itself activates this object, which can bring control back here in the middle of its
    // work; refreshing_ stops that from starting a second Refresh. Until the first Refresh has set
    // listening_, enabling the object does nothing.
    if (listening_ && !refreshing_) Refresh();
}

void UIChampionshipEntry::Listen() {
    // Refresh calls this on every run, so the flag keeps a listener from being added twice. The
    // listeners stay until OnDestroy, also while the entry is hidden, so that a later event can
    // bring it back.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_TourCreate, this, &UIChampionshipEntry::Refresh);
    EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemInitOk, this, &UIChampionshipEntry::Refresh);
    EventDispatcher::AddEventListener(EventKey::E_TourStateChanged, this, &UIChampionshipEntry::OnStateChanged);
}

void UIChampionshipEntry::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    EventDispatcher::RemoveEventListener(EventKey::E_TourCreate, this, &UIChampionshipEntry::Refresh);
    EventDispatcher::RemoveEventListener(EventKey::E_AchivimentSystemInitOk, this, &UIChampionshipEntry::Refresh);
    EventDispatcher::RemoveEventListener(EventKey::E_TourStateChanged, this, &UIChampionshipEntry::OnStateChanged);
}

void UIChampionshipEntry::OnStateChanged() {
    // An ended championship keeps the entry's look while the player is in a room.
    Champship* champ = Champ().GetActiveChampship();
    if (champ && champ->State() == ChampionshipState::OnEnding && Champ().HaveJoinChampion()) return;
    Refresh();
}

bool UIChampionshipEntry::HasCollcetProgress() const {
    ChampionshipManager& champ = Champ();
    return champ.IsSystemOpened() && champ.IsOnProgressing() && champ.HaveJoinChampion();
}

int UIChampionshipEntry::GetCollectNum() { return Champ().PlayLevelScore; }

void UIChampionshipEntry::Refresh() {
    // Comes before the early return below: an entry first refreshed during the settle animation
    // must still hear the later events. While that animation plays, the look stays as it was.
    Listen();
    if (FastSettleAnimationPlaying()) return;
    ChampionshipManager& champ = Champ();
    champpages::EntryInputs in;
    in.systemOpened = champ.IsSystemOpened();
    in.onProgressing = champ.IsOnProgressing();
    in.showChampion = champ.IsShowChampion();
    in.inRoom = champ.HaveJoinChampion();
    in.rewardUnclaimed = champ.HaveUnClaimedReward();
    in.rewardClaimed = champ.HaveClaimedCurChampionReward();
    in.holdSeconds = champ.GetHoldEntryCountDown();
    const champpages::EntryLook look = champpages::EntryLookOf(in);
    // Everything goes off first, so a part that belonged to the previous look cannot remain when
    // the new look does not ask for it.
    for (engine::GameObject* part : {button_.Get(), countDownGo_.Get(), endGo_.Get(), rankGo_.Get(), bg_.Get()}) SetShown(part, false);
    refreshing_ = true;
    gameObject()->SetActive(look.shown);
    refreshing_ = false;
    if (!look.shown) return;
    SetShown(button_.Get(), true);
    if (engine::Text* id = champId_.Get()) id->SetText(std::to_string(champ.ChampId()));
    if (look.countDown) {
        SetShown(countDownGo_.Get(), true);
        SetShown(bg_.Get(), true);
        // While the championship runs, the time to its end is shown; afterwards, the time the
        // entry is still held. A time already past is raised to 0, so -5 seconds starts the
        // countdown at 0.
        const int64_t seconds = in.onProgressing ? champ.GetLeftTime2Ending() : champ.GetHoldEntryCountDown();
        if (UICountDown* countDown = countDown_.Get()) countDown->Show(static_cast<int>(std::max<int64_t>(seconds, 0)));
    }
    if (look.rank) {
        SetShown(rankGo_.Get(), true);
        if (engine::Text* rank = rankText_.Get()) rank->SetText(std::to_string(champ.RankNo()));
    }
}

void UIChampionshipEntry::OnClickEntry() {
    ChampionshipManager& champ = Champ();
    if (!champ.IsSystemOpened()) return;
    // A player who has joined gets the ranking, whether or not the championship is still running.
    // One who has not joined is offered the begin page for a running weekend tournament; with
    // another type or after the end, the click does nothing.
    if (champ.HaveJoinChampion()) {
        PageManager::Instance()->OpenUI(UIChampionshipRank::kPageName);
        ReportSink::Current().LogCustomEvent(
            "Tournament_btn_click", {{"Location", "map"}, {"level", std::to_string(DataManager::Player ? DataManager::Player->PlayLevel : 0)}});
        return;
    }
    if (champ.IsOnProgressing() && champ.GetChampionshipType() == ChampionshipType::WeekendTournament) {
        PageManager::Instance()->AddOpenTask("UITourBegin");
    }
}

nlohmann::ordered_json UIChampionshipEntry::DriverState() const {
    nlohmann::ordered_json state;
    state["shown"] = gameObject()->ActiveSelf();
    // The text is reported while its part is visible. A hidden label may still hold an old number,
    // so it is reported as empty.
    state["countDown"] = countDownGo_ && countDownGo_->ActiveSelf() && countDown_ && countDown_->timeText ? countDown_->timeText->text() : "";
    state["rank"] = rankGo_ && rankGo_->ActiveSelf() && rankText_ ? rankText_->text() : "";
    return state;
}

// --- One ranking row --------------------------------------------------------------------------------------

engine::GameObject* UIChampionRankItem::Find(const char* path) const { return gameObject()->FindChild(path); }

void UIChampionRankItem::Refresh(const ChampRankEntry& row) {
    ChampionshipManager& champ = Champ();
    uuid_ = row.uuid.value_or("");
    // This one comparison decides the name source, colour, background, head and click of the row,
    // and the ranking page uses it to find the row to scroll to. A row without an id is compared
    // as an empty string.
    isSelf = uuid_ == MyUserId();
    rank_ = row.rankNo;
    engine::GameObject* nameNode = Find("Name");
    if (isSelf) {
        SetSelfName();
    } else {
        // Another player's text: drawn plain and never as the id the server knows them by.
        shownName_ = champpages::OtherRowName(uuid_, row.name.value_or(""));
        if (engine::GameObject* plain = nameNode ? nameNode->FindChild("0") : nullptr) {
            if (auto* label = plain->GetComponentInChildren<engine::Text>(true)) {
                // With rich text off, tags in a name are drawn as letters: a name typed as
                // <b>Al</b> appears with its brackets instead of in bold. SetSelfName does the
                // same for the own row.
                label->SetSupportRichText(false);
                label->SetText(shownName_);
            }
        }
        ProfileApi::Current().ShowPlayerName(nameNode, uuid_, shownName_);
    }
    if (auto* label = nameNode ? nameNode->GetComponentInChildren<engine::Text>(true) : nullptr) {
        label->SetColor(isSelf ? selfColor : otherColor);
    }
    SetShown(Find("SelfBg"), isSelf);
    SetShown(Find("OtherBg"), !isSelf);
    SetLabel(Find("Score"), std::to_string(row.score));
    SetLabel(Find("RankNo"), std::to_string(row.rankNo));
    engine::GameObject* crown = Find("Crown");
    SetShown(crown, row.crownLevel > 0);
    // Level 0 means no crown, so the icon stays hidden and no sprite is looked up. With a level
    // but no current season, the icon is asked for with season id 0.
    if (row.crownLevel > 0 && crown) {
        const std::optional<TournamentSeasonData>& cur = TournamentSeasonManager::Instance()->CurSeasonData();
        if (auto* image = crown->GetComponent<engine::Image>()) {
            image->SetSprite(TournamentSeasonManager::Instance()->GetSmallCrownIcon(cur ? cur->SeasonId : 0, row.crownLevel));
        }
    }
    if (engine::GameObject* head = Find("Head")) {
        if (isSelf) {
            ProfileApi::Current().ShowOwnHead(head);
        } else {
            ProfileApi::Current().ShowPlayerHead(head, row.defaultIcon, row.frameId);
        }
    }
    if (engine::GameObject* badges = Find("Badges")) {
        const int count = static_cast<int>(badges->ChildCount());
        // With 3 badge children, place 1 gives child 0 and place 3 gives child 2. Place 4 gives
        // -1, which matches no index, so the loop turns all badges off, including one left from an
        // earlier use of the row.
        const int shown = champpages::BadgeChild(row.rankNo, count);
        for (int i = 0; i < count; ++i) badges->GetChild(i)->SetActive(i == shown);
    }
    ShowRewards(row.rankNo);
    (void)champ;
}

// Draws the own name from the locally kept value, not from the ranking row. Besides Refresh, the
// ranking page calls this when the name changes, so the row is renamed in place without a new
// ranking request.
void UIChampionRankItem::SetSelfName() {
    engine::GameObject* nameNode = Find("Name");
    // The player's id is never shown, not even on the own row.
    const std::string me = MyUserId();
    shownName_ = champpages::OwnRowName(me, RankListManager::Instance()->GetLocalValue(UploadRankID::UserName));
    if (engine::Text* label = nameNode ? nameNode->GetComponentInChildren<engine::Text>(true) : nullptr) {
        label->SetSupportRichText(false);
        label->SetText(shownName_);
    }
    ProfileApi::Current().ShowPlayerName(nameNode, me, shownName_);
}

// Fills the row's reward views by reuse: existing children are refilled from the front, more are
// made when they run out, and the rest are hidden. With 4 children and 2 items, children 0 and 1
// are refilled, 2 and 3 go off, and the container becomes 136 wide.
void UIChampionRankItem::ShowRewards(int rank) {
    engine::GameObject* container = Find("Rewards");
    if (!container) return;
    ChampionshipManager& champ = Champ();
    std::vector<PropLocalData> items;
    const int points = champ.Rank2VictoryPointReward(rank);
    // Added before the props, so the points take the first place in the row. Zero points add no
    // item.
    if (SeasonPaysCrowns() && points > 0) items.emplace_back(kCrownPointItem, points);
    for (const PropLocalData& item : Filtered(champ.Rank2PropRewards(rank))) items.push_back(item);
    size_t used = 0;
    for (const PropLocalData& item : items) {
        engine::GameObject* view = used < container->ChildCount() ? container->GetChild(used) : nullptr;
        if (!view) view = ResourcesManager::Instance()->Instantiate(kRewardItemTemplate, container);
        // If a view cannot be made, the remaining items are left out. The hiding loop and the
        // width below work from the views that were filled, so the row stays consistent.
        if (!view) break;
        view->SetActive(true);
        if (auto* reward = view->GetComponent<UIRewardItem>()) reward->Show(item);
        ++used;
    }
    for (size_t i = used; i < container->ChildCount(); ++i) container->GetChild(i)->SetActive(false);
    rewardViews_ = static_cast<int>(used);
    if (auto* rect = container->GetComponent<engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, kRewardCellWidth * static_cast<float>(used));
    }
}

// Reads the badge back from the objects as a child index, so place 1 answers 0, and -1 means no
// badge is on. Taking the first active child is enough, since Refresh leaves at most one active.
int UIChampionRankItem::ShownBadge() const {
    engine::GameObject* badges = Find("Badges");
    if (!badges) return -1;
    for (size_t i = 0; i < badges->ChildCount(); ++i) {
        if (badges->GetChild(i)->ActiveSelf()) return static_cast<int>(i);
    }
    return -1;
}

void UIChampionRankItem::OnClick() {
    // Other players' rows take the click too, but nothing opens for them.
    if (isSelf) PageManager::Instance()->OpenUI("UIProfile");
}

void UIMedalRankItem::Awake() {
    SetShown(Find("Tips"), false);
    // This item is the pattern that OnGiftClicked clones. It must stay in the tree, but hidden, or
    // it would appear as an extra reward.
    SetShown(Find("Tips/Rewards/Item"), false);
    engine::Handle<UIMedalRankItem> self(this);
    if (engine::Button* gift = ButtonOf(Find("Gift"))) {
        gift->onClick.AddListener(this, [self] {
            if (self) self->OnGiftClicked();
        });
    }
}

// Keeps the place's rewards for OnGiftClicked instead of drawing them in the row. The points show
// while the season is running, a narrower rule than SeasonPaysCrowns, which also accepts an ended
// season. The bubble is closed because its items may belong to the place shown before.
void UIMedalRankItem::ShowRewards(int rank) {
    ChampionshipManager& champ = Champ();
    rewards = champ.GetRewards(rank);
    SetLabel(Find("VictoryPoint/Text"), std::to_string(champ.Rank2VictoryPointReward(rank)));
    const std::optional<TournamentSeasonData>& cur = TournamentSeasonManager::Instance()->CurSeasonData();
    SetShown(Find("VictoryPoint"), cur && cur->SeasonState == static_cast<int>(SeasonState::Running));
    SetShown(Find("Tips"), false);
}

void UIMedalRankItem::OnGiftClicked() {
    engine::GameObject* tips = Find("Tips");
    engine::GameObject* templ = Find("Tips/Rewards/Item");
    if (!tips || !templ) return;
    engine::GameObject* holder = templ->Parent();
    // Runs from the back because DestroyImmediate takes a child out at once, and going forward
    // would skip the sibling that moves up. With children template, A, B it removes B, then A, and
    // keeps the template.
    for (size_t i = holder->ChildCount(); i-- > 0;) {
        if (holder->GetChild(i) != templ) engine::DestroyImmediate(holder->GetChild(i));
    }
    for (const auto& [id, count] : rewards) {
        engine::GameObject* view = engine::Instantiate(templ, holder);
        if (!view) continue;
        view->SetActive(true);
        if (auto* reward = view->GetComponent<UIRewardItem>()) reward->Show(id, count);
    }
    // A place without rewards keeps the bubble closed. Another click while it is open rebuilds the
    // items and leaves it open.
    tips->SetActive(!rewards.empty());
}

int UIMedalRankItem::ShownTips() const {
    engine::GameObject* tips = Find("Tips");
    engine::GameObject* templ = Find("Tips/Rewards/Item");
    if (!tips || !tips->ActiveSelf() || !templ) return 0;
    // The hidden template is a child of the same holder and is taken off the count: 3 rewards make
    // 4 children and answer 3.
    return static_cast<int>(templ->Parent()->ChildCount()) - 1;
}

// --- The pinned own row -------------------------------------------------------------------------------------

void HoverCell::Awake() {
    engine::ScrollRect* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    engine::Handle<HoverCell> self(this);
    if (scroll) {
        // The returned id is kept so that OnDestroy can take the listener off the scroll view
        // again; -1 stands for no listener.
        listener_ = scroll->onValueChanged.AddListener(this, [self](engine::Vec2) {
            if (self) self->OnValueChanged();
        });
    }
}

void HoverCell::OnDestroy() {
    engine::ScrollRect* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (scroll && listener_ >= 0) scroll->onValueChanged.RemoveListener(listener_);
    listener_ = -1;
}

engine::GameObject* HoverCell::Content() const {
    engine::ScrollRect* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    return scroll && scroll->content ? scroll->content->gameObject() : nullptr;
}

engine::RectTransform* HoverCell::Viewport() const {
    engine::ScrollRect* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll) return nullptr;
    // A scroll view without a viewport of its own serves as the viewport itself. Pin positions,
    // the copy's parent and the height used for the edges all go through this choice, so they
    // share one space.
    return scroll->viewport ? scroll->viewport.Get() : gameObject()->GetComponent<engine::RectTransform>();
}

// Chooses the row to pin by its 1-based place; 0 or less clears the choice. The old cell and copy
// are dropped at once, and the raised serial ends a routine still waiting for an earlier choice.
void HoverCell::SetChooseIndex(int index) {
    chosenCellIndex_ = index;
    chosenCell_ = nullptr;
    DestroyCopy();
    const int serial = ++serial_;
    if (index <= 0) return;
    // The handle, index and serial are parameters, not captures. The lambda object is gone at the
    // end of this statement, while the coroutine lives on across frames; its parameters are copied
    // into the coroutine's own frame, but captures would dangle after the first wait.
    StartRoutine([](engine::Handle<HoverCell> self, int wanted, int serial) -> engine::Routine {
        // The rows may be made after the index is chosen: wait frame by frame for the first one.
        while (self && serial == self->serial_) {
            engine::GameObject* content = self->Content();
            if (content && content->ChildCount() > 0) break;
            co_await engine::NextFrame();
        }
        // The loop also ends when the component is gone or another index was chosen, and this
        // check sorts those cases out. Past it, content exists and has at least one row.
        if (!self || serial != self->serial_) co_return;
        engine::GameObject* content = self->Content();
        // With fewer rows than the wanted place, nothing is chosen and nothing gets pinned.
        // Otherwise place 5 is child 4, which relies on the rows standing in ranking order.
        if (static_cast<size_t>(wanted) > content->ChildCount()) co_return;
        self->chosenCell_ = content->GetChild(wanted - 1);
        auto* row = self->chosenCell_->GetComponent<engine::RectTransform>();
        engine::RectTransform* view = self->Viewport();
        if (row && view) self->params_ = champpages::InitHoverParam(row->Height(), row->Pivot().y, view->Height());
        // Evaluates the pin right away. Waiting for the next scroll event would leave an own row
        // outside the view without its copy until the player moves the list.
        self->OnValueChanged();
    }(engine::Handle<HoverCell>(this), index, serial));
}

void HoverCell::OnValueChanged() {
    engine::GameObject* chosen = chosenCell_.Get();
    engine::RectTransform* view = Viewport();
    engine::GameObject* content = Content();
    if (!chosen || !view || !content || content->ChildCount() == 0) return;
    // The row's place inside the content does not change while scrolling, so its world position is
    // turned into the viewport's space, the one in which params_ holds the two edges.
    const float y = view->gameObject()->InverseTransformPoint(chosen->Position()).y;
    pinned_ = champpages::PinOf(chosenCellIndex_, y, params_);
    switch (pinned_) {
        case champpages::PinSide::Bottom:
            ShowCopyChosen(params_.downPosY);
            break;
        case champpages::PinSide::Top:
            ShowCopyChosen(params_.upPosY);
            break;
        case champpages::PinSide::None:
            DestroyCopy();
            break;
    }
}

void HoverCell::ShowCopyChosen(float y) {
    engine::GameObject* chosen = chosenCell_.Get();
    engine::RectTransform* view = Viewport();
    if (!chosen || !view) return;
    if (!copyChosen_) {
        // The copy is a child of the viewport and not of the content, so it stands still while the
        // list moves under it. It is made once per pinning; later scroll events just place it
        // again, with x and z from the real row and y at the edge.
        copyChosen_ = engine::Instantiate(chosen, view->gameObject());
        if (!copyChosen_) return;
        copyChosen_->SetName("HoverCopy");
        copyChosen_->SetActive(true);
    }
    const engine::Vec3 at = view->gameObject()->InverseTransformPoint(chosen->Position());
    copyChosen_->SetLocalPosition(engine::Vec3(at.x, y, at.z));
}

void HoverCell::DestroyCopy() {
    if (copyChosen_) engine::Destroy(copyChosen_.Get());
    // Clearing the handle here means that a copy needed right afterwards is made anew instead of
    // reusing the one being destroyed.
    copyChosen_ = nullptr;
    pinned_ = champpages::PinSide::None;
}

// --- The ranking page -------------------------------------------------------------------------------------------

void UIChampionshipRank::OnAwake() {
    engine::GameObject* root = gameObject();
    content_ = root->FindChild("Panel/List/Viewport/Content");
    networkError_ = root->FindChild("Panel/NetworkError");
    itemTemplate_ = root->FindChild("Panel/List/Item");
    timeLeftGo_ = root->FindChild("Panel/Time/TimeLeft");
    timeEndGo_ = root->FindChild("Panel/Time/TimeEnd");
    medalBanner_ = root->FindChild("Panel/MedalBanner");
    missionDesc_ = root->FindChild("Panel/MissionDesc");
    crownShow_ = root->FindChild("Panel/CrownShow");
    scrollRect_ = UGUIUtility::FindComponent<engine::ScrollRect>(root, "Panel/List");
    hover_ = UGUIUtility::FindComponent<HoverCell>(root, "Panel/List");
    rewardBanner_ = UGUIUtility::FindComponent<UIChampionRewardBanner>(root, "Panel/RewardBanner");
    countDown_ = UGUIUtility::FindComponent<UICountDown>(root, "Panel/Time/TimeLeft");
    if (UICountDown* countDown = countDown_.Get(); countDown && !countDown->timeText) {
        countDown->timeText = countDown->gameObject()->GetComponent<engine::Text>();
    }
    // The pattern for the ranking rows. It lies beside the viewport and not in the content, so
    // clearing the content for a new ranking leaves it alone.
    SetShown(itemTemplate_.Get(), false);
    engine::Handle<UIChampionshipRank> self(this);
    if (engine::Button* close = ButtonOf(root->FindChild("Panel/Close"))) {
        close->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    }
}

// Sets the panel's edges at each opening, so it follows whether a banner can show at that time.
// The banner takes 150 at the bottom on both kinds of device: 102 + 150 = 252 on one like the
// iPhone X, 0 + 150 otherwise. The first kind also leaves 110 free at the top.
void UIChampionshipRank::FitPanel() {
    engine::GameObject* panel = gameObject()->FindChild("Panel");
    auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const bool banner = AdvertsApi::Current().CanShowBanner();
    if (CommonMethod::DeviceLikeIphonex()) {
        rect->SetOffsetMax({0, -110});
        rect->SetOffsetMin({0, banner ? 252.0f : 102.0f});
    } else {
        rect->SetOffsetMax({0, 0});
        rect->SetOffsetMin({0, banner ? 150.0f : 0.0f});
    }
}

void UIChampionshipRank::ShowTimeEnd() {
    SetShown(countDown_ ? countDown_->gameObject() : nullptr, false);
    SetShown(timeLeftGo_.Get(), false);
    SetShown(timeEndGo_.Get(), true);
}

void UIChampionshipRank::OnBeginOpen(bool) {
    PageManager* pages = PageManager::Instance();
    pages->CupPositionAdaptive();
    FitPanel();
    ChampionshipManager& champ = Champ();
    // The page object can open again for another championship type, so the parts that depend on
    // the type go off first. Further down, the weekend tournament turns on the crown track, and
    // the badge tournament the medal banner and the task text.
    for (engine::GameObject* part : {medalBanner_.Get(), crownShow_.Get(), missionDesc_.Get(), itemTemplate_.Get()}) SetShown(part, false);
    if (UIChampionRewardBanner* banner = rewardBanner_.Get()) banner->Close();
    // Takes back what ShowTimeEnd may have left from an earlier opening whose countdown ran out.
    SetShown(timeLeftGo_.Get(), true);
    SetShown(timeEndGo_.Get(), false);
    engine::Handle<UIChampionshipRank> self(this);
    if (UICountDown* countDown = countDown_.Get()) {
        countDown->gameObject()->SetActive(true);
        countDown->Show(static_cast<int>(std::max<int64_t>(champ.GetLeftTime2Ending(), 0)), "", [self] {
            if (self) self->ShowTimeEnd();
        });
    }
    const ChampionshipType type = champ.GetChampionshipType();
    ReportSink::Current().PutPageshow(2, ChampionshipTypeName(static_cast<int>(type)), "", "");
    if (type == ChampionshipType::WeekendTournament) {
        SetShown(crownShow_.Get(), true);
    } else if (type == ChampionshipType::BadgeTournament) {
        SetShown(medalBanner_.Get(), true);
        SetShown(missionDesc_.Get(), true);
        // ScoreTaskDesc holds a text id as a string, which is parsed to a number before the
        // localized text is looked up.
        SetLabel(missionDesc_.Get(), LocalLanguage::Instance()->Item(CommonMethod::TryParseInt(champ.ScoreTaskDesc())));
    }
    // The wait for the ranking blocks input until the reply, a failed request or a reply that does not read.
    if (!waiting_) pages->SetTransparentShadowActive(true);
    // Marks that this wait holds the input block. The block goes on when the flag changes to true
    // and comes off where it is cleared, in OnRankList or OnBeginClose, so the two calls stay
    // paired.
    waiting_ = true;
    // Ties the reply to this opening. Opening takes serial 1, closing raises it to 2 and opening
    // again to 3, so a late reply that carries 1 is dropped instead of filling the new page with
    // an old ranking.
    const int serial = ++serial_;
    champ.RequireRankList([self, serial](const std::vector<ChampRankEntry>& rows) {
        if (self && self->serial_ == serial) self->OnRankList(rows);
    });
}

void UIChampionshipRank::OnRankList(const std::vector<ChampRankEntry>& rows) {
    if (waiting_) PageManager::Instance()->SetTransparentShadowActive(false);
    waiting_ = false;
    if (!isOpen) return;
    // The rows must be built first: the scroll routine gives up without an own row.
    // RefreshRankList also resets the pin to 0, so an index chosen before it would be lost.
    RefreshRankList(rows);
    EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_CHANGENAME>();
    if (Champ().HaveUnClaimedReward()) PageManager::Instance()->OpenUI(UITourReward::kPageName);
    StartRoutine(ScrollPerfectPosRoutine());
    const int rank = Champ().RankNo();
    // A place outside the list becomes 0, which pins nothing: with 50 rows, place 50 is pinned
    // when out of view, but places 0 and 51 are not.
    if (HoverCell* hover = hover_.Get()) hover->SetChooseIndex(rank >= 1 && rank <= static_cast<int>(rows.size()) ? rank : 0);
}

void UIChampionshipRank::RefreshRankList(const std::vector<ChampRankEntry>& rows) {
    engine::GameObject* content = content_.Get();
    engine::GameObject* templ = itemTemplate_.Get();
    selfRankItem_ = nullptr;
    // Lets go of the chosen row and its copy before the rows are destroyed below, and ends a
    // routine still waiting for rows to appear.
    if (HoverCell* hover = hover_.Get()) hover->SetChooseIndex(0);
    // The loop that follows removes child 0 until none is left. It needs DestroyImmediate, which
    // lowers the count at once; with a delayed destroy the count would stay and the loop would not
    // end.
    if (!content || !templ) return;
    while (content->ChildCount() > 0) engine::DestroyImmediate(content->GetChild(0));
    auto* templRect = templ->GetComponent<engine::RectTransform>();
    const float rowHeight = templRect ? templRect->Height() : 110;
    constexpr float kSpacing = 8, kPadding = 6;
    std::vector<std::string> others;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(templ, content);
        if (!go) continue;
        go->SetName("Row" + std::to_string(i + 1));
        go->SetActive(true);
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetPivot({0.5f, 0.5f});
            // Rows are placed by hand from the top centre with their pivot in the middle. At a
            // height of 110, the first row lies at -(6 + 55) = -61 and the second at -(6 + 118 +
            // 55) = -179.
            rect->SetAnchoredPosition({0, -(kPadding + static_cast<float>(i) * (rowHeight + kSpacing) + rowHeight / 2)});
        }
        auto* item = go->GetComponent<UIChampionRankItem>();
        if (!item) continue;
        item->Refresh(rows[i]);
        if (item->isSelf) selfRankItem_ = item;
        if (!item->isSelf && rows[i].uuid) others.push_back(*rows[i].uuid);
        // A new ranking destroys the rows while the page, which owns the listener, lives on, so
        // the click holds its row by handle.
        engine::Handle<UIChampionRankItem> row(item);
        if (engine::Button* button = go->GetComponent<engine::Button>()) {
            button->onClick.AddListener(this, [row] {
                if (row) row->OnClick();
            });
        }
    }
    if (auto* rect = content->GetComponent<engine::RectTransform>()) {
        const float n = static_cast<float>(rows.size());
        // Matches the placement above: two rows of 110 need 12 + 220 + 8 = 240, which ends 6 below
        // the second row. An empty list is set to 0 separately, because the formula would give 12
        // - 8 = 4.
        rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, rows.empty() ? 0 : 2 * kPadding + n * rowHeight + (n - 1) * kSpacing);
    }
    // The other players' ids are gathered while the rows are built and sent as a single request,
    // not one per row. The own id and rows without an id are left out.
    if (!others.empty()) ProfileApi::Current().RequestNameEffects(others);
    // An empty list counts as a failed load: the error part shows in place of rows and goes off
    // again with the next ranking that has some.
    SetShown(networkError_.Get(), rows.empty());
}

engine::Routine UIChampionshipRank::ScrollPerfectPosRoutine() {
    // Taken before the wait, since the page may be destroyed during it; after the wait, members
    // are reached through this handle and tested again. The own row is tested again too, as a new
    // ranking may have replaced the rows.
    engine::Handle<UIChampionshipRank> self(this);
    if (!selfRankItem_) co_return;
    co_await engine::WaitSeconds(0.2f);
    if (!self || !self->selfRankItem_ || !self->scrollRect_ || !self->content_) co_return;
    auto* content = self->content_->GetComponent<engine::RectTransform>();
    auto* view = self->scrollRect_->gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !view) co_return;
    const float y = self->selfRankItem_->gameObject()->LocalPosition().y;
    // With 10 rows of 110 the content is 1184 high. For place 5 at y = -533 in a view of 500, the
    // rule gives (1184 - 533 - 375) / (1184 - 500), about 0.40. This takes y as measured from the
    // content's top.
    self->scrollRect_->SetVerticalNormalizedPosition(champpages::ScrollPerfectPos(content->Height(), view->Height(), y));
}

void UIChampionshipRank::OnOpened(bool) {
    StartRoutine(UpgradeCrown());
    if (!listening_) {
        listening_ = true;
        EventDispatcher::AddEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &UIChampionshipRank::OnCrownCellEnter);
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoName, this, &UIChampionshipRank::OnRefreshInfoName);
    }
    AdvertsApi::Current().SetBannerActive(true, "UIChampionshipRank.OnOpened");
}

// Plays the crown gain. It is started on opening, after a claim in the banner and when a covering
// page goes away, so it leaves at once if a gain is already running. It also leaves when the crown
// track is hidden, as it is for championships other than the weekend tournament.
engine::Routine UIChampionshipRank::UpgradeCrown() {
    engine::Handle<UIChampionshipRank> self(this);
    engine::GameObject* crown = crownShow_.Get();
    UICrownShowComponent* show = crown && crown->ActiveSelf() ? crown->GetComponent<UICrownShowComponent>() : nullptr;
    if (!show || show->UpgradeRunning()) co_return;
    // Input is blocked while the awaited show runs. Without a current season there is nothing to
    // wait for, but the block is still taken off below.
    PageManager::Instance()->SetTransparentShadowActive(true);
    const std::optional<TournamentSeasonData>& cur = TournamentSeasonManager::Instance()->CurSeasonData();
    if (cur) co_await show->OpenOnTourRewarded(*cur);
    PageManager::Instance()->SetTransparentShadowActive(false);
}

void UIChampionshipRank::ShowRewardBanner() {
    UIChampionRewardBanner* banner = rewardBanner_.Get();
    if (!banner || !Champ().HaveUnClaimedReward()) return;
    engine::Handle<UIChampionshipRank> self(this);
    // The banner has already closed itself when it calls back, and it does so after a granted
    // claim, so the crown track is free for the gain.
    banner->Open([self](bool ok) {
        if (self && ok) self->StartRoutine(self->UpgradeCrown());
    });
}

void UIChampionshipRank::OnCrownCellEnter(int32_t) {
    engine::Handheld::Vibrate();
    AudioManager::Instance()->PlaySound(AudioName::tick);
}

void UIChampionshipRank::OnRefreshInfoName() {
    if (UIChampionRankItem* self = selfRankItem_.Get()) self->SetSelfName();
}

void UIChampionshipRank::OnBeginClose() {
    AdvertsApi::Current().SetBannerActive(false, "UIChampionshipRank.OnBeginClose");
    // A ranking still on its way must not leave the input blocked behind the closed page.
    if (waiting_) PageManager::Instance()->SetTransparentShadowActive(false);
    waiting_ = false;
    ++serial_;
}

void UIChampionshipRank::OnClosed() {
    if (listening_) {
        listening_ = false;
        EventDispatcher::RemoveEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &UIChampionshipRank::OnCrownCellEnter);
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoName, this, &UIChampionshipRank::OnRefreshInfoName);
    }
    PageBase::OnClosed();
}

void UIChampionshipRank::OnCoverPageRemove(const std::string& pPageName) {
    // The reward page closed, or the reward display the claim opened over it: the crown gain plays.
    if (pPageName == UITourReward::kPageName || TournamentSeasonManager::Instance()->CrownUpgradeDataCache().rewardedCrownPoint > 0) {
        // The reward page and the reward display may go away one after the other and bring control
        // here twice; UpgradeCrown's own check keeps the second start from overlapping a running
        // gain.
        StartRoutine(UpgradeCrown());
    }
}

nlohmann::ordered_json UIChampionshipRank::DriverState() const {
    nlohmann::ordered_json state;
    state["waiting"] = waiting_;
    if (rewardBanner_) state["rewardBanner"] = rewardBanner_->DriverState();
    state["networkError"] = networkError_ && networkError_->ActiveSelf();
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // Reads the drawn rows and not the manager's list, so the state tells what the page really
    // shows. An own row that is not in the list gives selfRank 0.
    if (engine::GameObject* content = content_.Get()) {
        for (engine::GameObject* child : content->Children()) {
            auto* item = child->GetComponent<UIChampionRankItem>();
            if (!item) continue;
            const engine::Text* score = UGUIUtility::FindComponent<engine::Text>(child, "Score");
            rows.push_back({{"rank", item->Rank()}, {"name", item->ShownName()}, {"score", score ? score->text() : ""},
                            {"self", item->isSelf}, {"badge", item->ShownBadge()}, {"rewards", item->RewardViews()}});
        }
    }
    state["rows"] = rows;
    state["selfRank"] = selfRankItem_ ? selfRankItem_->Rank() : 0;
    const HoverCell* hover = hover_.Get();
    const champpages::PinSide pin = hover ? hover->Pinned() : champpages::PinSide::None;
    state["pinned"] = pin == champpages::PinSide::Bottom ? "bottom" : pin == champpages::PinSide::Top ? "top" : "none";
    state["scroll"] = scrollRect_ ? scrollRect_->verticalNormalizedPosition() : 0.0f;
    return state;
}

// --- The reward page -------------------------------------------------------------------------------------------

void UITourReward::OnAwake() {
    engine::GameObject* root = gameObject();
    rewardRoot_ = root->FindChild("Panel/Reward");
    template_ = root->FindChild("Panel/Reward/UIProp");
    claim_ = ButtonOf(root->FindChild("Panel/ClaimBtn"));
    SetShown(template_.Get(), false);
    engine::Handle<UITourReward> self(this);
    if (engine::Button* close = ButtonOf(root->FindChild("Panel/PageClose"))) {
        close->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    }
    if (engine::Button* claim = claim_.Get()) {
        claim->onClick.AddListener(this, [self] {
            if (self) self->OnClaimBtnClicked();
        });
    }
}

std::string UITourReward::ReportName() const {
    return Champ().GetChampionshipType() == ChampionshipType::BadgeTournament ? "BadgeTournamentReward" : "WeekendTournamentReward";
}

void UITourReward::OnBeginOpen(bool) {
    ChampionshipManager& champ = Champ();
    const int rank = champ.RankNo();
    engine::GameObject* root = gameObject();
    SetLabel(root->FindChild("Panel/Banner/RankIcon/Text"), "#" + std::to_string(rank));
    SetLabel(root->FindChild("Panel/RewardDes"), RankDescription(rank, static_cast<int>(champ.RankList().size())));
    // The page object is used again, so the views of the last opening are destroyed before new
    // ones are made; otherwise the old rewards would stand beside the new.
    for (auto& view : views_) {
        if (view) engine::Destroy(view.Get());
    }
    views_.clear();
    std::vector<PropLocalData> items = Filtered(champ.GetUnClaimedPropReward());
    // Points are added after the filtered props and so come last here, while a ranking row puts
    // them first. They do not pass through the card filter.
    if (champ.GetUnClaimedWinPoint() > 0) items.emplace_back(kCrownPointItem, champ.GetUnClaimedWinPoint());
    engine::GameObject* templ = template_.Get();
    for (const PropLocalData& item : items) {
        engine::GameObject* view = templ ? engine::Instantiate(templ, rewardRoot_.Get()) : nullptr;
        if (!view) continue;
        view->SetActive(true);
        if (auto* reward = view->GetComponent<UIRewardItem>()) reward->Show(item);
        views_.emplace_back(view);
    }
    claiming_ = false;
    if (engine::Button* claim = claim_.Get()) claim->SetInteractable(true);
    ReportSink::Current().PutPageshow(1, ReportName(), "", "");
}

void UITourReward::OnClaimBtnClicked() {
    // One claim at a time: the button stays off until the request has its answer.
    if (claiming_) return;
    claiming_ = true;
    if (engine::Button* claim = claim_.Get()) claim->SetInteractable(false);
    // Taken before the request, so the reports before and after the claim carry the same name even
    // if the championship type has changed by the time the answer arrives.
    const std::string name = ReportName();
    ReportSink::Current().PutPageshow(2, name, "", "");
    engine::Handle<UITourReward> self(this);
    Champ().DoReward([self, name](bool ok) {
        if (!self) return;
        self->claiming_ = false;
        if (engine::Button* claim = self->claim_.Get()) claim->SetInteractable(true);
        // A failed claim leaves the page open with its button usable again, so the player can try
        // once more. On success, closing the page lets the ranking page underneath start the crown
        // gain.
        if (!ok) return;
        ReportSink::Current().PutPageshow(4, name, "", "");
        self->Close();
    });
}

nlohmann::ordered_json UITourReward::DriverState() const {
    nlohmann::ordered_json state;
    engine::GameObject* root = gameObject();
    const engine::Text* rank = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Banner/RankIcon/Text");
    const engine::Text* desc = UGUIUtility::FindComponent<engine::Text>(root, "Panel/RewardDes");
    state["rank"] = rank ? rank->text() : "";
    state["description"] = desc ? desc->text() : "";
    state["items"] = views_.size();
    state["claiming"] = claiming_;
    state["claimInteractable"] = claim_ && claim_->interactable();
    return state;
}

// --- The ranking page's claim banner -------------------------------------------------------------------------

void UIChampionRewardBanner::Awake() {
    SetShown(gameObject()->FindChild("Rewards/Item"), false);
    engine::Handle<UIChampionRewardBanner> self(this);
    if (engine::Button* claim = ButtonOf(gameObject()->FindChild("ClaimBtn"))) {
        claim->onClick.AddListener(this, [self] {
            if (self) self->OnClaimBtnClicked();
        });
    }
}

void UIChampionRewardBanner::Open(std::function<void(bool)> rewardCallback) {
    // Replaces the callback of an earlier opening; it is kept until a claim is granted and is not
    // called when one fails.
    callback_ = std::move(rewardCallback);
    engine::GameObject* root = gameObject();
    root->SetActive(true);
    ChampionshipManager& champ = Champ();
    const int rank = champ.RankNo();
    SetLabel(root->FindChild("RankNum"), "#" + std::to_string(rank));
    SetLabel(root->FindChild("RewardDes"), RankDescription(rank, champ.PeopleCountInRoom()));
    for (auto it = uIProps.rbegin(); it != uIProps.rend(); ++it) {
        if (*it) engine::DestroyImmediate(it->Get());
    }
    uIProps.clear();
    std::vector<PropLocalData> items = Filtered(champ.GetUnClaimedPropReward());
    if (champ.GetUnClaimedWinPoint() >= 1) items.emplace_back(kCrownPointItem, champ.GetUnClaimedWinPoint());
    engine::GameObject* templ = root->FindChild("Rewards/Item");
    for (const PropLocalData& item : items) {
        engine::GameObject* view = templ ? engine::Instantiate(templ, templ->Parent()) : nullptr;
        if (!view) continue;
        view->SetActive(true);
        // In this template the UIRewardItem sits on the child UIProp, not on the cloned object
        // itself as on the reward page.
        if (auto* reward = UGUIUtility::FindComponent<UIRewardItem>(view, "UIProp")) reward->Show(item);
        SetShown(view->FindChild("UIProp/CountBg"), false);
        uIProps.emplace_back(view);
    }
    claiming_ = false;
    if (engine::Button* claim = ButtonOf(root->FindChild("ClaimBtn"))) claim->SetInteractable(true);
}

void UIChampionRewardBanner::Close() { gameObject()->SetActive(false); }

void UIChampionRewardBanner::OnClaimBtnClicked() {
    // The button stays clickable during a request here, so this flag alone turns further clicks
    // away until the answer arrives.
    if (claiming_) return;
    claiming_ = true;
    engine::Handle<UIChampionRewardBanner> self(this);
    Champ().DoReward([self](bool ok) {
        if (!self) return;
        self->claiming_ = false;
        if (!ok) return;
        // Works on a copy of the callback: if the callback opened the banner again, Open would
        // replace callback_ while that very function was still running. The banner closes first,
        // so it is already hidden when the crown gain starts.
        std::function<void(bool)> callback = self->callback_;
        self->Close();
        if (callback) callback(true);
    });
}

nlohmann::ordered_json UIChampionRewardBanner::DriverState() const {
    nlohmann::ordered_json state;
    engine::GameObject* root = gameObject();
    const engine::Text* rank = UGUIUtility::FindComponent<engine::Text>(root, "RankNum");
    const engine::Text* desc = UGUIUtility::FindComponent<engine::Text>(root, "RewardDes");
    state["shown"] = root->ActiveSelf();
    state["rank"] = rank ? rank->text() : "";
    state["description"] = desc ? desc->text() : "";
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& view : uIProps) {
        const engine::Text* count = view ? UGUIUtility::FindComponent<engine::Text>(view.Get(), "UIProp/Count") : nullptr;
        items.push_back(count ? count->text() : "");
    }
    state["items"] = items;
    return state;
}

// --- The name page -------------------------------------------------------------------------------------------

void UITourChooseName::OnAwake() {
    engine::GameObject* root = gameObject();
    input_ = UGUIUtility::FindComponent<UINameInput>(root, "Panel/Nickname/InputName");
    engine::Handle<UITourChooseName> self(this);
    if (engine::Button* close = ButtonOf(root->FindChild("Panel/PageClose"))) {
        close->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    }
    if (engine::Button* clear = ButtonOf(root->FindChild("Panel/Nickname/InputClose"))) {
        clear->onClick.AddListener(this, [self] {
            if (self && self->input_) self->input_->Reset("Edit");
        });
    }
    if (engine::Button* ok = ButtonOf(root->FindChild("Panel/OKButton"))) {
        ok->onClick.AddListener(this, [self] {
            if (self) self->OnOKBtnClicked();
        });
    }
}

void UITourChooseName::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (UINameInput* input = input_.Get()) input->Reset("Edit");
}

void UITourChooseName::OnOKBtnClicked() {
    UINameInput* input = input_.Get();
    if (!input) return;
    // Editing is ended before the text is read, so the name taken is the one the field holds once
    // the edit is finished.
    input->EndEdit();
    const std::string name = input->text();
    // An unchanged name is neither stored nor announced nor reported; the page just closes.
    if (name != ProfileApi::Current().OwnName()) {
        ProfileApi::Current().SetPreferName(name);
        // Sent after the name is stored, because a listener reads the name again on hearing it:
        // the open ranking page redraws its own row this way.
        EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoName>();
        ReportSink::Current().LogCustomEvent("Tournament_nickname_update", {});
    }
    Close();
}

}  // namespace lexora
