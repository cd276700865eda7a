/*
 * Shows portrait chips won in the climb arriving in the album, then presents the portraits they
 * complete and any extra chips the gift meter gives out. The album page draws the stored counts
 * first, has the manager claim the chips, and then flies one chip view after another to its
 * portrait or to the meter. When the flights end or are skipped, a follow-up routine opens the two
 * inner panels in turn and waits on their IsOpening flag, which their Hide clears. The last page
 * here only lists the chips and hands the same rewards on to the album page. Views are held by
 * handles and checked again after waits and in tween callbacks, because they can be destroyed
 * while a routine is suspended.
 */
#include "events/luckyclimb/UIMtLuckEventPortraits.h"

#include <cmath>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Debug.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/MtLuckUi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

using luckyclimb::ui::Bind;
using luckyclimb::ui::Shown;

using M = MtLuckEventManager;
using luckyclimb::MtLuckPortraitItem;
using luckyclimb::MtLuckRewardItem;

// Drops every listener of the button, not just the one a panel added, so a button passed here
// should not carry handlers from elsewhere.
void Unbind(const engine::Handle<engine::Button>& button) {
    if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}

// Moves a view under the layer at its centre, straight, unscaled.
void Centre(engine::GameObject* view, engine::GameObject* layer) {
    if (!view || !layer) return;
    // The parent changes first because the position, rotation and scale set below are relative to
    // the new parent.
    view->SetParent(layer, false);
    view->SetLocalPosition({0, 0, 0});
    view->SetLocalRotation(engine::Quat::Identity());
    view->SetLocalScale({1, 1, 1});
}

// Where a node stands in the layer's own space.
engine::Vec3 In(engine::GameObject* layer, engine::GameObject* node) {
    // With the layer or the node missing the result is the origin, so a flight aimed with it ends
    // at the layer's centre instead of failing.
    return layer && node ? layer->InverseTransformPoint(node->Position()) : engine::Vec3();
}

// The grid's cell height and row spacing (of the node's grid layout).
std::pair<float, float> GridRows(engine::GameObject* node) {
    // Without a grid layout both values are 0, and the heights computed from them lose their cell
    // and spacing parts.
    if (auto* grid = node ? node->GetComponent<engine::GridLayoutGroup>() : nullptr) return {grid->cellSize.y, grid->spacing.y};
    return {0.f, 0.f};
}

void SetContentSize(engine::ScrollRect* scroll, float width, float height) {
    if (engine::RectTransform* c = scroll ? scroll->content.Get() : nullptr) c->SetSizeDelta({width, height});
}

}  // namespace

// --- The get-portraits panel ------------------------------------------------------------------------------

