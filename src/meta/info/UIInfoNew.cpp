/*
 * Fills the tabbed info page: OnAwake finds the template's parts and makes one data object per
 * usable config row, then OnBeginOpen refreshes the header, makes tabs for the rows on offer and
 * opens one sub-page. Tabs and sub-pages are created when first needed and kept for later
 * openings. showingPage_ ties the parts together: the tab code sets it, and the page's later
 * callbacks (opened, covered, uncovered, closing, closed) are passed on to the sub-page it names.
 * Tab choice and separator positions are worked out in infotabs; the code here gathers the input
 * and applies the result.
 */
#include "meta/info/UIInfoNew.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/info/InfoTabs.h"
#include "meta/info/InfoViews.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/ToggleExtend.h"

namespace lexora {

using namespace infoviews;

namespace {

// Gives null for a null tab, a tab without a "Label" child or a child without a Text, so callers
// test the result before using it.
engine::Text* LabelOf(ToggleExtend* tab) {
    engine::GameObject* label = tab ? tab->gameObject()->FindChild("Label") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

void OpenProfile() {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIProfile");
}

}  // namespace

UIInfoNew::~UIInfoNew() = default;

void UIInfoNew::OnAwake() {
    PageBase::OnAwake();
    engine::GameObject* root = gameObject();
    headRoot = root->FindChild("Panel/Top/Head");
    UName = root->FindChild("Panel/Top/Name");
    ModifyNameBtn = FindPart<engine::Button>(root, "Panel/Top/ModifyNameBtn");
    modifyIconBtn = FindPart<engine::Button>(root, "Panel/Top/ModifyIconBtn");
    backBtn = FindPart<engine::Button>(root, "Panel/Top/BackBtn");
    bottomPanelRectTran = FindPart<engine::RectTransform>(root, "Panel/Bottom");
    subPageRoot = root->FindChild("Panel/Bottom/SubPageRoot");
    toggleRoot = root->FindChild("Panel/Bottom/Toggles");
    toggleGroup = toggleRoot ? toggleRoot->GetComponent<engine::ToggleGroup>() : nullptr;
    toggleTemp = FindPart<ToggleExtend>(root, "Panel/Bottom/Toggles/ToggleTemp");
    clapBoard = FindPart<engine::Image>(root, "Panel/Bottom/Toggles/ClapBoard");

    if (auto* head = headRoot ? headRoot->GetComponent<engine::Button>() : nullptr) head->onClick.AddListener(this, [] { OpenProfile(); });
    if (modifyIconBtn) modifyIconBtn->onClick.AddListener(this, [] { OpenProfile(); });
    if (ModifyNameBtn) ModifyNameBtn->onClick.AddListener(this, [] { OpenProfile(); });
    if (backBtn) backBtn->onClick.AddListener(this, [this] { Close(); });
    // The template itself stays hidden; CreateTab switches its copies on.
    if (toggleTemp) toggleTemp->gameObject()->SetActive(false);
    activityPages_.clear();
    // The template separator is entry 0 of clapBoards_, so LayOutTabs only has to copy the ones
    // still lacking.
    if (clapBoard) clapBoards_.push_back(clapBoard);
    LoadSubtubData();
    EventDispatcher::AddEventListener(EventKey::E_RefreshInfoName, this, &UIInfoNew::OnRefreshName);
    listening_ = true;
}

void UIInfoNew::OnDestroy() {
    // The flag is raised at the end of OnAwake, so a page destroyed before that point removes no
    // listener.
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoName, this, &UIInfoNew::OnRefreshName);
    listening_ = false;
    // The sub-pages go with the page's objects; they must not reach their data objects any more.
    for (const Subtub& s : infoSubtubDic) {
        if (InfoPageBase* page = s.data ? s.data->page() : nullptr) page->pageData = nullptr;
    }
    PageBase::OnDestroy();
}

void UIInfoNew::OnRefreshName() { ProfileApi::Current().ShowOwnName(UName); }

// Without a data manager or config database the list stays empty and no tab can be made. A row for
// which the factory returns null is skipped.
void UIInfoNew::LoadSubtubData() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate) return;
    auto rows = data->ConfigSQLite3Operate->SelectArrayT<InfoSubtubConfig>("ID > 0 ORDER BY rowid");
    if (!rows) return;
    for (const auto& row : *rows) {
        std::unique_ptr<InfoSubtubDataBase> made = InfoPageFactory::CreatePageComponent(std::shared_ptr<const InfoSubtubConfig>(row));
        // The data objects are held by unique_ptr, so their addresses stay the same when the
        // vector grows. showingPage_ and the tab listeners keep such raw pointers.
        if (made) infoSubtubDic.push_back({std::move(made), nullptr});
    }
}

