/*
 * Runs the page around a jam level: buttons, prop counts, gold, the map progress row and the
 * tutorials, while JamManager plays the field. Opening fills the texts and the row and may start a
 * tutorial; after that the page is driven by clicks and by the sub-level, success and failure
 * events. Play time is the archived time plus the stretch since playBeginTime_, and it is reported
 * when a map or level ends. Further pages open through OpenPage, which records the request first.
 */
#include "minigames/jam/UIJam3DGameLevel.h"

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/jam/JamFieldView.h"
#include "minigames/jam/JamGameGuide.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "tile/TileEnginesApi.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::jam {

namespace {

// The handle lives in a function-local static, created on first use. OnBeginOpen stores the page
// in it and OnClosed empties it, so Current() gives nullptr while no page is open.
engine::Handle<UIJam3DGameLevel>& OpenPageHandle() {
    static engine::Handle<UIJam3DGameLevel> page;
    return page;
}

// The prop table: id, sound on success, buy address when none is left.
struct PropRow {
    int id;
    AudioName sound;
    int buyAddress;
};
constexpr PropRow kProps[] = {
    {UIJam3DGameLevel::kRevert, AudioName::Tile_Prop_magnet, 22},
    {UIJam3DGameLevel::kShuffle, AudioName::Tile_Prop_Shuffle, 23},
    {UIJam3DGameLevel::kReplace, AudioName::Tile_Prop_Backout, 24},
};

// A node the template lacks is skipped without a word, and a node without a button gets one, so
// callers can pass their handles unchecked.
void Listen(engine::GameObject* node, engine::Component* owner, std::function<void()> fn) {
    if (!node) return;
    auto* button = node->GetOrAddComponent<engine::Button>();
    button->onClick.AddListener(owner, std::move(fn));
}

void PlaySound(AudioName name) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(name);
}

}  // namespace

// --- The tray picture -------------------------------------------------------------------------------

void TipReplace::Start() {
    JamManager* manager = JamManager::GetSingleton();
    std::vector<int> colours = manager->BoardPlaceColorInfo();
    // The board's colours count only as a whole set: if their number differs from the number of
    // meshes, for example 5 colours for 7 meshes, the fallback row replaces them all. The loop
    // still checks both lengths, because the fallback row need not match the meshes either.
    if (colours.size() != meshes.size()) colours.assign(std::begin(kFallbackColours), std::end(kFallbackColours));
    for (size_t i = 0; i < meshes.size() && i < colours.size(); ++i) {
        if (engine::Graphic* mesh = meshes[i].Get()) mesh->SetColor(manager->GetMaterial(colours[i]));
    }
}

// --- Map progress row -------------------------------------------------------------------------------

void LevelNodeControl::Init(int levelNumber) {
    // Copies from an earlier call go first, so a page that opens again does not show two rows on
    // top of each other.
    for (auto& n : nodes_) {
        if (engine::GameObject* g = n.Get()) engine::Destroy(g);
    }
    nodes_.clear();
    engine::GameObject* tmpl = node.Get();
    if (!tmpl) return;
    tmpl->SetActive(false);
    // The row is centred in its parent, one node every 70 units.
    constexpr float kStep = 70;
    const auto* row = tmpl->Parent() ? tmpl->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a row to measure, the width is taken as exactly that of the nodes, which makes the
    // left margin zero.
    const float width = row ? row->Width() : kStep * static_cast<float>(levelNumber);
    const engine::Vec2 at = tmpl->GetComponent<engine::RectTransform>() ? tmpl->GetComponent<engine::RectTransform>()->AnchoredPosition() : engine::Vec2{};
    for (int i = 0; i < levelNumber; ++i) {
        engine::GameObject* copy = engine::Instantiate(tmpl, tmpl->Parent());
        copy->SetName("Node" + std::to_string(i));
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            // Half of the spare width is the margin, and half a step more reaches the first node's
            // middle. With a width of 350 and 3 nodes the margin is (350 - 210) / 2 = 70, so the
            // nodes stand at 105, 175 and 245.
            rect->SetAnchoredPosition({(width - kStep * static_cast<float>(levelNumber)) * 0.5f + kStep * 0.5f + kStep * static_cast<float>(i), at.y});
        }
        copy->SetActive(true);
        // Child 1 is the mark that SetIndex switches on, so a new row starts unmarked. Child 2 is
        // what Linked reads; it is hidden on the last node, which has no successor.
        if (copy->ChildCount() > 1) copy->GetChild(1)->SetActive(false);
        if (i == levelNumber - 1 && copy->ChildCount() > 2) copy->GetChild(2)->SetActive(false);
        nodes_.emplace_back(copy);
    }
}

