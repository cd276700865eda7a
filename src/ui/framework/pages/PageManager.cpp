/*
 * Keeps the stack of open pages, bottom first in mActivePages, and runs their opening, closing and
 * return from history as coroutines. A request gets its page from the active list, the cache or
 * the factory, then goes through DoOpenPage or DoClosePage, which move the page between the
 * visible and the hidden root and hold input locked meanwhile. Opening a full page closes the
 * others into mPageHistory, and closing it brings them back. Pop-ups queued per full page are
 * opened one at a time by PopTask. Init must come first, since GetPage yields null without the
 * factory.
 */
#include "ui/framework/pages/PageManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/audio/AudioManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "ui/framework/pages/GuidePositions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/TopBar.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "app/core/ClassState.h"
#include "ui/framework/widgets/BlurMask.h"

namespace lexora {

// Defined here, where PageFactory is a complete type, because destroying mPageFactory needs it.
PageManager::PageManager() = default;
PageManager::~PageManager() = default;

// --- Lifecycle -----------------------------------------------------------------------------------------

void PageManager::Init() {
    if (mInitialized) {
        Log::Error("PageManager.Init: Already initialized!");
        return;
    }
    mPageFactory = std::make_unique<PageFactory>();
    mActivePages.clear();
    mCachedPages.Clear();
    mPageHistory.clear();
    engine::GameObject* mainUI = gameObject()->FindChild("MainUI");
    // Without a top bar uiMain stays null, which the other methods accept.
    uiMain = mainUI ? mainUI->GetComponent<TopBar>() : nullptr;
    if (!pageRoot || !hiddenPageRoot) Log::Error("PageManager.Init: the UI root has no page root or hidden page root");
    // A routine of an earlier manager that stopped mid-opening (scene reload) cannot clear it any more.
    OpenTaskOpening = false;
    mInitialized = true;
}

void PageManager::Uninit() { StartLockedTask(UninitRoutine()); }

// Pages that are not cached are destroyed by their own closing, so the loop below deals only with
// the cached ones. Clearing mInitialized last lets Init run again afterwards.
engine::Routine PageManager::UninitRoutine() {
    if (!mInitialized) {
        Log::Error("PageManager.Uninit: not initizlie!");
        co_return;
    }
    CloseActivePagesAndSaveHistory(false);
    // Gives the closings started above a frame to run before the cached pages are destroyed.
    co_await engine::NextFrame();
    // A copy of handles, because the loop waits while closing and a page may be gone, or the cache
    // changed, when it resumes.
    std::vector<engine::Handle<PageBase>> cached;
    for (auto& [name, page] : mCachedPages) cached.push_back(page);
    for (auto& page : cached) {
        if (page && page->isOpen) co_await DoClosePage(page, false);
        if (PageBase* p = page.Get()) engine::Destroy(p->gameObject());
    }
    mCachedPages.Clear();
    // Also drops the entries that the closing at the top of this routine has just saved.
    mPageHistory.clear();
    mPageFactory.reset();
    mCurrentPage.Reset();
    mActivePages.clear();
    mInitialized = false;
}

// --- Pages -----------------------------------------------------------------------------------------------

PageBase* PageManager::GetPage(const std::string& pPageName) {
    if (!mPageFactory) {
        Log::Error("PageManager: not initialized, cannot make the page " + pPageName);
        return nullptr;
    }
    // Looked up by row name: the active pages first, so an open page is never made twice, then the
    // cache, and last the factory.
    for (auto& page : mActivePages) {
        if (page && page->PageName() == pPageName) return page.Get();
    }
    if (auto* cached = mCachedPages.Find(pPageName); cached && *cached) return cached->Get();
    PageBase* page = mPageFactory->CreatePage(pPageName, hiddenPageRoot.Get());
    if (!page) return nullptr;
    engine::Handle<PageBase> made(page);
    page->PageAwake();
    // OnAwake is page code and may destroy its own page; the handle shows that, while the raw
    // pointer would dangle.
    if (!made) return nullptr;
    // A page that is not cached is known to the manager only once DoOpenPage puts it in the active
    // list, so a caller that does not open it must pass it to DiscardUnopened.
    if (page->alwaysInMemory()) mCachedPages[pPageName] = made;
    return page;
}

PageBase* PageManager::CachedPage(const std::string& pageName) const {
    const auto* cached = mCachedPages.Find(pageName);
    return cached ? cached->Get() : nullptr;
}

// Cleans up a page that GetPage returned but nobody opened. An open page or a cached one is left
// alone, because GetPage may have returned an existing object.
void PageManager::DiscardUnopened(PageBase* page) {
    if (page && !page->isOpen && !page->alwaysInMemory()) engine::Destroy(page->gameObject());
}

void PageManager::RemoveActive(PageBase* page) {
    // Handles of destroyed pages are swept out in the same pass. Erasing invalidates iterators,
    // which is why callers that close pages in a loop walk a copy of the list.
    mActivePages.erase(std::remove_if(mActivePages.begin(), mActivePages.end(),
                                      [page](const engine::Handle<PageBase>& p) { return !p || p.Get() == page; }),
                       mActivePages.end());
}

PageBase* PageManager::TopPage() const {
    for (auto it = mActivePages.rbegin(); it != mActivePages.rend(); ++it) {
        if (*it) return it->Get();
    }
    return nullptr;
}

// A page whose template gives it a canvas of its own draws at that canvas's sorting order, above every
// page without one, whatever the order they opened in. A page without one, opened over such a page (a
// reward page or the shop opened from it), would show beneath it and take no taps there: it gets a canvas
// just above the highest sorted page open, and loses it again when it opens with none open.
void PageManager::KeepAboveSortedPages(PageBase* page) {
    engine::GameObject* go = page->gameObject();
    mRaisedPages.erase(std::remove_if(mRaisedPages.begin(), mRaisedPages.end(), [](const auto& h) { return !h; }), mRaisedPages.end());
    // Tells a canvas added here earlier from one that came with the template; the former may be
    // adjusted again, the latter must not be.
    const bool raisedBefore = std::find(mRaisedPages.begin(), mRaisedPages.end(), engine::Handle<engine::GameObject>(go)) != mRaisedPages.end();
    engine::Canvas* own = go->GetComponent<engine::Canvas>();
    if (own && !raisedBefore) return;  // the template's own order holds
    bool sortedOpen = false;
    int top = 0;
    for (const auto& other : mActivePages) {
        // The page itself is already in the active list when DoOpenPage calls this, so it must not
        // be measured against itself.
        if (!other || other.Get() == page) continue;
        const engine::Canvas* canvas = other->gameObject()->GetComponent<engine::Canvas>();
        if (!canvas || !canvas->overrideSorting || !canvas->Enabled()) continue;
        // The first sorted canvas sets top outright, so negative orders work: -5 and -3 give -3,
        // and the page gets -2. Starting the maximum from 0 would give 1.
        top = sortedOpen ? std::max(top, canvas->sortingOrder) : canvas->sortingOrder;
        sortedOpen = true;
    }
    if (!sortedOpen) {
        // Sorting is switched off but the canvas stays, and so does the entry in mRaisedPages, so
        // the next opening still knows it as an added one.
        if (own) own->overrideSorting = false;
        return;
    }
    if (!own) {
        own = go->AddComponent<engine::Canvas>();
        mRaisedPages.emplace_back(go);
    }
    own->overrideSorting = true;
    own->sortingOrder = top + 1;
}

// Multiplies what each open page's mask lets through: masks going to 0.6 and 0.5 leave 0.4 * 0.5 =
// 0.2, so the veil becomes 0.8. It uses the target opacity and not the current one, since the veil
// runs its own change over duration.
void PageManager::DimTopBarWithMasks(float duration) {
    TopBar* bar = uiMain.Get();
    if (!bar) return;
    float clear = 1;  // the share of the bar that shows through the masks
    // Only a bar sitting directly on the UI root is dimmed. Once a page has taken it as a child,
    // clear stays 1 and the veil goes to 0.
    if (bar->gameObject()->Parent() == gameObject()) {
        for (const auto& page : mActivePages) {
            if (page && page->isOpen && page->PageMask()) clear *= 1 - std::clamp(page->MaskTarget(), 0.0f, 1.0f);
        }
    }
    bar->SetVeil(1 - clear, duration);
}

void PageManager::MoveTopBarTo(engine::GameObject* parent) {
    if (TopBar* bar = uiMain.Get()) UGUIUtility::SetCusParent(bar->gameObject(), parent, false, false, false);
}

// --- Locked tasks ----------------------------------------------------------------------------------------

void PageManager::StartLockedTask(engine::Routine task) { StartRoutine(LockedTask(std::move(task))); }

// The guard lives in this coroutine's frame, so the input lock lasts until the inner task has
// finished, including its waits.
engine::Routine PageManager::LockedTask(engine::Routine task) {
    // The flag is one boolean for all locked tasks; the count held by the guard keeps input blocked
    // until the last of them ends.
    mSwitchLock = true;
    InputLockGuard lock;
    co_await task;
    mSwitchLock = false;
}

// Locks or unlocks directly, with no guard to release it, so each call with true needs a matching
// call with false.
void PageManager::SetSwitchLock(bool value) {
    mSwitchLock = value;
    SetTransparentShadowActive(value);
}

void PageManager::SetTransparentShadowActive(bool InActive) {
    if (InActive) {
        InputLockManager::Instance()->Lock();
    } else {
        InputLockManager::Instance()->UnLock();
    }
}

// --- Opening ---------------------------------------------------------------------------------------------

PageBase* PageManager::OpenUI(const std::string& pPageName, PageParam pPageParam) {
    // The page is made before the routine starts, so the caller gets it at once while the opening
    // may go on over later frames. Null is returned when it could not be made.
    engine::Handle<PageBase> page(GetPage(pPageName));
    StartLockedTask(OpenTaskRoutine(page, std::move(pPageParam)));
    return page.Get();
}

engine::Routine PageManager::OpenTaskRoutine(engine::Handle<PageBase> page, PageParam param) {
    // Held true until the opening has ended, on each way out, because PopTask opens nothing while
    // it is set.
    OpenTaskOpening = true;
    PageBase* p = page.Get();
    if (!p) {
        OpenTaskOpening = false;
        co_return;
    }
    if (p->isOpen) {
        DoReopenPage(p, std::move(param));
        OpenTaskOpening = false;
        co_return;
    }
    if (p->isFullPage()) {
        // Done before DoOpenPage adds the new page to the active list; otherwise the page would be
        // closed and saved along with the ones it replaces.
        CloseActivePagesAndSaveHistory(true);
    } else if (PageBase* current = mCurrentPage.Get()) {
        current->OnCoveredByOtherPage();
    }
    co_await DoOpenPage(page, std::move(param), true, false);
}

// Shared by fresh openings and returns from history. The page must have its row, as pages from
// GetPage do, because pageConfig is read without a check.
engine::Routine PageManager::DoOpenPage(engine::Handle<PageBase> page, PageParam param, bool pPlayAnimation,
                                        bool pIsBack) {
    InputLockGuard lock;
    PageBase* p = page.Get();
    if (!p) {
        OpenTaskOpening = false;
        co_return;
    }
    // The page joins the list before its opening animation, so queries already see it; isOpened
    // tells whether it has finished.
    if (std::find(mActivePages.begin(), mActivePages.end(), page) == mActivePages.end()) mActivePages.push_back(page);
    mCurrentPage = page;
    UGUIUtility::SetCusParent(p->gameObject(), pageRoot.Get(), false, false, false);
    KeepAboveSortedPages(p);
    // A page whose row names top-bar buttons carries the bar as its child while open; DoClosePage
    // gives it back to the root.
    if (!p->pageConfig->mainUIButton.empty()) MoveTopBarTo(p->gameObject());
    co_await p->OpenPage(std::move(param), pPlayAnimation, pIsBack);
    // The handle is tested again because the page may have been destroyed during the wait. Queued
    // pop-ups belong to a full page, so only a full page's opening starts the queue, and
    // popTaskRunning prevents a second runner.
    if (page && page->isFullPage() && !popTaskRunning) StartRoutine(PopTask());
    OpenTaskOpening = false;
}

void PageManager::DoReopenPage(PageBase* page, PageParam param) {
    if (!page->isFullPage()) {
        // Takes the pop-up out and appends it again, which makes it the top page: with Home, A, B
        // open, reopening A gives Home, B, A.
        RemoveActive(page);
        mActivePages.emplace_back(page);
        mCurrentPage = page;
        page->Reopen(std::move(param));
        return;
    }
    // For a full page the pop-ups over it are closed without animation and without going to
    // history. The copy is needed because each closing removes its page from mActivePages.
    std::vector<engine::Handle<PageBase>> pages = mActivePages;
    for (auto& other : pages) {
        if (other && !other->isFullPage()) StartRoutine(DoClosePage(other, false));
    }
    mCurrentPage = page;
}

// Walks from top to bottom, so the full page is saved last: Home, A, B become the entries B, A,
// Home. Going back pops from the end and gets Home, A, B, the original order.
// CloseCurrentPageRoutine depends on this layout, in which a full page is followed downwards by
// its own pop-ups.
void PageManager::CloseActivePagesAndSaveHistory(bool pPlayAnimation) {
    std::vector<engine::Handle<PageBase>> pages = mActivePages;
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        PageBase* p = it->Get();
        if (!p) continue;
        // Saved before the closing starts, while the page still holds its parameter. Pages whose
        // row has no CanBack are closed and not remembered.
        if (p->saveToHistory()) mPageHistory.emplace_back(*p);
        StartRoutine(DoClosePage(*it, pPlayAnimation));
    }
}

