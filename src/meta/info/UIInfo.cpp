/*
 * Runs the player's info page: header, medal cells, two counting numbers and the entrances to
 * other features. Opening refills the medals, header and entrances; once the page is open,
 * routines count the numbers up and look for a due guide. Medal data passes through ChooseMedals,
 * which picks the favourite and the newest, into cells cloned from a hidden template and destroyed
 * on close. Between OnAwake and OnDestroy, events can refresh the name, head or medals at other
 * times. Code that resumes after a wait or runs on a click checks handles before it touches
 * objects that may be gone.
 */
#include "meta/info/UIInfo.h"

#include <algorithm>
#include <cmath>

#include "app/core/EventDispatcher.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/info/BadgeCaseModel.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr const char* kContent = "Panel/Scroll/Viewport/Content";
constexpr float kPulseScale = 1.7f;
constexpr float kPulseTime = 0.05f;
// Seconds between raising the transparent shadow and queueing a due guide.
constexpr float kGuideWait = 0.5f;

// A null root or a missing label is skipped quietly, so callers need no check.
void SetText(engine::GameObject* root, const char* path, const std::string& text) {
    if (auto* label = root ? UGUIUtility::FindComponent<engine::Text>(root, path) : nullptr) label->SetText(text);
}

// Takes the result of a node lookup directly: a null object or one without a Button gets no
// listener.
void OnClick(engine::GameObject* go, engine::Object* owner, std::function<void()> action) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(owner, std::move(action));
}

void Open(const char* page) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(page);
}

// The sort key of ChooseMedals. A medal without pick times still goes through the parser, so the
// sort has a date to compare for it as well.
engine::DateTime FirstPick(const MedalOwned& medal) {
    const std::vector<std::string> picks = badgecase::PickTimes(medal);
    return picks.empty() ? badgecase::ParsePickTime("") : badgecase::ParsePickTime(picks.front());
}

}  // namespace

namespace infopage {

// Takes the list by value because it sorts and erases in it. With medals 5, 7 and 9 picked in that
// order and 9 as favourite, the sort gives 9, 7, 5, the favourite is 9 and the newest is 7. With
// favourId 0 there is no favourite and the newest is 9.
MedalRow ChooseMedals(std::vector<MedalOwned> owned, int favourId) {
    MedalRow row;
    if (owned.empty()) {
        row.none = true;
        return row;
    }
    // Latest first pick in front; the stable sort keeps the stored order among equal times.
    std::stable_sort(owned.begin(), owned.end(), [](const MedalOwned& a, const MedalOwned& b) { return FirstPick(a) > FirstPick(b); });
    if (favourId != 0) {
        auto it = std::find_if(owned.begin(), owned.end(), [favourId](const MedalOwned& m) { return m.Id == favourId; });
        // A favourite id the player does not own leaves the favourite unset, and the row then
        // starts with the empty cell.
        if (it != owned.end()) {
            row.favourite = *it;
            // Removed so that the same medal is not shown twice. If it was the only one, newest
            // stays unset.
            std::erase_if(owned, [favourId](const MedalOwned& m) { return m.Id == favourId; });
        }
    }
    if (!owned.empty()) row.newest = owned.front();
    return row;
}

// Moves by the share deltaTime of what is left, so the count slows towards its end. From 0 to 100
// with 0.25 s frames it goes to 25, then 75 * 0.25 = 18.75 is cut to 18 and gives 43.
int64_t CounterStep(int64_t current, int64_t target, float deltaTime) {
    if (current == target) return target;
    const int64_t diff = target - current;
    int64_t step = static_cast<int64_t>(static_cast<double>(deltaTime) * static_cast<double>(diff));
    // Without this the count would stop short: 3 left at 0.25 s is 0.75, which is cut to 0.
    if (step == 0) step = diff > 0 ? 1 : -1;
    const int64_t next = current + step;
    // A frame longer than a second would overshoot, so the step is held at the target in either
    // direction.
    return diff > 0 ? std::min(next, target) : std::max(next, target);
}

}  // namespace infopage

// --- UIInfoCell ---------------------------------------------------------------------------------------------

UIInfoCell UIInfoCell::Empty(engine::GameObject* go) {
    // Leaves isShowEmpty at its default, where Of sets it to false. The click goes on the Empty
    // child, the part that Show displays for such a cell.
    UIInfoCell cell;
    cell.ui = go;
    cell.extral = "0";
    OnClick(go ? go->FindChild("Empty") : nullptr, go, [] { Open("UIBadgeCase"); });
    return cell;
}

