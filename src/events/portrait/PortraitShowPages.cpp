/*
 * Shows the portrait collections outside the event page: an album page, the module on it that
 * presents the running event, and the info page's tile that leads there. The tile opens
 * UIPortraitShow by name; the page builds its album once on awake, then refreshes it on every
 * opening and on each item state change while open. The module is filled by InitData, which
 * decides whether it is visible and which collection its play button serves. Widgets are reached
 * through handles that are tested before use, so a prefab may leave some of them unbound.
 */
#include "events/portrait/PortraitUiHelpers.h"
#include "events/portrait/PortraitShowPages.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPageParams.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "tile/TileApi.h"
#include "events/portrait/PortraitTableCheck.h"
#include "events/portrait/PortraitViews.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

using portrait::CaseSprite;
using portrait::LanguageText;
using portrait::SetText;

// --- UIPortraitShowModule -----------------------------------------------------------------------------

void UIPortraitShowModule::Awake() {
    if (engine::Button* b = playBtn.Get()) b->onClick.AddListener(this, [this] { OnPlayBtnClicked(); });
}

void UIPortraitShowModule::InitData(int enterType) {
    // Stored before the visibility test, so the play button always follows the collection last
    // asked for.
    enterType_ = enterType;
    PortraitCollection* c = PortraitCollection::For(enterType);
    const bool normal = enterType == static_cast<int>(PortraitEnterType::normal);
    PortraitManager& m = *PortraitManager::Instance();
    PortraitEventCore* core = PortraitCollection::Core(enterType);
    // The unlock test applies to the word-game event only; the tile activity's copy needs just to
    // be open and flagged for the home page.
    const bool shown = c && core && c->IsOpen() && core->ShowOnHomePage && (!normal || m.IsUnLock());
    if (!shown) {
        gameObject()->SetActive(false);
        return;
    }
    auto row = c->GetCurrentCaseConfig();
    if (UICountDown* cd = uiCountDown.Get()) cd->Show(c->EndTime(), nullptr);
    const bool complete = c->IsCurCaseComplete();
    SetText(tipText, LanguageText(complete ? 90019 : 80012));
    gameObject()->SetActive(true);
    // The countdown and tip above are renewed on every call, while picture and texts below change
    // only with the case. Without a case row the module stays visible and keeps its earlier
    // picture and title. The cache starts at -1, so the first case found is always drawn.
    if (!row || row->Id == caseIDCache) return;
    caseIDCache = row->Id;
    if (auto sprite = CaseSprite("UI/Portraits/Popups/", row->PopupsId); sprite && upBg.Get()) upBg->SetSprite(sprite);
    if (engine::GameObject* board = bgBoard.Get()) {
        engine::Destroy(board);
        // Clearing the handle makes the removal happen once; a later change of case finds no board
        // and skips this block.
        bgBoard = {};
    }
    SetText(title, LanguageText(row->EventNameId));
    SetText(playBtnText, LanguageText(kShowPlayTextId));
}

void UIPortraitShowModule::OnPlayBtnClicked() {
    if (enterType_ == static_cast<int>(PortraitEnterType::mini_Game)) {
        // The tile activity's current level, unless a flip week has every level done.
        TileApi& tile = TileApi::Current();
        // A tap does nothing in the one excluded state, flip mode with every level finished. In
        // flip mode with levels left, or in another mode, it enters the current level.
        if (!(IsPlayMode(tile.PlayMode(), TilePlayMode::Flip) && tile.AllLevelFinished())) tile.EnterLevel(tile.CurLevelIndex(), true);
        return;
    }
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

// --- UIPortraitShow -----------------------------------------------------------------------------------

void UIPortraitShow::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
    // Builds the groups from the groupCase template once per page object; later openings only call
    // Refresh on them.
    album_.Build(groupCase.Get(), {.withShowPageOnlyCase = true, .currentFirst = true, .tileCasesAsMiniGame = false});
}

void UIPortraitShow::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // The flag keeps one registration per opening, so a second OnBeginOpen without OnClosed in
    // between does not make Refresh run twice for each event.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitShow::Refresh);
        listening_ = true;
    }
    // Needed although the listener is set, because changes made while the page was closed were not
    // heard.
    Refresh();
    if (UIPortraitShowModule* mod = module.Get()) mod->InitData(static_cast<int>(PortraitEnterType::normal));
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void UIPortraitShow::Refresh() { album_.Refresh(); }