// --- Closing ---------------------------------------------------------------------------------------------

void PageManager::ClosePage(PageBase* pPageToClose) { StartLockedTask(CloseTask(pPageToClose)); }

// Runs without LockedTask, so mSwitchLock is untouched; input is blocked by the guards in
// DoClosePage and DoOpenPage.
void PageManager::CloseCurrentPage() {
    if (mCurrentPage) StartRoutine(CloseCurrentPageRoutine());
}

// Closes a page anywhere in the stack by first removing what lies above it. With Home, A, B open,
// closing A shuts B at once, makes A current and then closes A with its animation.
engine::Routine PageManager::CloseTask(engine::Handle<PageBase> page) {
    PageBase* p = page.Get();
    auto at = std::find(mActivePages.begin(), mActivePages.end(), page);
    if (!p || !p->isOpen || at == mActivePages.end()) {
        Log::Error("pageToClose is not open page:" + (p ? p->gameObject()->Name() : std::string()));
        co_return;
    }
    if (p != mCurrentPage.Get()) {
        // Copied before any closing starts, since RemoveActive would invalidate the iterator at.
        std::vector<engine::Handle<PageBase>> above(at + 1, mActivePages.end());
        for (auto it = above.rbegin(); it != above.rend(); ++it) StartRoutine(DoClosePage(*it, false));
        mCurrentPage = page;
    }
    co_await CloseCurrentPageRoutine();
}

