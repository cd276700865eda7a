/*
 * Drives two full pages over the same badge data. UIBadgeCase lists owned badges: opening sorts
 * the records into lists_, and selecting a toggle rebuilds the cells from one of them.
 * UIBadgeCaseNew shows the whole case through BadgeCaseBuilder, builds its pages once on awake and
 * afterwards only refreshes and switches them. Both answer E_RefreshInfoList, the first from awake
 * to destroy, the second only while open.
 */
#include "meta/info/BadgeCasePages.h"

#include <limits>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/info/InfoViews.h"
#include "meta/info/InfoApi.h"

namespace lexora {

using namespace infoviews;

namespace {

constexpr int kCaseToggles = 4;

int Favourite() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->GetInt(kFavouriteKey, 0) : 0;
}

// The reverse of badgecase::PickTimes: the parts t1 and t2 become "t1&t2", and an empty list an
// empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "&") + p;
    return out;
}

// The picture of a medal's template (its root's image, else its "Icon"), for a small cell icon.
std::shared_ptr<engine::Sprite> MedalIconSprite(const std::string& icon) {
    // Only a bare name is taken, because it is appended to "UI/Medal/".
    if (!InfoSubtubDataBase::IsSafeTemplatePath(icon) || icon.find('/') != std::string::npos) return nullptr;
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/Medal/" + icon, nullptr, true);
    if (!made) return nullptr;
    engine::Image* image = made->GetComponent<engine::Image>();
    if (!image) image = FindPart<engine::Image>(made, "Icon");
    std::shared_ptr<engine::Sprite> sprite = image ? image->sprite() : nullptr;
    // The template is made only to read its picture, so it goes again at once; the shared pointer
    // keeps the sprite.
    engine::DestroyImmediate(made);
    return sprite;
}

}  // namespace

// --- The owned-badge cell ------------------------------------------------------------------------------------