void UIInfoNew::ApplyBottomInset() {
    // No tall notched screens on this platform: 30, with room for a banner when one can show.
    float inset = 30;
    // The bottom inset is thus 30 or 180. As offset_ starts at -1, the first call applies its
    // value, and later calls touch the panel only when the banner answer has changed.
    if (AdvertsApi::Current().CanShowBanner()) inset += 150;
    if (inset == offset_ || !bottomPanelRectTran) return;
    offset_ = inset;
    bottomPanelRectTran->SetOffsetMin({0, inset});
}

void UIInfoNew::ShowHeader() {
    ProfileApi::Current().ShowOwnName(UName);
    // The head view draws the icon, the frame and the red dot (a frame or an icon to be unlocked).
    ProfileApi::Current().RefreshHead(headRoot);
}

void UIInfoNew::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ApplyBottomInset();
    ShowHeader();
    ChooseAndOpenFirstTab(pIsBack);
}

// Returns null when the template, the row or the ToggleExtend on the copy is missing; the caller
// then has a sub-page without a tab and must test for it.
ToggleExtend* UIInfoNew::CreateTab(InfoSubtubDataBase* data) {
    if (!toggleTemp || !toggleRoot) return nullptr;
    engine::GameObject* copy = engine::Instantiate(toggleTemp->gameObject(), toggleRoot);
    if (!copy) return nullptr;
    copy->SetName("Tab" + std::to_string(data->toggleOrder));
    copy->SetActive(true);
    auto* tab = copy->GetComponent<ToggleExtend>();
    if (!tab) return nullptr;
    if (engine::Text* label = LabelOf(tab)) label->SetText(data->toggleName);
    // The tab is set off before it joins the group and gets its listener, so making it does not
    // run OnTabChanged.
    tab->SetIsOnWithoutNotify(false);
    tab->SetGroup(toggleGroup);
    tab->onValueChanged.AddListener(this, [this, data, tab](bool on) { OnTabChanged(data, tab, on); });
    return tab;
}

// Loads the sub-page on first use and answers true at once afterwards. The search before the push
// keeps a page from standing twice in activityPages_.
bool UIInfoNew::EnsureLoaded(InfoSubtubDataBase* data) {
    if (data->page()) return true;
    if (!data->LoadPage(subPageRoot)) return false;
    if (std::find(activityPages_.begin(), activityPages_.end(), data->page()) == activityPages_.end()) activityPages_.push_back(data->page());
    return true;
}

// Runs for both directions of a switch. Turning on enlarges the label (maximum size 39 instead of
// 32), hides the separators beside the tab and opens the sub-page; turning off undoes the look and
// starts the sub-page's closing.
void UIInfoNew::OnTabChanged(InfoSubtubDataBase* data, ToggleExtend* tab, bool on) {
    engine::Text* label = LabelOf(tab);
    if (on) {
        AudioManager::Instance()->PlaySound(AudioName::btn_click, 1, false);
        if (label) label->SetResizeTextMaxSize(toggleLabelSelectMaxSize);
        tab->SetClapBoardActive(false);
        EnsureLoaded(data);
        // ChooseAndOpenFirstTab sets showingPage_ before it switches the tab on, so this test
        // keeps that sub-page from being opened a second time. On a tap showingPage_ still names
        // another tab's data, and both opening steps run here because the page itself is already
        // open.
        if (data->page() && showingPage_ != data) {
            showingPage_ = data;
            data->page()->OnBeginOpen(false);
            data->page()->OnOpened(false);
        }
        return;
    }
    if (label) label->SetResizeTextMaxSize(toggleLabelNormalMaxSize);
    tab->SetClapBoardActive(true);
    // True tells the sub-page that its tab was switched off; closing the whole page passes false,
    // in OnBeginClose.
    if (data->page()) data->page()->OnBeginClose(true);
}