engine::Routine PageManager::CloseCurrentPageRoutine() {
    // Kept separately because mCurrentPage is changed below before the closing page is done with.
    engine::Handle<PageBase> closing = mCurrentPage;
    PageBase* current = closing.Get();
    if (!current) co_return;

    if (!current->isFullPage()) {
        // A pop-up may not close as the last page, as nothing would be left to show beneath it;
        // the request is logged and dropped.
        if (mActivePages.size() <= 1) {
            Log::Error("After the cover page closed there is no active page");
            co_return;
        }
        // Removed before TopPage is asked, so that the answer is the page underneath and not the
        // one closing.
        RemoveActive(current);
        PageBase* top = TopPage();
        if (top) top->OnCoverPageRemove(current->gameObject()->Name());
        mCurrentPage = top;
        co_await DoClosePage(closing, true);
        co_return;
    }

    // Started and not awaited, so the old page's leaving animation runs alongside the previous
    // page's entry.
    StartRoutine(DoClosePage(closing, true));
    mCurrentPage.Reset();
    // A full page whose page can no longer be made is skipped with the pop-ups saved with it.
    while (!mPageHistory.empty() && mPageHistory.back().isFullPage) {
        // Copied, because pop_back destroys the entry that back() refers to.
        PageHistory entry = mPageHistory.back();
        mPageHistory.pop_back();
        engine::Handle<PageBase> previous(GetPage(entry.pageName));
        if (previous) {
            // Awaited before the pop-ups follow, so they are appended above their full page. The
            // inner loop stops at the next full-page entry, which belongs to an earlier step back.
            co_await DoOpenPage(previous, entry.pageParam, true, true);
            while (!mPageHistory.empty() && !mPageHistory.back().isFullPage) {
                PageHistory popup = mPageHistory.back();
                mPageHistory.pop_back();
                PageBase* page = GetPage(popup.pageName);
                if (!page) {
                    Log::Error("PageManager: the page " + popup.pageName + " of the history cannot be made, skipped");
                    continue;
                }
                if (page->IsStillNeedBackByCloseOther()) {
                    // Returning pop-ups appear without animation, one after another, since the
                    // full page under them has already played its own.
                    co_await DoOpenPage(page, popup.pageParam, false, true);
                } else {
                    DiscardUnopened(page);
                }
            }
            co_return;
        }
        Log::Error("PageManager: the page " + entry.pageName + " of the history cannot be made, skipped");
        while (!mPageHistory.empty() && !mPageHistory.back().isFullPage) mPageHistory.pop_back();
    }
    // Reached when the end of the history has no full page that can be made, which includes an
    // empty history; the default page is opened instead.
    Log::Error("History wrong! Prepage is not full page?");
    co_await BackToHomeRoutine();
}