void UIMtLuckEventInternalGetPortraits::Show(const std::vector<int>& portraitIds, engine::Handle<engine::GameObject> target) {
    // An empty list leaves IsOpening untouched, so a caller waiting for the panel to close goes
    // straight on, and portraitIds[0] below is known to exist.
    if (portraitIds.empty()) return;
    IsOpening = true;
    gameObject()->SetActive(true);
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    animTarget = target;
    items.clear();
    const size_t n = portraitIds.size();
    // One and two portraits have fixed views of their own; three or more share the scrolling grid.
    // Five ids, for example, give layout 3.
    layout = n == 1 ? 1 : n == 2 ? 2 : 3;
    Shown(mode1Obj, layout == 1);
    Shown(mode2Obj, layout == 2);
    Shown(mode3Obj, layout == 3);
    if (layout == 1) {
        if (MtLuckPortraitItem* item = mode1PortraitItem.Get()) {
            // A lone portrait does not react to a click of its own; the claim button below does
            // the work for it.
            item->SetClickCallback(nullptr);
            item->SetPortraitIcon(portraitIds[0], false);
            items.push_back(mode1PortraitItem);
        }
        // The claim button wears it at once, then flies it to the head (which wears it again).
        Bind(claimButton, this, [this] {
            if (MtLuckPortraitItem* item = mode1PortraitItem.Get()) {
                item->OnClickUseBtn();
                onClickPortrait(item);
            }
        });
    } else if (layout == 2) {
        // Layout 2 means exactly two ids, so both indexes are in range. A view that is not set is
        // passed over, and the other one still works.
        const engine::Handle<MtLuckPortraitItem>* both[2] = {&mode2PortraitItem1, &mode2PortraitItem2};
        for (size_t i = 0; i < 2; ++i) {
            if (MtLuckPortraitItem* item = both[i]->Get()) {
                item->SetPortraitIcon(portraitIds[i], true);
                item->SetClickCallback([this](MtLuckPortraitItem* it) { onClickPortrait(it); });
                items.push_back(*both[i]);
            }
        }
        // With more than one portrait the claim button only closes the panel. A portrait is put on
        // just when its own view is clicked.
        Bind(claimButton, this, [this] { Hide(); });
    } else {
        engine::ScrollRect* scroll = scrollRect.Get();
        engine::GameObject* content = scroll && scroll->content.Get() ? scroll->content->gameObject() : nullptr;
        const auto [cell, spacing] = GridRows(content);
        // Two portraits stand in a row and an odd one takes a row of its own: five portraits give
        // (5 + 1) / 2 = 3 rows, so the content is three cells and two gaps high.
        const int rows = static_cast<int>((n + 1) / 2);
        SetContentSize(scroll, 0, rows * cell + (rows - 1) * spacing);
        if (MtLuckPortraitItem* t = mode3PortraitItem.Get(); t && content) {
            for (int id : portraitIds) {
                MtLuckPortraitItem* item = engine::Instantiate(t, content);
                item->gameObject()->SetActive(true);
                item->SetPortraitIcon(id, true);
                item->SetClickCallback([this](MtLuckPortraitItem* it) { onClickPortrait(it); });
                // Remembered apart from items because Hide destroys just these clones; the fixed
                // views of the other layouts belong to the panel and must survive. A clone moved
                // to the animation layer by a click is still found through this list.
                made.emplace_back(item);
                items.emplace_back(item);
            }
        }
        Bind(claimButton, this, [this] { Hide(); });
    }
    Bind(closeButton, this, [this] { Hide(); });
}

// The clicked view is lifted out of its layout to the centre of the animation layer, where Fly
// picks it up. Fly's local coordinates only fit because the view is a child of that layer by then.
void UIMtLuckEventInternalGetPortraits::onClickPortrait(MtLuckPortraitItem* item) {
    if (!item) return;
    Centre(item->gameObject(), animRoot.Get());
    AudioManager::Instance()->PlaySound(AudioName::portrait_use);
    StartRoutine(Fly(engine::Handle<MtLuckPortraitItem>(item)));
}

// Flies the chosen portrait to the target and then puts it on. The lock is a local of the routine,
// so it lasts through both waits, about 0.8 seconds, until the routine ends.
engine::Routine UIMtLuckEventInternalGetPortraits::Fly(engine::Handle<MtLuckPortraitItem> item) {
    InputLockGuard lock;
    co_await engine::WaitSeconds(0.3f);
    if (item.Get()) {
        engine::Tweens::LocalMove(item->gameObject(), In(animRoot.Get(), animTarget.Get()), 0.5f);
        engine::Tweens::Scale(item->gameObject(), 1.f, 0.5f);
    }
    // The fade takes 0.3 seconds and the flight 0.5, so the panel is gone before the portrait
    // lands. Show sets alpha back to 1 for the next use.
    if (engine::CanvasGroup* g = canvasGroup.Get()) engine::Tweens::Fade(g, 0, 0.3f);
    co_await engine::WaitSeconds(0.5f);
    // The portrait is applied before Hide, since Hide may destroy the very view its id is read
    // from.
    if (item.Get()) M::Instance()->ApplyPortrait(item->PortraitId, false);
    Hide();
}

// Returns the panel to its unopened state: the clones are destroyed, and clearing IsOpening lets
// the page's waiting routine continue. The button handlers go too, because what the claim button
// does depends on the layout and Show binds it anew.
void UIMtLuckEventInternalGetPortraits::Hide() {
    for (auto& item : made) {
        if (item.Get()) engine::Destroy(item->gameObject());
    }
    made.clear();
    items.clear();
    layout = 0;
    IsOpening = false;
    gameObject()->SetActive(false);
    Unbind(claimButton);
    Unbind(closeButton);
}

