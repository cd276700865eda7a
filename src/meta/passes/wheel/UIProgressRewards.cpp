/*
 * Draws a progress bar with reward boxes placed along it, and lets the player open each box once
 * its condition is reached. SetProgress stores the totals, places the boxes and binds their taps;
 * AddProgress later moves the bar and then updates the box states. A tap on a box that is still
 * short of its condition opens the tips balloon, while a tap on a ready one starts its Claim
 * routine, which TryClaimRewardBox can also start without a tap. Claims run on the page manager,
 * so they carry on when the box itself goes away. The claim callback must be set on the boxes
 * before a claim can count.
 */
#include "meta/passes/wheel/UIProgressRewards.h"

#include "app/audio/AudioManager.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

float WidthOf(engine::GameObject* go) {
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    return rect ? rect->Width() : 0;
}

}  // namespace

// --- UIProgressRewardsTips -------------------------------------------------------------------------------

void UIProgressRewardsTips::Awake() {
    // The asset is only the pattern that Fill clones, so it must not be seen itself.
    if (engine::GameObject* asset = rewardAsset.Get()) asset->SetActive(false);
}

void UIProgressRewardsTips::Show(const UIProgressRewardsBox& pBox, int pCurrentProgress) {
    gameObject()->SetActive(true);
    if (engine::Text* text = title.Get()) {
        // The text gets what is still missing, not the condition: a box at 50 with progress 35
        // shows 15.
        text->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(titleFormat), pBox.Condition() - pCurrentProgress));
    }
    Fill(pBox.Rewards());
    KeepOnScreen(pBox.gameObject()->Position().x);
}

// For prizes without a box: the title keeps its present text, and the balloon stays at its own x
// and is only pushed back on screen.
void UIProgressRewardsTips::Show(engine::GameObject*, const std::vector<PropLocalData>& propLocalDatas) {
    gameObject()->SetActive(true);
    Fill(propLocalDatas);
    KeepOnScreen(gameObject()->Position().x);
}

void UIProgressRewardsTips::Hide() { gameObject()->SetActive(false); }

int UIProgressRewardsTips::ShownPrizes() const {
    int shown = 0;
    // Counts live views that are switched on themselves, whether or not the balloon is visible.
    for (const auto& view : mUIProps) shown += view && view->gameObject()->ActiveSelf() ? 1 : 0;
    return shown;
}

// Reuses the views between calls. The pool grows to the largest prize list seen and never shrinks;
// spare views are switched off. After five prizes, a list of three leaves the last two views
// hidden.
void UIProgressRewardsTips::Fill(const std::vector<PropLocalData>& prizes) {
    engine::GameObject* asset = rewardAsset.Get();
    engine::GameObject* root = rewardsRoot.Get();
    while (asset && root && mUIProps.size() < prizes.size()) {
        engine::GameObject* clone = engine::Instantiate(asset, root);
        // An entry is added even when the clone has no RewardItem, so the size still grows and the
        // loop ends. The loop below skips such empty entries.
        mUIProps.emplace_back(clone ? clone->GetComponent<RewardItem>() : nullptr);
        if (!clone) break;
    }
    for (size_t i = 0; i < mUIProps.size(); ++i) {
        RewardItem* view = mUIProps[i].Get();
        if (!view) continue;
        view->gameObject()->SetActive(i < prizes.size());
        if (i < prizes.size()) {
            view->SetData(prizes[i]);
            view->FitIconToHolder();
        }
    }
}