engine::Routine PageManager::DoClosePage(engine::Handle<PageBase> page, bool pPlayAnimation) {
    InputLockGuard lock;
    PageBase* p = page.Get();
    if (!p) co_return;
    // Leaves the list before its closing protocol runs, so a page that is fading out no longer
    // counts as open for TopPage, CheckPageIsOpen or PopTask.
    RemoveActive(p);
    co_await p->ClosePage(pPlayAnimation);
    // The page may have been destroyed while it was closing, so the pointer is taken from the
    // handle anew.
    p = page.Get();
    if (!p) co_return;
    UGUIUtility::SetCusParent(p->gameObject(), hiddenPageRoot.Get(), false, false, false);
    TopBar* bar = uiMain.Get();
    // The bar is taken back only if it still hangs on this page, as a page opened in the meantime
    // may have taken it already. This has to come before the Destroy below, which would take a
    // child bar along.
    if (!p->pageConfig->mainUIButton.empty() && bar && bar->gameObject()->Parent() == p->gameObject()) {
        MoveTopBarTo(gameObject());
    }
    if (!p->alwaysInMemory()) engine::Destroy(p->gameObject());
}

void PageManager::BackToHomeUI() { StartLockedTask(BackToHomeRoutine()); }

engine::Routine PageManager::BackToHomeRoutine() {
    co_await OpenTaskRoutine(GetPage(DEFAULT_PAGE_NAME), {});
    // Cleared after the opening, because opening a full page saves the pages it closes; clearing
    // earlier would leave those entries behind.
    mPageHistory.clear();
}