UIBadgeCell::UIBadgeCell(engine::GameObject* obj, int inAchiveId, std::string inExtral, std::vector<std::string> inPickTime, int inCount,
                         Click clickHandler)
    : ui(obj), achiveId(inAchiveId), extral(std::move(inExtral)), count(inCount), pickTime(std::move(inPickTime)), clickCallback(std::move(clickHandler)) {
    // The listener captures this, so the cell must stay at one address: the page keeps its cells
    // by unique_ptr, and they do not move when the list grows.
    if (auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(obj, [this] { OnClick(); });
    InitUI();
}

void UIBadgeCell::OnClick() {
    if (clickCallback) clickCallback(achiveId, pickTime, extral, count);
}

// Runs once, from the constructor. A change of the favourite reaches a cell only when the page
// makes its cells anew.
void UIBadgeCell::InitUI() {
    engine::GameObject* root = ui.Get();
    if (!root) return;
    if (engine::GameObject* fav = root->FindChild("Favourite")) fav->SetActive(achiveId == Favourite());
    bool isNew = false;
    // The newest pick decides here, not the oldest as in MarksOf. With a pick at 09:00 the badge
    // is New until 09:00 the next day, that moment excluded; an unreadable time reads as 1970 and
    // is not New.
    if (!pickTime.empty()) isNew = ServerNow() - badgecase::ParsePickTime(pickTime.front()) < engine::TimeSpan::FromHours(24);
    if (engine::GameObject* mark = root->FindChild("New")) mark->SetActive(isNew);
    engine::GameObject* extra = root->FindChild("ExtralText");
    if (extra) extra->SetActive(false);
    DataManager* data = DataManager::CurrentInstance();
    auto item = data ? data->GetItemConfigById(achiveId) : nullptr;
    if (item) {
        if (auto* icon = root->GetComponent<engine::Image>()) {
            if (auto sprite = MedalIconSprite(item->Icon)) icon->SetSprite(sprite);
        }
        if (auto* name = FindPart<engine::Text>(root, "Text_quantity")) name->SetText(TextOf(item->NameId));
    }
    // Only the login medal shows its extra text (its login days).
    if (achiveId == 1 && extra) {
        extra->SetActive(true);
        if (auto* text = extra->GetComponent<engine::Text>()) text->SetText(extral);
    }
    if (engine::GameObject* gem = root->FindChild("Gemstone")) gem->SetActive(count > 1);
    if (count > 1) {
        if (auto* text = FindPart<engine::Text>(root, "Gemstone/Gemstonetext")) text->SetText(std::to_string(count));
    }
}

// --- UIBadgeCase ---------------------------------------------------------------------------------------------

UIBadgeCase::~UIBadgeCase() = default;

void UIBadgeCase::OnAwake() {
    PageBase::OnAwake();
    engine::GameObject* root = gameObject();
    ui_cell = root->FindChild("Panel/ScrollView/Viewport/Content/HD_Madel_cell");
    if (ui_cell) ui_cell->SetActive(false);
    badgeNumDes = FindPart<engine::Text>(root, "Panel/Text_describe");
    NoGO = root->FindChild("Panel/No");
    ScrollViewGO = root->FindChild("Panel/ScrollView");
    ScrollRectTrans = ScrollViewGO ? ScrollViewGO->GetComponent<engine::ScrollRect>() : nullptr;
    if (engine::GameObject* bar = root->FindChild("Panel/CaseToggle")) bar->SetActive(true);
    if (auto* title = FindPart<engine::Text>(root, "Panel/Title/Text")) title->SetText(TextOf(kTitleTextId));
    if (auto* none = FindPart<engine::Text>(root, "Panel/No")) none->SetText(TextOf(kNoBadgeTextId));
    if (auto* close = FindPart<engine::Button>(root, "Panel/Title/Close")) close->onClick.AddListener(this, [this] { Close(); });
    for (int i = 0; i < kCaseToggles; ++i) {
        const std::string path = "Panel/CaseToggle/Case" + std::to_string(i + 1);
        auto* toggle = FindPart<engine::Toggle>(root, path);
        // The three lists get an entry for each toggle even when the part is missing, so one index
        // fits them all and OnCaseChanged needs only null tests. They are filled before the
        // listener is added.
        toggles.push_back(toggle);
        labels.push_back(FindPart<engine::Text>(root, path + "/ClickState/TextUnclick"));
        caseImageList.push_back(FindPart<engine::Image>(root, path));
        if (toggle) toggle->onValueChanged.AddListener(this, [this, i](bool on) { OnCaseChanged(i, on); });
    }
    // The listeners are bound already, so this may run ShowList while lists_ is still empty;
    // OnBeginOpen fills the lists and shows them again.
    ReSetToggle();
    EventDispatcher::AddEventListener(EventKey::E_RefreshInfoList, this, &UIBadgeCase::RefreshInfoList);
    listening_ = true;
}

void UIBadgeCase::OnDestroy() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoList, this, &UIBadgeCase::RefreshInfoList);
    listening_ = false;
    PageBase::OnDestroy();
}

void UIBadgeCase::ReSetToggle() {
    // The first goes on before the others go off, so the switch does not pass through a state with
    // every toggle off.
    if (!toggles.empty() && toggles[0]) toggles[0]->SetIsOn(true);
    for (size_t i = 1; i < toggles.size(); ++i) {
        if (toggles[i]) toggles[i]->SetIsOn(false);
    }
}

void UIBadgeCase::DeleteAndClearAllCells() {
    for (auto& cell : showCellList) {
        if (engine::GameObject* go = cell->ui.Get()) {
            // Detached at once, so the content's layout no longer counts the cell even if Destroy
            // removes it later.
            go->SetParent(nullptr);
            engine::Destroy(go);
        }
    }
    showCellList.clear();
}

bool UIBadgeCase::noShown() const { return NoGO && NoGO->ActiveSelf(); }

// Rebuilds all cells from the chosen list; the old ones go first in either case. An empty list
// shows the "No" part in place of the scroll view.
void UIBadgeCase::ShowList(int index) {
    DeleteAndClearAllCells();
    const std::vector<MedalOwned>& list = lists_.ByToggle(index);
    if (list.empty()) {
        if (NoGO) NoGO->SetActive(true);
        if (ScrollViewGO) ScrollViewGO->SetActive(false);
        return;
    }
    if (ScrollRectTrans) ScrollRectTrans->SetVerticalNormalizedPosition(1);
    if (NoGO) NoGO->SetActive(false);
    if (ScrollViewGO) ScrollViewGO->SetActive(true);
    if (!ui_cell) return;
    for (const MedalOwned& record : list) {
        engine::GameObject* copy = engine::Instantiate(ui_cell, ui_cell->Parent());
        copy->SetActive(true);
        copy->SetLocalScale({1, 1, 1});
        // The cell made last stands first.
        copy->SetAsFirstSibling();
        showCellList.push_back(std::make_unique<UIBadgeCell>(copy, record.Id, record.Extral, badgecase::PickTimes(record), record.Count,
                                                             [this](int id, const std::vector<std::string>& picks, const std::string& extral, int count) {
                                                                 ShowDetail(id, picks, extral, count);
                                                             }));
    }
}

