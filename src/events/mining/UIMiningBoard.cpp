/*
 * Runs the mining board page: it builds the cells and hidden candies of the current layout and
 * plays the sequences for found candies and finished stages. The manager holds the game state; its
 * events reach the page through listeners, and UpdateUI redraws everything from that state.
 * FindCandy and FinishedCurrentStage start routines that span many frames, during which the board
 * may be rebuilt, so objects are held by handles and tested again after waits. flightsInAir_ links
 * the two, letting a finished stage wait for its last candies to land.
 */
#include "events/mining/UIMiningBoard.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/StringFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningUiPlacement.h"
#include "events/mining/UIMiningPages.h"
#include "shop/ShopApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr int kMiningScene = 6;

MiningGameManager& Manager() { return *MiningGameManager::Instance(); }

void ShowToastText(int textId) { Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(textId), 2.5f); }

void Play(AudioName sound) { AudioManager::Instance()->PlaySound(sound); }

using mining_ui::Place;

// A node without a RectTransform has height 0, so callers that divide by the result must guard
// against it.
float HeightOf(engine::GameObject* node) {
    auto* rect = engine::RectTransform::Of(node);
    return rect ? rect->Height() : 0;
}

}  // namespace

void UIMiningBoard::OnAwake() {
    PageBase::OnAwake();
    // The flag keeps a second OnAwake from adding the listeners twice, which would start two
    // flights for one found candy.
    if (!subscribed_) {
        EventDispatcher::AddEventListener(EventKey::E_Mining_FindCandy, this, &UIMiningBoard::FindCandy);
        EventDispatcher::AddEventListener(EventKey::E_Mining_FinishStage, this, &UIMiningBoard::FinishedCurrentStage);
        EventDispatcher::AddEventListener(EventKey::E_Mining_CrushedCell, this, &UIMiningBoard::BrokenCell);
        EventDispatcher::AddEventListener(EventKey::E_Mining_RefreshUI, this, &UIMiningBoard::UpdateUI);
        subscribed_ = true;
    }
    if (engine::Button* b = backBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
    // Without the rules page's row the button is hidden.
    if (engine::Button* b = helpBtn.Get(); b && !PageFactory::HasPage("UIMiningHelp")) b->gameObject()->SetActive(false);
    if (engine::Button* b = helpBtn.Get()) {
        b->onClick.AddListener(this, [] {
            if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("UIMiningHelp");
        });
    }
    if (engine::Button* b = lollipopsPanelBtn.Get()) b->onClick.AddListener(this, [] { ShowToastText(70655); });
    SetShown(congratulationsObj, false);
    controlPoints.clear();
    controlPoints.emplace_back(gameObject()->FindChild("Panel/Stage/Reward/ControlPoint"));
    controlPoints.emplace_back(gameObject()->FindChild("Panel/Stage/Reward/ControlPoint2"));
}

void UIMiningBoard::OnDestroy() {
    // Mirrors the list in OnAwake. A listener added there must be removed here too, or the
    // dispatcher would go on calling a destroyed page.
    if (subscribed_) {
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_FindCandy, this, &UIMiningBoard::FindCandy);
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_FinishStage, this, &UIMiningBoard::FinishedCurrentStage);
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_CrushedCell, this, &UIMiningBoard::BrokenCell);
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_RefreshUI, this, &UIMiningBoard::UpdateUI);
        subscribed_ = false;
    }
    PageBase::OnDestroy();
}

void UIMiningBoard::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ShopApi::Current().SetScene(kMiningScene);
    DataManager& archive = *DataManager::Instance();
    // The saved flag makes the first-entry report go out once per archive rather than at each
    // opening. With activity id 7 the format gives "Mining007-FirstEntry".
    if (!archive.GetBool(MiningGameManager::kEnteredPage, false)) {
        archive.SetBool(MiningGameManager::kEnteredPage, true);
        ReportSink::Current().PutPageshow(1, engine::StringFormat::Format("Mining{0:D3}-FirstEntry", Manager().Activity_Id()), "", "");
    }
    UpdateUI();
    if (!Manager().ActivityIsRunning()) ShowToastText(70673);
}