void PageManager::CloseAndRemoveFromHistory(const std::string& pageName) {
    for (auto& page : mActivePages) {
        if (page && page->gameObject()->Name() == pageName) {
            ClosePage(page.Get());
            // Stops here because closing a page can change the list being walked.
            break;
        }
    }
    // Searches from the newest entry and cuts the history from the match to its end. For a full
    // page the cut starts at its pop-ups, stored just before it: in A, Home, B, Shop, where A and
    // B are pop-ups, removing Shop starts the cut at B and leaves A, Home.
    for (size_t i = mPageHistory.size(); i-- > 0;) {
        if (mPageHistory[i].pageName != pageName) continue;
        size_t from = i;
        if (mPageHistory[i].isFullPage) {
            while (from > 0 && !mPageHistory[from - 1].isFullPage) --from;
        }
        mPageHistory.erase(mPageHistory.begin() + static_cast<std::ptrdiff_t>(from), mPageHistory.end());
        break;
    }
}

void PageManager::ShowUI() { StartLockedTask(ShowUIRoutine()); }

// Shows the pages from the bottom up, each awaited before the next; only full pages are animated.
// The copy keeps the walk valid if pages open or close during a wait.
engine::Routine PageManager::ShowUIRoutine() {
    std::vector<engine::Handle<PageBase>> pages = mActivePages;
    for (auto& page : pages) {
        if (page) co_await page->Show(page->isFullPage());
    }
}

void PageManager::HideUI(bool pPlayAnimation) { StartLockedTask(HideUIRoutine(pPlayAnimation)); }

// Goes from the top down, so pop-ups vanish before the page under them. The pages remain in the
// active list, which lets ShowUI bring the same ones back.
engine::Routine PageManager::HideUIRoutine(bool pPlayAnimation) {
    std::vector<engine::Handle<PageBase>> pages = mActivePages;
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (*it) co_await (*it)->Hide(pPlayAnimation && (*it)->isFullPage());
    }
}

// --- Pop-up queue ----------------------------------------------------------------------------------------

void PageManager::AddOpenTask(const std::string& uiName, PageParam param, const std::string& wantOpenInFullPage,
                              int32_t priority) {
    std::string fullPage = wantOpenInFullPage;
    // An empty name ties the pop-up to the full page open now; with none open there is no queue to
    // put it in.
    if (fullPage.empty()) {
        PageBase* current = GetCurrentFullPage();
        if (!current) {
            Log::Error("AddOpenTask failed: no full page is open, open task name = " + uiName);
            return;
        }
        fullPage = current->PageName();
    }
    AddOpenTask(OpenTask(uiName, std::move(param), fullPage, priority));
}