// Marks are cumulative: SetIndex(1) marks nodes 0 and 1 and clears the rest, and a negative index
// clears the whole row.
void LevelNodeControl::SetIndex(int pIndex) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        engine::GameObject* n = nodes_[i].Get();
        if (n && n->ChildCount() > 1) n->GetChild(1)->SetActive(pIndex >= static_cast<int>(i));
    }
}

// An index outside the row, a destroyed node or one without the child answers false.
bool LevelNodeControl::Marked(int i) const {
    engine::GameObject* n = i >= 0 && i < NodeCount() ? nodes_[static_cast<size_t>(i)].Get() : nullptr;
    return n && n->ChildCount() > 1 && n->GetChild(1)->ActiveSelf();
}

bool LevelNodeControl::Linked(int i) const {
    engine::GameObject* n = i >= 0 && i < NodeCount() ? nodes_[static_cast<size_t>(i)].Get() : nullptr;
    return n && n->ChildCount() > 2 && n->GetChild(2)->ActiveSelf();
}

// --- Page -------------------------------------------------------------------------------------------

UIJam3DGameLevel* UIJam3DGameLevel::Current() { return OpenPageHandle().Get(); }

void UIJam3DGameLevel::OnAwake() {
    PageBase::OnAwake();
    Listen(close.Get(), this, [this] { OnClickClose(); });
    Listen(revert.Get(), this, [this] { OnClickProp(kRevert); });
    Listen(shuffle.Get(), this, [this] { OnClickProp(kShuffle); });
    Listen(replace.Get(), this, [this] { OnClickProp(kReplace); });
    Listen(shopBtn.Get(), this, [this] {
        PlaySound(AudioName::Tile_Click);
        OpenPage(kShopPage, {});
    });
}

void UIJam3DGameLevel::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    OpenPageHandle() = this;
    TileApi& tile = TileApi::Current();
    playBeginTime_ = TimeUtils::ServerTime();
    if (!pIsBack) {
        // A kill before the level's end costs this heart at the next start; the win clears it. A replay
        // of a won level owes none (the activity's rule, as in its other engines).
        if (!tile.IsRepeatPlay()) tile.SetHeartOwed(true);
        AnalyticsApi::Current().PutTileLevelEntry(0);
    }
    if (engine::Text* text = levelText.Get()) {
        text->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(95004), tile.PlayingLevelIndex()));
    }
    const UiTileGameParam* param = pageParam.As<UiTileGameParam>();
    JamManager* manager = JamManager::GetSingleton();
    // The caller's map count wins when it is positive; otherwise the manager's list of maps
    // decides how many nodes the row gets.
    const int maps = param && param->levelNumber > 0 ? param->levelNumber : static_cast<int>(manager->LevelMaps().size());
    if (LevelNodeControl* nodes = levelNode.Get()) {
        // Init must come before SetIndex, since it rebuilds the nodes with their marks hidden.
        nodes->Init(maps);
        nodes->SetIndex(manager->LevelIndex());
    }
    RefreshProps();
    // A cost of 0 shows the plain balance.
    OnGoldChanged(0);
    TryShowGuide();
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string("Jam"));
}

void UIJam3DGameLevel::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UITileGame.OnOpened");
}

void UIJam3DGameLevel::OnBeginClose() {
    PageBase::OnBeginClose();
    EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(std::string("Jam"));
}

void UIJam3DGameLevel::OnClosed() {
    AdvertsApi::Current().SetBannerActive(false, "UITileGame.OnClosed");
    // The handle is emptied only while it still points to this page; another instance may have
    // stored itself there before this one finished closing.
    if (OpenPageHandle().Get() == this) OpenPageHandle() = nullptr;
    PageBase::OnClosed();
}

void UIJam3DGameLevel::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::CostGold, this, &UIJam3DGameLevel::OnGoldChanged);
    EventDispatcher::AddEventListener(EventKey::E_JamLevelSuccess, this, &UIJam3DGameLevel::OnLevelSuccess);
    EventDispatcher::AddEventListener(EventKey::E_JamLevelFailed, this, &UIJam3DGameLevel::OnLevelFailed);
    EventDispatcher::AddEventListener(EventKey::E_JamSubLevelSuccess, this, &UIJam3DGameLevel::OnSubLevelSuccess);
}

