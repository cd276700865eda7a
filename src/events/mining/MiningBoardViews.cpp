/*
 * Draws the mining board and moves it between states, while progress itself stays in
 * MiningGameManager and the current MiningLayout. A pressed cell is marked broken and reported to
 * the manager before its animation starts, and the plate rebuilds its slots from the layout's
 * found flags. Two broadcast events govern the cells left over at the end of a stage: one stops
 * presses, the other breaks the cells. Boxes read claims as (unlocked, claimed) pairs from the
 * manager and grant items in the same database batch as the claim. For the grant of all boxes at
 * once, AddAllReward must run before ShowAllRewardPage, because it fills the list "temp" that
 * RefreshSliderState and ShowAllRewardPage then read.
 */
#include "events/mining/MiningBoardViews.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/PropFrom.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionApi.h"
#include "events/mining/MiningConfigs.h"
#include "events/mining/MiningGameManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

MiningGameManager& Manager() { return *MiningGameManager::Instance(); }

void ShowToastText(int textId) { Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(textId), 2.5f); }

void Play(AudioName sound) { AudioManager::Instance()->PlaySound(sound); }

void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
}

// Card packs are left out of a box while the card event is not collecting.
std::vector<PropLocalData> FilterRewardData(std::vector<PropLocalData> rewards) {
    if (CardCollectionApi::Current().IsOpening()) return rewards;
    std::erase_if(rewards, [](const PropLocalData& p) { return CommonMethod::GetItemType(p.Id) == ItemType::CollectionEvent_CardPack; });
    return rewards;
}

// Both callers have already added the items under this gainId, so needAddProp is turned off and
// the page has only to show them.
void OpenRewardPage(std::vector<PropLocalData> rewards, int gainId) {
    GameRewardParam param(std::move(rewards), PropFrom::Mining, gainId);
    param.needAddProp = false;
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("GameReward", param);
}

}  // namespace

// --- MiningCell -------------------------------------------------------------------------------------

engine::Vec3 MiningCell::LeftDownCellPos() {
    switch (Manager().Stage()) {
        case 1: return {-165, -164.5f, 0};
        case 2: return {-220, -219.99f, 0};
        case 3: return {-275, -274.99f, 0};
        case 4: return {-328, -327.5f, 0};
        default: return {-383, -381.5f, 0};
    }
}

void MiningCell::Awake() {
    if (engine::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { ClickAction(); });
}

void MiningCell::OnDestroy() { Subscribe(false); }

// Init, a press, the end of the break and OnDestroy may call this in varying order. The flag makes
// repeated calls harmless and keeps the two listeners added and removed as a pair.
void MiningCell::Subscribe(bool on) {
    if (on == subscribed_) return;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_Mining_FinishStage, this, &MiningCell::SetInactiveState);
        EventDispatcher::AddEventListener(EventKey::E_Mining_DestoryRemainderCell, this, &MiningCell::BreakCellByFinishStage);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_FinishStage, this, &MiningCell::SetInactiveState);
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_DestoryRemainderCell, this, &MiningCell::BreakCellByFinishStage);
    }
    subscribed_ = on;
}

// Cells are pooled, so this has to undo whatever the last use left behind: the old subscription,
// canClick turned off by a finished stage, the button object hidden by BreakCellRoutine and
// routines still running. A cell with no data or with broken data ends up hidden and unsubscribed,
// and so takes no part in the stage-end events.
void MiningCell::Init(std::shared_ptr<MiningLayout> layout, MiningCellData* data, float layoutScale) {
    Subscribe(false);
    layout_ = std::move(layout);
    data_ = data;
    layoutScale_ = layoutScale;
    if (data_ && !data_->broken) {
        Subscribe(true);
        canClick = true;
        gameObject()->SetActive(true);
        if (engine::Button* b = btn.Get()) b->gameObject()->SetActive(true);
    } else {
        gameObject()->SetActive(false);
    }
    StopAllRoutines();
}