// --- The extra-reward panel -------------------------------------------------------------------------------

void UIMtLuckEventInternalGetExtraReward::Awake() { Bind(claimButton, this, [this] { onClickClaim(); }); }

// Opens the panel for the extra chips, with one view for each kind of chip and its count. The
// portrait views passed in are kept as landing places for Claim, looked up by portrait id.
void UIMtLuckEventInternalGetExtraReward::Show(const luckyclimb::RewardMap& portraitChipIds, engine::GameObject* giftIcon,
                                               const PortraitViews& portraitPos) {
    gameObject()->SetActive(true);
    IsOpening = true;
    claiming = false;
    // The body starts at scale 0 and stays invisible while the gift flies; Enter grows it
    // afterwards.
    if (engine::GameObject* body = panel.Get()) body->SetLocalScale({0, 0, 0});
    flyTargets = portraitPos;
    flyIcons.clear();
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::GameObject* content = scroll && scroll->content.Get() ? scroll->content->gameObject() : nullptr;
    for (const auto& [chip, count] : portraitChipIds) {
        if (MtLuckRewardItem* t = rewardItemTemplate.Get(); t && content) {
            MtLuckRewardItem* view = engine::Instantiate(t, content);
            view->gameObject()->SetActive(true);
            view->SetData(chip, count);
            flyIcons.emplace_back(view);
        }
    }
    // Stays empty when there is no gift or no layer. Enter then skips the flight but keeps its
    // waits, so the panel appears at the same moment either way.
    engine::Handle<engine::GameObject> copy;
    if (giftIcon && animRoot.Get()) {
        copy = engine::Handle<engine::GameObject>(engine::Instantiate(giftIcon, animRoot.Get()));
        // The page hides its gift icon before calling Show, so the copy has to be switched on by
        // itself. Its world position is then set to the icon's, so the flight starts where the
        // player last saw the gift.
        copy->SetActive(true);
        copy->SetPosition(giftIcon->Position());
    }
    StartRoutine(Enter(copy));
}

// Input stays locked for 0.2 + 1 = 1.2 seconds while the gift moves to the centre. The lock ends
// with the routine, just as the panel's body begins to grow.
engine::Routine UIMtLuckEventInternalGetExtraReward::Enter(engine::Handle<engine::GameObject> copy) {
    InputLockGuard lock;
    co_await engine::WaitSeconds(0.2f);
    if (copy.Get()) {
        engine::Tweens::LocalMove(copy.Get(), {0, 0, 0}, 1.f);
        engine::Tweens::Scale(copy.Get(), 1.5f, 1.f);
    }
    co_await engine::WaitSeconds(1.f);
    if (copy.Get()) engine::Destroy(copy.Get());
    if (engine::GameObject* body = panel.Get()) engine::Tweens::Scale(body, 1.f, 0.6f);
}

void UIMtLuckEventInternalGetExtraReward::onClickClaim() {
    // A second click while the chips are flying is ignored, so they are sent off once. Show and
    // Hide both reset the flag.
    if (claiming || !IsOpening) return;
    claiming = true;
    StartRoutine(Claim());
}

// Gathers the chip views at the layer's centre, holds them there for half a second, and sends them
// to their portraits 0.2 seconds apart.
engine::Routine UIMtLuckEventInternalGetExtraReward::Claim() {
    InputLockGuard lock;
    std::vector<engine::Handle<MtLuckRewardItem>> chips = flyIcons;
    for (const auto& v : chips) {
        if (v.Get()) Centre(v->gameObject(), animRoot.Get());
    }
    co_await engine::WaitSeconds(0.5f);
    for (const auto& v : chips) {
        if (!v.Get()) continue;
        // The rewards carry chip ids while the landing places are keyed by portrait id, so the
        // album translates one into the other. The id stays 0 when no portrait uses the chip.
        int portraitId = 0;
        for (const PortraitItemData& p : M::Instance()->Album().PortraitList) {
            if (p.ChipID == v->RewardId()) portraitId = p.PortraitID;
        }
        auto target = flyTargets.find(portraitId);
        if (target == flyTargets.end() || !target->second.Get()) continue;
        engine::Handle<MtLuckPortraitItem> view = target->second;
        // Both handles are captured by value, because the callback runs half a second later, when
        // the loop has moved on and either view may be gone.
        engine::Tweens::LocalMove(v->gameObject(), In(animRoot.Get(), view->gameObject()), 0.5f).OnComplete([v, view] {
            if (view.Get()) view->PlayAddChipsAnim();
            if (v.Get()) engine::Destroy(v->gameObject());
        });
        engine::Tweens::Scale(v->gameObject(), 1.f, 0.5f);
        co_await engine::WaitSeconds(0.2f);
    }
    Hide();
}