// Mirrors RegisterEvents pair by pair; a listener added there has to be removed here as well.
void UIJam3DGameLevel::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UIJam3DGameLevel::OnGoldChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_JamLevelSuccess, this, &UIJam3DGameLevel::OnLevelSuccess);
    EventDispatcher::RemoveEventListener(EventKey::E_JamLevelFailed, this, &UIJam3DGameLevel::OnLevelFailed);
    EventDispatcher::RemoveEventListener(EventKey::E_JamSubLevelSuccess, this, &UIJam3DGameLevel::OnSubLevelSuccess);
}

// The request is kept in asked_ even when the page does not exist and the answer is false. The
// parameter is turned to text before it is moved into OpenUI, because its content cannot be relied
// on after the move.
bool UIJam3DGameLevel::OpenPage(const std::string& page, PageParam param) {
    // The opening is logged, so a page that is not part of the game still shows what was asked of it.
    asked_.push_back({page, param.ToJson()});
    engine::Debug::Log("UIJam3DGameLevel: opening " + page + " " + asked_.back().param);
    if (!PageFactory::HasPage(page)) {
        engine::Debug::Log("UIJam3DGameLevel: " + page + " is not part of the game");
        return false;
    }
    return PageManager::Instance()->OpenUI(page, std::move(param)) != nullptr;
}

void UIJam3DGameLevel::RefreshProps() {
    TileApi& tile = TileApi::Current();
    const std::pair<engine::Handle<engine::Text>*, int> counts[] = {{&revertCount, kRevert}, {&shuffleCount, kShuffle}, {&replaceCount, kReplace}};
    for (auto [text, id] : counts) {
        if (engine::Text* t = text->Get()) {
            const int n = tile.PropCount(id);
            // The plus sign stands for a count of zero, the case in which a click on the prop
            // leads to the purchase page instead of using it.
            t->SetText(n > 0 ? std::to_string(n) : "+");
        }
    }
}

void UIJam3DGameLevel::OnGoldChanged(int32_t cost) {
    const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
    // The cost that comes with the event is taken off the balance read here: a balance of 500 and
    // a cost of 120 show 380. Without player data the balance counts as 0.
    if (engine::Text* text = goldText.Get()) text->SetText(std::to_string(coins - cost));
}

// Uses a prop if the player has one, otherwise offers to sell it. An id outside the prop table
// does nothing.
void UIJam3DGameLevel::OnClickProp(int propId) {
    const PropRow* row = nullptr;
    for (const PropRow& r : kProps) {
        if (r.id == propId) row = &r;
    }
    if (!row) return;
    TileApi& tile = TileApi::Current();
    if (tile.PropCount(propId) >= 1) {
        JamManager* manager = JamManager::GetSingleton();
        bool done = false;
        switch (propId) {
            case kRevert: done = manager->Undo(); break;
            case kShuffle: done = manager->Shuffle(); break;
            // Replace runs only if CanReplace agrees; a refusal leaves done false.
            case kReplace: done = manager->CanReplace() && manager->Replace(); break;
            default: break;
        }
        // The prop is paid for after the manager has reported success, so a click that could
        // change nothing costs nothing and makes no sound.
        if (!done) return;
        tile.UseProp(propId, 1);
        AnalyticsApi::Current().PutTileHintConsume(propId);
        RefreshProps();
        PlaySound(row->sound);
        return;
    }
    if (!tile.CanShowEntrance()) return;
    // The purchase source is set before the page opens, so it is already in place while that page
    // is being built.
    ShopApi::Current().SetPurchaseSource(row->buyAddress, 0);
    OpenPage(kPropPackPage, nlohmann::json{{"buyAddress", row->buyAddress}});
}

void UIJam3DGameLevel::OnClickClose() { OpenPage(kSlotFullPage, nlohmann::json{{"mode", kGoBackMode}}); }

double UIJam3DGameLevel::PlayTimeSinceBegin() const { return (TimeUtils::ServerTime() - playBeginTime_).TotalSeconds(); }

std::vector<std::pair<int, int>> UIJam3DGameLevel::GetLevelReward(int levelIndex) {
    TileApi& tile = TileApi::Current();
    // A level below the highest one reached pays nothing: playing 4 with 7 reached gives an empty
    // list, playing 7 gives its reward. The test looks at the level being played; levelIndex
    // serves only to look up the reward.
    if (tile.PlayingLevelIndex() < tile.MaxReachLevelIndex()) return {};
    return tile.LevelTotalReward(levelIndex);
}