void MiningCell::ClickAction() {
    if (Manager().LollipopCount() < 1) {
        ShowToastText(70656);
        return;
    }
    if (!data_ || data_->broken || !canClick) return;
    // Unsubscribing comes first because the stage may end with this very cell. PlayBreakAni
    // already starts BreakCellRoutine; if the stage-end broadcast started it too, the cell would
    // be released to the pool twice. The broken flag is set before the animation since the button
    // stays visible for another 0.4 s, and the flag is what turns away a second press in that
    // time.
    Subscribe(false);
    data_->broken = true;
    Manager().BreakOneCell(data_);
    StartRoutine(PlayBreakAni());
}

// The cell stays visible and only ignores presses, until BreakCellByFinishStage breaks it or Init
// prepares it again.
void MiningCell::SetInactiveState(int) { canClick = false; }

void MiningCell::BreakCellByFinishStage() {
    if (gameObject()->ActiveSelf()) StartRoutine(BreakCellRoutine());
}

// Timeline from the press: crack sound at 0.2 s, cell starts to break at 0.4 s, lollipop returned
// at 0.567 s. BreakCellRoutine is started and not awaited, so it overlaps the end of the lollipop
// and releases the cell at about 1.2 s.
engine::Routine MiningCell::PlayBreakAni() {
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    engine::Handle<engine::GameObject> effect = pools->ObtainMiningLollipopEffect();
    if (engine::GameObject* e = effect.Get()) {
        // The effect hangs beside the cell, under the same parent, and so copies the cell's local
        // position. The inverse scale cancels the layout's scale: with layoutScale_ 0.8, k is 1.25
        // and the product is 1. A scale of zero or less falls back to 1 to avoid the division.
        e->SetParent(gameObject()->Parent(), false);
        const float k = layoutScale_ > 0 ? 1.0f / layoutScale_ : 1.0f;
        e->SetLocalScale({k, k, k});
        e->SetLocalPosition(gameObject()->LocalPosition());
        e->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2f);
    Play(AudioName::Mining_01HammerCrack);
    co_await engine::WaitSeconds(0.2f);
    StartRoutine(BreakCellRoutine());
    co_await engine::WaitSeconds(0.167f);
    if (engine::GameObject* e = effect.Get()) pools->ReleaseMiningLollipopEffect(e);
}

engine::Routine MiningCell::BreakCellRoutine() {
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    if (engine::Button* b = btn.Get()) b->gameObject()->SetActive(false);
    engine::Handle<engine::GameObject> effect = pools->ObtainMiningCellBrokenEffect();
    if (engine::GameObject* e = effect.Get()) {
        e->SetParent(gameObject(), false);
        e->SetLocalPosition({});
        e->SetActive(true);
    }
    co_await engine::WaitSeconds(0.8f);
    // The effect is a child of the cell, so it goes back to its pool first; otherwise the cell
    // would take it along into the cell pool. The cell's own release comes last, after it has
    // stopped listening.
    if (engine::GameObject* e = effect.Get()) pools->ReleaseMiningCellBrokenEffect(e);
    Subscribe(false);
    pools->ReleaseMiningCellPrefab(gameObject());
}

// --- The plate ---------------------------------------------------------------------------------------

void MiningCandyPlate::Start() {
    if (started_) return;
    started_ = true;
    if (engine::Button* b = btn.Get()) b->onClick.AddListener(this, [] { ShowToastText(70654); });
    for (auto& slot : candys) {
        if (PlateCandy* s = slot.Get()) {
            SetShown(s->outline, true);
            SetShown(s->candy, false);
        }
    }
    SetPlateCandyId();
}

// Id 0 marks a slot without a candy. Candies are taken in layout order, and one that no slot holds
// yet goes to the first free slot of its type. With two slots of type 3 and candies 7 and 9 of
// that type, the first slot gets 7 and the second 9. A repeated call changes nothing, since both
// ids are then taken. A candy with no free slot of its type is passed over.
void MiningCandyPlate::SetPlateCandyId() {
    const bool unassigned = std::any_of(candys.begin(), candys.end(), [](const auto& s) { return s && s->id == 0; });
    if (!unassigned) return;
    std::shared_ptr<MiningLayout> layout = Manager().GetCurrentLayout();
    if (!layout) return;
    for (const MiningCandyData& candy : layout->GetAllCandys()) {
        bool taken = false;
        for (auto& slot : candys) taken = taken || (slot && slot->id == candy.Id);
        if (taken) continue;
        for (auto& slot : candys) {
            if (slot && slot->type == candy.Type && slot->id == 0) {
                slot->id = candy.Id;
                break;
            }
        }
    }
}

