/*
 * Builds the badge case as objects copied from nested templates and keeps the copies' marks up to
 * date. CreatePage makes a page of groups, sub-groups and cells and notes each cell with its badge
 * id in medalListInGroup; RefreshMedal later walks that list and writes medals, marks and
 * counters. Init and FindTemplates must both run before a page is made. The tab builds its first
 * page on awake and the others when their toggle is first chosen, and hands the builder openTick
 * as the time that decides New.
 */
#include "meta/info/BadgeCasePage.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/info/InfoViews.h"
#include "meta/info/BadgeCaseModel.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

using namespace infoviews;

namespace {

// The medal templates are drawn for the detail pop-up; a shelf's cell shows them smaller.
constexpr float kMedalScale = 0.8f;

void SetScale(engine::GameObject* root, std::string_view path, float scale) {
    if (engine::GameObject* go = root ? root->FindChild(path) : nullptr) go->SetLocalScale({scale, scale, scale});
}

}  // namespace

// --- Looks ---------------------------------------------------------------------------------------------------

bool ImagePair::FromJson(const nlohmann::ordered_json& j, ImagePair* out, std::string* error) {
    // Only a value that is no object fails, and error may be null. A missing or mistyped key is
    // passed over and leaves that field of out as it was.
    if (!j.is_object()) {
        if (error) *error = "an image pair is an object";
        return false;
    }
    if (j.contains("titleBg") && j["titleBg"].is_string()) out->titleBg = j["titleBg"].get<std::string>();
    engine::Color c;
    if (j.contains("subTitleBgColor") && engine::detail::ReadColor(j["subTitleBgColor"], &c)) out->subTitleBgColor = engine::Color32::From(c);
    return true;
}

nlohmann::ordered_json ImagePair::ToJson() const {
    return {{"titleBg", titleBg}, {"subTitleBgColor", engine::detail::WriteColor(subTitleBgColor.ToColor())}};
}

bool BadgeGradient::FromJson(const nlohmann::ordered_json& j, BadgeGradient* out, std::string* error) {
    // As for ImagePair, each colour is read on its own: an entry with only "up" changes up and
    // leaves down untouched.
    if (!j.is_object()) {
        if (error) *error = "a gradient is an object";
        return false;
    }
    engine::Color c;
    if (j.contains("up") && engine::detail::ReadColor(j["up"], &c)) out->up = engine::Color32::From(c);
    if (j.contains("down") && engine::detail::ReadColor(j["down"], &c)) out->down = engine::Color32::From(c);
    return true;
}

nlohmann::ordered_json BadgeGradient::ToJson() const {
    return {{"up", engine::detail::WriteColor(up.ToColor())}, {"down", engine::detail::WriteColor(down.ToColor())}};
}

bool BadgeSubtubData::ActivityIsRuning() { return CommonMethod::IsShowAchiviment(); }

// --- Building case pages -------------------------------------------------------------------------------------

void BadgeCaseBuilder::Init(engine::Component* owner, Options options, std::vector<ImagePair> looks, std::vector<BadgeGradient> colours) {
    // The owner is kept as a plain pointer: the cells' click listeners are tied to it and, by the
    // options, loaded pictures too. The two lists become the builder's own, so a later change to
    // the page's fields does not reach it.
    owner_ = owner;
    options_ = std::move(options);
    imagePairs = std::move(looks);
    listColor = std::move(colours);
}

// The templates are nested (Group1, Group2, Group3, Madel, cell), so one missing level leaves each
// deeper pointer null. root itself must not be null.
bool BadgeCaseBuilder::FindTemplates(engine::GameObject* root) {
    scrollRect = FindPart<engine::ScrollRect>(root, "Panel/ScrollView");
    tab1Mould = root->FindChild("Panel/ScrollView/Viewport/Content/Group1");
    tab2Mould = tab1Mould ? tab1Mould->FindChild("Group2") : nullptr;
    tab3Mould = tab2Mould ? tab2Mould->FindChild("Group3") : nullptr;
    medalMould = tab3Mould ? tab3Mould->FindChild("Madel") : nullptr;
    engine::GameObject* defaultMedal = medalMould ? medalMould->FindChild("HD_Madel_default") : nullptr;
    ownedMedalTran = medalMould ? medalMould->FindChild("HD_Madel_cell") : nullptr;
    if (defaultMedal) defaultMedal->SetActive(false);
    if (ownedMedalTran) ownedMedalTran->SetActive(false);
    if (tab1Mould) tab1Mould->SetActive(false);
    // A missing default medal is no error, as nothing is copied from it.
    if (!tab1Mould || !tab2Mould || !tab3Mould || !medalMould || !ownedMedalTran) {
        Log::Error("BadgeCase: the template lacks its case, group, sub-group or cell template");
        return false;
    }
    return true;
}