void UIMtLuckEventInternalGetExtraReward::Hide() {
    // The page's routine waits on this flag, so clearing it is what lets the album sequence go on.
    IsOpening = false;
    claiming = false;
    gameObject()->SetActive(false);
}

// --- The portraits page -----------------------------------------------------------------------------------

float UIMtLuckEventPortraitsPage::AlbumHeight(int n, float top, float bottom, float cellHeight, float rowSpacing) {
    return top + bottom + static_cast<float>((n + kPerRow - 1) / kPerRow) * cellHeight + static_cast<float>(n / kPerRow - 1) * rowSpacing;
}

void UIMtLuckEventPortraitsPage::OnAwake() {
    PageBase::OnAwake();
    Bind(continueButton, this, [this] { onClickContinue(); });
    // The full-page button is shown during the arrival, so a tap on it reaches onClickContinue and
    // skips the flights, just as the continue button does.
    Bind(fullPageButton, this, [this] { onClickContinue(); });
}

void UIMtLuckEventPortraitsPage::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &UIMtLuckEventPortraitsPage::refreshPortraitsState);
}

void UIMtLuckEventPortraitsPage::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &UIMtLuckEventPortraitsPage::refreshPortraitsState);
}

void UIMtLuckEventPortraitsPage::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    M& m = *M::Instance();
    const auto* p = pageParam.As<UIMtLuckEventPortraitsPageParam>();
    mParam = p ? *p : UIMtLuckEventPortraitsPageParam{m.GetUnclaimedRewards()};
    // Must run before the claim: the album is drawn with the counts from before it, and the
    // arriving chips then fill them up. Read after the claim, the counts would already hold those
    // chips and the flights would add them again.
    initData();
    try {
        // The claim is stored before the arrival plays: a page killed meanwhile never claims twice.
        m.ClaimChipsRewards();
    } catch (const std::exception& e) {
        Log::Error(std::string("UIMtLuckEventPortraitsPage: the chips could not be claimed: ") + e.what());
    }
    playEnterAnimation();
}

void UIMtLuckEventPortraitsPage::OnClosed() {
    StopAllRoutines();
    // The panels start their routines on themselves, so stopping the page's own routines does not
    // reach them.
    for (engine::Component* panel : std::initializer_list<engine::Component*>{internalGetPortraitsPanel.Get(), internalGetExtraRewardPanel.Get()}) {
        if (panel) panel->StopAllRoutines();
    }
    isInAnimation = false;
    PageBase::OnClosed();
}

// Gives the id of the first special portrait in the list last read, or 0 when the album has none.
int UIMtLuckEventPortraitsPage::specialId() const {
    for (const PortraitItemData& p : PortraitItemDatas) {
        if (p.IsSpecial()) return p.PortraitID;
    }
    return 0;
}

void UIMtLuckEventPortraitsPage::showPercent() {
    // Whole-number division rounds down, so 100% appears only once every counted chip is there: 7
    // of 9 gives 700 / 9 = 77. An album with nothing to collect shows 0 instead of dividing by
    // zero.
    const int percent = totalProgress > 0 ? curProgress * 100 / totalProgress : 0;
    if (engine::Text* t = chipPercentText.Get()) t->SetText(std::to_string(percent) + "%");
}