void UIMiningBoard::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // The board guide teaches the first two digs; it resumes at its saved step until it is done.
    if (DataManager::Instance()->GetInt(MiningGameManager::kGuideStep, 1) <= 3 && CellAt(2, 2) && CellAt(1, 2)) {
        if (PageManager* pages = PageManager::CurrentInstance(); pages && PageFactory::HasPage("UIMiningBoardGuide")) {
            // The guide points at real cells of the board, hence the test above that both exist.
            // With no board built, as when all candies are found, CellAt gives null and the guide
            // stays closed.
            MiningGuideParam param;
            param.firstCell = CellAt(2, 2);
            param.secondCell = CellAt(1, 2);
            if (engine::Button* b = lollipopsPanelBtn.Get()) param.lollipopPos = b->gameObject()->Position();
            pages->OpenUI("UIMiningBoardGuide", param);
        }
    }
    AdvertsApi::Current().SetBannerActive(true, "UIMiningBoard.OnOpened");
}

void UIMiningBoard::OnClosed() {
    AdvertsApi::Current().SetBannerActive(false, "UIMiningBoard.OnClosed");
    SetShown(congratulationsObj, false);
    for (auto& tip : actionPanelTips) SetShown(tip, false);
    PageBase::OnClosed();
}

// Gives null for positions outside the board, and for cells whose prefab could not be obtained.
// Row comes first, as in cellLayout.
MiningCell* UIMiningBoard::CellAt(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(cellObjs.size())) return nullptr;
    const auto& cells = cellObjs[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(column)].Get();
}

// Handles the crushed-cell event by refreshing the counter alone, without rebuilding the board.
// UpdateUI uses it for the same text.
void UIMiningBoard::BrokenCell() {
    if (engine::Text* t = collectText.Get()) t->SetText(std::to_string(Manager().LollipopCount()));
}

void UIMiningBoard::UpdateUI() {
    if (MiningCandyStage* stage = topPanelStage.Get()) stage->RefreshUI();
    if (MiningRewardSlider* slider = rewardSlider.Get()) slider->RefreshSliderState(Manager().Stage(), false);
    BrokenCell();
    if (Manager().Complete()) {
        if (engine::GameObject* t = completeText.Get()) {
            t->SetActive(true);
            if (auto* text = t->GetComponent<engine::Text>()) text->SetText(LocalLanguage::Instance()->Item(70645));
        }
        if (UICountDown* c = timeCountDown.Get()) c->gameObject()->SetActive(false);
    } else {
        SetShown(completeText, false);
        if (UICountDown* c = timeCountDown.Get()) {
            c->gameObject()->SetActive(true);
            c->Show(Manager().EndTime(), nullptr, false, LocalLanguage::Instance()->Item(70646));
        }
    }
    // The order matters: LoadActionArea turns the bottom mask off, and SetCongratulation turns it
    // on again when the stage's candies are all found. Swapped, the finished view would lose its
    // mask.
    LoadActionArea();
    PlaceLollipopCounter();
    SetCongratulation();
}

// Switching on fades the mask to 0.6 over half a second. Switching off sets alpha to 0 at once, so
// that the next fade starts from clear. The raycast target follows, so a hidden mask doesn't catch
// touches.
void UIMiningBoard::SetBottomMask(bool on) {
    engine::GameObject* mask = bottomMask.Get();
    if (!mask) return;
    mask->SetActive(on);
    if (auto* image = mask->GetComponent<engine::Image>()) {
        image->SetRaycastTarget(on);
        if (on) {
            engine::Tweens::Fade(image, 0.6f, 0.5f);
        } else {
            engine::Color c = image->color();
            c.a = 0;
            image->SetColor(c);
        }
    }
}