// Queues a pop-up under the full page it waits for, which need not be open yet.
void PageManager::AddOpenTask(OpenTask task) {
    if (!mPageFactory) {
        Log::Error("AddOpenTask failed: PageManager is not initialized, open task name = " + task.pageName);
        return;
    }
    std::shared_ptr<UISystemConfig> config = mPageFactory->GetPageConfig(task.pageName);
    if (!config) {
        Log::Error("AddOpenTask failed: no UISystemConfig row, open task name = " + task.pageName);
        return;
    }
    // Only pop-ups may be queued: opening a full page would close the very page that the queue
    // belongs to.
    if (config->CloseOtherPage) {
        Log::Error("AddOpenTask failed: Should Add level 2 UI , open task name = " + task.pageName);
        return;
    }
    Task& queue = dicTask[task.wantRootFullPageName];
    queue.name = task.wantRootFullPageName;
    if (!task.openParams.HasJson()) {
        engine::Debug::LogWarning("AddOpenTask: the parameter of " + task.pageName +
                                  " has no JSON form; duplicates are found by object only");
    }
    // Looks through the queues of all full pages, not just the target's. The same page with the
    // same parameter content is refused; with other content it takes the sort of the last one met
    // plus 1, so after a queued sort of 4 it gets 5 and opens later at equal priority.
    for (auto& [fullPage, other] : dicTask) {
        for (const OpenTask& queued : other.list) {
            if (queued.pageName != task.pageName) continue;
            if (queued.openParams.SameContent(task.openParams)) {
                engine::Debug::LogError("AddOpenTask failed: Task is already exist!");
                return;
            }
            task.sort = queued.sort + 1;
        }
    }
    // A priority of -1 stands for the one in the page's row.
    if (task.priority == -1) task.priority = config->Priority;
    dicTask.Find(task.wantRootFullPageName)->list.push_back(std::move(task));
    if (!popTaskRunning) StartRoutine(PopTask());
}

// Removes the first queued task with this name and returns its priority, or -1 when there is none.
// Further tasks of the same page stay queued.
int32_t PageManager::RemoveOpenTask(const std::string& uiName) {
    for (auto& [fullPage, queue] : dicTask) {
        auto it = std::find_if(queue.list.begin(), queue.list.end(),
                               [&](const OpenTask& t) { return t.pageName == uiName; });
        if (it == queue.list.end()) continue;
        int32_t priority = it->priority;
        queue.list.erase(it);
        return priority;
    }
    return -1;
}

// Runs while the current full page has queued pop-ups, opening each when that page stands alone.
// It ends when the queue is empty; AddOpenTask or the next full page's opening starts it again.
engine::Routine PageManager::PopTask() {
    popTaskRunning = true;
    while (true) {
        // With no full page open the routine ends; the next full page that finishes opening starts it.
        PageBase* full = GetCurrentFullPage();
        if (!full) break;
        // Copied, since the page may be destroyed during the wait below.
        const std::string name = full->PageName();
        const Task* queue = dicTask.Find(name);
        if (!queue || queue->list.empty()) break;
        co_await engine::EndOfFrame();
        full = GetCurrentFullPage();
        // The page must be the same one, fully opened, with no pop-up over it and no opening under
        // way. Otherwise it looks again after 0.2 s, starting from whichever full page is then on
        // show.
        if (!full || full->PageName() != name || ActivePageCount() > 1 || !full->isOpened || OpenTaskOpening) {
            co_await engine::WaitSeconds(0.2f);
            continue;
        }
        // Looked up again because tasks may have been removed during the wait; an empty list goes
        // back to the top, where the loop ends.
        Task* ready = dicTask.Find(name);
        if (ready->list.empty()) continue;
        // Lower numbers go first, by priority and then by sort: (2, 0), (1, 1), (1, 0) become (1,
        // 0), (1, 1), (2, 0). Full ties keep the order in which they were queued.
        std::stable_sort(ready->list.begin(), ready->list.end(), [](const OpenTask& a, const OpenTask& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.sort < b.sort;
        });
        // Taken off the queue before it opens, so that the page's own queue calls during its opening
        // see the queue without it.
        OpenTask next = std::move(ready->list.front());
        ready->list.erase(ready->list.begin());
        // Not awaited: the checks above hold back the next task until this pop-up has closed.
        OpenUI(next.pageName, next.openParams);
    }
    popTaskRunning = false;
}

// --- Queries ---------------------------------------------------------------------------------------------

PageBase* PageManager::GetCurrentFullPage() const {
    // A full page counts from the moment DoOpenPage lists it, so callers that need it finished
    // must check isOpened too.
    for (auto& page : mActivePages) {
        if (page && page->isFullPage()) return page.Get();
    }
    return nullptr;
}

std::string PageManager::GetCurrentUIName() const {
    PageBase* current = mCurrentPage.Get();
    return current ? current->gameObject()->Name() : std::string();
}

bool PageManager::CheckPageIsOpen(const std::string& pageName) const {
    return std::any_of(mActivePages.begin(), mActivePages.end(),
                       [&](const engine::Handle<PageBase>& p) { return p && p->gameObject()->Name() == pageName; });
}