// Takes the rewards from the page's parameter and rebuilds the album from the manager's present
// counts. It fills what the arrival works with: the views, the chips each portrait still lacks,
// the progress sums and the meter's target.
void UIMtLuckEventPortraitsPage::initData() {
    M& m = *M::Instance();
    allRewardDatas = mParam.UnclaimRewardData.PortraitChipsRewards;
    claimableRewardDatas = mParam.UnclaimRewardData.ClaimableRewards;
    extraRewardDatas = mParam.UnclaimRewardData.ExtraRewards;
    if (engine::Slider* s = chipsGift.Get()) {
        // Used when the capacity cannot be read, so the meter still has a range above zero and the
        // page opens all the same.
        int capacity = 1;
        try {
            capacity = m.ExtraChipCapacity();
        } catch (const std::exception& e) {
            Log::Error(std::string("UIMtLuckEventPortraitsPage: ") + e.what());
        }
        s->SetMaxValue(static_cast<float>(capacity));
        s->SetValueWithoutNotify(static_cast<float>(m.GetCurExtraChipsCount()));
        // Read back from the slider, so the running target starts from the value the slider really
        // holds.
        sliderTarget = s->value();
    }
    PortraitItemDatas = m.GetItemDatasByCaseID(m.CurCaseId(), false);
    const int n = static_cast<int>(PortraitItemDatas.size());
    engine::GameObject* root = portraitsRoot.Get();
    const auto [cell, spacing] = GridRows(root);
    if (engine::RectTransform* r = engine::RectTransform::Of(root)) {
        r->SetSizeWithCurrentAnchors(engine::Axis::Vertical, AlbumHeight(n, topHeight, bottomHeight, cell, spacing));
    }
    for (auto& [id, view] : mtLuckPortraitItems) {
        // Removed at once rather than later, so the old views do not take up cells in the grid
        // beside the new ones when the page opens again.
        if (view.Get()) engine::DestroyImmediate(view->gameObject());
    }
    mtLuckPortraitItems.clear();
    portraitsPosCount.clear();
    curProgress = totalProgress = 0;
    for (const PortraitItemData& p : PortraitItemDatas) {
        // The special portrait is shown by the head icon alone. It gets no cell in the grid, no
        // landing place for chips and no share in the percentage.
        if (p.IsSpecial()) {
            if (MtLuckPortraitItem* head = headIcon.Get()) head->SetSpecialPortrait(p.PortraitID, p.IsComplete());
            continue;
        }
        if (MtLuckPortraitItem* t = portraitItemTemplate.Get(); t && root) {
            MtLuckPortraitItem* view = engine::Instantiate(t, root);
            view->gameObject()->SetActive(true);
            view->gameObject()->SetName(std::to_string(p.PortraitID));
            view->SetData(p.PortraitID, p.existChip, p.chipSynthetiseNum, p.inUse, true);
            mtLuckPortraitItems[p.PortraitID] = engine::Handle<MtLuckPortraitItem>(view);
        }
        // How many more chips this portrait can take. With 7 of 10 held the value is 3, so three
        // arriving chips fly to the portrait and a fourth goes to the gift meter.
        portraitsPosCount[p.PortraitID] = p.chipSynthetiseNum - p.existChip;
        curProgress += p.existChip;
        totalProgress += p.chipSynthetiseNum;
    }
    showPercent();
    Shown(giftIcon, false);
    Shown(subPanel, true);
    Shown(internalGetPortraitsPanel, false);
    Shown(internalGetExtraRewardPanel, false);
    Shown(internalGetPortraitChipsPanel, false);
}

void UIMtLuckEventPortraitsPage::scrollAlbumTo(float v, float seconds) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    engine::Handle<engine::ScrollRect> h(scroll);
    // The tween outlives this call, so it reads and writes through a handle and does nothing once
    // the scroll view is gone.
    engine::Tweens::To([h]() -> float { return h.Get() ? h->verticalNormalizedPosition() : 0.f; },
                       [h](float x) {
                           if (h.Get()) h->SetVerticalNormalizedPosition(x);
                       },
                       v, seconds)
        .SetTarget(scroll);
}