// Rebuilds the board from the current layout. The old one is cleared first in any case, so a
// finished stage or a missing layout leaves the area empty.
void UIMiningBoard::LoadActionArea() {
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    if (engine::GameObject* area = cellArea.Get()) {
        // Cells go back to the pool before the panel's children are destroyed. They hang below the
        // board node and would otherwise be destroyed with it.
        for (engine::GameObject* child : area->Children()) pools->ReleaseMiningCellPrefab(child);
    }
    cellArea = {};
    candyPanel = {};
    if (engine::GameObject* panel = actionPanel.Get()) {
        for (engine::GameObject* child : panel->Children()) engine::Destroy(child);
    }
    cellObjs.clear();
    candyObjs.clear();
    SetBottomMask(false);
    std::shared_ptr<MiningLayout> layout = Manager().GetCurrentLayout();
    if (!layout || Manager().FoundAllStageCandy()) return;
    engine::GameObject* board =
        ResourcesManager::Instance()->Instantiate("UI/MiningGame/ActionArea/ActionArea" + std::to_string(Manager().Stage()), actionPanel.Get());
    if (!board) return;
    cellArea = board->FindChild("ActionArea");
    candyPanel = board->FindChild("CandyPanel");
    // Fit: a board taller than the room left (less the counter) shrinks to 824, a short one grows to 717.
    const float available = HeightOf(actionPanel.Get());
    // At least 1, since the scale below divides by it.
    const float h = std::max(1.0f, HeightOf(board));
    // A board 1030 high without enough room gets 824 / 1030 = 0.8; one 600 high that fits gets 717
    // / 600 = 1.195. Heights from 717 up that fit stay at 1. CandyFlight uses the scale again, so
    // it is kept in a member.
    layoutScale = available < h + kCollectHeight ? 824.0f / h : h < 717.0f ? 717.0f / h : 1.0f;
    board->SetLocalScale({layoutScale, layoutScale, layoutScale});
    // Shifts the board down by half the counter's height, then adds a tenth of the height left
    // over.
    Place(board, {0, (available - h * layoutScale) * 0.1f - kCollectHeight * 0.5f, 0});
    const engine::Vec3 origin = MiningCell::LeftDownCellPos();
    cellObjs.resize(layout->cellLayout.size());
    for (size_t i = 0; i < layout->cellLayout.size(); ++i) {
        for (size_t j = 0; j < layout->cellLayout[i].size(); ++j) {
            engine::GameObject* node = pools->ObtainMiningCellPrefab();
            MiningCell* cell = node ? node->GetComponent<MiningCell>() : nullptr;
            if (!cell) {
                // An empty handle holds the column, so that CellAt's indices still match the
                // layout.
                cellObjs[i].emplace_back();
                continue;
            }
            node->SetParent(cellArea.Get(), false);
            node->SetLocalScale({1, 1, 1});
            node->SetName("Cell_" + std::to_string(i) + "_" + std::to_string(j));
            // The cell receives a pointer into the layout's own vectors along with the shared
            // layout. Resizing cellLayout while the board is shown would make that pointer
            // invalid.
            cell->Init(layout, &layout->cellLayout[i][j], layoutScale);
            // Columns run along x and rows along y, so row 0 lies at the bottom, starting from the
            // lower left cell.
            Place(node, {static_cast<float>(j) * MiningCell::kSpacing + origin.x, static_cast<float>(i) * MiningCell::kSpacing + origin.y, 0});
            cellObjs[i].emplace_back(cell);
        }
    }
    for (const MiningCandyData& candy : layout->GetAllCandys()) {
        // Found candies already belong to the plate, so they get no view here and no later flight.
        if (candy.WasFound) continue;
        engine::GameObject* node =
            ResourcesManager::Instance()->Instantiate("UI/MiningGame/CandyItems/" + std::to_string(candy.Type), candyPanel.Get());
        if (!node) continue;
        auto* view = node->AddComponent<MiningCandy>();
        view->Init(candy);
        node->SetLocalScale({1, 1, 1});
        // The view is centred between its corner cells. With corners (1, 2) and (2, 4), x is 3
        // spacings and y 1.5 spacings from the origin; Pos2DInt keeps the row in x, hence the
        // swap.
        const Pos2DInt a = candy.LeftDown(), b = candy.RightTop();
        const float x = (static_cast<float>(a.y + b.y) * 0.5f) * MiningCell::kSpacing + origin.x;
        const float y = (static_cast<float>(a.x + b.x) * 0.5f) * MiningCell::kSpacing + origin.y;
        Place(node, {x, y, 0});
        candyObjs.emplace_back(view);
    }
}

void UIMiningBoard::PlaceLollipopCounter() {
    engine::Button* button = lollipopsPanelBtn.Get();
    if (!button) return;
    button->gameObject()->SetActive(!Manager().FoundAllStageCandy());
}

// Shows the finished state at once, without the fade of SetBottomMask, because the page may open
// on a stage that is already done. The other branch undoes it all, including the fireworks sound.
void UIMiningBoard::SetCongratulation() {
    if (Manager().FoundAllStageCandy()) {
        if (engine::GameObject* mask = bottomMask.Get()) {
            mask->SetActive(true);
            if (auto* image = mask->GetComponent<engine::Image>()) {
                engine::Color c = image->color();
                c.a = 0.6f;
                image->SetColor(c);
            }
        }
        SetShown(congratulationsObj, true);
        Play(AudioName::Mining_13CompleteFireworks);
        for (auto& tip : actionPanelTips) SetShown(tip, true);
    } else {
        SetShown(congratulationsObj, false);
        AudioManager::Instance()->StopAudio(AudioName::Mining_13CompleteFireworks);
        for (auto& tip : actionPanelTips) SetShown(tip, false);
    }
}