// Brings the slots in line with the layout in both directions: a found candy replaces its outline,
// and one not found gets its outline back and frees the slot. Ids must be assigned first, because
// slots are matched by id.
void MiningCandyPlate::RefreshCandysState() {
    Start();
    SetPlateCandyId();
    std::shared_ptr<MiningLayout> layout = Manager().GetCurrentLayout();
    if (!layout) return;
    for (const MiningCandyData& candy : layout->GetAllCandys()) {
        PlateCandy* slot = nullptr;
        for (auto& s : candys) {
            if (s && s->id == candy.Id) slot = s.Get();
        }
        if (!slot) continue;
        if (candy.WasFound) {
            if (!slot->Shown()) {
                slot->possessed = true;
                SetShown(slot->candy, true);
                SetShown(slot->outline, false);
            }
        } else {
            slot->possessed = false;
            SetShown(slot->candy, false);
            SetShown(slot->outline, true);
        }
    }
}

// A slot marked possessed is passed over even while its candy is not drawn yet, so it is not
// handed out a second time. Returns null when no slot of the type is free.
PlateCandy* MiningCandyPlate::GetEmptyPlateCandy(int type) {
    for (auto& s : candys) {
        if (s && s->type == type && !s->possessed && !s->Shown()) return s.Get();
    }
    return nullptr;
}

// Empty slot handles count as shown, so a missing view cannot hold the result at false.
bool MiningCandyPlate::AllCandyIsShow() const {
    return std::all_of(candys.begin(), candys.end(), [](const auto& s) { return !s || s->Shown(); });
}

engine::Routine MiningCandyPlate::ShowAllOutline() {
    for (size_t i = 0; i < candys.size(); ++i) {
        if (PlateCandy* s = candys[i].Get()) SetShown(s->outline, true);
        co_await engine::WaitSeconds(0.1f);
    }
}

// --- The stage panel ---------------------------------------------------------------------------------

// The curtain object shows only while it is closed over the plate; it starts open.
void MiningCandyStage::Awake() {
    SetShown(boxRoot, false);
    SetShown(plate, false);
    SetShown(curtain, false);
}

void MiningCandyStage::RefreshUI() {
    SetShown(boxRoot, false);
    SetShown(plate, false);
    for (auto& star : starEffects) SetShown(star, false);
    LoadCurrentStage();
    RefreshCandys();
}

// The loaded plate is recognised by the stage number in its object name: a plate named with 2 is
// replaced once the stage is 3. A substring test is enough only while stage numbers have one
// digit. Clearing both handles makes the next block load the new plate at once.
void MiningCandyStage::LoadCurrentStage() {
    const std::string stage = std::to_string(Manager().Stage());
    if (engine::GameObject* old = plateObj_.Get(); old && old->Name().find(stage) == std::string::npos) {
        engine::Destroy(old);
        plateObj_ = {};
        candyPlate_ = {};
    }
    if (!plateObj_.Get()) {
        engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/MiningGame/CandyPlates/CandyPlate" + stage, plateRoot.Get());
        plateObj_ = made;
        candyPlate_ = made ? made->GetComponent<MiningCandyPlate>() : nullptr;
    }
}

void MiningCandyStage::RefreshCandys() {
    if (MiningCandyPlate* p = candyPlate_.Get()) p->RefreshCandysState();
}

// The handles are cleared together with the children, so RefreshCandys does nothing until
// LoadCurrentStage has loaded a plate again, even for the same stage number.
void MiningCandyStage::DestroyFinishedStage() {
    DestroyChildren(plateRoot.Get());
    plateObj_ = {};
    candyPlate_ = {};
}

// Must run before ShowRewardBox, which lights the box created here and finishes at once when there
// is none.
void MiningCandyStage::LoadRewardAndBase(int finishedStage) {
    Play(AudioName::Mining_07ChestStageDrum);
    SetShown(plate, true);
    SetShown(boxRoot, true);
    DestroyChildren(boxRoot.Get());
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/MiningGame/BoxSlider/Box", boxRoot.Get());
    boxObj_ = made ? made->GetComponent<MiningRewardBox>() : nullptr;
    if (MiningRewardBox* box = boxObj_.Get()) box->SetTopRewardState(finishedStage);
}