void UIMtLuckEventPortraitsPage::playEnterAnimation() {
    // With no chips to fly, the routine that opens the panels is not started either, and the
    // continue button closes the page at once.
    if (allRewardDatas.empty()) return;
    isInAnimation = true;
    Shown(fullPageButton, true);
    std::vector<engine::Handle<MtLuckPortraitItem>> chips;
    if (MtLuckPortraitItem* t = portraitItemTemplate.Get(); t && animRoot.Get()) {
        for (const auto& [chip, count] : allRewardDatas) {
            // Each single chip gets its own flying view, so a reward of three chips makes three
            // flights. They wait at the centre at scale 0 and grow as they leave.
            for (int i = 0; i < count; ++i) {
                MtLuckPortraitItem* fly = engine::Instantiate(t, animRoot.Get());
                fly->gameObject()->SetActive(true);
                fly->SetIconChips(chip);
                fly->gameObject()->SetLocalScale({0, 0, 0});
                fly->gameObject()->SetLocalPosition({0, 0, 0});
                chips.emplace_back(fly);
            }
        }
    }
    // A landing point is measured once, when a chip starts. Scrolling during the flights would
    // move the portraits away from under them, so it stays off until endArrival.
    if (engine::ScrollRect* s = scrollRect.Get()) s->vertical = false;
    animSq = StartRoutine(arrival(std::move(chips)));
}

engine::Routine UIMtLuckEventPortraitsPage::arrival(std::vector<engine::Handle<MtLuckPortraitItem>> chips) {
    co_await engine::WaitSeconds(0.5f);
    scrollAlbumTo(0, 0.5f);
    // Waits out the scroll started above, so the portraits stand still before the first landing
    // point is measured.
    co_await engine::WaitSeconds(0.5f);
    for (const auto& chip : chips) {
        if (!chip.Get()) continue;
        // A flying chip shows its portrait.
        const int portraitId = chip->PortraitId;
        auto need = portraitsPosCount.find(portraitId);
        auto view = mtLuckPortraitItems.find(portraitId);
        engine::GameObject* go = chip->gameObject();
        engine::Handle<MtLuckPortraitItem> flying = chip;
        if (need != portraitsPosCount.end() && need->second > 0 && view != mtLuckPortraitItems.end() && view->second.Get()) {
            // Counted down at the start and not at the landing: the next chip leaves after 0.2
            // seconds while this one flies for 0.5, and it would otherwise still see the place as
            // free.
            --need->second;
            engine::Handle<MtLuckPortraitItem> target = view->second;
            const engine::Vec3 at = In(animRoot.Get(), target->gameObject());
            engine::Debug::Log(std::to_string(portraitId) + " anim position : " + std::to_string(at.x) + "," + std::to_string(at.y));
            engine::Tweens::LocalMove(go, at, 0.5f).OnComplete([this, flying, target] {
                if (target.Get()) target->PlayAddChipsAnim();
                ++curProgress;
                showPercent();
                if (flying.Get()) engine::Destroy(flying->gameObject());
            });
        } else {
            // Chips that their portrait no longer needs, or that have no view to land on, go to
            // the gift meter.
            engine::Tweens::LocalMove(go, In(animRoot.Get(), chipsGift.Get() ? chipsGift->gameObject() : nullptr), 0.5f).OnComplete([this, flying] {
                if (flying.Get()) engine::Destroy(flying->gameObject());
                engine::Slider* s = chipsGift.Get();
                if (!s) return;
                // A full meter starts again from empty; chips arriving in a row add up.
                if (sliderTarget >= s->maxValue()) {
                    // The running tween has to be stopped first, or it would go on writing its old
                    // target over the 0 set here.
                    engine::Tweens::Kill(s);
                    s->SetValueWithoutNotify(0);
                    sliderTarget = 0;
                }
                // Counts from the target and not from the value on screen, which may still be
                // moving when the next chip lands. With a capacity of 10 and a target of 9, one
                // chip makes 10 and shows the gift; the next restarts at 0 and makes 1.
                sliderTarget += 1;
                engine::Tweens::Value(s, sliderTarget, 0.5f);
                if (sliderTarget >= s->maxValue()) Shown(giftIcon, true);
            });
        }
        engine::Tweens::Scale(go, 1.f, 0.5f);
        co_await engine::WaitSeconds(0.2f);
    }
    endArrival();
}

// The common end of a full arrival and of a skipped one: it gives scrolling back and starts the
// routine that opens the panels.
void UIMtLuckEventPortraitsPage::endArrival() {
    if (engine::ScrollRect* s = scrollRect.Get()) s->vertical = true;
    isInAnimation = false;
    Shown(fullPageButton, false);
    animCor = StartRoutine(claimCachePortraitChips(claimableRewardDatas, extraRewardDatas));
    // Handed over once: the routine keeps its own copies.
    claimableRewardDatas = {};
    extraRewardDatas = {};
}