// --- Candy flight ------------------------------------------------------------------------------------

void UIMiningBoard::FindCandy(MiningCandyData candy) { StartRoutine(CandyFlight(std::move(candy))); }

// Flies a found candy from the board to a free plate slot of its type in about 2.27 seconds. The
// candy is taken by value, so the routine keeps its own copy after the event has returned.
engine::Routine UIMiningBoard::CandyFlight(MiningCandyData candy) {
    engine::Handle<MiningCandy> view;
    for (auto& v : candyObjs) {
        if (v && v->Data.Id == candy.Id) view = v;
    }
    // No view means the candy isn't on the current board, so there is nothing to fly.
    if (!view) co_return;
    MiningCandyStage* stage = topPanelStage.Get();
    MiningCandyPlate* plate = stage ? stage->CandyPlate() : nullptr;
    PlateCandy* found = plate ? plate->GetEmptyPlateCandy(candy.Type) : nullptr;
    if (!found) {
        Log::Error("The candies of the mining area do not match those of the plate above!");
        co_return;
    }
    engine::Handle<PlateCandy> slot = found;
    // Taken now, so a second candy of the type found at once flies to the next slot.
    slot->possessed = true;
    // Raised after the early exits, so a flight that never starts isn't counted. Each path from
    // here must reach the decrement at the end, or StageFinished waits out its full limit.
    ++flightsInAir_;
    co_await engine::WaitSeconds(0.6f);
    Play(AudioName::Mining_02CandyPopup);
    co_await engine::WaitSeconds(0.667f);
    Play(AudioName::Mining_03CandyFly__DOWN);
    Play(AudioName::Mining_04CandyGetin);
    // Tested again because a rebuild during the waits destroys the board's candies.
    if (view && slot && slot->candy) {
        engine::GameObject* target = slot->candy.Get();
        // The candy sits under the scaled board, so its local scale must cancel layoutScale: for a
        // slot scale of 0.5 on a board at 0.8, k is 0.625, and 0.625 * 0.8 = 0.5.
        const float k = target->LocalScale().x / std::max(0.01f, layoutScale);
        engine::Tweens::Scale(view->gameObject(), k, 0.5f);
        engine::Tweens::Move(view->gameObject(), target->Position(), 0.5f);
    }
    co_await engine::WaitSeconds(1.0f);
    // The flying view gives way to the plate's own candy, which was hidden until now, and the
    // slot's outline goes.
    if (view) engine::Destroy(view->gameObject());
    if (slot) {
        if (engine::GameObject* c = slot->candy.Get()) c->SetActive(true);
        if (engine::GameObject* o = slot->outline.Get()) o->SetActive(false);
    }
    --flightsInAir_;
}

// --- Stage finished ----------------------------------------------------------------------------------

void UIMiningBoard::FinishedCurrentStage(int finishedStage) { StartRoutine(StageFinished(finishedStage)); }