void UIInfoNew::ChooseAndOpenFirstTab(bool isBack) {
    std::vector<InfoSubtubDataBase*> offered;
    std::vector<infotabs::Candidate> candidates;
    bool created = false;
    for (Subtub& s : infoSubtubDic) {
        if (!s.data->CanShowSubtubPage()) continue;
        offered.push_back(s.data.get());
        // One candidate is pushed for each entry of offered, in the same order, so the index
        // ChooseFirstTab returns can be used on offered.
        candidates.push_back({s.data->alwaysOpen, s.data->ActivityIsUnlock() && s.data->ActivityIsRuning(), s.data->config->PrivateShow});
        if (!s.tab) {
            s.tab = CreateTab(s.data.get());
            created = created || s.tab;
        }
    }
    // Order and separators are worked out again only when a tab was added. With toggle orders 3,
    // 1, 2 the tabs get the sibling indexes 2, 0, 1; the stable sort leaves equal orders in config
    // row order.
    if (created) {
        for (Subtub& s : infoSubtubDic) {
            if (!s.tab) continue;
            s.tab->index = s.data->toggleOrder;
        }
        // Sibling order by ID: the tabs stand in the row by their rows' order numbers.
        std::vector<Subtub*> withTabs;
        for (Subtub& s : infoSubtubDic) {
            if (s.tab) withTabs.push_back(&s);
        }
        std::stable_sort(withTabs.begin(), withTabs.end(), [](const Subtub* a, const Subtub* b) { return a->tab->index < b->tab->index; });
        for (size_t i = 0; i < withTabs.size(); ++i) withTabs[i]->tab->gameObject()->SetSiblingIndex(static_cast<int>(i));
        LayOutTabs();
    }

    const int first = infotabs::ChooseFirstTab(candidates);
    if (first < 0) {
        Log::Error("UIInfoNew: No Effective SubPage To Show!!!!!!!!!!!!!");
        return;
    }
    InfoSubtubDataBase* data = offered[first];
    // Loading comes before the old tab is switched off, so a failed load returns with the earlier
    // tab unchanged.
    EnsureLoaded(data);
    if (!data->page()) {
        Log::Error("UIInfoNew: the sub-page of the tab " + std::to_string(data->config->EventID) + " did not load");
        return;
    }
    // The tab chosen at the last opening closes before the new one opens.
    for (Subtub& s : infoSubtubDic) {
        if (s.data.get() == data || !s.tab || !s.tab->isOn()) continue;
        const bool allowed = toggleGroup && toggleGroup->allowSwitchOff;
        // The old tab goes off while no other is on yet, which the group has to allow; its own
        // setting is put back right after. SetIsOn(false) reaches OnTabChanged, which begins the
        // closing of the old sub-page.
        if (toggleGroup) toggleGroup->allowSwitchOff = true;
        s.tab->SetIsOn(false);
        if (toggleGroup) toggleGroup->allowSwitchOff = allowed;
        if (showingPage_ == s.data.get()) showingPage_ = nullptr;
    }
    // The sub-page is opened directly rather than through its tab. That hands it the real isBack,
    // and also covers a chosen tab that is still on from the last opening or has no tab object.
    // OnOpened follows later from the page's own OnOpened.
    data->page()->OnBeginOpen(isBack);
    showingPage_ = data;
    for (Subtub& s : infoSubtubDic) {
        if (s.data.get() == data && s.tab) s.tab->SetIsOn(true);
    }
}