void UIMtLuckEventPortraitsPage::onClickContinue() {
    if (isInAnimation) {
        onSkipAnim();
        return;
    }
    // While the follow-up routine is still showing its panels, the click does nothing, so the page
    // cannot be closed in the middle of the sequence.
    if (animCor.IsRunning()) return;
    Close();
}

// Jumps to the end of the arrival. The claim was made before the flights began, so the final
// counts are simply read from the manager instead of being worked out from the chips still under
// way.
void UIMtLuckEventPortraitsPage::onSkipAnim() {
    isInAnimation = false;
    Shown(fullPageButton, false);
    if (engine::ScrollRect* s = scrollRect.Get()) s->vertical = true;
    // Stopped before endArrival is called below; an arrival left running would reach endArrival by
    // itself and start the follow-up a second time.
    StopRoutine(animSq);
    M& m = *M::Instance();
    PortraitItemDatas = m.GetItemDatasByCaseID(m.CurCaseId(), false);
    portraitsPosCount.clear();
    curProgress = totalProgress = 0;
    bool specialComplete = false;
    for (const PortraitItemData& p : PortraitItemDatas) {
        if (p.IsSpecial()) {
            specialComplete = p.IsComplete();
            if (MtLuckPortraitItem* head = headIcon.Get()) head->SetSpecialPortrait(p.PortraitID, specialComplete);
            continue;
        }
        auto view = mtLuckPortraitItems.find(p.PortraitID);
        if (view != mtLuckPortraitItems.end() && view->second.Get()) view->second->SetData(p.PortraitID, p.existChip, p.chipSynthetiseNum, p.inUse, true);
        portraitsPosCount[p.PortraitID] = p.chipSynthetiseNum - p.existChip;
        curProgress += p.existChip;
        totalProgress += p.chipSynthetiseNum;
    }
    showPercent();
    if (engine::Slider* s = chipsGift.Get()) {
        // A meter tween still under way would overwrite the final value set on the next line.
        engine::Tweens::Kill(s);
        s->SetValueWithoutNotify(static_cast<float>(m.GetCurExtraChipsCount()));
        sliderTarget = s->value();
        Shown(giftIcon, s->value() >= s->maxValue() || specialComplete);
    }
    endArrival();
    if (engine::GameObject* layer = animRoot.Get()) {
        for (engine::GameObject* child : layer->Children()) engine::Destroy(child);
    }
}

// Shows the portraits completed by the claimable chips, then claims and shows the extra chips, and
// runs once more for what those complete. The second pass gets an empty extra map, so it ends
// there and the recursion is at most one level deep.
engine::Routine UIMtLuckEventPortraitsPage::claimCachePortraitChips(luckyclimb::RewardMap claimable, luckyclimb::RewardMap extra) {
    M& m = *M::Instance();
    std::vector<int> collected;
    bool allComplete = true;
    for (const PortraitItemData& p : m.GetItemDatasByCaseID(m.CurCaseId(), false)) {
        if (!p.IsComplete()) allComplete = false;
        // Only portraits whose chip is among those just handed in are presented; one that was
        // complete earlier and got no chip now is left out. The special portrait is left to the
        // head icon.
        if (!p.IsSpecial() && claimable.Find(p.ChipID) && p.IsComplete()) collected.push_back(p.PortraitID);
    }
    UIMtLuckEventInternalGetPortraits* portraits = internalGetPortraitsPanel.Get();
    // Named before they are awaited (a temporary lambda in a co_await is destroyed twice by g++ 12).
    const std::function<bool()> portraitsOpen = [h = internalGetPortraitsPanel] { return h.Get() && h->IsOpening; };
    const std::function<bool()> extraOpen = [h = internalGetExtraRewardPanel] { return h.Get() && h->IsOpening; };
    if (!collected.empty() && portraits) {
        portraits->Show(collected, uiHead);
        co_await engine::WaitWhile(portraitsOpen);
        if (allComplete) {
            // The whole album is complete: its special portrait is shown unlocked (the manager marked
            // its record complete when the claim completed the album).
            if (MtLuckPortraitItem* head = headIcon.Get()) head->SetSpecialPortrait(specialId(), true);
            if (internalGetPortraitsPanel.Get()) {
                internalGetPortraitsPanel->Show(collected, uiHead);
                co_await engine::WaitWhile(portraitsOpen);
            }
            scrollAlbumTo(1, 0.5f);
            co_return;
        }
    }
    if (extra.empty()) {
        scrollAlbumTo(1, 0.5f);
        co_return;
    }
    // The panel flies its own copy of the gift, so the original is hidden first and the gift is
    // not seen twice.
    Shown(giftIcon, false);
    try {
        m.ClaimExtraRewards();
    } catch (const std::exception& e) {
        Log::Error(std::string("UIMtLuckEventPortraitsPage: the extra chips could not be claimed: ") + e.what());
    }
    if (UIMtLuckEventInternalGetExtraReward* panel = internalGetExtraRewardPanel.Get()) {
        panel->Show(extra, giftIcon.Get(), mtLuckPortraitItems);
        co_await engine::WaitWhile(extraOpen);
    }
    for (const auto& [chip, count] : extra) curProgress += count;
    showPercent();
    // The extra chips take the role of the claimable ones here, so portraits they have just
    // completed are presented in the same way.
    co_await claimCachePortraitChips(extra, {});
}

