/*
 * Decides whether a tab is offered, loads its sub-page, and shows, hides or locks it. The factory
 * picks a creator by function id and hands it the table row; the resulting data object copies what
 * it needs from the row, then instances the template on request. The component on the template's
 * root points back to that data object, which it asks for the lock state on each opening. Loading
 * must come before opening, since it sets this pointer.
 */
#include <map>

#include "app/core/Log.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/info/InfoApi.h"
#include "meta/info/InfoTableCheck.h"

namespace lexora {

std::string InfoSubtubConfig::ToString() const {
    return "InfoSubtubConfig : ID = " + std::to_string(ID) + ", EventID = " + std::to_string(EventID) + ", AlwaysShow = " +
           std::to_string(AlwaysShow) + ", ShowToggle = " + std::to_string(ShowToggle) + ", PrivateShow = " + std::to_string(PrivateShow) +
           ", ToggleNameID = " + std::to_string(ToggleNameID) + ", PrefabPath = " + PrefabPath;
}

// --- The data object ---------------------------------------------------------------------------------------

InfoSubtubDataBase::InfoSubtubDataBase(std::shared_ptr<const InfoSubtubConfig> row) : config(std::move(row)) { Parse(); }

// Ordering by rowid makes the choice stable when several rows share the function id. Without a
// database or a row, config stays null and the parse leaves the defaults.
InfoSubtubDataBase::InfoSubtubDataBase(int functionID) {
    DataManager* data = DataManager::CurrentInstance();
    if (data && data->ConfigSQLite3Operate) {
        auto rows = data->ConfigSQLite3Operate->SelectArrayT<InfoSubtubConfig>("EventID = ? ORDER BY rowid", {Value(functionID)});
        if (rows && !rows->empty()) config = rows->front();
    }
    Parse();
}

void InfoSubtubDataBase::Parse() {
    if (!config) return;
    // Only the value 1 turns a flag on: a ShowToggle of 2 counts as off, and so does an AlwaysShow
    // of 2 below.
    subtubIsOpen = config->ShowToggle == 1;
    ConstantData* constants = ConstantData::Instance();
    unlockLevel = constants ? constants->GetFunctionUnlockLevel(static_cast<E_FunctionConfig>(config->EventID)) : 0;
    LocalLanguage* language = LocalLanguage::Instance();
    toggleName = language ? language->Item(config->ToggleNameID) : std::string();
    prefabPath = config->PrefabPath;
    alwaysOpen = config->AlwaysShow == 1;
    toggleOrder = config->ID;
}

bool InfoSubtubDataBase::ActivityIsUnlock() const {
    // Without a player the level is 0, so only functions with an unlock level of 0 or less pass.
    // The limit itself counts: with an unlock level of 12, level 12 is unlocked and 11 is not.
    const int current = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    return current >= unlockLevel;
}

bool InfoSubtubDataBase::CanShowSubtubPage() {
    // Skips the level test too, so a tab can be offered while its function is still locked; the
    // sub-page then shows its lock overlay.
    if (alwaysOpen) return true;
    return subtubIsOpen && ActivityIsUnlock() && ActivityHasCollected();
}

bool InfoSubtubDataBase::IsSafeTemplatePath(const std::string& path) { return infocheck::IsPlainTemplatePath(path); }

bool InfoSubtubDataBase::LoadPage(engine::GameObject* parent) {
    // The path comes from a table that may be downloaded: only plain relative template names are loaded.
    if (!IsSafeTemplatePath(prefabPath)) {
        Log::Error("Load " + prefabPath + " fail !!!!!!!!!!!!! (not a plain template path)");
        return false;
    }
    engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(prefabPath, parent, true);
    if (!instance) {
        Log::Error("Load " + prefabPath + " fail !!!!!!!!!!!!!");
        return false;
    }
    InfoPageBase* page = instance->GetComponent<InfoPageBase>();
    if (!page) {
        Log::Error("InfoSubtubDataBase: the template " + prefabPath + " has no InfoPageBase on its root");
        return false;
    }
    pageMonoObj = page;
    // Set before InitPage, because that runs the subclass's OnAwake, which may read the data
    // object. The pointer is not owning, so the data object must outlive the page's use of it.
    page->pageData = this;
    page->InitPage();
    return true;
}

// --- The sub-page ------------------------------------------------------------------------------------------

void InfoPageBase::InitPage() {
    OnAwake();
    canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    gameObject()->SetActive(true);
    isInit = true;
}

// Hiding works through the group alone and leaves the object active. Before the page is
// initialised there is no group and this does nothing.
void InfoPageBase::SetVisible(bool visible) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

void InfoPageBase::ApplyLock() {
    // A page without a data object counts as unlocked.
    const bool locked = pageData && !pageData->ActivityIsUnlock();
    if (lockMask) lockMask->gameObject()->SetActive(locked);
    if (!lockText) return;
    lockText->gameObject()->SetActive(locked);
    if (!locked) return;
    LocalLanguage* language = LocalLanguage::Instance();
    const std::string format = language ? language->Item(kLockTextId) : std::string("{0}");
    const int shown = CommonMethod::GetLevelNumberByID(pageData->unlockLevel);
    // The format comes from a text table, so a malformed row must not stop the page from opening.
    try {
        lockText->SetText(CommonMethod::GetText(format, shown));
    } catch (const std::exception& e) {
        // A text row that is not a format shows as it stands.
        Log::Error(std::string("InfoPageBase: text 70402 is not a format: ") + e.what());
        lockText->SetText(format);
    }
}

void InfoPageBase::OnBeginOpen(bool) {
    // Has to come first: it creates the group that SetVisible needs.
    if (!isInit) InitPage();
    SetVisible(true);
    ApplyLock();
    gameObject()->SetActive(true);
    PageIsOpen = true;
}

void InfoPageBase::OnBeginClose(bool hidePage) {
    if (hidePage) {
        OnClosed();
        SetVisible(false);
    }
    PageIsOpen = false;
    // An uninitialised page has no group to hide it, so the object itself is switched off.
    if (!isInit) gameObject()->SetActive(false);
}

void InfoPageBase::OnClosed() {
    // Closing can happen when the resource manager no longer exists; there is then nothing to
    // release.
    if (ResourcesManager* resources = ResourcesManager::CurrentInstance()) resources->ReleaseAssets(AssetOwner(this));
}

// --- The factory -------------------------------------------------------------------------------------------

namespace {

// The map is built on first use, so registering does not depend on the order of static
// initialisation. The second static adds the reset just once, however often this is called.
std::map<int, InfoPageFactory::Creator>& Creators() {
    static std::map<int, InfoPageFactory::Creator> creators;
    static const bool listed = (Registrations::AddReset(&InfoPageFactory::Clear), true);
    (void)listed;
    return creators;
}

}  // namespace

void InfoPageFactory::Register(int eventId, Creator creator) { Creators()[eventId] = std::move(creator); }

bool InfoPageFactory::IsRegistered(int eventId) { return Creators().count(eventId) > 0; }

void InfoPageFactory::Clear() { Creators().clear(); }

std::unique_ptr<InfoSubtubDataBase> InfoPageFactory::CreatePageComponent(std::shared_ptr<const InfoSubtubConfig> config) {
    if (!config) return nullptr;
    auto it = Creators().find(config->EventID);
    // An id registered with an empty creator is treated like an unknown one, as calling an empty
    // std::function would throw.
    if (it == Creators().end() || !it->second) return nullptr;
    return it->second(std::move(config));
}

std::unique_ptr<InfoSubtubDataBase> InfoPageFactory::CreatePageComponent(int functionID) {
    // Asked first, so an id without a tab kind costs no database query.
    if (!IsRegistered(functionID)) return nullptr;
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate) return nullptr;
    auto rows = data->ConfigSQLite3Operate->SelectArrayT<InfoSubtubConfig>("EventID = ? ORDER BY rowid", {Value(functionID)});
    if (!rows || rows->empty()) return nullptr;
    return CreatePageComponent(std::shared_ptr<const InfoSubtubConfig>(rows->front()));
}

}  // namespace lexora