// The page is copied from Group1, groups from the page's own Group2, sub-groups from the group's
// own Group3, and cells from the one cell template. Row ids become object names. Medals and marks
// are not filled in here, so RefreshMedal has to run afterwards. Without a Group1 template the
// result is null.
engine::GameObject* BadgeCaseBuilder::CreatePage(const badge::Case& c) {
    if (!tab1Mould) return nullptr;
    AchievementsApi& achievements = AchievementsApi::Current();
    engine::GameObject* page = engine::Instantiate(tab1Mould, tab1Mould->Parent());
    page->SetActive(true);
    page->SetName(std::to_string(c.row->id));
    // Hidden before it serves as the mould: each copy is switched on by itself, while the mould
    // stays in the page unseen.
    if (engine::GameObject* inner = page->FindChild("Group2")) inner->SetActive(false);
    engine::GameObject* groupMould = page->FindChild("Group2");
    for (size_t i = 0; i < c.groups.size(); ++i) {
        const badge::Group& g = c.groups[i];
        engine::GameObject* group = engine::Instantiate(groupMould, page);
        group->SetActive(true);
        group->SetName(std::to_string(g.row->id));
        engine::GameObject* subMould = group->FindChild("Group3");
        if (subMould) subMould->SetActive(false);
        // Looks repeat every n groups; an empty look list leaves the template's look.
        const ImagePair* look = imagePairs.empty() ? nullptr : &imagePairs[i % imagePairs.size()];
        if (look && options_.groupTitleSprite && !look->titleBg.empty()) {
            if (auto* title = FindPart<engine::Image>(group, "TitleBg")) {
                title->SetSprite(ResourcesManager::Instance()->Load<engine::Sprite>(look->titleBg, AssetOwner(owner_)));
            }
        }
        SetText(group, "TitleBg/Text", TextOf(g.row->name));
        for (size_t j = 0; j < g.subGroups.size(); ++j) {
            const badge::SubGroup& sg = g.subGroups[j];
            if (!subMould) break;
            engine::GameObject* sub = engine::Instantiate(subMould, group);
            sub->SetActive(true);
            sub->SetName(std::to_string(sg.row->id));
            if (options_.subGroupName) {
                SetText(sub, "SubTitleBg/Text_describe", TextOf(sg.row->name));
            } else if (auto* describe = FindPart<engine::Text>(sub, "SubTitleBg/Text_describe")) {
                describe->SetEnabled(false);
            }
            if (look && options_.groupTitleSprite) {
                if (auto* bg = FindPart<engine::Image>(sub, "SubTitleBg")) bg->SetColor(look->subTitleBgColor.ToColor());
            }
            // The tab colours by group, so the sub-groups of one group look alike; the full page
            // colours by sub-group and starts over in each group. With 2 gradients, sub-group j =
            // 3 takes 3 % 2 = 1 there.
            const size_t colourIndex = options_.gradientOnShelf ? j : i;
            if (!listColor.empty()) {
                engine::GameObject* target = options_.gradientOnShelf ? sub->FindChild("Madel") : sub;
                if (auto* gradient = target ? target->GetComponent<Gradient>() : nullptr) {
                    const BadgeGradient& colours = listColor[colourIndex % listColor.size()];
                    gradient->topColor = colours.up;
                    gradient->bottomColor = colours.down;
                    gradient->RefreshTopBottomColor(colours.up, colours.down);
                    gradient->UpdateMesh();
                }
            }
            if (engine::GameObject* highlight = sub->FindChild("Madel/Image")) needFixedTrans.push_back(highlight);
            engine::GameObject* shelf = sub->FindChild("Madel");
            // The copied shelf keeps hidden copies of the cell and default templates: they are no cells.
            if (shelf) {
                // They are removed at once, so the shelf holds no such child when the real cells
                // are added below.
                for (const char* name : {"HD_Madel_cell", "HD_Madel_default"}) {
                    if (engine::GameObject* stale = shelf->FindChild(name)) engine::DestroyImmediate(stale);
                }
            }
            int owned = 0;
            int listed = 0;
            if (!sg.cells.empty() && shelf) {
                Shelf* entry = nullptr;
                for (Shelf& s : medalListInGroup) {
                    if (s.subGroupId == sg.row->id) entry = &s;
                }
                if (!entry) {
                    // The pointer is taken after push_back, as growth may move the elements; the
                    // loop below adds no shelf, so it stays valid there.
                    medalListInGroup.push_back({sg.row->id, sub, {}, {}});
                    entry = &medalListInGroup.back();
                }
                for (const badge::Cell& cell : sg.cells) {
                    engine::GameObject* copy = engine::Instantiate(ownedMedalTran, shelf);
                    copy->SetName(cell.name);
                    copy->SetActive(true);
                    // cells and ids grow together: index k in one belongs to index k in the other,
                    // which RefreshMedal relies on.
                    entry->cells.push_back(copy);
                    entry->ids.push_back(cell.id);
                    const int id = cell.id;
                    if (auto* button = copy->GetComponent<engine::Button>()) button->onClick.AddListener(owner_, [this, id] { OnBadgeTap(id); });
                    if (achievements.GetMedalOwned(id)) ++owned;
                    ++listed;
                }
            }
            // A sub-group without cells gets "0/0" and no entry in medalListInGroup, so a refresh
            // does not touch it.
            SetText(sub, options_.counterPath, badgecase::CounterText(owned, listed));
        }
    }
    // The page is laid out first because its parent's layout builds on the page's size.
    if (!options_.gradientOnShelf) {
        Rebuild(page);
        Rebuild(page->Parent());
    }
    return page;
}