// Plays the change from a finished stage to the next one, or to the final rewards after the last.
// Input stays locked by a local guard, which is released on leaving the routine, and inSequence_
// is cleared on both ways out.
engine::Routine UIMiningBoard::StageFinished(int finishedStage) {
    auto lock = std::make_unique<InputLockGuard>();
    inSequence_ = true;
    const bool lastStage = finishedStage == MiningGameManager::MaxStage;
    const int gainId = ItemGrantTable::NewGainId(false);
    // Done before the first wait, so it doesn't depend on the animations running to their end. The
    // same gainId later opens the reward page.
    if (lastStage) {
        if (MiningRewardSlider* slider = rewardSlider.Get()) slider->AddAllReward(gainId);
    }
    // Wait for the candy flights under way to land, never longer than the limit: a flight that found no
    // slot never starts, so the wait cannot hang with input locked.
    for (float waited = 0; flightsInAir_ > 0 && waited < kFlightWaitLimit; waited += 0.05f) co_await engine::WaitSeconds(0.05f);
    // Comes after the wait above, so the remaining cells go once the flights have landed or the
    // limit is reached.
    EventDispatcher::TriggerEvent<EventKey::E_Mining_DestoryRemainderCell>();
    SetBottomMask(true);
    Play(AudioName::Mining_05StageComplete);
    MiningCandyStage* stage = topPanelStage.Get();
    if (stage && stage->CandyPlate()) co_await stage->CandyPlate()->ShowAllOutline();
    if (stage) {
        co_await stage->ShowStarEffect();
        // The curtain closes before the finished stage is destroyed and opens after the reward box
        // is loaded, so the exchange happens behind it.
        co_await stage->CloseCurtain();
        stage->DestroyFinishedStage();
    }
    co_await engine::WaitSeconds(0.2f);
    if (stage) stage->LoadRewardAndBase(finishedStage);
    co_await engine::WaitSeconds(0.3f);
    if (stage) {
        co_await stage->OpenCurtain();
        co_await stage->ShowRewardBox(finishedStage);
    }
    co_await engine::WaitSeconds(0.3f);
    co_await BoxJump(finishedStage);
    // Follows the jump, so the slider changes when the box has arrived. UpdateUI passes the
    // manager's current stage instead, with false.
    if (MiningRewardSlider* slider = rewardSlider.Get()) slider->RefreshSliderState(finishedStage, true);
    if (!lastStage && stage) co_await stage->CloseCurtain();
    // Started without waiting, so the stroke runs while the next stage is being set up.
    if (MiningRewardSlider* slider = rewardSlider.Get()) StartRoutine(slider->StrokeToNext(finishedStage));
    if (!lastStage) {
        // Builds the next stage's board and plate while the curtain is closed; the curtain opens
        // afterwards.
        UpdateUI();
        Play(AudioName::Mining_10NewStageCurtainOpen);
        if (MiningCandyStage* next = topPanelStage.Get()) co_await next->OpenCurtain();
        inSequence_ = false;
        co_return;
    }
    Play(AudioName::Mining_11AllComplete);
    co_await HideBoard();
    for (auto& tip : actionPanelTips) SetShown(tip, true);
    co_await engine::WaitSeconds(0.7f);
    SetShown(congratulationsObj, true);
    Play(AudioName::Mining_13CompleteFireworks);
    co_await engine::WaitSeconds(0.8f);
    // The reward page needs the player's input, so the lock is lifted while it is shown and taken
    // again for the final redraw.
    lock.reset();
    if (MiningRewardSlider* slider = rewardSlider.Get()) co_await slider->ShowAllRewardPage(gainId);
    lock = std::make_unique<InputLockGuard>();
    UpdateUI();
    lock.reset();
    inSequence_ = false;
}

// Moves the stage's reward box onto its place on the slider, plays the light effect there and
// destroys the box. Without either box it ends at once and the sequence goes on.
engine::Routine UIMiningBoard::BoxJump(int stage) {
    Play(AudioName::Mining_09ChestFly);
    MiningCandyStage* panel = topPanelStage.Get();
    MiningRewardBox* flying = panel ? panel->BoxObj() : nullptr;
    MiningRewardBox* target = rewardSlider ? rewardSlider->Box(stage) : nullptr;
    if (!flying || !target) co_return;
    engine::Handle<engine::GameObject> box = flying->gameObject();
    engine::Tweens::Move(box.Get(), target->gameObject()->Position(), 0.6f);
    engine::Tweens::Scale(box.Get(), target->gameObject()->LocalScale(), 0.6f);
    co_await engine::WaitSeconds(0.6f);
    // The handle is tested before flying is used, since flying is a plain pointer to a component
    // of that node and would dangle once it is destroyed.
    if (box) co_await flying->ShowLightEffect();
    if (box) engine::Destroy(box.Get());
}

// Slides the board out downwards and switches it off when the 0.3 second move ends. The node
// itself stays until the next LoadActionArea destroys it.
engine::Routine UIMiningBoard::HideBoard() {
    if (engine::Button* b = lollipopsPanelBtn.Get()) b->gameObject()->SetActive(false);
    engine::GameObject* panel = actionPanel.Get();
    if (!panel || panel->ChildCount() == 0) co_return;
    engine::Handle<engine::GameObject> first = panel->GetChild(0);
    engine::Tweens::LocalMoveY(first.Get(), -1500, 0.3f);
    co_await engine::WaitSeconds(0.3f);
    if (first) first->SetActive(false);
}

}  // namespace lexora