engine::Routine MiningCandyStage::ShowRewardBox(int) {
    if (MiningRewardBox* box = boxObj_.Get()) co_await box->ShowLightEffect();
}

engine::Routine MiningCandyStage::ShowStarEffect() {
    for (size_t i = 0; i < starEffects.size(); ++i) {
        SetShown(starEffects[i], true);
        co_await engine::WaitSeconds(0.1f);
    }
    co_await engine::WaitSeconds(0.1f);
}

// The curtain rolls up (its height shrinks to nothing) and then hides; closing drops it back down.
engine::Routine MiningCandyStage::OpenCurtain() {
    if (engine::GameObject* c = curtain.Get()) {
        // A closing tween may still be running on the same scale, so it is stopped first. The
        // completion holds a handle, not the raw pointer, because the curtain can be destroyed
        // within the 0.4 s. The routine itself lasts 1 s, well past the tween.
        engine::Tweens::Kill(c);
        engine::Handle<engine::GameObject> handle(c);
        engine::Tweens::Scale(c, engine::Vec3(1, 0, 1), 0.4f).SetEase(engine::Ease::InQuad).OnComplete([handle] {
            if (engine::GameObject* g = handle.Get()) {
                g->SetActive(false);
                g->SetLocalScale(engine::Vec3(1, 1, 1));
            }
        });
    }
    co_await engine::WaitSeconds(0.2f);
    Play(AudioName::Mining_08CurtainOpenChestShow);
    co_await engine::WaitSeconds(0.8f);
}

engine::Routine MiningCandyStage::CloseCurtain() {
    if (engine::GameObject* c = curtain.Get()) {
        engine::Tweens::Kill(c);
        // The curtain is hidden while open and was left at full scale, so it is shown and
        // flattened to zero height before it drops. The sound comes 0.2 s into the fall, and the
        // routine ends after 1.167 s.
        c->SetActive(true);
        c->SetLocalScale(engine::Vec3(1, 0, 1));
        engine::Tweens::Scale(c, engine::Vec3(1, 1, 1), 0.4f).SetEase(engine::Ease::OutBounce);
    }
    co_await engine::WaitSeconds(0.2f);
    Play(AudioName::Mining_06CurtainClose);
    co_await engine::WaitSeconds(0.967f);
}

// --- A reward box ------------------------------------------------------------------------------------

void MiningRewardBox::Awake() {
    gameObject()->SetActive(true);
    SetShown(boxLightEffect, false);
    if (engine::Button* b = boxBtn.Get()) b->onClick.AddListener(this, [this] { ClickBox(); });
    if (engine::Button* b = openBtn.Get()) b->onClick.AddListener(this, [this] { ClickOpen(); });
    SetShown(selfDesc, false);
    InitBubble();
    HideBubble();
}

void MiningRewardBox::Init(bool unlock, bool gotReward, std::vector<PropLocalData> rewards, float width) {
    unlockState = unlock;
    hasGotReward = gotReward;
    reward = std::move(rewards);
    hasReward_ = true;
    parentUIWidth = width;
    InitBubble();
}

// Runs from both Awake and Init, whichever comes first; hasReward_ skips it until there are
// rewards, and clearing the root keeps a second run from doubling the icons. The filtered list
// replaces "reward", so the items later granted are the ones the bubble shows.
void MiningRewardBox::InitBubble() {
    if (!hasReward_) return;
    reward = FilterRewardData(reward);
    engine::GameObject* root = propRoot.Get();
    if (!root) return;
    DestroyChildren(root);
    for (size_t i = 0; i < reward.size(); ++i) CommonMethod::CreateRewardSprite(reward[i].Id, reward[i].Count, root);
}