// The favourite's click opens the badge case, another cell's click opens its own medal. That click
// holds its own copy of the medal, since the list it came from is gone by then.
UIInfoCell UIInfoCell::Of(engine::GameObject* go, const MedalOwned& medal, bool isShowFav) {
    UIInfoCell cell;
    cell.ui = go;
    cell.achiveId = medal.Id;
    cell.extral = medal.Extral;
    cell.count = medal.Count;
    cell.pickTime = badgecase::PickTimes(medal);
    cell.isShowEmpty = false;
    cell.isShowFav = isShowFav;
    if (isShowFav) {
        OnClick(go ? go->FindChild("Normal") : nullptr, go, [] { Open("UIBadgeCase"); });
    } else {
        // A normal cell opens the medal's detail (not automatic).
        OnClick(go ? go->FindChild("Normal") : nullptr, go, [medal] { AchievementsApi::Current().OpenBadgeDetail(medal); });
    }
    return cell;
}

void UIInfoCell::Show(const engine::DateTime& now) {
    engine::GameObject* go = ui.Get();
    if (!go) return;
    // The template is kept hidden, so the cell is switched on here.
    go->SetActive(true);
    SetShown(go->FindChild("Empty"), isShowEmpty);
    SetShown(go->FindChild("Normal"), !isShowEmpty);
    if (isShowEmpty) return;
    SetShown(go->FindChild("Normal/Favourite"), isShowFav);
    // Picked at 10:00, the medal counts as new until just before 10:00 the next day. This is
    // decided when the cell is shown and does not change while it stays up.
    const bool isNew = !pickTime.empty() && now < badgecase::ParsePickTime(pickTime.front()).AddHours(24);
    SetShown(go->FindChild("Normal/New"), isNew);
    // Old icons are removed first so a second Show does not stack them. The removal has to be
    // immediate, because the loop waits for the child count to reach 0.
    if (engine::GameObject* holder = go->FindChild("Normal/HD_Badge_Icon")) {
        while (holder->ChildCount() > 0) engine::DestroyImmediate(holder->GetChild(0));
        AchievementsApi::Current().CreateMedal(achiveId, count, holder, extral);
    }
    DataManager* data = DataManager::CurrentInstance();
    auto item = data ? data->GetItemConfigById(achiveId) : nullptr;
    // The name is blank when the data manager or the item's row is missing.
    SetText(go, "Normal/Image/Text", item ? LocalLanguage::Instance()->Item(item->NameId) : "");
    // The gemstone marks duplicates, so it appears from the second copy on.
    SetShown(go->FindChild("Normal/Gemstone"), count > 1);
    SetText(go, "Normal/Gemstone/Gemstonetext", std::to_string(count));
}

// --- UIInfo -------------------------------------------------------------------------------------------------

UIInfo::~UIInfo() { Listen(false); }

void UIInfo::OnAwake() {
    PageBase::OnAwake();
    engine::GameObject* root = gameObject();
    const std::string content = kContent;
    cellRoot = root->FindChild(content + "/Medals/Cells");
    madel_cell = root->FindChild(content + "/Medals/Cells/Cell");
    noObj = root->FindChild(content + "/Medals/No");
    showMoreBtn = root->FindChild(content + "/Medals/ShowMore");
    tourSeason = root->FindChild(content + "/Season");
    butterflyBanner = root->FindChild(content + "/Butterfly");
    portraitEntry = root->FindChild(content + "/Portrait");
    headIcon = root->FindChild("Panel/Head");
    UName = root->FindChild("Panel/Name");
    medalAvatar = root->FindChild("Panel/MedalAvatar");
    scrollRect = root->FindChild("Panel/Scroll");
    LevelNum = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Number/Medals/Text");
    TourScore = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Number/Score/Text");
    // The template serves only as the source for the cells that RefreshMedals clones.
    SetShown(madel_cell.Get(), false);
    // The close action holds a handle rather than the bare pointer, so it can test whether the
    // page still exists.
    engine::Handle<UIInfo> self(this);
    OnClick(root->FindChild("Panel/Close"), this, [self] {
        if (self) self->Close();
    });
    for (const char* path : {"Panel/Head", "Panel/ModifyIconBtn", "Panel/ModifyNameBtn"}) {
        OnClick(root->FindChild(path), this, [] { Open("UIProfile"); });
    }
    OnClick(showMoreBtn.Get(), this, [] { Open("UIBadgeCase"); });
    Listen(true);
}