// Lists the pages above the target, topmost first: with Home, A, B open, Home gives B, A. A null
// target or one that is not open gives an empty list.
std::vector<PageBase*> PageManager::GetCoverPage(PageBase* targetPage) const {
    std::vector<PageBase*> above;
    for (auto it = mActivePages.rbegin(); it != mActivePages.rend(); ++it) {
        if (it->Get() == targetPage && targetPage) return above;
        if (*it) above.push_back(it->Get());
    }
    return {};
}

engine::Rect PageManager::GetUIRect() const {
    engine::GameObject* root = pageRoot.Get();
    engine::RectTransform* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetRect() : engine::Rect();
}

engine::Vec3 PageManager::GetGuidePos(const std::string& uiname) const {
    return GuidePositions::Current().OnHomePage(uiname);
}

engine::Vec3 PageManager::GetSucceedGuidePos(const std::string& uiname) const {
    return GuidePositions::Current().OnLevelComplete(uiname);
}

// --- Top bar ---------------------------------------------------------------------------------------------

void PageManager::SetMainUIButton(bool InSetting, bool InBack, bool InShop, bool InMap, bool InInfo, bool InCup,
                                  bool InMedal) {
    SetSettingButtonActive(InSetting);
    SetBackButtonActvie(InBack);
    SetShopButtonActive(InShop);
    SetMapButtonActive(InMap);
    SetInfoButtonActive(InInfo);
    SetCupButtonActive(InCup);
    SetMedalButtonActive(InMedal);
}

// The bar calls from here on look at uiMain each time: without a bar the setters do nothing and
// the getters return a default value or null.
void PageManager::SetShopButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetShopButtonActive(active);
}
void PageManager::SetSettingButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetSettingButtonActive(active);
}
void PageManager::SetMapButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetMapButtonActive(active);
}
void PageManager::SetBackButtonActvie(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetBackButtonActive(active);
}
void PageManager::SetInfoButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetInfoButtonActive(active);
}
void PageManager::SetCupButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetCupButtonActive(active);
}
void PageManager::SetMedalButtonActive(bool active) {
    if (TopBar* bar = uiMain.Get()) bar->SetMedalButtonActive(active);
}
void PageManager::CupPositionAdaptive() {
    if (TopBar* bar = uiMain.Get()) bar->CupPositionAdaptive();
}
engine::Vec3 PageManager::GetGiftTipPos() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetGiftTipPos() : engine::Vec3();
}
engine::Vec3 PageManager::GetCupBtnPos() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetCupBtnPos() : engine::Vec3();
}
engine::Vec3 PageManager::GetShopCoinPos() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetShopCoinPos() : engine::Vec3();
}
engine::Vec3 PageManager::GetInfoBtnPos() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetInfoBtnPos() : engine::Vec3();
}
engine::GameObject* PageManager::GetCupTrans() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetCupTrans() : nullptr;
}
int32_t PageManager::GetCupScore() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetCupScore() : 0;
}
engine::GameObject* PageManager::GetShopRootTran() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetShopRootTran() : nullptr;
}
engine::GameObject* PageManager::GetUIMainMedalBtn() const {
    TopBar* bar = uiMain.Get();
    return bar ? bar->GetMedalBtn() : nullptr;
}
void PageManager::ShowToast(int32_t InId, const std::string& InParams) {
    if (TopBar* bar = uiMain.Get()) bar->ShowToast(InId, InParams);
}
TopBar* PageManager::GetUiMain() const { return uiMain.Get(); }

// --- Coin fly --------------------------------------------------------------------------------------------

void PageManager::FlyGold(engine::Vec3 pStartPosition, int32_t pGoldCount, PropFrom pPropFrom, bool pNeedAddGoldCount,
                          bool isShowBgAndAddImage) {
    // ExtraWord's 1.5 s leaves a landing wait of 0.5 s in the routine; 0.9 s gives -0.1, so that
    // wait is skipped.
    float flyTime = pPropFrom == PropFrom::ExtraWord ? 1.5f : 0.9f;
    StartRoutine(FlyGoldRoutine(pStartPosition, pGoldCount, pPropFrom, pNeedAddGoldCount, isShowBgAndAddImage, flyTime));
}