// The balloon at the wanted horizontal place, pushed back inside the page root where it would stick out.
void UIProgressRewardsTips::KeepOnScreen(float wantedX) {
    engine::GameObject* go = gameObject();
    engine::Vec3 position = go->Position();
    position.x = wantedX;
    // Moved first and measured afterwards, because the world rectangle depends on where the
    // balloon stands.
    go->SetPosition(position);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    engine::GameObject* pageRoot = PageManager::Instance() ? PageManager::Instance()->pageRoot.Get() : nullptr;
    engine::RectTransform* rootRect = engine::RectTransform::Of(pageRoot);
    if (!rect || !rootRect) return;
    const engine::Rect screen = rootRect->WorldRect();
    const engine::Rect own = rect->WorldRect();
    const float w = own.width;
    const float x = own.x + w / 2;
    float moved = x;
    // The left edge is tested first. On a screen from -500 to 500, a balloon 200 wide centred at
    // 450 would end at 550, so its centre is moved to 400.
    if (screen.x > x - w / 2) {
        moved = screen.x + w / 2;
    } else if (screen.x + screen.width < x + w / 2) {
        moved = screen.x + screen.width - w / 2;
    }
    // Only the difference is applied, here -50, because the object's position need not be the
    // centre of its rectangle.
    position.x += moved - x;
    go->SetPosition(position);
}

// --- UIProgressRewardsBox --------------------------------------------------------------------------------

void UIProgressRewardsBox::Show(const UIProgressRewardsBoxParam& pParam, float pPosition, int pCurrentProgress) {
    mParam = pParam;
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) rect->SetAnchoredPosition(engine::Vec2(pPosition, 0));
    gameObject()->SetActive(true);
    SetBoxState(pCurrentProgress);
}

void UIProgressRewardsBox::Hide() { gameObject()->SetActive(false); }

// The animator's flags, and the looks of the two states where the template gives them.
void UIProgressRewardsBox::SetFlags(bool canOpen, bool opened) {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("CanOpen", canOpen);
        a->SetBool("Opened", opened);
    }
    if (engine::GameObject* look = gameObject()->FindChild("CanOpen")) look->SetActive(canOpen);
    if (engine::GameObject* look = gameObject()->FindChild("Opened")) look->SetActive(opened);
}

void UIProgressRewardsBox::SetBoxState(int pCurrentProgress) {
    // Boxes are reused with new parameters, so a button switched off by an earlier claim has to be
    // switched on again. It also stays on for a box that is not ready, since that tap opens the
    // tips.
    if (engine::Button* button = boxButton.Get()) button->SetInteractable(true);
    if (Claimed()) {
        SetFlags(false, true);
        if (engine::Button* button = boxButton.Get()) button->SetInteractable(false);
        return;
    }
    SetFlags(CanClaim(pCurrentProgress), false);
}

// False until Show has given the box its parameters. Reaching the condition exactly is enough: 50
// of 50 can be claimed.
bool UIProgressRewardsBox::CanClaim(int pCurrentProgress) const {
    return mParam && pCurrentProgress >= mParam->condition && !mParam->claimed;
}

engine::Routine UIProgressRewardsBox::PlayOpenBoxAnimation() {
    SetFlags(false, true);
    // Nothing after this wait touches the box, so it may be destroyed meanwhile.
    co_await engine::WaitSeconds(0.6f);
    AudioManager::Instance()->PlaySound(AudioName::gift_box_open);
}

// Runs on the page manager: the box is looked at again only while it still exists.
engine::Routine UIProgressRewardsBox::Claim() {
    engine::Handle<UIProgressRewardsBox> self(this);
    {
        // The inner block ends the lock with the animation: no second tap gets in while the box
        // opens, and input is free again before the claim action runs.
        InputLockGuard lock;
        co_await PlayOpenBoxAnimation();
    }
    if (!self) co_return;
    // Without an action nothing is granted, so the box is not marked as claimed either.
    if (mParam && mClaimAction) {
        // Runs before the mark is set, so the callback still sees claimed as false.
        mClaimAction(*this);
        mParam->claimed = true;
    }
    if (engine::Button* button = boxButton.Get()) button->SetInteractable(false);
}

// --- UIProgressRewards -----------------------------------------------------------------------------------

void UIProgressRewards::Awake() {
    if (UIProgressRewardsTips* tips = rewardTips.Get()) tips->gameObject()->SetActive(false);
}