// Reads the record at the tap, not at the build, so the detail page gets the current count and
// picks; a tap on a badge that is not owned does nothing.
void BadgeCaseBuilder::OnBadgeTap(int id) {
    AchievementsApi& achievements = AchievementsApi::Current();
    if (std::optional<MedalOwned> record = achievements.GetMedalOwned(id)) achievements.OpenBadgeDetail(*record);
}

// Goes over the cells of every page built so far, hidden ones too, and reads each record afresh.
// It has to run after CreatePage and whenever an owned record or the favourite may have changed.
// Without a current archive the favourite counts as 0.
void BadgeCaseBuilder::RefreshMedal(const engine::DateTime& openTick) {
    DataManager* data = DataManager::CurrentInstance();
    const int favourite = data ? data->GetInt(kFavouriteKey, 0) : 0;
    AchievementsApi& achievements = AchievementsApi::Current();
    for (Shelf& shelf : medalListInGroup) {
        int owned = 0;
        for (size_t k = 0; k < shelf.cells.size(); ++k) {
            engine::GameObject* cell = shelf.cells[k].Get();
            // A handle whose object is gone gives null; its slot stays, so cells and ids keep
            // matching.
            if (!cell) continue;
            const int id = shelf.ids[k];
            const std::optional<MedalOwned> record = achievements.GetMedalOwned(id);
            const badgecase::CellMarks marks = badgecase::MarksOf(record, favourite, openTick);
            if (marks.owned) {
                ++owned;
                auto item = data ? data->GetItemConfigById(id) : nullptr;
                engine::GameObject* holder = cell->FindChild("HD_Madel_Icon");
                const std::string icon = item ? item->Icon : std::string();
                engine::GameObject* medal = holder && !icon.empty() ? holder->FindChild(icon) : nullptr;
                if (!medal && holder) {
                    medal = achievements.CreateMedalView(id, record->Count, holder, options_.medalOwner ? AssetOwner(owner_) : AssetOwner());
                    if (medal) {
                        // The view takes the icon's name so that the next refresh finds it with
                        // FindChild and only updates it.
                        medal->SetName(icon);
                        medal->SetLocalScale({kMedalScale, kMedalScale, 1});
                    }
                }
                if (medal) achievements.RefreshMedalView(medal, record->Count, record->Extral);
                if (marks.isNew) SetShown(cell, "State/New", *marks.isNew);
                SetShown(cell, "State/Favourite", marks.favourite);
                SetScale(cell, "State/Gemstone", marks.gem ? 1.0f : 0.0f);
                SetText(cell, "State/Gemstone/Gemstonetext", std::to_string(record->Count));
                SetText(cell, "State/ExtralText", "");
            }
            // For a badge not owned, the marks inside State keep their old values; scaling the
            // whole parent to 0 hides them together.
            SetScale(cell, "State", marks.owned ? 1.0f : 0.0f);
            SetScale(cell, "HD_Madel_Icon", marks.owned ? 1.0f : 0.0f);
            // An owned badge's cell background goes transparent; one not owned shows the empty cell.
            if (auto* image = cell->GetComponent<engine::Image>()) image->SetColor(marks.owned ? engine::Color(1, 1, 1, 0) : engine::Color(1, 1, 1, 1));
        }
        if (options_.rewriteCounters && !shelf.cells.empty()) {
            SetText(shelf.subGroup.Get(), options_.counterPath, badgecase::CounterText(owned, static_cast<int>(shelf.cells.size())));
        }
    }
}