// Answers the portrait state event by writing the manager's present data into the existing views.
// No view is made or removed, and the percentage and the meter stay as they are.
void UIMtLuckEventPortraitsPage::refreshPortraitsState() {
    M& m = *M::Instance();
    for (const PortraitItemData& p : m.GetItemDatasByCaseID(m.CurCaseId(), false)) {
        if (p.IsSpecial()) {
            if (MtLuckPortraitItem* head = headIcon.Get()) head->SetSpecialPortrait(p.PortraitID, p.IsComplete());
            continue;
        }
        auto view = mtLuckPortraitItems.find(p.PortraitID);
        if (view != mtLuckPortraitItems.end() && view->second.Get()) view->second->SetData(p.PortraitID, p.existChip, p.chipSynthetiseNum, p.inUse, true);
    }
}

// --- The get-portraits page -------------------------------------------------------------------------------

void UIMtLuckEventGetPortraits::OnAwake() {
    PageBase::OnAwake();
    Bind(cliamButton, this, [this] { OnClickClaimBtn(); });
}

void UIMtLuckEventGetPortraits::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const auto* p = pageParam.As<UIMtLuckEventGetPortraitsParam>();
    mParam = p ? *p : UIMtLuckEventGetPortraitsParam{M::Instance()->GetUnclaimedRewards()};
    engine::ScrollRect* scroll = scrollRect.Get();
    const auto& chips = mParam.UnclaimRewardData.PortraitChipsRewards;
    // Two cards share a row and an odd one gets its own: five kinds of chip give (5 + 1) / 2 = 3
    // rows. The number of copies of a chip does not matter, since it is shown on the card.
    SetContentSize(scroll, 0, static_cast<float>((chips.size() + 1) / 2) * kRowHeight);
    engine::GameObject* content = scroll && scroll->content.Get() ? scroll->content->gameObject() : nullptr;
    if (!content) return;
    // Clears the cards of an earlier opening. The template must not sit under this content, or it
    // would be destroyed with them before it is cloned.
    for (engine::GameObject* child : content->Children()) engine::DestroyImmediate(child);
    if (MtLuckRewardItem* t = rewardItemTemplate.Get()) {
        for (const auto& [chip, count] : chips) {
            MtLuckRewardItem* view = engine::Instantiate(t, content);
            view->gameObject()->SetActive(true);
            view->gameObject()->SetLocalScale({1.5f, 1.5f, 1.5f});
            view->SetData(chip, count);
        }
    }
}

// Claims nothing itself: it passes the listed rewards to the album page, which makes the claim
// when it opens. The parameter is built before Close, so it does not depend on the state of a page
// that is closing.
void UIMtLuckEventGetPortraits::OnClickClaimBtn() {
    const UIMtLuckEventPortraitsPageParam param{mParam.UnclaimRewardData};
    Close();
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(UIMtLuckEventPortraitsPage::kPageName, param);
}

}  // namespace lexora