void UIProgressRewards::BindBox(UIProgressRewardsBox* box) {
    if (!box || !box->boxButton) return;
    engine::Handle<UIProgressRewardsBox> handle(box);
    // SetProgress binds on every call. Without this, listeners would pile up and one tap would run
    // the handler several times.
    box->boxButton->onClick.RemoveAllListeners();
    box->boxButton->onClick.AddListener(box, [this, handle] {
        if (UIProgressRewardsBox* b = handle.Get()) OnclickRewardBox(*b);
    });
}

void UIProgressRewards::SetProgress(int pCurrentProgress, int pTotalProgress, const std::vector<UIProgressRewardsBoxParam>& pBoxesParams) {
    mCurrentProgress = pCurrentProgress;
    mTotalProgress = pTotalProgress;
    if (AnimatedSlider* s = slider.Get()) s->SetProgress(pCurrentProgress, pTotalProgress);
    // Boxes left over from a longer list stay hidden, as only those named in the parameters are
    // shown again.
    for (auto& box : boxes) {
        if (box) box->Hide();
    }
    const float width = WidthOf(boxesRoot.Get());
    for (const UIProgressRewardsBoxParam& param : pBoxesParams) {
        // Clones the last box until the index fits: with three boxes and index 4, two are made. An
        // empty list has nothing to clone, and its parameters are skipped below.
        while (!boxes.empty() && boxes.back() && static_cast<int>(boxes.size()) < param.index + 1) {
            UIProgressRewardsBox* made = engine::Instantiate(boxes.back().Get(), boxesRoot.Get());
            boxes.emplace_back(made);
            if (!made) break;
        }
        if (param.index < 0 || param.index >= static_cast<int>(boxes.size()) || !boxes[param.index]) continue;
        UIProgressRewardsBox* box = boxes[param.index].Get();
        BindBox(box);
        // Placed by its share of the total: condition 30 of 120 on a width of 600 gives 150. The
        // test for a positive total prevents a division by zero.
        const float position = pTotalProgress > 0 ? width * static_cast<float>(param.condition) / static_cast<float>(pTotalProgress) : 0;
        box->Show(param, position, pCurrentProgress);
    }
    // An open balloon would still show the amount missing under the old progress.
    if (UIProgressRewardsTips* tips = rewardTips.Get()) tips->Hide();
}

// Reaches only the boxes that exist now, so call it after SetProgress has made its clones.
void UIProgressRewards::SetBoxClaimCallback(std::function<void(UIProgressRewardsBox&)> pClaimCallback) {
    for (auto& box : boxes) {
        if (box) box->SetClaimCallback(pClaimCallback);
    }
}

engine::Routine UIProgressRewards::AddProgress(int pAddProgress) {
    engine::Handle<UIProgressRewards> self(this);
    mCurrentProgress += pAddProgress;
    if (AnimatedSlider* s = slider.Get()) {
        co_await s->ChangeProgress(mCurrentProgress, static_cast<int>(AudioName::mission_progress));
        // The page may have closed while the bar was moving, and the boxes must not be touched
        // then.
        if (!self) co_return;
    }
    for (auto& box : boxes) {
        // Boxes change only after the bar has arrived. Those never given parameters are skipped,
        // since they have no condition to test.
        if (box && box->HasParam()) box->SetBoxState(mCurrentProgress);
    }
    co_await engine::NextFrame();
}

// Starts at most one claim per call, for the first ready box in list order. True means that the
// claim has started, not that it has finished.
bool UIProgressRewards::TryClaimRewardBox() {
    for (auto& box : boxes) {
        if (!box || !box->gameObject()->ActiveSelf() || !box->CanClaim(mCurrentProgress)) continue;
        PageManager::Instance()->StartRoutine(box->Claim());
        return true;
    }
    return false;
}

void UIProgressRewards::OnclickRewardBox(UIProgressRewardsBox& pBox) {
    if (pBox.Claimed()) return;
    if (!pBox.CanClaim(mCurrentProgress)) {
        if (UIProgressRewardsTips* tips = rewardTips.Get()) tips->Show(pBox, mCurrentProgress);
        return;
    }
    PageManager::Instance()->StartRoutine(pBox.Claim());
}

}  // namespace lexora