void UIInfoNew::LayOutTabs() {
    if (!toggleRoot) return;
    // The tab positions are read further down in this same call, so the layout must be brought up
    // to date now.
    if (auto* rect = toggleRoot->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    std::vector<ToggleExtend*> tabs;
    for (const Subtub& s : infoSubtubDic) {
        if (s.tab) tabs.push_back(s.tab);
    }
    std::stable_sort(tabs.begin(), tabs.end(), [](const ToggleExtend* a, const ToggleExtend* b) { return a->index < b->index; });
    // A single tab has no neighbour to be parted from, so the template separator is hidden and the
    // tab's links are cleared.
    if (tabs.size() <= 1) {
        if (clapBoard) clapBoard->gameObject()->SetActive(false);
        for (ToggleExtend* tab : tabs) tab->leftClapBoard = tab->rightClapBoard = nullptr;
        return;
    }
    if (!clapBoard) return;
    // One separator fewer than tabs is needed. For 4 tabs the template is joined by two copies,
    // "ClapBoard1" and "ClapBoard2".
    while (clapBoards_.size() < tabs.size() - 1) {
        engine::GameObject* copy = engine::Instantiate(clapBoard->gameObject(), clapBoard->gameObject()->Parent());
        copy->SetName("ClapBoard" + std::to_string(clapBoards_.size()));
        clapBoards_.push_back(copy->GetComponent<engine::Image>());
    }
    float spacing = 0;
    if (auto* layout = toggleRoot->GetComponent<engine::HorizontalLayoutGroup>()) spacing = layout->spacing;
    std::vector<infotabs::TabRect> rects;
    for (ToggleExtend* tab : tabs) {
        auto* rect = tab->gameObject()->GetComponent<engine::RectTransform>();
        rects.push_back({tab->gameObject()->LocalPosition().x, rect ? rect->Width() : 0});
    }
    const infotabs::Separators seps = infotabs::LayOutSeparators(rects, spacing);
    for (size_t i = 0; i < seps.x.size() && i < clapBoards_.size(); ++i) {
        engine::GameObject* sep = clapBoards_[i]->gameObject();
        // Only x is replaced, so a separator keeps its height and depth.
        engine::Vec3 p = sep->LocalPosition();
        p.x = seps.x[i];
        sep->SetLocalPosition(p);
        sep->SetActive(true);
    }
    for (size_t k = 0; k < tabs.size(); ++k) {
        // The left and right lists hold indexes into clapBoards_; a negative one means no
        // separator on that side.
        tabs[k]->leftClapBoard = seps.left[k] >= 0 ? clapBoards_[seps.left[k]] : nullptr;
        tabs[k]->rightClapBoard = seps.right[k] >= 0 ? clapBoards_[seps.right[k]] : nullptr;
    }
    // Neighbouring tabs can share a separator, so the hiding must come last. With the middle of
    // three tabs on, both outer tabs show their separators and the middle one then hides them; in
    // a single pass the third tab would show its separator again.
    for (ToggleExtend* tab : tabs) {
        if (!tab->isOn()) tab->SetClapBoardActive(true);
    }
    for (ToggleExtend* tab : tabs) {
        if (tab->isOn()) tab->SetClapBoardActive(false);
    }
}

// False means that no row has this event ID or that its tab has not been made yet.
bool UIInfoNew::SelectTab(int eventId) {
    for (Subtub& s : infoSubtubDic) {
        if (s.data->config->EventID == eventId && s.tab) {
            s.tab->SetIsOn(true);
            return true;
        }
    }
    return false;
}

void UIInfoNew::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UIInfoNew.OnOpened");
    // showingPage_ is null when no tab could be opened, so the forwarding callbacks test it first.
    if (InfoPageBase* page = showingPage_ ? showingPage_->page() : nullptr) page->OnOpened(pIsBack);
}

void UIInfoNew::OnCoveredByOtherPage() {
    PageBase::OnCoveredByOtherPage();
    if (InfoPageBase* page = showingPage_ ? showingPage_->page() : nullptr) page->OnCoveredByOtherPage();
}

void UIInfoNew::OnCoverPageRemove(const std::string& pPageName) {
    PageBase::OnCoverPageRemove(pPageName);
    // The page that lay on top may have been the profile page, where the head can change, so it is
    // drawn again.
    ProfileApi::Current().RefreshHead(headRoot);
    if (InfoPageBase* page = showingPage_ ? showingPage_->page() : nullptr) page->OnCoverPageRemove(pPageName);
}

void UIInfoNew::OnBeginClose() {
    PageBase::OnBeginClose();
    if (InfoPageBase* page = showingPage_ ? showingPage_->page() : nullptr) page->OnBeginClose(false);
}

void UIInfoNew::OnClosed() {
    PageBase::OnClosed();
    AdvertsApi::Current().SetBannerActive(false, "UIInfoNew.OnClosed");
    // showingPage_ and the tab that is on stay as they are after closing; the next
    // ChooseAndOpenFirstTab switches that tab off if it picks another.
    if (InfoPageBase* page = showingPage_ ? showingPage_->page() : nullptr) page->OnClosed();
}

}  // namespace lexora