void UIInfo::Listen(bool on) {
    // Makes repeated calls harmless: OnDestroy and the destructor both switch off, and the second
    // call returns here. A listener added below needs its matching removal in the other branch.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoName, this, &UIInfo::OnRefreshName);
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoHeadIcon, this, &UIInfo::OnRefreshHead);
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoList, this, &UIInfo::RefreshMedals);
        EventDispatcher::AddEventListener(EventKey::E_RefreshHeadFrameIcon, this, &UIInfo::OnRefreshHead);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoName, this, &UIInfo::OnRefreshName);
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoHeadIcon, this, &UIInfo::OnRefreshHead);
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoList, this, &UIInfo::RefreshMedals);
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshHeadFrameIcon, this, &UIInfo::OnRefreshHead);
    }
}

void UIInfo::OnDestroy() {
    Listen(false);
    PageBase::OnDestroy();
}

void UIInfo::OnRefreshName() { ProfileApi::Current().ShowOwnName(UName.Get()); }

// The head view draws the icon, the worn frame and the red dot (a frame, else an icon, to be unlocked).
void UIInfo::OnRefreshHead() { ProfileApi::Current().RefreshHead(headIcon.Get()); }

void UIInfo::ShowHeader() {
    OnRefreshName();
    OnRefreshHead();
}

// The order matters to Tutorial: the first due entrance wins and the season banner must stay last.
// Nodes that are missing or carry no entrance component are left out.
std::vector<InfoEntranceBase*> UIInfo::Entrances() const {
    std::vector<InfoEntranceBase*> out;
    for (const auto& node : {portraitEntry, butterflyBanner, tourSeason}) {
        if (auto* entrance = node ? node->GetComponent<InfoEntranceBase>() : nullptr) out.push_back(entrance);
    }
    return out;
}

void UIInfo::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // 1 is the top of the list, so a reopened page does not keep its old scroll position.
    if (auto* scroll = scrollRect ? scrollRect->GetComponent<engine::ScrollRect>() : nullptr) scroll->SetVerticalNormalizedPosition(1);
    RefreshMedals();
    ShowHeader();
    for (InfoEntranceBase* entrance : Entrances()) entrance->Refresh();
    SetShown(medalAvatar.Get(), false);
    SetShown(showMoreBtn.Get(),
             ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_MedalAchivement) && AchievementsApi::Current().IsSuccessStartUp());
}

// The counters start from the number already in the label, so a reopened page counts on from the
// last value it showed.
void UIInfo::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    StartRoutine(CountTo(LevelNum.Get(), AchievementsApi::Current().MedalOwnedPoint()));
    StartRoutine(CountTo(TourScore.Get(), UPlayerPrefs::GetInt("TournamentHighestScore", 0)));
    StartRoutine(Tutorial());
}

void UIInfo::OnCoverPageRemove(const std::string& pPageName) {
    PageBase::OnCoverPageRemove(pPageName);
    // The page on top may have changed the head, as UIProfile can; the refresh runs whichever page
    // was removed.
    OnRefreshHead();
}

void UIInfo::OnClosed() {
    DestroyCells();
    PageBase::OnClosed();
    EventDispatcher::TriggerEvent<EventKey::E_SwitchFbButton>();
}

void UIInfo::DestroyCells() {
    for (UIInfoCell& cell : allCellList) {
        // A cell's object may already be gone with its parent, so the handle is tested before
        // destroying.
        if (cell.ui) engine::DestroyImmediate(cell.ui.Get());
    }
    allCellList.clear();
}

// Builds the cells anew each time, on opening and on the list event alike, so the old ones go
// first.
void UIInfo::RefreshMedals() {
    DestroyCells();
    engine::GameObject* templ = madel_cell.Get();
    DataManager* data = DataManager::CurrentInstance();
    const infopage::MedalRow row = infopage::ChooseMedals(AchievementsApi::Current().GetOwnMedals(), data ? data->GetInt(kFavourKey, 0) : 0);
    SetShown(noObj.Get(), row.none);
    if (row.none || !templ) return;
    auto make = [this, templ](int index) {
        engine::GameObject* go = engine::Instantiate(templ, cellRoot.Get());
        if (go) go->SetName("Cell" + std::to_string(index));
        return go;
    };
    if (engine::GameObject* first = make(0)) {
        // The first place belongs to the favourite, or to the empty cell that leads to the badge
        // case. A single medal that is not the favourite therefore gives two cells, and a single
        // favourite gives one.
        allCellList.push_back(row.favourite ? UIInfoCell::Of(first, *row.favourite, true) : UIInfoCell::Empty(first));
    }
    if (row.newest) {
        if (engine::GameObject* second = make(1)) allCellList.push_back(UIInfoCell::Of(second, *row.newest, false));
    }
    // Read once so that all cells judge "new" by the same moment.
    const engine::DateTime now = TimeUtils::ServerTime();
    for (UIInfoCell& cell : allCellList) cell.Show(now);
}