// Closes the books on one map and starts the next. With 40 s archived and 25 s since the stretch
// began, 65 s are reported; then the archive is emptied and the start time renewed, so the next
// map does not count those seconds again.
void UIJam3DGameLevel::OnSubLevelSuccess(int32_t level) {
    TileApi& tile = TileApi::Current();
    const double t = tile.ArchivedPlayTime() + PlayTimeSinceBegin();
    tile.SetArchivedPlayTime(0);
    playBeginTime_ = TimeUtils::ServerTime();
    const int mapIndex = JamManager::GetSingleton()->LevelIndex() - 1;
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(t), tile.PlayonTimes(), 0, mapIndex, -1);
    if (LevelNodeControl* nodes = levelNode.Get()) nodes->SetIndex(level);
    // The next map is reported as a new entry, to pair with the pass just sent.
    AnalyticsApi::Current().PutTileLevelEntry(0);
}

void UIJam3DGameLevel::OnLevelSuccess(int32_t) {
    // The routine is started only while the page is active in the scene; otherwise the event has
    // no effect here.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(SuccessRoutine());
}

engine::Routine UIJam3DGameLevel::SuccessRoutine() {
    TileApi& tile = TileApi::Current();
    const int playing = tile.PlayingLevelIndex();
    Log::Info("Level " + std::to_string(playing) + " Success!");
    // The rewards are read before SettleLevelWin, which finishes the level: once the highest level
    // reached lies beyond this one, GetLevelReward returns an empty list.
    const std::vector<std::pair<int, int>> rewards = GetLevelReward(playing);
    // The owed heart cleared, the interstitial count and its advert when due, the level finished; the
    // results wait until the advert has given the game its focus back.
    const bool advert = tile.SettleLevelWin();
    // At least one frame passes before hasFocus_ is read, with or without an advert. The loop
    // after it applies only when SettleLevelWin reported one.
    co_await engine::NextFrame{};
    while (advert && !hasFocus_) co_await engine::NextFrame{};
    JamManager* manager = JamManager::GetSingleton();
    const double total = tile.ArchivedPlayTime() + PlayTimeSinceBegin();
    Log::Info("Level " + std::to_string(playing) + " cost:" + std::to_string(static_cast<int>(total)) + " second");
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(total), tile.PlayonTimes(), 0, manager->LevelIndex() - 1, -1);
    tile.ClearPlayonTimes();
    tile.SetArchivedPlayTime(0);
    // Unloading comes after the map index has been read from the manager for the report above.
    manager->UnloadScene();
    nlohmann::json list = nlohmann::json::array();
    // Two numbers in braces become a JSON array, so the page receives rewards as pairs such as
    // [[1, 50], [2, 3]].
    for (auto [id, count] : rewards) list.push_back({id, count});
    OpenPage(kSuccessPage, nlohmann::json{{"level", playing}, {"rewards", list}});
}

void UIJam3DGameLevel::OnLevelFailed(int32_t) {
    TileApi& tile = TileApi::Current();
    // The level is failed in the archive only when TileApi asks for the roll-back; the rest of the
    // handler runs either way.
    if (tile.NeedRollBack()) tile.LevelFail();
    // The time so far goes to the pop-up; the archive starts again from this stretch's beginning.
    const double t = tile.ArchivedPlayTime() + PlayTimeSinceBegin();
    tile.SetArchivedPlayTime(0);
    const int playing = tile.PlayingLevelIndex();
    Log::Error("Level " + std::to_string(playing) + " Failed! Cost:" + std::to_string(static_cast<int>(t)));
    UPlayerPrefs::SetInt("TileGameInterCount", UPlayerPrefs::GetInt("TileGameInterCount", 0) + 1);
    // The pop-up is the same page the close button opens; the mode tells the two uses apart. It
    // gets the play time with its fractions, while the log line above cuts it to whole seconds.
    OpenPage(kSlotFullPage, nlohmann::json{{"mode", kJamFailedMode}, {"replayCount", tile.PlayonTimes()}, {"playTime", t}});
}

// --- Tutorials --------------------------------------------------------------------------------------

void UIJam3DGameLevel::TryShowGuide() {
    const int playing = TileApi::Current().PlayingLevelIndex();
    // A missing key reads as 1, meaning the tutorial is still due, and showing it stores 0. The
    // rules belong to level 1 and the props to later levels, so at most one tutorial starts per
    // opening.
    if (UPlayerPrefs::GetInt(kGuideRulesKey, 1) != 0 && playing == 1) {
        ShowRulesGuide();
    } else if (UPlayerPrefs::GetInt(kGuidePropsKey, 1) != 0 && playing > 1) {
        ShowPropsGuide();
    }
}

