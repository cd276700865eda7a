/*
 * Draws a reward track and plays its steps, holding only views, while the score and the rows come
 * from TournamentSoloRewardsManager. Bind finds the child views once, and Refresh sets the bar and
 * places a box for each row the manager returns. AddScore raises the manager's score, runs the bar
 * to it and then opens the box whose row asks for exactly that score. ShowRewardsTips reads what a
 * box stored in its own Show, so a box has to be shown before its tips are.
 */
#include "meta/competition/UITournamentSoloRewards.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "meta/competition/TournamentSoloRewardsManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr int kNoSound = -1;

// A missing object or one without a RectTransform counts as 0 wide, which puts the boxes of
// Refresh at x 0.
float WidthOf(engine::GameObject* go) {
    const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->Width() : 0;
}

}  // namespace

// --- A box -------------------------------------------------------------------------------------------

void UITournamentSoloRewardsBox::Awake() {
    // References that are already set are kept; an empty one falls back to the box's own object.
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
    if (!button) button = gameObject();
}

// The needed score and the parsed rewards stay on the box for the tips panel. Setting the anchored
// position also puts a box that OpenBox moved away back on the track.
void UITournamentSoloRewardsBox::Show(const TournamentSoloRewardsConfig& pRewardConfig, float pPosition) {
    gameObject()->SetActive(true);
    NeedScore = pRewardConfig.levelCount;
    Rewards = CommonMethod::ParsePropString(pRewardConfig.rewardIDs, pRewardConfig.rewardCounts, '&');
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vec2{pPosition, 0});
}

void UITournamentSoloRewardsBox::Hide() { gameObject()->SetActive(false); }

engine::Routine UITournamentSoloRewardsBox::OpenBox(engine::Vec3 pScreenMiddleCenter) {
    // The component can be destroyed while the routine waits, so the handle is tested before
    // anything else is done.
    engine::Handle<UITournamentSoloRewardsBox> self(this);
    engine::Tweens::Move(gameObject(), pScreenMiddleCenter, kMoveTime);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
    // The move takes 0.75 seconds and this wait 1.2, so the box has arrived before the sound
    // plays.
    co_await engine::WaitSeconds(kOpenSoundDelay);
    if (!self) co_return;
    AudioManager::Instance()->PlaySound(AudioName::gift_box_open);
}

// --- The track ---------------------------------------------------------------------------------------

void UITournamentSoloRewards::Awake() { Bind(); }

void UITournamentSoloRewards::Bind() {
    if (bound_) return;
    // Both Awake and Refresh call Bind. The flag is set before the lookups, so a child that was
    // not found is not searched for again.
    bound_ = true;
    engine::GameObject* root = gameObject();
    if (!slider) slider = UGUIUtility::FindComponent<AnimatedSlider>(root, "Slider");
    if (!boxesRoot) boxesRoot = root->FindChild("Boxes");
    // The order of the children gives the box numbers: the first child with a box component is box
    // 1.
    if (boxes.empty() && boxesRoot) {
        for (engine::GameObject* child : boxesRoot->Children()) {
            if (auto* box = child->GetComponent<UITournamentSoloRewardsBox>()) boxes.emplace_back(box);
        }
    }
    if (!tips) tips = root->FindChild("Tips");
    if (!tipsTitle) tipsTitle = UGUIUtility::FindComponent<engine::Text>(root, "Tips/Title");
    if (!tipsRewards) tipsRewards = root->FindChild("Tips/Rewards");
    // The reward item template is the first child of the reward area.
    if (engine::GameObject* area = tipsRewards.Get(); area && area->ChildCount() > 0) SetShown(area->GetChild(0), false);
}

// Ids count from 1, so id 3 is boxes[2]. With one box in the list, id 3 clones twice, each clone
// taken from the last box. Null comes back for an id below 1, and when the list stays too short
// because there is nothing to clone or no area to hold the clones.
UITournamentSoloRewardsBox* UITournamentSoloRewards::BoxNumber(int id) {
    if (id < 1) return nullptr;
    engine::GameObject* area = boxesRoot.Get();
    while (area && !boxes.empty() && static_cast<int>(boxes.size()) < id) {
        UITournamentSoloRewardsBox* last = boxes.back().Get();
        if (!last) break;
        UITournamentSoloRewardsBox* copy = engine::Instantiate(last, area);
        if (!copy) break;
        boxes.emplace_back(copy);
    }
    return id <= static_cast<int>(boxes.size()) ? boxes[static_cast<size_t>(id - 1)].Get() : nullptr;
}