engine::Routine UIInfo::CountTo(engine::Text* text, int64_t target) {
    if (!text) co_return;
    // The label can be destroyed during a wait, so it is held by handle and tested after each one.
    engine::Handle<engine::Text> label(text);
    // A zero is written at once, without counting or the pulse.
    if (target == 0) {
        label->SetText("0");
        co_return;
    }
    int64_t shown = 0;
    try {
        // stoll throws on text that is not a number, such as an empty label; the count then starts
        // at 0.
        shown = std::stoll(label->text());
    } catch (...) {
        shown = 0;
    }
    while (shown != target) {
        co_await engine::NextFrame();
        if (!label) co_return;
        shown = infopage::CounterStep(shown, target, engine::Time::DeltaTime());
        label->SetText(std::to_string(shown));
    }
    // Grows to 1.7 times the size and shrinks back, each in 0.05 s. It also plays when the label
    // already showed the target and the loop did not run.
    engine::Tweens::Scale(label->gameObject(), kPulseScale, kPulseTime);
    co_await engine::WaitSeconds(kPulseTime);
    if (label) engine::Tweens::Scale(label->gameObject(), 1.0f, kPulseTime);
}

engine::Routine UIInfo::Tutorial() {
    engine::Handle<UIInfo> self(this);
    // Counts the runs of this routine, whether or not a guide was due; DriverState reports it.
    ++tutorials_;
    std::vector<InfoEntranceBase*> entrances = Entrances();
    for (InfoEntranceBase* entrance : entrances) {
        // Only the first due entrance is served, since its branch ends the routine; others wait
        // for a later opening.
        if (!entrance->GuideDue()) continue;
        engine::Handle<InfoEntranceBase> due(entrance);
        PageManager* pages = PageManager::Instance();
        pages->SetTransparentShadowActive(true);
        co_await engine::WaitSeconds(kGuideWait);
        if (self && due) due->QueueGuide(kPageName);
        // Runs even when the page or entrance vanished during the wait, otherwise the shadow would
        // stay up.
        pages->SetTransparentShadowActive(false);
        co_return;
    }
    // The season banner (last of the entrances) runs its own tutorial and the season completion.
    if (!entrances.empty() && entrances.back()->gameObject() == tourSeason.Get()) co_await entrances.back()->AfterOpened(kPageName);
}

// A snapshot of what the page shows. The "new" and "gem" flags are read from the live nodes, not
// worked out again, and the two numbers are the label texts, so during a count they are values on
// the way to the target.
nlohmann::ordered_json UIInfo::DriverState() const {
    nlohmann::ordered_json state;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const UIInfoCell& cell : allCellList) {
        engine::GameObject* go = cell.ui.Get();
        const engine::GameObject* isNew = go ? go->FindChild("Normal/New") : nullptr;
        const engine::GameObject* gem = go ? go->FindChild("Normal/Gemstone") : nullptr;
        cells.push_back({{"id", cell.achiveId},
                         {"empty", cell.isShowEmpty},
                         {"favourite", cell.isShowFav},
                         {"new", isNew && isNew->ActiveSelf()},
                         {"gem", gem && gem->ActiveSelf()}});
    }
    state["cells"] = cells;
    state["noMedal"] = noObj && noObj->ActiveSelf();
    state["showMore"] = showMoreBtn && showMoreBtn->ActiveSelf();
    state["medalPoints"] = LevelNum ? LevelNum->text() : "";
    state["tourScore"] = TourScore ? TourScore->text() : "";
    state["tutorials"] = tutorials_;
    nlohmann::ordered_json entrances = nlohmann::ordered_json::object();
    // Keyed by node name; entrances that Entrances leaves out do not appear.
    for (const InfoEntranceBase* entrance : Entrances()) entrances[entrance->gameObject()->Name()] = entrance->DriverState();
    state["entrances"] = entrances;
    return state;
}

}  // namespace lexora