// Picks the cells whose figures the rules tutorial has the player tap. Figures that stand Idle or
// Born are collected in grid order and then read backwards: the last one sets the colour and the
// others of that colour follow. Colours 2, 5, 2, 5, 5 give the fifth, fourth and second figure.
// Without a grid the list is empty.
std::vector<int> UIJam3DGameLevel::RulesTutorialCells() {
    JamGrid* grid = JamManager::GetSingleton()->JamGridMono();
    std::vector<VirusItem*> collected;
    if (grid) {
        for (TerrainTile* cell : grid->WalkableTiles()) {
            TileItem* item = cell->RecordedItem();
            VirusItem* figure = item ? item->AsVirus() : nullptr;
            if (figure && (figure->State() == VirusState::Idle || figure->State() == VirusState::Born)) collected.push_back(figure);
        }
    }
    std::vector<int> kept;
    // -1 means that no colour has been chosen yet.
    int colour = -1;
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
        if (colour < 0) colour = (*it)->virusColor;
        if ((*it)->virusColor == colour) kept.push_back((*it)->index);
    }
    return kept;
}

void UIJam3DGameLevel::ShowRulesGuide() {
    const std::vector<int> cells = RulesTutorialCells();
    // This check precedes the change of the key, so a map with too few matching figures leaves the
    // tutorial due for a later opening.
    if (cells.size() < 3) {
        Log::Error("Jam: the first level offers " + std::to_string(cells.size()) + " figures of one colour; the rules tutorial needs three");
        return;
    }
    UPlayerPrefs::SetInt(kGuideRulesKey, 0);
    engine::GameObject* node = ResourcesManager::Instance()->Instantiate(kGuideRules, gameObject());
    JamGameGuide* guide = node ? node->GetComponent<JamGameGuide>() : nullptr;
    if (!guide) {
        Log::Error(std::string("Jam: the tutorial template ") + kGuideRules + " is missing");
        return;
    }
    JamFieldView* view = field.Get() ? field->GetComponent<JamFieldView>() : nullptr;
    const int texts[] = {95123, 95029, 95030};
    for (size_t i = 0; i < 3; ++i) {
        const int cell = cells[i];
        const engine::Vec2 at = view ? view->CellCentre(cell) : engine::Vec2{};
        // The step keeps the cell number, not the figure, and looks the figure up when the action
        // runs; if none is found there, nothing happens. The number is captured by value because
        // the list of cells is gone by then.
        guide->AddCircleStep(texts[i], at, 200, 150, [cell] {
            if (VirusItem* figure = JamManager::GetSingleton()->FigureAt(cell)) figure->OnItemClick();
        });
    }
    guide->AddFullScreenStep(95124, 150);
    // The guide starts once all its steps have been added, here and in the props tutorial.
    guide->StartGuide();
}

void UIJam3DGameLevel::ShowPropsGuide() {
    TileApi& tile = TileApi::Current();
    // The player gets two of each prop along with the tutorial, and the counts are redrawn at once
    // so that the buttons show them.
    for (int id : {kShuffle, kRevert, kReplace}) tile.AddProp(id, 2);
    RefreshProps();
    // The key is stored before the template is looked up, so a missing template cannot lead to the
    // gift being made again at the next opening.
    UPlayerPrefs::SetInt(kGuidePropsKey, 0);
    engine::GameObject* node = ResourcesManager::Instance()->Instantiate(kGuideProps, gameObject());
    JamGameGuide* guide = node ? node->GetComponent<JamGameGuide>() : nullptr;
    if (!guide) {
        Log::Error(std::string("Jam: the tutorial template ") + kGuideProps + " is missing");
        return;
    }
    auto centre = [guide](engine::GameObject* button) { return guide->SpotOf(button); };
    guide->AddFullScreenStep(95032, 0);
    // The circle steps carry no action: they point at the prop buttons without using up a prop.
    guide->AddCircleStep(95035, centre(shuffle.Get()), 200, 0, {});
    guide->AddCircleStep(95125, centre(revert.Get()), 200, 0, {});
    guide->AddCircleStep(95033, centre(replace.Get()), 200, 0, {});
    guide->AddFullScreenStep(95036, 0);
    guide->StartGuide();
}

}  // namespace lexora::jam