void UITournamentSoloRewards::Refresh() {
    Bind();
    TournamentSoloRewardsManager* manager = TournamentSoloRewardsManager::Instance();
    if (AnimatedSlider* bar = slider.Get()) bar->SetProgress(manager->CurrentScore(), manager->MaxScore());
    // All boxes are hidden first, so one whose row is no longer among the remaining gifts stays
    // hidden.
    for (auto& box : boxes) {
        if (UITournamentSoloRewardsBox* b = box.Get()) b->Hide();
    }
    const float width = WidthOf(boxesRoot.Get());
    // At least 1, so the division below is defined without a maximum. With a width of 600 and a
    // maximum of 30, a row at 10 stands at x 200.
    const float maxScore = static_cast<float>(std::max(1, manager->MaxScore()));
    for (const auto& row : manager->GetTheRestGifts()) {
        if (UITournamentSoloRewardsBox* box = BoxNumber(row->Id)) box->Show(*row, width * static_cast<float>(row->levelCount) / maxScore);
    }
    HideRewardTips();
}

engine::Routine UITournamentSoloRewards::AddScore(engine::Vec3 pScreenMiddleCenter) {
    engine::Handle<UITournamentSoloRewards> self(this);
    TournamentSoloRewardsManager* manager = TournamentSoloRewardsManager::Instance();
    // Raised before it is read, so the bar and the row search below both use the new score.
    manager->AddScore();
    const int score = manager->CurrentScore();
    if (AnimatedSlider* bar = slider.Get()) {
        AudioManager::Instance()->PlaySound(AudioName::sfx_dailyreward_gift);
        co_await bar->SetProgressWithAni(score, manager->MaxScore(), kNoSound, true);
        if (!self) co_return;
    }
    std::shared_ptr<TournamentSoloRewardsConfig> row;
    for (const auto& r : TournamentSoloRewardsManager::Rows()) {
        // Only an exact match opens a box: with rows at 5 and 10, a score of 5 opens the first and
        // 7 opens none.
        if (r && r->levelCount == score) {
            row = r;
            break;
        }
    }
    if (!row) co_return;
    if (UITournamentSoloRewardsBox* box = BoxNumber(row->Id)) co_await box->OpenBox(pScreenMiddleCenter);
}

// Takes x as the middle of the panel. Between -300 and 300, a panel 200 wide at x 250 would reach
// 350, so it is held at 200. The left side is tested first, so a panel wider than the space may
// end flush with the left edge.
float UITournamentSoloRewards::HoldInside(float x, float width, float left, float right) {
    if (x - width / 2 < left) return left + width / 2;
    if (x + width / 2 > right) return right - width / 2;
    return x;
}

void UITournamentSoloRewards::ShowRewardsTips(UITournamentSoloRewardsBox* pBox) {
    engine::GameObject* panel = tips.Get();
    if (!pBox || !panel) return;
    panel->SetActive(true);
    TournamentSoloRewardsManager* manager = TournamentSoloRewardsManager::Instance();
    if (engine::Text* title = tipsTitle.Get()) {
        // The title gets the steps still to go: a box at 10 with a score of 7 shows 3.
        title->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(kTipsTitle), pBox->NeedScore - manager->CurrentScore()));
    }
    if (engine::GameObject* area = tipsRewards.Get(); area && area->ChildCount() > 0) {
        engine::GameObject* tmpl = area->GetChild(0);
        // Views are cloned from the hidden first child and kept for later boxes, so the list only
        // grows. After a box with three rewards, one with two hides the third view.
        while (rewardViews.size() < pBox->Rewards.size()) {
            engine::GameObject* copy = engine::Instantiate(tmpl, area);
            if (!copy) break;
            rewardViews.emplace_back(copy);
        }
        for (size_t i = 0; i < rewardViews.size(); ++i) {
            engine::GameObject* view = rewardViews[i].Get();
            if (!view) continue;
            const bool used = i < pBox->Rewards.size();
            view->SetActive(used);
            if (!used) continue;
            if (auto* item = view->GetComponent<RewardItem>()) {
                item->SetData(pBox->Rewards[i]);
                item->FitIconToHolder();
            }
        }
    }
    // The panel stands above the box, held inside its parent.
    auto* rect = panel->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!rect || !parent) return;
    // The box's x is taken in world space, since panel and box can have different parents; it is
    // then read back as an anchored x to be held inside the panel's own parent.
    engine::Vec3 at = panel->Position();
    at.x = pBox->gameObject()->Position().x;
    panel->SetPosition(at);
    const engine::Rect bounds = parent->GetRect();
    engine::Vec2 anchored = rect->AnchoredPosition();
    anchored.x = HoldInside(anchored.x, rect->Width(), bounds.x, bounds.x + bounds.width);
    rect->SetAnchoredPosition(anchored);
}

void UITournamentSoloRewards::HideRewardTips() { SetShown(tips.Get(), false); }

}  // namespace lexora
