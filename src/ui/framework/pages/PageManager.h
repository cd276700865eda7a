// The page stack. Opens pages by name from their UISystemConfig rows, keeps the open pages (one full
// page at the bottom, pop-ups above it in opening order, the current page on top), closes them with
// their animations, saves in a history the pages a full page covered and brings them back when it
// closes, keeps pages whose row asks for the cache, carries the top bar into the pages that show it,
// and runs the pop-up queue of the current full page.
//
// The manager sits on the UI root template "UI/Root/UIRoot", which holds the page root, the hidden page
// root (parent of made and closed pages) and the child "MainUI" with the top bar. Every open and close
// runs as a routine hosted by the manager: a started routine runs at once to its first wait, and so
// does a routine it waits on, which the orders of hooks and page events rely on (a page that started
// closing has left the active list before the next statement runs). Each open or close routine and
// each locked task holds one input-lock count while it runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/MonoSingleton.h"
#include "app/items/PropFrom.h"
#include "data/records/OrderedMap.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageHistory.h"
#include "ui/framework/pages/PageParam.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class PageBase;
class PageFactory;
class TopBar;

class PageManager : public MonoSingleton<PageManager> {
public:
    // A pop-up waiting in the queue of a full page.
    class OpenTask {
    public:
        OpenTask() = default;
        OpenTask(std::string pageName, PageParam openParams, std::string wantRootFullPageName, int32_t priority)
            : pageName(std::move(pageName)),
              wantRootFullPageName(std::move(wantRootFullPageName)),
              openParams(std::move(openParams)),
              priority(priority) {}
        std::string pageName;
        std::string wantRootFullPageName;
        PageParam openParams;
        int32_t priority = -1;  // -1: the row's Priority
        int32_t sort = 0;       // order among queued pop-ups of the same name
    };
    // The queue of one full page.
    class Task {
    public:
        std::vector<OpenTask> list;
        std::string name;
    };

    static constexpr const char* DEFAULT_PAGE_NAME = "UIHomePage";
    // True from the start of an open task until its page has finished opening (one flag for all).
    static inline bool OpenTaskOpening = false;

    PageManager();
    ~PageManager() override;

    // --- Lifecycle ---
    void Init();
    void Uninit();
    bool IsInitialized() const { return mInitialized; }

    // --- Opening and closing (the work runs as routines) ---
    // The page, already begun opening, or null when it cannot be made.
    PageBase* OpenUI(const std::string& pPageName, PageParam pPageParam = {});
    void ClosePage(PageBase* pPageToClose);
    void CloseCurrentPage();
    void BackToHomeUI();
    void CloseAndRemoveFromHistory(const std::string& pageName);
    void ShowUI();
    void HideUI(bool pPlayAnimation);

    // --- Pop-up queue ---
    // An empty wantOpenInFullPage means the current full page; priority -1 means the row's Priority.
    void AddOpenTask(const std::string& uiName, PageParam param = {}, const std::string& wantOpenInFullPage = "",
                     int32_t priority = -1);
    void AddOpenTask(OpenTask task);
    // Removes one queued pop-up of that name; its priority, or -1 when none is queued.
    int32_t RemoveOpenTask(const std::string& uiName);

    // --- Queries ---
    PageBase* GetCurrentFullPage() const;
    int ActivePageCount() const { return static_cast<int>(mActivePages.size()); }
    std::string GetCurrentUIName() const;
    bool CheckPageIsOpen(const std::string& pageName) const;
    // The active pages above the page, top first; empty when it is not open.
    std::vector<PageBase*> GetCoverPage(PageBase* targetPage) const;
    // The page root's rectangle (the UI area) and its size.
    engine::Rect GetUIRect() const;
    float GetUIHeight() const { return GetUIRect().height; }
    float GetUIWidth() const { return GetUIRect().width; }
    // Where the home page's and the level-complete view's tutorial pointers point (GuidePositions).
    engine::Vec3 GetGuidePos(const std::string& uiname) const;
    engine::Vec3 GetSucceedGuidePos(const std::string& uiname) const;
    engine::Vec3 GetGameMenuGuidePos(const std::string& uiname) const { return engine::Vec3(); }

    // --- Input ---
    // True takes one input-lock count, false gives one back.
    void SetTransparentShadowActive(bool InActive);
    bool SwitchLock() const { return mSwitchLock; }
    void SetSwitchLock(bool value);

    // --- Top bar ---
    void SetMainUIButton(bool InSetting, bool InBack, bool InShop, bool InMap, bool InInfo, bool InCup, bool InMedal);
    void SetShopButtonActive(bool active);
    void SetSettingButtonActive(bool active);
    void SetMapButtonActive(bool active);
    void SetBackButtonActvie(bool active);
    void SetInfoButtonActive(bool active);
    void SetCupButtonActive(bool active);
    void SetMedalButtonActive(bool active);
    void CupPositionAdaptive();
    engine::Vec3 GetGiftTipPos() const;
    engine::Vec3 GetCupBtnPos() const;
    engine::Vec3 GetShopCoinPos() const;
    engine::Vec3 GetInfoBtnPos() const;
    engine::GameObject* GetCupTrans() const;
    int32_t GetCupScore() const;
    engine::GameObject* GetShopRootTran() const;
    engine::GameObject* GetUIMainMedalBtn() const;
    void ShowToast(int32_t InId, const std::string& InParams);
    TopBar* GetUiMain() const;