void UIBadgeCase::OnCaseChanged(int index, bool on) {
    engine::Text* label = labels[index];
    engine::Image* image = caseImageList[index];
    if (on) {
        if (label) {
            label->SetFontSize(bigFont);
            label->SetColor(BadgeCasePage::bigColor.ToColor());
        }
        if (image) image->SetEnabled(false);
        ShowList(index);
    } else {
        if (label) {
            label->SetFontSize(smallFont);
            label->SetColor(BadgeCasePage::smallColor.ToColor());
        }
        if (image) image->SetEnabled(true);
    }
    Rebuild(gameObject()->FindChild("Panel/CaseToggle"));
}

void UIBadgeCase::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    Rebuild(gameObject()->FindChild("Panel/CaseToggle"));
    // Comes before the sorting; ShowList(0) at the end then draws the first list from the new
    // records whether or not a toggle changed.
    ReSetToggle();
    DataManager* data = DataManager::CurrentInstance();
    // The category comes from the item's Param2. A badge without an item gets 0 and stands only in
    // the whole list.
    lists_ = badgecase::SortIntoCases(AchievementsApi::Current().GetOwnMedals(), [data](int id) {
        auto item = data ? data->GetItemConfigById(id) : nullptr;
        return item ? CommonMethod::TryParseInt(item->Param2) : 0;
    });
    if (badgeNumDes) {
        // The text is a format filled with the count; when formatting throws, the error is logged
        // and the label keeps its former text, so the page still opens.
        try {
            badgeNumDes->SetText(CommonMethod::GetText(TextOf(kOwnedCountTextId), static_cast<int>(lists_.all.size())));
        } catch (const std::exception& e) {
            Log::Error(std::string("UIBadgeCase: text 70181 is not a format: ") + e.what());
        }
    }
    ShowList(0);
}

// Draws the list of the selected toggle again from lists_, without asking for the records anew;
// the fresh cells read the favourite again.
void UIBadgeCase::RefreshInfoList() {
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && toggles[i]->isOn()) ShowList(static_cast<int>(i));
    }
}

void UIBadgeCase::ShowDetail(int archivId, const std::vector<std::string>& pickTime, const std::string& extral, int count) {
    engine::Debug::Log("archivId: " + std::to_string(archivId) + "; pickTime: " + Joined(pickTime));
    AchievementsApi::Current().OpenBadgeDetail(MedalOwned(archivId, count, Joined(pickTime), extral));
}

// lists_ holds copies of the records; they are dropped here, and the next opening sorts new ones.
void UIBadgeCase::OnClosed() {
    PageBase::OnClosed();
    lists_ = {};
    DeleteAndClearAllCells();
}

// --- UIBadgeCaseNew ------------------------------------------------------------------------------------------

UIBadgeCaseNew::~UIBadgeCaseNew() = default;

void UIBadgeCaseNew::OnAwake() {
    PageBase::OnAwake();
    engine::GameObject* root = gameObject();
    BadgeCaseBuilder::Options options;
    options.groupTitleSprite = false;
    options.subGroupName = true;
    options.gradientOnShelf = true;
    options.counterPath = "SubTitleBg/Text_describe/Text_number";
    options.rewriteCounters = false;
    options.medalOwner = false;
    // No looks are passed, as the title sprites are off. CreatePage writes the counters once,
    // below the name text where counterPath leads, and a refresh leaves them alone.
    builder_.Init(this, options, {}, listColor);
    builder_.FindTemplates(root);
    // Whole seconds since the start are taken off the server time: at 12:02:05 with 125.7 seconds
    // run, 125 are subtracted and openTick is 12:00:00.
    openTick = ServerNow().AddSeconds(-static_cast<double>(static_cast<int64_t>(engine::Time::RealtimeSinceStartup())));
    if (auto* close = FindPart<engine::Button>(root, "Panel/Title/Close")) close->onClick.AddListener(this, [this] { Close(); });
    if (auto* title = FindPart<engine::Text>(root, "Panel/Title/Text")) title->SetText(TextOf(kTitleTextId));
    // All pages are built now and left active; the first toggle's change hides all but its own.
    for (const badge::Case& c : AchievementsApi::Current().BadgeCaseTree(std::numeric_limits<size_t>::max())) {
        pages.push_back(builder_.CreatePage(c));
    }
    StartRoutine(InitToggle());
    // Filled before OnCaseChanged can run, because InitToggle waits three frames first.
    for (int i = 0; i < kCaseToggles; ++i) caseImageList.push_back(FindPart<engine::Image>(root, "Panel/CaseToggle/Case" + std::to_string(i + 1)));
}