// Yields one of three looks: opened, ready to open (button and idle light), or locked (text).
// Opened wins over unlocked. The locked text depends on the box: box 3 uses text 70649.
void MiningRewardBox::RefreshStage(bool opened, bool unlock) {
    hasGotReward = opened;
    unlockState = unlock;
    const bool locked = !opened && !unlock;
    SetShown(open, opened);
    SetShown(close, !opened);
    SetShown(Got, opened);
    if (engine::Button* b = openBtn.Get()) b->gameObject()->SetActive(!opened && unlock);
    SetShown(boxIdleLight, !opened && unlock);
    if (engine::Text* t = stateText.Get()) {
        t->gameObject()->SetActive(locked);
        if (locked) t->SetText(LocalLanguage::Instance()->Item(70646 + boxId));
    }
}

// Strips the box down to a plain closed chest for the stage panel. Only the look changes;
// unlockState and hasGotReward keep their values.
void MiningRewardBox::SetTopRewardState(int) {
    gameObject()->SetLocalScale({1, 1, 1});
    HideBubble();
    if (engine::GameObject* g = Got.Get(); g && g->Parent()) g->Parent()->SetActive(false);
    SetShown(close, true);
    SetShown(open, false);
    SetShown(boxIdleLight, false);
    if (engine::Button* b = openBtn.Get()) b->gameObject()->SetActive(false);
    if (engine::Text* t = stateText.Get()) t->gameObject()->SetActive(false);
}

engine::Routine MiningRewardBox::ShowLightEffect() {
    SetShown(boxLightEffect, true);
    co_await engine::WaitSeconds(0.2f);
    SetShown(boxLightEffect, false);
}

bool MiningRewardBox::IsCurrentStage() const { return boxId == Manager().Stage(); }

void MiningRewardBox::ClickBox() {
    if (hasGotReward) {
        ShowToastText(70672);
        return;
    }
    // The bubble's parent is switched on and off when it has one, otherwise the bubble itself. A
    // non-null node therefore also means that the bubble exists, which the tween code below relies
    // on.
    engine::GameObject* node = bubble && bubble->Parent() ? bubble->Parent() : bubble.Get();
    if (node && node->ActiveSelf()) {
        HideBubble();
        return;
    }
    SetShown(selfDesc, IsCurrentStage());
    if (!node) return;
    node->SetActive(true);
    CheckBoundary();
    // The bubble swells to 1.2 and settles at 1; from then on a press elsewhere closes it.
    engine::GameObject* b = bubble.Get();
    engine::Tweens::Kill(b);
    b->SetLocalScale(engine::Vec3(1, 1, 1));
    engine::Handle<MiningRewardBox> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(b, 1.2f, 0.3f).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Scale(b, 1.f, 0.2f))
        .OnComplete([self] {
            // Set only after the 0.5 s of swelling and settling, so Update cannot close the bubble
            // while it is still opening.
            if (MiningRewardBox* box = self.Get()) box->openingBubble = true;
        });
}

void MiningRewardBox::HideBubble() {
    if (engine::GameObject* b = bubble.Get()) {
        engine::Tweens::Kill(b);
        b->SetLocalScale(engine::Vec3(1, 1, 1));
    }
    engine::GameObject* node = bubble && bubble->Parent() ? bubble->Parent() : bubble.Get();
    // When the bubble sits directly under the box, its parent is the box itself, which must not be
    // switched off.
    if (node && node != gameObject()) node->SetActive(false);
    openingBubble = false;
}

// The box's own button is exempt, because ClickBox handles a press there and closes the bubble
// itself. A cleared selection counts as a press elsewhere.
void MiningRewardBox::Update() {
    if (!openingBubble) return;
    engine::GameObject* mine = boxBtn ? boxBtn->gameObject() : gameObject();
    if (engine::EventSystem::Current().currentSelectedGameObject() != mine) HideBubble();
}