    // --- Coin fly ---
    // Coins fly from the world position to the top bar's coin counter (1.5 s for bonus words, 0.9 s
    // otherwise), credited to the player first when pNeedAddGoldCount is set.
    void FlyGold(engine::Vec3 pStartPosition, int32_t pGoldCount, PropFrom pPropFrom, bool pNeedAddGoldCount,
                 bool isShowBgAndAddImage);

    // --- Page events (normal listeners of E_PageBeginOpen, E_PageOpened, E_PageBeginClose, E_PageClosed) ---
    using PageEventHandler = Callback<std::string, PageBase*>;
    static void RegisterUiBeginOpeneEvent(const PageEventHandler& handler);
    static void UnRegisterUiBeginOpenEvent(const PageEventHandler& handler);
    static void RegisterUiOpenedEvent(const PageEventHandler& handler);
    static void UnRegisterUiOpenedEvent(const PageEventHandler& handler);
    static void RegisterUiBeginCloseEvent(const PageEventHandler& handler);
    static void UnRegisterUiBeginCloseEvent(const PageEventHandler& handler);
    static void RegisterUiClosedEvent(const PageEventHandler& handler);
    static void UnRegisterUiClosedEvent(const PageEventHandler& handler);

    // --- State, for the pages and the queue ---
    const std::vector<engine::Handle<PageBase>>& ActivePages() const { return mActivePages; }
    const std::vector<PageHistory>& PageHistoryList() const { return mPageHistory; }
    PageBase* CurrentPage() const { return mCurrentPage.Get(); }
    PageBase* CachedPage(const std::string& pageName) const;
    size_t CachedPageCount() const { return mCachedPages.size(); }
    const OrderedMap<std::string, Task>& QueuedTasks() const { return dicTask; }
    bool PopTaskRunning() const { return popTaskRunning; }
    PageFactory* Factory() const { return mPageFactory.get(); }

    engine::Handle<engine::GameObject> pageRoot;        // set on the template
    engine::Handle<engine::GameObject> hiddenPageRoot;  // set on the template

private:
    PageBase* GetPage(const std::string& pPageName);
    void StartLockedTask(engine::Routine task);
    engine::Routine LockedTask(engine::Routine task);
    engine::Routine OpenTaskRoutine(engine::Handle<PageBase> page, PageParam param);
    engine::Routine DoOpenPage(engine::Handle<PageBase> page, PageParam param, bool pPlayAnimation, bool pIsBack);
    engine::Routine DoClosePage(engine::Handle<PageBase> page, bool pPlayAnimation);
    engine::Routine CloseTask(engine::Handle<PageBase> page);
    engine::Routine CloseCurrentPageRoutine();
    engine::Routine BackToHomeRoutine();
    engine::Routine ShowUIRoutine();
    engine::Routine HideUIRoutine(bool pPlayAnimation);
    engine::Routine UninitRoutine();
    engine::Routine PopTask();
    engine::Routine FlyGoldRoutine(engine::Vec3 pStartPosition, int32_t pGoldCount, PropFrom pPropFrom,
                                   bool pNeedAddGoldCount, bool isShowBgAndAddImage, float flyTime);
    void DoReopenPage(PageBase* page, PageParam param);
    void CloseActivePagesAndSaveHistory(bool pPlayAnimation);
    void RemoveActive(PageBase* page);
    PageBase* TopPage() const;
    void KeepAboveSortedPages(PageBase* page);
    void MoveTopBarTo(engine::GameObject* parent);
public:
    // Dims the top bar as the pop-ups' masks dim the pages beneath, while no open page carries the bar:
    // the masks' opacities as they are going, combined; over the duration. Called by a page when its
    // mask starts to change.
    void DimTopBarWithMasks(float duration);

private:
    // A page made by GetPage that was not opened and is not cached: nobody can reach it any more.
    void DiscardUnopened(PageBase* page);

    // Pop-up queue.
    OrderedMap<std::string, Task> dicTask;
    bool popTaskRunning = false;

    std::unique_ptr<PageFactory> mPageFactory;
    engine::Handle<PageBase> mCurrentPage;
    std::vector<engine::Handle<PageBase>> mActivePages;
    // Pages given a canvas of their own to draw above the sorted pages open beneath them.
    std::vector<engine::Handle<engine::GameObject>> mRaisedPages;
    OrderedMap<std::string, engine::Handle<PageBase>> mCachedPages;
    std::vector<PageHistory> mPageHistory;
    engine::Handle<TopBar> uiMain;
    bool mInitialized = false;
    bool mSwitchLock = false;

    LEXORA_FIELDS(PageManager, pageRoot, hiddenPageRoot);
};

}  // namespace lexora