// Allows all toggles off during the setup, binds those with a page and forbids it again once the
// first is on. A toggle is switched off before its listener is added, so that step does not run
// OnCaseChanged.
engine::Routine UIBadgeCaseNew::InitToggle() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    engine::GameObject* bar = gameObject()->FindChild("Panel/CaseToggle");
    if (!bar) co_return;
    auto* group = bar->GetComponent<engine::ToggleGroup>();
    if (group) group->allowSwitchOff = true;
    engine::Toggle* first = nullptr;
    for (int i = 0; i < kCaseToggles; ++i) {
        auto* toggle = FindPart<engine::Toggle>(bar, "Case" + std::to_string(i + 1));
        if (!toggle) continue;
        toggle->SetIsOn(false);
        // A toggle without a case is hidden.
        if (i >= static_cast<int>(pages.size())) {
            toggle->gameObject()->SetActive(false);
            continue;
        }
        if (i == 0) first = toggle;
        toggle->onValueChanged.AddListener(this, [this, i](bool on) { OnCaseChanged(i, on); });
    }
    if (first) first->SetIsOn(true);
    if (group) group->allowSwitchOff = false;
}

// index belongs to a toggle with a page, since InitToggle binds no other, so pages needs no range
// test.
void UIBadgeCaseNew::OnCaseChanged(int index, bool on) {
    auto* label = FindPart<engine::Text>(gameObject(), "Panel/CaseToggle/Case" + std::to_string(index + 1) + "/ClickState/TextUnclick");
    engine::Image* image = index < static_cast<int>(caseImageList.size()) ? caseImageList[index] : nullptr;
    if (on) {
        // Hiding every page first means that the old selection need not be known; it also hides
        // the pages left active by OnAwake.
        for (const auto& page : pages) {
            if (page) page->SetActive(false);
        }
        if (pages[index]) pages[index]->SetActive(true);
        if (builder_.scrollRect) builder_.scrollRect->SetVerticalNormalizedPosition(1);
        if (image) image->SetEnabled(false);
        if (label) {
            label->SetFontSize(BadgeCasePage::bigFont);
            label->SetColor(BadgeCasePage::bigColor.ToColor());
        }
        selected_ = index;
    } else {
        if (image) image->SetEnabled(true);
        if (label) {
            label->SetFontSize(BadgeCasePage::smallFont);
            label->SetColor(BadgeCasePage::smallColor.ToColor());
        }
    }
    Rebuild(gameObject()->FindChild("Panel/CaseToggle"));
}

// Repeated calls with the same value do nothing, so OnBeginClose and OnDestroy can both switch it
// off.
void UIBadgeCaseNew::Listen(bool on) {
    if (on == listening_) return;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoList, this, &UIBadgeCaseNew::RefreshInfoList);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoList, this, &UIBadgeCaseNew::RefreshInfoList);
    }
    listening_ = on;
}

void UIBadgeCaseNew::RefreshInfoList() { builder_.RefreshMedal(openTick); }

void UIBadgeCaseNew::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // Compares with the former openTick, so it must come before the line that sets the new one.
    // Opened at 10:00 and again at 11:00, a badge whose oldest pick is 10:30 is marked New at the
    // second opening.
    builder_.RefreshMedal(openTick);
    Rebuild(gameObject()->FindChild("Panel/CaseToggle"));
    openTick = ServerNow();
    Listen(true);
}

void UIBadgeCaseNew::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    builder_.RefreshHighLightImageLayout(true);
}

void UIBadgeCaseNew::OnBeginClose() {
    PageBase::OnBeginClose();
    Listen(false);
}

void UIBadgeCaseNew::OnDestroy() {
    // Needed when the page is destroyed without closing, as the dispatcher would still hold the
    // listener.
    Listen(false);
    PageBase::OnDestroy();
}

}  // namespace lexora