// The highlight lies in the shelf and the shelf in the sub-group, so one step up gives the shelf
// and two the sub-group. The size is copied once and does not follow a later layout change, so
// this has to run again after one.
void BadgeCaseBuilder::RefreshHighLightImageLayout(bool shelfSize) {
    for (const auto& handle : needFixedTrans) {
        engine::GameObject* image = handle.Get();
        engine::GameObject* shelf = image ? image->Parent() : nullptr;
        engine::GameObject* target = shelfSize ? shelf : (shelf ? shelf->Parent() : nullptr);
        if (!target) continue;
        // The sub-group is laid out before its width and height are read; otherwise the size from
        // an earlier layout could be copied.
        if (!shelfSize) Rebuild(target);
        auto* rect = image->GetComponent<engine::RectTransform>();
        auto* targetRect = target->GetComponent<engine::RectTransform>();
        if (rect && targetRect) rect->SetSizeDelta({targetRect->Width(), targetRect->Height()});
    }
}

// --- The tab -------------------------------------------------------------------------------------------------

BadgeCasePage::~BadgeCasePage() = default;

// Only the first case is built here. pages gets its four slots beforehand, so OnCaseChanged can
// index it by toggle and test for an empty slot. Selecting a case is left to InitToggle.
void BadgeCasePage::OnAwake() {
    engine::GameObject* root = gameObject();
    if (!lockMask) lockMask = FindPart<engine::Image>(root, "LockMask");
    if (!lockText) lockText = FindPart<engine::Text>(root, "LockMask/Text");
    pages.assign(kCaseToggles, {});
    builder_.Init(this, {}, imagePairs, listColor);
    builder_.FindTemplates(root);
    // About the app's start on the server's clock.
    openTick = ServerNow().AddSeconds(-static_cast<double>(static_cast<int64_t>(engine::Time::RealtimeSinceStartup())));
    tab1List = AchievementsApi::Current().BadgeCaseTree(kCaseToggles);
    if (!tab1List.empty()) pages[0] = builder_.CreatePage(tab1List[0]);
    StartRoutine(InitToggle());
}

bool BadgeCasePage::CaseBuilt(int index) const { return index >= 0 && index < static_cast<int>(pages.size()) && pages[index].Get(); }

// Three frames pass before the toggles are touched; until then togglesBound_ is false. The routine
// then switches the toggles off, binds those that have a case and selects the first, which runs
// OnCaseChanged for it.
engine::Routine BadgeCasePage::InitToggle() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    engine::GameObject* bar = gameObject()->FindChild("Panel/CaseToggle");
    if (!bar) co_return;
    auto* group = bar->GetComponent<engine::ToggleGroup>();
    // Switching off is allowed during the setup so that the group accepts all toggles off; it is
    // forbidden again at the end, which leaves one case selected.
    if (group) group->allowSwitchOff = true;
    toggles.assign(kCaseToggles, nullptr);
    const int cases = static_cast<int>(tab1List.size());
    for (int i = 0; i < kCaseToggles; ++i) {
        auto* toggle = FindPart<engine::Toggle>(bar, "Case" + std::to_string(i + 1));
        if (!toggle) continue;
        // Done before the listener is added, so this does not run OnCaseChanged.
        toggle->SetIsOn(false);
        // A toggle without a case is hidden, with the separator on its left.
        if (i >= cases) {
            toggle->gameObject()->SetActive(false);
            // With two cases, Case3 goes with Clap2 and Case4 with Clap3.
            if (i >= 1) SetShown(bar, "Clap" + std::to_string(i), false);
            continue;
        }
        toggles[i] = toggle;
        SetText(toggle->gameObject(), "ClickState/TextUnclick", TextOf(tab1List[i].row->name));
        toggle->onValueChanged.AddListener(this, [this, i](bool on) { OnCaseChanged(i, on); });
    }
    togglesBound_ = true;
    if (toggles[0]) {
        // Off first, so that switching on is a real change and OnCaseChanged runs.
        if (toggles[0]->isOn()) toggles[0]->SetIsOn(false);
        toggles[0]->SetIsOn(true);
    }
    if (group) group->allowSwitchOff = false;
}