// Shifts the bubble sideways when it would cross an edge, taking the parent's space as centred
// with edges at plus and minus W/2. With W 1000, w 300 and p 450, the drawn half width is 105 and
// the overflow 55, so x becomes -(55 / 0.7 + 20), about -98.6. Dividing by 0.7 turns the overflow
// into the bubble's own units. At p -450 the result is +98.6.
void MiningRewardBox::CheckBoundary() {
    engine::GameObject* b = bubble.Get();
    engine::GameObject* space = gameObject()->Parent();
    auto* rect = b ? b->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !space) return;
    constexpr float kDrawnScale = 0.7f, kMargin = 20.f;
    engine::Vec3 at = b->LocalPosition();
    // Any earlier shift is removed before measuring, or p would include it and the result would
    // depend on the previous opening.
    at.x = 0;
    b->SetLocalPosition(at);
    const float p = space->InverseTransformPoint(b->Position()).x;
    const float w = rect->Width();
    const float W = parentUIWidth;
    const float right = p + w * kDrawnScale * 0.5f - W * 0.5f;
    if (right > 0) {
        at.x = -(right / kDrawnScale + kMargin);
    } else if (const float left = W * 0.5f + (p - w * kDrawnScale * 0.5f); left < 0) {
        at.x = left / -kDrawnScale + kMargin;
    }
    b->SetLocalPosition(at);
}

void MiningRewardBox::ClickOpen() {
    // The claim state is read afresh from the manager, not from this view's flags, so a stale view
    // cannot grant the same box twice. Box ids start at 1 and pairs at index 0.
    const MiningBoxes::Pairs pairs = Manager().RewardClaimDetails();
    if (boxId < 1 || boxId > static_cast<int>(pairs.size())) return;
    const auto [unlocked, claimed] = pairs[static_cast<size_t>(boxId - 1)];
    if (!unlocked) {
        ShowToastText(70653);
        return;
    }
    if (claimed) {
        ShowToastText(70672);
        return;
    }
    const int gainId = ItemGrantTable::NewGainId(false);
    {
        // The grant and the claim are one transaction: a restart never finds one without the other.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        CommonMethod::AddItems(reward, PropFrom::Mining, true, false, true, "", "", true, gainId, false);
        Manager().ClaimRewardBox(boxId);
    }
    AnalyticsApi::Current().PutMiningClaimReward(1, std::to_string(boxId));
    hasGotReward = true;
    OpenRewardPage(reward, gainId);
    RefreshStage();
}

// --- The slider --------------------------------------------------------------------------------------

void MiningRewardSlider::Start() { EnsureInit(); }

// Start, RefreshSliderState and AddAllReward all come through here, so the boxes have their
// rewards whichever runs first. Boxes and configuration rows are matched by position, and the
// equal-count check is also what keeps rows[i] in range in the loop.
void MiningRewardSlider::EnsureInit() {
    if (initialised_) return;
    initialised_ = true;
    const auto rows = DataManager::Instance()->SelectConfigArrayT<MiningStageConfig>({"id"}, {">"}, {Value(0)}, {});
    const MiningBoxes::Pairs pairs = Manager().RewardClaimDetails();
    if (boxs.size() != rows.size()) {
        Log::Error("The chest progress bar cannot be refreshed: the configuration and the page have different counts!");
        return;
    }
    float width = 0;
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) width = rect->Width();
    for (size_t i = 0; i < pairs.size() && i < boxs.size(); ++i) {
        if (MiningRewardBox* box = boxs[i].Get(); box && rows[i]) {
            box->Init(pairs[i].first, pairs[i].second, CommonMethod::ParsePropListString(rows[i]->chestReward, ',', ';'), width);
        }
    }
}

// Takes ids from 1 and returns null outside the range, so callers may ask for the box after the
// last one.
MiningRewardBox* MiningRewardSlider::Box(int boxId) const {
    return boxId >= 1 && boxId <= static_cast<int>(boxs.size()) ? boxs[static_cast<size_t>(boxId - 1)].Get() : nullptr;
}