void UIPortraitShow::OnClosed() {
    // The dispatcher was given this page's address, so the listener has to be removed before the
    // page can go away. The flag is then lowered so that the next opening registers again.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitShow::Refresh);
        listening_ = false;
    }
    PageBase::OnClosed();
}

std::vector<int> UIPortraitShow::CaseOrder() const { return album_.CaseOrder(); }

// --- UIPortraitInfoEntry ------------------------------------------------------------------------------

void UIPortraitInfoEntry::Awake() {
    if (engine::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { OnPortraitBtnClick(); });
}

// Picks one of four descriptions: a fixed text when the function is switched off, the case name
// while the entry is shown, another fixed text when unlocked with nothing to show, and otherwise
// the unlock level. The button depends on the unlock alone, so the album can be opened between
// events too.
void UIPortraitInfoEntry::Refresh() {
    PortraitManager& m = *PortraitManager::Instance();
    const bool open = m.ShowEntry();
    const bool unlocked = m.IsUnLock();
    auto row = m.GetCurrentCaseConfig();
    if (engine::GameObject* tip = openTip.Get()) tip->SetActive(open);
    // Alpha 0 hides the common image while the entry is open without deactivating its object;
    // white brings it back when the event ends.
    if (engine::Image* common = commonImage.Get()) common->SetColor(open ? engine::Color(1, 1, 1, 0) : engine::Color::White());
    if (engine::Button* b = btn.Get()) b->SetInteractable(unlocked);
    SetText(TipText, LanguageText(80012));
    if (!ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Portrait)) {
        SetText(describtionText, LanguageText(80032));
        return;
    }
    if (open) {
        if (row) {
            if (auto sprite = CaseSprite("UI/Portraits/BackGround/", row->BackgroundId); sprite && bgImage.Get()) bgImage->SetSprite(sprite);
            SetText(describtionText, LanguageText(row->EventNameId));
        }
        if (m.IsCurCaseComplete) SetText(TipText, LanguageText(90019));
    } else if (unlocked) {
        SetText(describtionText, LanguageText(90020));
    } else {
        const int unlock = ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Portrait);
        const auto& levels = DataManager::Instance()->LevelCfgSQL;
        // The unlock value is a level table id, and players should see the row's LevelId. If the
        // value were 40012 and its row carried LevelId 12, the text would say 12; with no table or
        // no row it falls back to 40012.
        std::shared_ptr<LevelConfig> level = levels ? levels->SelectTbyId<LevelConfig>(Value(unlock)) : nullptr;
        SetText(describtionText, CommonMethod::GetText(LanguageText(kUnlockLevelTextId), level ? level->LevelId : unlock));
    }
}

void UIPortraitInfoEntry::OnPortraitBtnClick() {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(UIPortraitShow::kPageName);
}

// Due once the first home step is recorded as done, this one is not, and the event is open and
// unlocked.
bool UIPortraitInfoEntry::GuideDue() {
    PortraitManager& m = *PortraitManager::Instance();
    return UPlayerPrefs::GetInt(kGuideStepOneKey, 0) == 1 && UPlayerPrefs::GetInt(kGuideInfoKey, 0) == 0 && m.IsOpen() && m.IsUnLock();
}

void UIPortraitInfoEntry::QueueGuide(const std::string& pageName) {
    // Written before the page is queued, so GuideDue turns false at once and the same guide is not
    // queued twice.
    UPlayerPrefs::SetInt(kGuideInfoKey, 1);
    PageManager::Instance()->AddOpenTask("UIGuidePortraitshome2", UIGuidePortraitHome2Param{gameObject()->Position()}, pageName);
}

nlohmann::ordered_json UIPortraitInfoEntry::DriverState() const {
    // Unbound widgets are reported as an empty text or false, so the driver can ask at any moment.
    const engine::Text* describe = describtionText.Get();
    return {{"describe", describe ? describe->text() : ""}, {"tappable", btn && btn->interactable()}, {"open", openTip && openTip->ActiveSelf()}};
}

void RegisterPortraitShowPages() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIPortraitShowModule>("UIPortraitShowModule");
    r.Register<UIPortraitShow>("UIPortraitShow")
        .Base<PageBase>();
    r.Register<UIPortraitInfoEntry>("UIPortraitInfoEntry");
}

}  // namespace lexora