void BadgeCasePage::OnCaseChanged(int index, bool on) {
    engine::GameObject* bar = gameObject()->FindChild("Panel/CaseToggle");
    const std::string toggle = "Case" + std::to_string(index + 1);
    auto* label = FindPart<engine::Text>(bar, toggle + "/ClickState/TextUnclick");
    // Separator k stands between toggles k and k + 1 (from 1).
    engine::GameObject* left = index > 0 && bar ? bar->FindChild("Clap" + std::to_string(index)) : nullptr;
    engine::GameObject* right = index < kCaseToggles - 1 && bar ? bar->FindChild("Clap" + std::to_string(index + 1)) : nullptr;
    // With three cases, index 2 is the last (2 + 1 >= 3), so Clap3 stays hidden when Case3 is
    // switched off.
    const bool lastCase = index + 1 >= static_cast<int>(tab1List.size());
    if (on) {
        AudioManager::Instance()->PlaySound(AudioName::btn_click, 1, false);
        for (const auto& page : pages) {
            if (page) page->SetActive(false);
        }
        // First choice of this case: CreatePage leaves the cells without marks, so RefreshMedal
        // follows at once. Later choices only show the kept page.
        if (!pages[index] && index < static_cast<int>(tab1List.size())) {
            pages[index] = builder_.CreatePage(tab1List[index]);
            RefreshMedal();
        }
        if (pages[index]) pages[index]->SetActive(true);
        // The pages share one scroll view; 1 is its top, so the new page does not start at the old
        // one's position.
        if (builder_.scrollRect) builder_.scrollRect->SetVerticalNormalizedPosition(1);
        if (label) {
            label->SetFontSize(bigFont);
            label->SetColor(bigColor.ToColor());
        }
        if (left) left->SetActive(false);
        if (right) right->SetActive(false);
        selected_ = index;
    } else {
        if (label) {
            label->SetFontSize(smallFont);
            label->SetColor(smallColor.ToColor());
        }
        if (left) left->SetActive(true);
        // The separator right of the last case leads to a hidden toggle.
        if (right && !lastCase) right->SetActive(true);
    }
    Rebuild(bar);
    builder_.RefreshHighLightImageLayout(false);
}

void BadgeCasePage::RefreshMedal() {
    ++refreshCount;
    builder_.RefreshMedal(openTick);
}

void BadgeCasePage::RefreshInfoList() { RefreshMedal(); }

// The guard makes repeated calls do nothing: OnDestroy after OnBeginClose removes nothing twice,
// and a second opening adds no second listener.
void BadgeCasePage::Listen(bool on) {
    if (on == listening_) return;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoList, this, &BadgeCasePage::RefreshInfoList);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoList, this, &BadgeCasePage::RefreshInfoList);
    }
    listening_ = on;
}

void BadgeCasePage::OnBeginOpen(bool pIsBack) {
    InfoPageBase::OnBeginOpen(pIsBack);
    // Compared with the previous opening (the app's start at the first): then the opening moves on.
    RefreshMedal();
    Rebuild(gameObject()->FindChild("Panel/CaseToggle"));
    openTick = ServerNow();
    Listen(true);
}

void BadgeCasePage::OnOpened(bool pIsBack) {
    InfoPageBase::OnOpened(pIsBack);
    builder_.RefreshHighLightImageLayout(false);
}

void BadgeCasePage::OnBeginClose(bool hidePage) {
    Listen(false);
    InfoPageBase::OnBeginClose(hidePage);
}

// Covers a page destroyed without having closed; the dispatcher would otherwise still hold the
// listener.
void BadgeCasePage::OnDestroy() {
    Listen(false);
    InfoPageBase::OnDestroy();
}

}  // namespace lexora