// The wind zone goes on at once, the refresh event follows at 0.6 s and the shop button is looked
// at after 0.9 s. The bar is fetched again after each wait, because it may be gone by then.
engine::Routine PageManager::FlyGoldRoutine(engine::Vec3 pStartPosition, int32_t pGoldCount, PropFrom pPropFrom,
                                            bool pNeedAddGoldCount, bool isShowBgAndAddImage, float flyTime) {
    // The flight ends 1 s before its time; a shorter flight does not wait at all.
    const float landing = flyTime - 1;
    TopBar* bar = uiMain.Get();
    if (bar) bar->SetWindZoneActive(true);
    AudioManager::Instance()->PlaySound(AudioName::gold_fly, 1, false);
    if (engine::GameObject* effect = ResourcesManager::Instance()->Instantiate("Effect/Taril_wind", nullptr, true)) {
        if (engine::GameObject* coin = effect->FindChild("coin")) {
            if (auto* particles = coin->GetComponent<engine::ParticleSystem>()) particles->startLifetime = flyTime;
        }
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->SetAutoDestroy(true);
        UGUIUtility::SetCusParent(effect, bar ? bar->gameObject() : nullptr, false, false, false);
        // Placed after it gets its parent, so that the start position is the last word on where
        // the effect stands.
        effect->SetPosition(pStartPosition);
    }
    // Credited before the first wait, so the balance does not depend on the routine running to its
    // end; the refresh event comes 0.6 s later.
    if (pNeedAddGoldCount && DataManager::Player) DataManager::Player->CreditBalance(pGoldCount, pPropFrom, false);
    co_await engine::WaitSeconds(0.6f);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    co_await engine::WaitSeconds(0.3f);
    bar = uiMain.Get();
    if (!bar) co_return;
    // With the shop button already showing, nothing has to be revealed or hidden again, so only
    // the wind zone is switched off after the landing.
    if (bar->GetShopButtonActive()) {
        if (landing > 0) co_await engine::WaitSeconds(landing);
        if (TopBar* b = uiMain.Get()) b->SetWindZoneActive(false);
        co_return;
    }
    bar->SetGoldBtnAndBgAndAddImageIsShow(isShowBgAndAddImage);
    // Shows the button just for the landing. It is hidden again 1 s after the wind stops, about
    // 2.4 s from the start for a 1.5 s flight.
    bar->SetShopButtonActiveTemp(true);
    if (landing > 0) co_await engine::WaitSeconds(landing);
    if (!uiMain) co_return;
    uiMain->SetWindZoneActive(false);
    co_await engine::WaitSeconds(1);
    if (!uiMain) co_return;
    uiMain->SetShopButtonActiveTemp(false);
    uiMain->SetShopButtonEnable(false);
}

// --- Page events -----------------------------------------------------------------------------------------

void PageManager::RegisterUiBeginOpeneEvent(const PageEventHandler& handler) {
    // Each pair of methods below is tied to one event key, so a handler must be removed through
    // the counterpart of the method that added it.
    EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, handler);
}
void PageManager::UnRegisterUiBeginOpenEvent(const PageEventHandler& handler) {
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, handler);
}
void PageManager::RegisterUiOpenedEvent(const PageEventHandler& handler) {
    EventDispatcher::AddEventListener(EventKey::E_PageOpened, handler);
}
void PageManager::UnRegisterUiOpenedEvent(const PageEventHandler& handler) {
    EventDispatcher::RemoveEventListener(EventKey::E_PageOpened, handler);
}
void PageManager::RegisterUiBeginCloseEvent(const PageEventHandler& handler) {
    EventDispatcher::AddEventListener(EventKey::E_PageBeginClose, handler);
}
void PageManager::UnRegisterUiBeginCloseEvent(const PageEventHandler& handler) {
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginClose, handler);
}
void PageManager::RegisterUiClosedEvent(const PageEventHandler& handler) {
    EventDispatcher::AddEventListener(EventKey::E_PageClosed, handler);
}
void PageManager::UnRegisterUiClosedEvent(const PageEventHandler& handler) {
    EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, handler);
}

namespace {
// The page system's class-wide flags, back with the one reset.
void ResetPageState() {
    PageManager::OpenTaskOpening = false;
    BlurMask::RT = nullptr;
    BlurMask::NeedRenewInHomepage = false;
    BlurMask::NeedRenew = false;
}
// The constant exists for its initialiser: the comma expression registers the reset and the four
// watched values during static initialisation, then yields true.
const bool kPagesListed = (Registrations::AddPlayReset(&ResetPageState), WatchState("PageManager::OpenTaskOpening", PageManager::OpenTaskOpening),
                           WatchState("BlurMask::RT", BlurMask::RT), WatchState("BlurMask::NeedRenewInHomepage", BlurMask::NeedRenewInHomepage),
                           WatchState("BlurMask::NeedRenew", BlurMask::NeedRenew), true);
}  // namespace

}  // namespace lexora