void MiningRewardSlider::RefreshSliderState(int stage, bool firstAllFinishStage) {
    EnsureInit();
    // Five stages span four steps: stage 1 is empty, stage 3 is 2 of 4, stage 5 is full.
    if (AnimatedSlider* s = slider.Get()) s->SetProgress(stage - 1, 4);
    if (firstAllFinishStage && !temp.empty()) {
        for (size_t i = 0; i < temp.size() && i < boxs.size(); ++i) {
            // By now AddAllReward has claimed the boxes in the manager, whose pairs would show
            // them all opened. "temp" still knows which were claimed before: those have no reward
            // list and appear opened, while the ones just granted stay closed until
            // ShowAllRewardPage opens them.
            if (MiningRewardBox* box = boxs[i].Get()) box->RefreshStage(!temp[i].second.has_value(), true);
        }
    } else {
        const MiningBoxes::Pairs pairs = Manager().RewardClaimDetails();
        for (int n = 1; n <= static_cast<int>(pairs.size()); ++n) {
            MiningRewardBox* box = Box(n);
            if (!box) continue;
            if (n <= stage) {
                box->RefreshStage(pairs[static_cast<size_t>(n - 1)].second, pairs[static_cast<size_t>(n - 1)].first);
            } else {
                box->RefreshStage(false, false);
            }
        }
    }
    if (engine::GameObject* stroke = ShowStroke.Get()) {
        if (MiningRewardBox* box = Box(stage)) {
            const engine::Vec3 at = stroke->LocalPosition();
            stroke->SetLocalPosition({box->gameObject()->LocalPosition().x, at.y, 0});
        }
    }
}

// After stage 2 the slider stands at 1 of 4 and the marker moves from box 2 to box 3. The last
// stage has no next box and ends at once. The wait matches the slide and is kept even when there
// is nothing to move.
engine::Routine MiningRewardSlider::StrokeToNext(int finishedStage) {
    if (AnimatedSlider* s = slider.Get()) s->SetProgress(finishedStage - 1, 4);
    if (finishedStage == MiningGameManager::MaxStage) co_return;
    // The marker frame slides from the finished stage's box to the next one.
    engine::GameObject* stroke = ShowStroke.Get();
    MiningRewardBox* next = Box(finishedStage + 1);
    if (stroke && next) {
        engine::Tweens::Kill(stroke);
        engine::Tweens::LocalMoveX(stroke, next->gameObject()->LocalPosition().x, 0.533f).SetEase(engine::Ease::InOutQuad);
    }
    co_await engine::WaitSeconds(0.533f);
}

// Grants every box not yet claimed, without looking at its unlocked flag, so it belongs after the
// last stage. "temp" gets one entry per pair, in box order: no list for a box claimed earlier, the
// granted rewards otherwise. One batch spans the whole loop, keeping grants and claims together,
// and the pairs are a copy taken before the first claim.
void MiningRewardSlider::AddAllReward(int gainId) {
    EnsureInit();
    temp.clear();
    std::string granted;
    const MiningBoxes::Pairs pairs = Manager().RewardClaimDetails();
    SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
    for (size_t i = 0; i < pairs.size(); ++i) {
        MiningRewardBox* box = i < boxs.size() ? boxs[i].Get() : nullptr;
        if (pairs[i].second) {
            temp.emplace_back(true, std::nullopt);
            continue;
        }
        std::vector<PropLocalData> rewards = box ? box->Reward() : std::vector<PropLocalData>{};
        temp.emplace_back(false, rewards);
        CommonMethod::AddItems(rewards, PropFrom::Mining, true, false, true, "", "", false, gainId, false);
        const int id = box ? box->boxId : static_cast<int>(i) + 1;
        Manager().ClaimRewardBox(id);
        granted += (granted.empty() ? "" : ",") + std::to_string(id);
    }
    // Kind 2 reports the boxes granted together as a list, such as "2,4,5"; ClickOpen sends kind 1
    // with a single id. Nothing is sent when no box was left to claim.
    if (!granted.empty()) AnalyticsApi::Current().PutMiningClaimReward(2, granted);
}

// Expects AddAllReward to have run with the same gainId. Boxes open 0.1 s apart, then the page
// shows only the rewards granted in that call, since entries claimed earlier hold no list.
// Clearing "temp" returns RefreshSliderState to the manager's pairs.
engine::Routine MiningRewardSlider::ShowAllRewardPage(int gainId) {
    for (size_t i = 0; i < boxs.size(); ++i) {
        if (MiningRewardBox* box = boxs[i].Get()) box->RefreshStage(true, true);
        co_await engine::WaitSeconds(0.1f);
    }
    std::vector<PropLocalData> all;
    for (const auto& [claimedBefore, rewards] : temp) {
        if (rewards) all.insert(all.end(), rewards->begin(), rewards->end());
    }
    temp.clear();
    OpenRewardPage(CommonMethod::MergePropList(all), gainId);
}

}  // namespace lexora
