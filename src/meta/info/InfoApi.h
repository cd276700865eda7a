// How a feature puts a tab on the player's info page "UIInfoNew": one InfoSubtubDataBase subclass (is
// the feature running, has the player something to see), one InfoPageBase subclass on the root of the
// sub-page's template, one factory entry by function id (InfoPageFactory::Register, from the feature's
// Register function) and one InfoSubtubConfig row.
//
// A sub-page is loaded the first time its tab shows and then kept: closing hides it (no opacity, no
// input), it is never destroyed while the info page lives.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/info/InfoSubtubConfig.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class InfoPageBase;

// The data object of one tab, made from its row once, when the info page object is made.
class InfoSubtubDataBase {
public:
    // From a row.
    explicit InfoSubtubDataBase(std::shared_ptr<const InfoSubtubConfig> row);
    // From the first row whose EventID is the function id; without one, HasConfig() is false.
    explicit InfoSubtubDataBase(int functionID);
    virtual ~InfoSubtubDataBase() = default;
    InfoSubtubDataBase(const InfoSubtubDataBase&) = delete;
    InfoSubtubDataBase& operator=(const InfoSubtubDataBase&) = delete;

    // The owning feature runs now; the player has something to see on the sub-page.
    virtual bool ActivityIsRuning() = 0;
    virtual bool ActivityHasCollected() = 0;

    // Instances the template under the parent, takes its InfoPageBase and initialises it; false (logged)
    // when the path is refused, the template does not load or its root has no sub-page component.
    bool LoadPage(engine::GameObject* parent);
    // The player's current level has reached the function's unlock level.
    bool ActivityIsUnlock() const;
    // Always offered; else offered when the row shows it, it is unlocked and something was collected
    // (asked in that order, stopping at the first no).
    bool CanShowSubtubPage();

    bool HasConfig() const { return config != nullptr; }
    InfoPageBase* page() const { return pageMonoObj.Get(); }

    // A template path a downloaded row may name: relative, plain names ([A-Za-z0-9_-]) between "/".
    static bool IsSafeTemplatePath(const std::string& path);

    std::shared_ptr<const InfoSubtubConfig> config;
    bool subtubIsOpen = false;
    int unlockLevel = 0;
    std::string toggleName;
    std::string prefabPath;
    bool alwaysOpen = false;
    int toggleOrder = 0;

protected:
    engine::Handle<InfoPageBase> pageMonoObj;

private:
    void Parse();
};

// The root component of a sub-page template. The info page forwards its own hooks to the sub-page that
// shows; overrides call the base first.
class InfoPageBase : public engine::Component {
public:
    static constexpr int kLockTextId = 70402;

    // OnAwake, the visibility group taken or added, the object activated; once.
    virtual void InitPage();
    // Initialises first when needed; visible with input; the lock state; PageIsOpen.
    virtual void OnBeginOpen(bool pIsBack);
    // With hidePage: OnClosed, then invisible without input. Always clears PageIsOpen; a page never
    // initialised is also deactivated.
    virtual void OnBeginClose(bool hidePage);
    virtual void OnOpened(bool pIsBack) {}
    virtual void OnCoveredByOtherPage() {}
    virtual void OnCoverPageRemove(const std::string& pPageName) {}
    // Releases what was loaded with this page as owner.
    virtual void OnClosed();

    bool PageIsOpen = false;
    bool isInit = false;
    InfoSubtubDataBase* pageData = nullptr;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // The lock overlay, both optional (set on the template).
    engine::Handle<engine::Image> lockMask;
    engine::Handle<engine::Text> lockText;

protected:
    // The subclass finds its widgets and builds its static view.
    virtual void OnAwake() = 0;

private:
    void SetVisible(bool visible);
    void ApplyLock();
};

// An entrance that a feature puts on the older info page "UIInfo" (a component of the page's template):
// refreshed each time the page begins to open. After the page opened, the page asks the entrances in
// its order whether their tutorial is due; the first that is due is marked shown and queued over the
// page, pointing at the entrance. The entrance of the crown seasons runs its own routine instead.
class InfoEntranceBase : public engine::Component {
public:
    virtual void Refresh() {}
    virtual bool GuideDue() { return false; }
    virtual void QueueGuide(const std::string& /*pageName*/) {}
    virtual engine::Routine AfterOpened(const std::string& /*pageName*/) { co_return; }
    // What it shows, for the automation driver.
    virtual nlohmann::ordered_json DriverState() const { return nlohmann::ordered_json::object(); }
};

// Picks a tab's data class by the row's function id.
class InfoPageFactory {
public:
    using Creator = std::function<std::unique_ptr<InfoSubtubDataBase>(std::shared_ptr<const InfoSubtubConfig>)>;
    // A feature's tab kind (the last registration of an id wins).
    static void Register(int eventId, Creator creator);
    static bool IsRegistered(int eventId);
    // The data object of a row; none for a function id without a tab kind.
    static std::unique_ptr<InfoSubtubDataBase> CreatePageComponent(std::shared_ptr<const InfoSubtubConfig> config);
    // The same from a function id's first row; none without a row or a tab kind.
    static std::unique_ptr<InfoSubtubDataBase> CreatePageComponent(int functionID);
    static void Clear();
};

}  // namespace lexora
