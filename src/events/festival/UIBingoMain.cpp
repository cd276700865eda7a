/*
 * Runs the bingo event's main page: the board, the stage progress bar, the token counter and the
 * tutorial that walks a new player through them. A spin is settled and saved in full at the press,
 * and the routines then replay the returned results batch by batch: light run, unlocking, reward
 * pages, progress bar, bingo line and board swap. What the page shows can therefore lag behind the
 * saved record, so reward pages opened here add nothing to the player's items. Static state ties
 * the parts together: the board on show, the skip flag, the pending token animation and the flag
 * of a running tutorial. The tutorial presses the same spin and gear code as the buttons, and
 * waits for a settlement through a callback the page runs at its end.
 */
#include "events/festival/UIBingoMain.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/PropFrom.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/BingoPlanners.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UICheckInReward.h"
#include "platform/Reachability.h"
#include "events/festival/FestivalSettleManager.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

// The cells' pictures are drawn in full colour; the running light and the bingo line tint them.
constexpr engine::Color kPlain{1, 1, 1, 1};
constexpr engine::Color kFlash{1.0f, 0.93f, 0.55f, 1};
constexpr engine::Color kLine{1.0f, 0.62f, 0.35f, 1};
constexpr engine::Color kGiftTaken{0.6f, 0.6f, 0.6f, 1};

BingoGameDataManager& Bingo() { return *BingoGameDataManager::Instance(); }
int TokenId() { return FestivalGameManager::Instance()->EventTokenId(); }
int Price() { return BingoConfigManager::Instance()->TokenConsume(); }
std::string Scene() { return BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()); }
void PageShow(int action, const char* page) { ReportSink::Current().PutPageshow(action, page, "", Scene()); }
void Click() { AudioManager::Instance()->PlaySound(AudioName::btn_click); }

// Without a page manager every page counts as closed, so a wait loop built on this ends instead of
// running on.
bool PageOpen(const std::string& name) {
    PageManager* pages = PageManager::CurrentInstance();
    return pages && pages->CheckPageIsOpen(name);
}

// Does nothing when there is no page manager, so callers need no check of their own.
void ShowPage(const std::string& name, PageParam param = {}) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(name, std::move(param));
}

// Waits until the page opened this frame has closed. (Waits are frame loops: a lambda temporary in a
// co_await expression is not safe with this compiler.)
engine::Routine WaitPageClosed(const char* name) {
    // Time passes before the first check on purpose. A page that was just requested may not count
    // as open yet, and asking at once would take that for closed.
    co_await engine::EndOfFrame();
    do {
        co_await engine::NextFrame();
    } while (PageOpen(name));
}

// The position is the picture's centre measured from the parent's top left corner, so y grows
// negative downwards. The picture is drawn 8 smaller than its cell, which leaves a gap between
// neighbours: a side of 120 gives 112. Raycasts are off so that presses reach what lies behind the
// picture.
engine::Image* Square(const std::string& name, engine::GameObject* parent, engine::Vec2 position, float size, const std::string& sprite,
                      engine::Color color = kPlain) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, position, {size - 8, size - 8});
    engine::Image* image = node->AddComponent<engine::Image>();
    image->LoadSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Stretches the text over the whole parent through anchors 0 to 1 and a zero size. Callers that
// want a strip or a spot instead set the rect again afterwards.
engine::Text* Label(engine::GameObject* parent, const std::string& text, int size) {
    engine::GameObject* node = engine::CreateUINode("Label", parent);
    node->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Text* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor({0.23f, 0.16f, 0.06f, 1});
    label->SetRaycastTarget(false);
    return label;
}

// Counts the event token alone and ignores other props in the list. The result is 0 when there is
// none, which refreshTokenHoldWithAnim takes as nothing to animate.
int TokensIn(const std::vector<PropLocalData>& items) {
    int n = 0;
    for (const PropLocalData& p : items) n += p.Id == TokenId() ? p.Count : 0;
    return n;
}

// A spin cell's picture for its state: the golden cell's own, or the board's picture set (1 to 5).
std::string CellPicture(int state, bool golden, int cellType) {
    if (state == static_cast<int>(BingoSpinCellState::GoldUnlock)) return "Art/Bingo/OpenGold";
    // Clamped because the number becomes part of a picture path: a cell type of 7 uses set 5, and
    // 0 uses set 1.
    const std::string set = std::to_string(std::clamp(cellType, 1, 5));
    if (state == static_cast<int>(BingoSpinCellState::Unlock)) return "Art/Bingo/Open" + set;
    // A state that is neither of the two opened ones ends up here and is drawn as locked.
    return golden ? "Art/Bingo/CellGold" : "Art/Bingo/Cell" + set;
}

// Clears the shared walk flag however the walk ends (its component gone included).
struct GuideFlag {
    GuideFlag() { BingoGuideProcess::isInGuide = true; }
    ~GuideFlag() { BingoGuideProcess::isInGuide = false; }
    // A copy's destructor would clear the shared flag while the walk is still running.
    GuideFlag(const GuideFlag&) = delete;
    GuideFlag& operator=(const GuideFlag&) = delete;
};

}  // namespace

// --- Board view --------------------------------------------------------------------------------------

void BingoBoardView::InitUI(int tempDataId, const BingoGameInfo& info) {
    // When no record is found the view stays usable but empty: tempData is null and there are no
    // cells. Refresh then returns, SetCell rejects each position by its bounds, and IsFinished
    // answers true.
    gameInfo = info;
    bingoBoardId = tempDataId;
    BingoGameDataManager& bingo = Bingo();
    if (auto game = bingo.GameData()) tempData = bingo.GetBingoGameTempDataById(*game, info);
    if (!tempData) {
        Log::Error("BingoBoardView: no board " + std::to_string(tempDataId));
        return;
    }
    // The lookup goes by the game record rather than by tempDataId, so the view takes the id of
    // the record it really got. The id passed in serves the log and a view that found nothing.
    bingoBoardId = tempData->Id;
    const int n = std::max(1, tempData->sizeType);
    const BingoBoard loaded = BingoBoard::Load(tempData, info);
    specialPos = loaded.SpecialPos;
    currentPanel = loaded.grid;
    shown.assign(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), 0));
    engine::GameObject* panel = engine::CreateUINode("MovePanel", gameObject());
    panel->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kBoardWidth, kBoardWidth});
    movePanel = panel;
    // One more than n, because a column and a row of reward cells frame the n by n spin cells. The
    // side is cut to a whole number: a width of 700 with n = 5 would give 700 / 6 = 116.
    const float side = static_cast<float>(static_cast<int>(kBoardWidth) / (n + 1));
    const auto rewardList = BingoColumns::ReadGrid(tempData->rewardList);
    BingoConfigManager& config = *BingoConfigManager::Instance();
    // Entries of the reward list run row ends first, then column ends, then the corner. With n =
    // 3, entries 0 to 2 stand right of the rows, 3 to 5 under the columns and 6 in the corner. A
    // list that is too short leaves the cell without picture or text, and of several items the
    // first is shown.
    auto rewardCell = [&](int r, int c, size_t entry) {
        engine::Image* cell = Square("BingoRewardCell_" + std::to_string(r) + "_" + std::to_string(c), panel,
                                     {side * (static_cast<float>(c) + 0.5f), -side * (static_cast<float>(r) + 0.5f)}, side, "Art/Bingo/Reward");
        std::string text;
        if (entry < rewardList.size()) {
            const auto items = config.GetRewardByLevelAndIndex(n, rewardList[entry], info.BingoRewardGroupId);
            if (items.size() > 1) Log::Error("Bingo reward is too long.");
            if (!items.empty()) {
                text = "x" + std::to_string(items[0].Count);
                // The item's picture above its count, scaled with the cell.
                if (engine::GameObject* icon = ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(items[0].Id),
                                                                                         cell->gameObject())) {
                    // The icon is scaled against a side of 200, so a cell with side 100 shows it
                    // at half size.
                    const float k = side / 200.0f;
                    icon->SetLocalScale({k, k, 1});
                    if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, side * 0.12f});
                }
            }
        }
        // The label's default rect covers the whole cell, so it is set again to a 30 high strip
        // along the bottom edge, clear of the icon.
        engine::Text* label = Label(cell->gameObject(), text, 22);
        label->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 30});
    };
    spinCells.assign(static_cast<size_t>(n), {});
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const bool golden = specialPos == pos{r, c};
            engine::Image* cell = Square("BingoSpinCell_" + std::to_string(r) + "_" + std::to_string(c), panel,
                                         {side * (static_cast<float>(c) + 0.5f), -side * (static_cast<float>(r) + 0.5f)}, side,
                                         CellPicture(0, golden, tempData->cellType));
            if (golden) {
                // The tokens it pays, under its acorn.
                engine::Text* pays = Label(cell->gameObject(), "+" + std::to_string(config.TokenRewardOfSize(n)), side > 160 ? 30 : 24);
                pays->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 34});
            }
            spinCells[static_cast<size_t>(r)].emplace_back(cell);
        }
        rewardCell(r, n, static_cast<size_t>(r));
    }
    for (int c = 0; c < n; ++c) rewardCell(n, c, static_cast<size_t>(n + c));
    rewardCell(n, n, static_cast<size_t>(2 * n));
    // The grid is laid from its top left corner.
    for (engine::GameObject* child : panel->Children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
    }
}

void BingoBoardView::OnDestroy() {
    // The shared pointer may already name the board that replaced this one, so it is cleared only
    // while it still points here.
    if (UIBingoMain::BingoBoard == this) UIBingoMain::BingoBoard = nullptr;
}

// Changes what is drawn and the shown copy, not currentPanel or the record. Positions outside the
// board are ignored. A highlight is a tint alone, so drawing the cell again without it puts the
// cell back to normal.
void BingoBoardView::SetCell(const pos& cell, int state, bool highlight) {
    if (cell.row < 0 || cell.row >= static_cast<int>(spinCells.size())) return;
    auto& row = spinCells[static_cast<size_t>(cell.row)];
    if (cell.column < 0 || cell.column >= static_cast<int>(row.size())) return;
    shown[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] = state;
    if (engine::Image* image = row[static_cast<size_t>(cell.column)].Get()) {
        const std::string picture = CellPicture(state, specialPos == cell, tempData ? tempData->cellType : 1);
        // The light run calls this twice per step, so the picture is loaded again only when its
        // name differs.
        if (image->spriteName() != picture) image->LoadSprite(picture);
        image->SetColor(highlight ? kFlash : kPlain);
    }
}

void BingoBoardView::Refresh() {
    if (!tempData) return;
    // The saved layout is the truth; the view's copy follows it.
    currentPanel = BingoColumns::ReadGrid(tempData->layout);
    for (int r = 0; r < static_cast<int>(spinCells.size()); ++r) {
        for (int c = 0; c < static_cast<int>(spinCells[static_cast<size_t>(r)].size()); ++c) {
            // A cell the saved layout does not cover is drawn as locked.
            int state = 0;
            if (r < static_cast<int>(currentPanel.size()) && c < static_cast<int>(currentPanel[static_cast<size_t>(r)].size())) {
                state = currentPanel[static_cast<size_t>(r)][static_cast<size_t>(c)];
            }
            SetCell({r, c}, state);
        }
    }
}

// The steps are the board's planned openings, and currentStep counts those already used: with 9
// steps the board is finished once currentStep is 9. A view without a record also counts as
// finished, and Spin hands that answer to PlanSpin.
bool BingoBoardView::IsFinished() const {
    if (!tempData) return true;
    return tempData->currentStep >= static_cast<int>(BingoColumns::ReadGrid(tempData->steps).size());
}

// Gives the state as drawn, which during a replay can be older than the saved one. Outside the
// board it is -1, which matches no opened state in SetCell.
int BingoBoardView::ShownState(const pos& cell) const {
    if (cell.row < 0 || cell.row >= static_cast<int>(shown.size())) return -1;
    const auto& row = shown[static_cast<size_t>(cell.row)];
    if (cell.column < 0 || cell.column >= static_cast<int>(row.size())) return -1;
    return row[static_cast<size_t>(cell.column)];
}

// A press while no light is running is dropped, so it cannot cut short the next run.
void BingoBoardView::SkipFlash() {
    if (flashing_) skipRequested_ = true;
}

// The light runs over the cells that are still drawn as locked. It goes by the shown copy because
// the saved layout already holds the cells this press opened. The schedule works on indexes into
// that list, so the target is turned into one: on a 3 by 3 board with just the top left cell open,
// target (1, 0) follows (0, 1) and (0, 2) and gets index 2. A target that is not in the list
// leaves index 0.
engine::Routine BingoBoardView::FlashCellAnim(pos target) {
    std::vector<pos> locked;
    int t = 0;
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        for (int c = 0; c < static_cast<int>(shown[static_cast<size_t>(r)].size()); ++c) {
            if (shown[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0) continue;
            if (target == pos{r, c}) t = static_cast<int>(locked.size());
            locked.push_back({r, c});
        }
    }
    const BingoPlan::FlashSchedule schedule =
        BingoPlan::MakeFlashSchedule(sizeType(), static_cast<int>(locked.size()), t, flashCount, BingoPlan::DefaultFlashCurve,
                                     timeExpansion, duration);
    // Reset for each run, since Unlock and settlementSubTask read it afterwards to choose their
    // shorter course.
    UIBingoMain::IsSkipAnim = false;
    flashing_ = true;
    skipRequested_ = false;
    AudioManager::Instance()->PlaySound(AudioName::BingoRunningLight_1);
    float elapsed = 0;
    // Each step lights one cell, waits its delay and puts the cell back before the next one, so no
    // tint is left behind when the run is broken off.
    for (size_t i = 0; i < schedule.cells.size(); ++i) {
        const pos cell = locked[static_cast<size_t>(schedule.cells[i])];
        SetCell(cell, 0, true);
        co_await engine::WaitSeconds(schedule.delays[i]);
        elapsed += schedule.delays[i];
        SetCell(cell, 0);
        // The skip button is live after the run's first 0.5 s.
        if (skipRequested_ && elapsed >= 0.5f) {
            // An earlier press is kept and takes effect at the first step that ends past that
            // point: with delays of 0.2 s, a press during the first step ends the run after the
            // third, at 0.6 s.
            UIBingoMain::IsSkipAnim = true;
            break;
        }
    }
    AudioManager::Instance()->StopAudio(AudioName::BingoRunningLight_1);
    flashing_ = false;
    co_await engine::WaitSeconds(0.5f);  // the overlay fades out
}

engine::Routine BingoBoardView::Unlock(std::vector<pos> cells) {
    InputLockGuard lock;
    auto target = [this](const pos& p) {
        // A cell the saved layout does not hold gets state 1 instead of being read past the end of
        // a row.
        if (p.row < 0 || p.row >= static_cast<int>(currentPanel.size())) return 1;
        const auto& row = currentPanel[static_cast<size_t>(p.row)];
        return p.column >= 0 && p.column < static_cast<int>(row.size()) ? row[static_cast<size_t>(p.column)] : 1;
    };
    // Read again here because the press saved a new layout after the view was built. The old copy
    // would show the cells as still locked.
    if (tempData) currentPanel = BingoColumns::ReadGrid(tempData->layout);
    // Stopping the sound first lets it start from the beginning when the last one is still
    // playing.
    auto lit = [] { AudioManager::Instance()->StopAudio(AudioName::Festival_AutumnFarm_Spin2_LitUp_sfx);
                    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_Spin2_LitUp_sfx); };
    // The count is tested before the skip flag, so a single cell keeps its own timing even after a
    // skipped run.
    if (cells.size() == 1) {
        co_await engine::WaitSeconds(0.3f);
        lit();
        co_await engine::WaitSeconds(1.41f);
        SetCell(cells[0], target(cells[0]));
        co_await engine::WaitSeconds(0.2f);
    } else if (!UIBingoMain::IsSkipAnim) {
        for (const pos& p : cells) SetCell(p, 0, true);
        co_await engine::WaitSeconds(0.3f);
        lit();
        co_await engine::WaitSeconds(0.9f);
        co_await engine::WaitSeconds(1.41f);
        for (const pos& p : cells) SetCell(p, target(p));
    } else {
        co_await engine::WaitSeconds(0.3f);
        lit();
        co_await engine::WaitSeconds(1.0f);
        for (const pos& p : cells) SetCell(p, target(p));
    }
}

// Runs a tint once along the winning line. The parameter is a row index for Row and a column index
// for Column, while Cross is the diagonal from the top left and ignores it: Column with parameter
// 2 and n = 3 gives (0, 2), (1, 2), (2, 2). Each cell takes 0.08 s, and another type gives an
// empty line that ends at once.
engine::Routine BingoBoardView::GetFinalRewardAnimation() {
    if (!tempData) co_return;
    const int n = sizeType();
    std::vector<pos> line;
    switch (static_cast<BingoType>(tempData->bingoType)) {
        case BingoType::Row:
            for (int c = 0; c < n; ++c) line.push_back({tempData->bingoParam, c});
            break;
        case BingoType::Column:
            for (int r = 0; r < n; ++r) line.push_back({r, tempData->bingoParam});
            break;
        case BingoType::Cross:
            for (int i = 0; i < n; ++i) line.push_back({i, i});
            break;
        default:
            break;
    }
    for (const pos& p : line) {
        if (p.row < 0 || p.row >= static_cast<int>(spinCells.size())) continue;
        auto& row = spinCells[static_cast<size_t>(p.row)];
        if (p.column < 0 || p.column >= static_cast<int>(row.size())) continue;
        if (engine::Image* image = row[static_cast<size_t>(p.column)].Get()) image->SetColor(kLine);
        co_await engine::WaitSeconds(0.08f);
        // Drawing the shown state again removes the line tint without changing the cell.
        SetCell(p, ShownState(p));
    }
}

namespace {
// Moves the panel along x with a soft start and end, and leaves y as it is. The curve is k * k *
// (3 - 2k): a quarter of the way through the time, k = 0.25 gives 0.156, so a slide from 0 to -720
// stands at -112.5. The handle is asked again after each wait, because the panel may be destroyed
// meanwhile.
engine::Routine Slide(engine::Handle<engine::GameObject> panel, float from, float to, float seconds) {
    float t = 0;
    while (t < seconds) {
        if (engine::GameObject* p = panel.Get()) {
            auto* rect = p->GetComponent<engine::RectTransform>();
            const float k = t / seconds;
            rect->SetAnchoredPosition({from + (to - from) * k * k * (3 - 2 * k), rect->AnchoredPosition().y});
        }
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // The loop ends once the time is used up, before a step at exactly 1 is drawn, so the end
    // position is set here.
    if (engine::GameObject* p = panel.Get()) {
        auto* rect = p->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({to, rect->AnchoredPosition().y});
    }
}
}  // namespace

// The old board leaves to the left and MoveIn brings the new one from the right, so together they
// read as one movement.
engine::Routine BingoBoardView::MoveOut() { co_await Slide(movePanel, 0, -720, 0.5f); }

engine::Routine BingoBoardView::MoveIn() { co_await Slide(movePanel, 720, 0, 0.5f); }

// --- Progress slider ---------------------------------------------------------------------------------

void BingoProgressSlider::RefreshUI() {
    // Takes the stages and the saved spin count afresh and draws them without animation. The keys
    // come in rising order, so the last one is the spin count at which the bar is full.
    keys_.clear();
    for (const auto& [key, items] : BingoConfigManager::Instance()->GetStageRewards(Bingo().GameInfo().ProgressGroupId)) {
        keys_.push_back(key);
    }
    sliderStatisticsValue = Bingo().GetSliderStatisticsValue();
    // The index can only move forward here. It has to be set before ShowGifts, which tints the
    // boxes by it.
    currentStageIndex = std::max(currentStageIndex, BingoPlan::ReachedStage(keys_, sliderStatisticsValue));
    // Without stages there is nothing to fill toward: the bar is hidden.
    gameObject()->SetActive(!keys_.empty());
    ShowGifts();
    ShowFill(BingoPlan::Fill(keys_, sliderStatisticsValue));
}

void BingoProgressSlider::ShowGifts() {
    if (engine::GameObject* root = gifts.Get()) {
        // Removed at once rather than at the end of the frame: the new boxes get the same names,
        // and LastGift finds its box by name.
        for (engine::GameObject* child : root->Children()) engine::DestroyImmediate(child);
        const float width = root->GetComponent<engine::RectTransform>()->SizeDelta().x;
        for (size_t i = 0; i < keys_.size(); ++i) {
            // Boxes stand in proportion to their spin counts: on a bar 600 wide, stages at 10, 30
            // and 60 land at 100, 300 and 600. The division by the last key is reached only when
            // there are stages.
            const float x = width * static_cast<float>(keys_[i]) / static_cast<float>(keys_.back());
            engine::Image* gift = Square("progress_" + std::to_string(keys_[i]), root, {x, -30}, 60, "Art/Icons/Gift",
                                         static_cast<int>(i) <= currentStageIndex ? kGiftTaken : kPlain);
            gift->GetComponent<engine::RectTransform>()->SetAnchorMin({0, 1});
            gift->GetComponent<engine::RectTransform>()->SetAnchorMax({0, 1});
            // The stage's spin count under its box, not over it.
            engine::Text* threshold = Label(gift->gameObject(), std::to_string(keys_[i]), 22);
            threshold->GetComponent<engine::RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -2}, {80, 28});
        }
    }
}

// The bar's length is passed in, but the text comes from the slider's own count, held at the last
// stage: 70 spins with a last stage of 60 read "60/60". Without stages the text is empty.
void BingoProgressSlider::ShowFill(float value) {
    if (engine::Image* f = fill.Get()) f->SetFillAmount(value);
    if (engine::Text* t = label.Get()) {
        t->SetText(keys_.empty() ? "" : std::to_string(std::min(sliderStatisticsValue, keys_.back())) + "/" + std::to_string(keys_.back()));
    }
}

// Undoes GuideAnimation: the last box may be hidden and the bar stands full, while the count
// behind it was left alone.
void BingoProgressSlider::ResetPos() {
    if (engine::GameObject* last = LastGift()) last->SetActive(true);
    ShowFill(BingoPlan::Fill(keys_, sliderStatisticsValue));
}

// Looked up on each call because ShowGifts destroys and rebuilds the boxes, so a pointer to one
// should not be kept across a redraw. Null without stages.
engine::GameObject* BingoProgressSlider::LastGift() const {
    engine::GameObject* root = gifts.Get();
    return root && !keys_.empty() ? root->FindChild("progress_" + std::to_string(keys_.back())) : nullptr;
}

// Fills the bar to its end as a demonstration, whatever the real progress. The count is not
// touched, so ResetPos can bring the true state back afterwards. With showGift false the real last
// box is hidden, so that the overlay's own copy can appear in its place.
engine::Routine BingoProgressSlider::GuideAnimation(bool showGift) {
    InputLockGuard lock;
    if (engine::GameObject* last = LastGift()) last->SetActive(showGift);
    engine::Image* bar = fill.Get();
    const float from = bar ? bar->fillAmount() : 0;
    constexpr float kSeconds = 2;
    for (float t = 0; t < kSeconds;) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        const float eased = engine::EaseValue(engine::Ease::InOutCubic, std::min(t / kSeconds, 1.0f));
        // The handle, not the pointer: the page may go while the bar runs.
        if (engine::Image* f = fill.Get()) f->SetFillAmount(from + (1 - from) * eased);
    }
}

// With 3 stages this is true from index 2 on. The size is cast before 1 is taken off, so that an
// empty list gives -1 instead of wrapping round to a huge number.
bool BingoProgressSlider::isFinish() const { return currentStageIndex >= static_cast<int>(keys_.size()) - 1; }

// Replays the progress of one batch, starting from the count shown so far and not from the saved
// one. PlanSliderAdvance decides up front which stages are crossed and where the bar ends. For
// each crossed stage the reward page is shown, and the callback then receives the tokens it held
// so the page can count them up.
engine::Routine BingoProgressSlider::RefreshUIWithAnimator(int addValue, std::function<void(int)> rewardCallBack) {
    const BingoPlan::SliderAdvance plan = BingoPlan::PlanSliderAdvance(keys_, sliderStatisticsValue, addValue, currentStageIndex);
    if (!plan.animate) co_return;
    // Held through a pointer so that the lock can be dropped in the middle of the routine, while
    // the player has to close a reward page.
    auto lock = std::make_unique<InputLockGuard>();
    const int from = sliderStatisticsValue;
    // Set before the loop, so the text shows the new count at once while the bar still travels
    // towards it.
    sliderStatisticsValue = plan.shownAfter;
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_Spin5_Progress_sfx);
    const auto stages = BingoConfigManager::Instance()->GetStageRewards(Bingo().GameInfo().ProgressGroupId);
    size_t next = 0;
    // 40 frame steps from the shown count to the new one; a stage is presented when the step passes it.
    const float max = static_cast<float>(keys_.back());
    // From 8 to 12 spins, step 20 stands at 8 + 4 * 20 / 40 = 10, which is where a stage at 10 is
    // presented. The last step presents whatever crossed stages are left, so float rounding cannot
    // drop one.
    for (int step = 1; step <= 40; ++step) {
        const float spins = static_cast<float>(from) + static_cast<float>(plan.shownAfter - from) * static_cast<float>(step) / 40.0f;
        ShowFill(std::min(1.0f, spins / max));
        // Which stages are crossed was decided on whole spins; the fill only times their presentation.
        while (next < plan.crossed.size() && (step == 40 || spins >= static_cast<float>(keys_[static_cast<size_t>(plan.crossed[next])]))) {
            const int key = keys_[static_cast<size_t>(plan.crossed[next])];
            // Moved on before the boxes are redrawn, so the box just reached already appears as
            // taken.
            currentStageIndex = plan.crossed[next];
            ++next;
            ShowGifts();
            co_await engine::WaitSeconds(1.0f);
            Log::Info("UIBingoProgress get reward!");
            std::vector<PropLocalData> items;
            if (auto it = stages.find(key); it != stages.end()) items = it->second;
            GameRewardParam param(items, PropFrom::Bingo, 0);
            // The press has granted this reward already. The page must only show it, or it would
            // be added twice.
            param.needAddProp = false;
            ShowPage("GameReward", param);
            co_await engine::NextFrame();
            // Input is given back once the page has had a frame to open, since the player must be
            // able to close it. It is locked again before the bar moves on.
            lock.reset();
            co_await WaitPageClosed("GameReward");
            lock = std::make_unique<InputLockGuard>();
            presented_.push_back(key);
            if (rewardCallBack) rewardCallBack(TokensIn(items));
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(0.5f);
    // The bar stays at the spins replayed so far: the saved count already holds the press's later batches.
    ShowGifts();
    ShowFill(BingoPlan::Fill(keys_, sliderStatisticsValue));
}

// --- Page --------------------------------------------------------------------------------------------

void UIBingoMain::OnAwake() {
    PageBase::OnAwake();
    // Without a game record the board is asked for with id 0.
    BingoBoard = MakeBoard(Bingo().GameData() ? Bingo().GameData()->tempDataId : 0, true);
}

// Builds a board view under the board root and returns it, or null when the root is gone. It does
// not touch BingoBoard: the caller decides when the new view takes over. A hidden view is meant
// for refreshBoardWithAnim, which shows it as the old one slides out.
BingoBoardView* UIBingoMain::MakeBoard(int tempDataId, bool shownNow) {
    engine::GameObject* root = bingoBoardRoot.Get();
    if (!root) return nullptr;
    engine::GameObject* node = engine::CreateUINode("BingoBoard", root);
    node->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                     {BingoBoardView::kBoardWidth, BingoBoardView::kBoardWidth});
    auto* board = node->AddComponent<BingoBoardView>();
    board->InitUI(tempDataId, Bingo().GameInfo());
    node->SetActive(shownNow);
    return board;
}

void UIBingoMain::OnDestroy() {
    // Removed here as well as in OnBeginClose, for a page that is destroyed without being closed
    // first.
    EventDispatcher::RemoveEventListener(EventKey::E_AfterBingoTaskItemClaimed, this, &UIBingoMain::ShowTaskCount);
    // The pointer is shared by all instances of the page, so it is cleared only when the board
    // hangs under this page's root.
    if (BingoBoard && BingoBoard->gameObject() && BingoBoard->gameObject()->Parent() == bingoBoardRoot.Get()) BingoBoard = nullptr;
    PageBase::OnDestroy();
}

// The gear lives in the saved data and the page keeps no copy, so the choice outlasts the page. It
// is 1 until the player changes it.
int UIBingoMain::selectedMagnificationGear() const { return DataManager::Instance()->GetInt("BingoSpinMagnificationGear", 1); }

// Saved before the texts are drawn, because they read the gear back from the saved data.
void UIBingoMain::SetGear(int gear) {
    DataManager::Instance()->SetInt("BingoSpinMagnificationGear", gear);
    setMagnificationText();
}

// Reads the count back from the label, so it is what the player sees. It can differ from the saved
// hold while a token animation is still due, and comparing the two is how the page notices that.
int UIBingoMain::DisplayedTokens() const {
    engine::Text* t = tokenHoldText.Get();
    return t ? CommonMethod::TryParseInt(t->text()) : 0;
}

// Counted from the tokens on show, so the magnification offered agrees with the number beside it.
int UIBingoMain::getLeftSpinCount() const { return BingoPlan::LeftSpinCount(DisplayedTokens(), Price()); }

engine::GameObject* UIBingoMain::SpinButtonObject() const { return spinButton ? spinButton->gameObject() : nullptr; }
engine::GameObject* UIBingoMain::MagnificationButtonObject() const {
    return magnificationButton ? magnificationButton->gameObject() : nullptr;
}
engine::GameObject* UIBingoMain::TaskButtonObject() const { return taskPageButton ? taskPageButton->gameObject() : nullptr; }

// On a first open everything is drawn from the saved state. On a return from another page just the
// pending token animation is played, so a replay in progress is not overwritten. The rest is set
// up in both cases.
void UIBingoMain::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (pIsBack) {
        // Cleared as it is used, so the animation for the starter tokens runs once. The -1 asks
        // for the saved count as the target.
        if (IsGetAcorn) {
            IsGetAcorn = false;
            refreshTokenHoldWithAnim(-1, 1.5f);
        }
    } else {
        refreshUI();
    }
    const engine::DateTime end = FestivalOpenManager::Instance()->EndTime();
    if (UICountDown* c = countDown.Get()) c->Show(end, {}, true, "00:00:00");
    if (engine::Text* t = spinButtonText.Get()) t->SetText(std::to_string(Price()));
    if (engine::GameObject* m = magnificationMessage.Get()) m->SetActive(false);
    // The shop and task pages come with the festival's token sources; without them their buttons are hidden.
    if (shopButton) shopButton->gameObject()->SetActive(PageFactory::HasPage("UIBingoShop"));
    if (taskPageButton) taskPageButton->gameObject()->SetActive(PageFactory::HasPage("UIBingoTask"));
    ShowTaskCount();
    EventDispatcher::AddEventListener(EventKey::E_AfterBingoTaskItemClaimed, this, &UIBingoMain::ShowTaskCount);
    ShopApi::Current().SetScene(5);
    AudioManager::Instance()->PlayMusic(MusicName::Festival_AutumnFarm_bgm);
    // The page may open again while an earlier timer still waits. Without the stop, two of them
    // would go off after midnight.
    if (midnight_) StopRoutine(midnight_);
    // The page and the wait are passed as parameters because a coroutine keeps its parameters in
    // its own frame. Captures would belong to the lambda object, which is gone once this statement
    // ends.
    midnight_ = StartRoutine([](UIBingoMain* page, double wait) -> engine::Routine {
        co_await engine::WaitSeconds(static_cast<float>(wait));
        // The routine is about to end, so its handle is dropped first and a later close does not
        // try to stop it.
        page->midnight_ = {};
        if (BingoGuideProcess::IsFinish()) page->OpenCheckInReward();
    }(this, BingoPlan::SecondsPastNextMidnight(TimeUtils::ServerTime())));
}

void UIBingoMain::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    ShowTaskTrail(true);
    StartRoutine(ShowGuidesTask());
}

// Stops the midnight timer, which would otherwise open the check-in page after this one has
// closed.
void UIBingoMain::OnBeginClose() {
    if (midnight_) StopRoutine(midnight_);
    midnight_ = {};
    EventDispatcher::RemoveEventListener(EventKey::E_AfterBingoTaskItemClaimed, this, &UIBingoMain::ShowTaskCount);
    PageBase::OnBeginClose();
}

void UIBingoMain::OnClosed() {
    ShowTaskTrail(false);
    // A settlement cut short by the close leaves nothing half done: every grant was made at the press.
    isInSettlement = false;
    // A callback left by the tutorial must not run at the end of some later settlement.
    settleCallback = nullptr;
    AudioManager::Instance()->PlayMusic(MusicName::main_bgm);
    PageBase::OnClosed();
}

// Tokens may have been earned on the page that covered this one. The counter is animated only when
// the saved hold is ahead of the label.
void UIBingoMain::OnCoverPageRemove(const std::string&) {
    if (DisplayedTokens() < Bingo().GetTokenHold(TokenId())) refreshTokenHoldWithAnim(-1, 1.5f);
}

void UIBingoMain::RegisterEvents() {
    PageBase::RegisterEvents();
    // Wraps a handler so that presses during a settlement are dropped. The inner function is moved
    // into the returned lambda, which outlives this call.
    auto guard = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            if (!isInSettlement) f();
        };
    };
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, guard([this] { Click(); Close(); }));
    if (engine::Button* b = helpButton.Get()) b->onClick.AddListener(this, guard([] { Click(); ShowPage("UIBingoHelp"); }));
    if (engine::Button* b = spinButton.Get()) b->onClick.AddListener(this, guard([this] { Click(); Spin(); }));
    if (engine::Button* b = shopButton.Get()) b->onClick.AddListener(this, guard([] { Click(); ShowPage("UIBingoShop"); }));
    if (engine::Button* b = taskPageButton.Get()) b->onClick.AddListener(this, guard([] { Click(); ShowPage("UIBingoTask"); }));
    if (engine::Button* b = magnificationButton.Get()) b->onClick.AddListener(this, guard([this] { ChangeMagification(); }));
    if (BingoBoard && BingoBoard->gameObject()) {
        if (engine::GameObject* root = bingoBoardRoot.Get()) {
            if (auto* skip = root->GetComponent<engine::Button>()) {
                // Left unguarded, because the light run it cuts short takes place inside a
                // settlement. The board is looked up at the press, so the button goes on working
                // after a board swap.
                skip->onClick.AddListener(this, [] {
                    if (BingoBoard) BingoBoard->SkipFlash();
                });
            }
        }
    }
}

void UIBingoMain::UnregisterEvents() {
    for (const auto& b : {closeButton, helpButton, spinButton, shopButton, taskPageButton, magnificationButton}) {
        if (engine::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    }
    if (engine::GameObject* root = bingoBoardRoot.Get()) {
        if (auto* skip = root->GetComponent<engine::Button>()) skip->onClick.RemoveAllListeners();
    }
    PageBase::UnregisterEvents();
}

void UIBingoMain::refreshUI() {
    if (BingoProgressSlider* s = bingoProgressSlider.Get()) s->RefreshUI();
    if (BingoBoard) BingoBoard->Refresh();
    refreshTokenHold();
}

// Jumps to the saved hold without animation. The label is written before checkButtonState, because
// the magnification text there is worked out from the tokens on show.
void UIBingoMain::refreshTokenHold() {
    if (engine::Text* t = tokenHoldText.Get()) t->SetText(std::to_string(Bingo().GetTokenHold(TokenId())));
    checkButtonState();
}

// Goes by the saved hold for the spin button and the badge. It has to be called again whenever the
// hold or isInSettlement changes, as nothing here follows them by itself.
void UIBingoMain::checkButtonState() {
    const int saved = Bingo().GetTokenHold(TokenId());
    const int c = Price();
    if (engine::Button* b = spinButton.Get()) {
        if (engine::GameObject* open = b->gameObject()->FindChild("Open")) open->SetActive(c <= saved && !isInSettlement);
    }
    // The badge is built from the number of spins the tokens pay for: 47 tokens at a price of 10
    // pass 4. A price of 0 passes 0 instead of dividing by it, and an empty text hides the badge.
    const std::string badge = BingoPlan::RedPointText(c > 0 ? saved / c : 0);
    if (engine::GameObject* parent = redPointBadge.Get()) parent->SetActive(!badge.empty());
    if (engine::Text* t = redPoint.Get()) t->SetText(badge);
    ShowTaskTrail(!FestivalTaskManager::Instance()->CheckAllTaskComplete());
    setMagnificationText();
}

engine::GameObject* UIBingoMain::TaskButtonAni() const {
    engine::Button* b = taskPageButton.Get();
    return b ? b->gameObject()->FindChild("ani") : nullptr;
}

// The first child of the animated node is the badge with the number of claimable tasks. At zero it
// is hidden and its text is left as it was.
void UIBingoMain::ShowTaskCount() {
    engine::GameObject* ani = TaskButtonAni();
    if (!ani || ani->ChildCount() == 0) return;
    const int n = FestivalTaskManager::Instance()->GetCompleteTaskCount();
    ani->GetChild(0)->SetActive(n > 0);
    if (n <= 0) return;
    if (engine::Text* t = ani->GetComponentInChildren<engine::Text>(true)) t->SetText(std::to_string(n));
}

void UIBingoMain::ShowTaskTrail(bool on) {
    if (engine::GameObject* ani = TaskButtonAni()) {
        if (engine::GameObject* trail = ani->FindChild("TuoWei")) trail->SetActive(on);
    }
}

// Shows what the next press would cost with the magnification that gear and tokens allow: a price
// of 10 at five times reads "50" beside "x5". The highest magnification reads "MAX" instead of its
// number.
void UIBingoMain::setMagnificationText() {
    const int m = BingoPlan::Magnification(selectedMagnificationGear(), getLeftSpinCount());
    if (engine::Text* t = spinConsumeText.Get()) t->SetText(std::to_string(Price() * m));
    if (engine::Text* t = magnificationText.Get()) t->SetText(m == BingoPlan::kMaxMagnification ? "MAX" : "x" + std::to_string(m));
}

// An earlier hint is stopped before a new one starts, since its pending hide would otherwise cut
// the new one short.
void UIBingoMain::ChangeMagification() {
    Click();
    if (hint_) StopRoutine(hint_);
    if (engine::GameObject* m = magnificationMessage.Get()) {
        m->SetActive(false);
        // The hint shows for 3 s when there is more than one spin to magnify.
        if (getLeftSpinCount() > 1) hint_ = StartRoutine(ShowHint());
    }
    SetGear(BingoPlan::NextGear(selectedMagnificationGear()));
}

engine::Routine UIBingoMain::ShowHint() {
    if (engine::GameObject* m = magnificationMessage.Get()) m->SetActive(true);
    co_await engine::WaitSeconds(3.0f);
    if (engine::GameObject* m = magnificationMessage.Get()) m->SetActive(false);
}

// Checks for a running settlement itself because the tutorial calls it directly, past the guard on
// the button. PlanSpin then weighs gear, shown and saved tokens, price, board and tasks, and
// exactly one of its actions is carried out.
void UIBingoMain::Spin() {
    if (isInSettlement) return;
    const BingoPlan::SpinPlan plan =
        BingoPlan::PlanSpin(selectedMagnificationGear(), DisplayedTokens(), Bingo().GetTokenHold(TokenId()), Price(),
                            !BingoBoard || BingoBoard->IsFinished(),
                            !PageFactory::HasPage("UIBingoTask") || FestivalTaskManager::Instance()->CheckAllTaskComplete());
    switch (plan.action) {
        case BingoPlan::SpinAction::OpenShop:
        case BingoPlan::SpinAction::OpenTask: {
            // Where more tokens come from; nothing opens while those pages are not part of the game.
            const char* page = plan.action == BingoPlan::SpinAction::OpenShop ? "UIBingoShop" : "UIBingoTask";
            if (PageFactory::HasPage(page)) ShowPage(page);
            return;
        }
        case BingoPlan::SpinAction::RebuildBoard: {
            // Only the stale current board goes: it is built anew under the record's board id. The other
            // boards (an ended festival's board awaiting its settlement among them) stay.
            Log::Error("No pos to Spin");
            const int id = Bingo().GameData() ? Bingo().GameData()->tempDataId : 0;
            // The record has to go before MakeBoard, whose InitUI looks it up again and could
            // otherwise find the finished board once more.
            if (BingoBoard && BingoBoard->TempDataId() == id) Bingo().DeleteBoard(id);
            BingoBoardView* fresh = MakeBoard(id, false);
            if (fresh) StartRoutine(refreshBoardWithAnim(BingoBoard, fresh));
            return;
        }
        case BingoPlan::SpinAction::Spin:
            StartRoutine(SettlementMultiTask(plan.count));
            return;
    }
}

// An addValue of -1 counts up to the saved hold, 0 does nothing and plays no sound, and other
// values are added to the number on show. The animation runs as its own routine, so the caller
// goes on at once.
void UIBingoMain::refreshTokenHoldWithAnim(int addValue, float duration) {
    if (addValue == 0) return;
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_AcornFly_sfx);
    StartRoutine(refreshTokenHoldAnim(addValue, duration));
}

engine::Routine UIBingoMain::refreshTokenHoldAnim(int addValue, float duration) {
    InputLockGuard lock;
    const int old = DisplayedTokens();
    // With 30 on show and 45 saved, -1 counts to 45 and 5 counts to 35. Both ends are fixed before
    // the wait, so label changes during it do not shift them.
    const int target = addValue == -1 ? Bingo().GetTokenHold(TokenId()) : old + addValue;
    // The duration is used twice, first as a delay and then for the counting, so 1.5 takes 3 s in
    // all.
    co_await engine::WaitSeconds(duration);
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_AcornAdded_sfx);
    float elapsed = 0;
    while (elapsed < duration) {
        if (engine::Text* t = tokenHoldText.Get()) t->SetText(std::to_string(BingoPlan::CounterValue(old, target, elapsed, duration)));
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    // The loop stops when the time is up, not at the target, so the exact number is written last.
    if (engine::Text* t = tokenHoldText.Get()) t->SetText(std::to_string(target));
    checkButtonState();
}

// Carries out one spin press: the whole result is saved first, then shown batch by batch. The view
// on show is kept in a local variable that moves on with each board change, so every batch plays
// on the board it belongs to.
engine::Routine UIBingoMain::SettlementMultiTask(int count) {
    if (engine::Button* b = spinButton.Get()) {
        if (engine::GameObject* open = b->gameObject()->FindChild("Open")) open->SetActive(false);
    }
    // Set before the results are made and before the first wait, so the button guards hold for the
    // whole replay.
    isInSettlement = true;
    if (BingoProgressSlider* s = bingoProgressSlider.Get()) s->ResetPos();
    if (hint_) StopRoutine(hint_);
    if (engine::GameObject* m = magnificationMessage.Get()) m->SetActive(false);
    // Read before the press is saved, because the press may already move the game on to a later
    // board.
    const int firstBoard = Bingo().GameData() ? Bingo().GameData()->tempDataId : 0;
    // Decided and saved at once: tokens, steps, rewards and board changes in one transaction.
    const std::vector<BingoSpinResultData> results = Bingo().SpinPress(count);
    refreshTokenHold();
    const std::vector<BingoPlan::SpinBatch> batches = BingoPlan::SplitBatches(results);
    AudioManager::Instance()->HideMusic();
    BingoBoardView* board = BingoBoard;
    int boardId = firstBoard;
    for (const BingoPlan::SpinBatch& batch : batches) {
        // Copies the batch's stretch of the results: first = 3 and count = 2 take results 3 and 4.
        std::vector<BingoSpinResultData> part(results.begin() + static_cast<std::ptrdiff_t>(batch.first),
                                              results.begin() + static_cast<std::ptrdiff_t>(batch.first + batch.count));
        if (board && board->tempData) {
            // The view's record follows the saved one (the press wrote it).
            if (auto fresh = Bingo().GameData() ? Bingo().GetBingoGameTempDataById(*Bingo().GameData(), Bingo().GameInfo()) : nullptr;
                fresh && fresh->Id == board->TempDataId()) {
                board->tempData = fresh;
            } else if (DataManager* data = DataManager::CurrentInstance()) {
                // The game may already point to a later board than the one on show. That board's
                // own row is then read by its id, so that Unlock draws the cells from the right
                // layout.
                if (auto row = data->LocalSQLite3Operate->SelectTbyId<BingoGameTempData>(Value(board->TempDataId()))) board->tempData = row;
            }
        }
        co_await settlementSubTask(board, part);
        if (batch.changesBoard) {
            ++boardId;
            // Made hidden, so it does not cover the old board before the slide. When it cannot be
            // made, refreshBoardWithAnim returns at once and BingoBoard stays as it was.
            BingoBoardView* next = MakeBoard(boardId, false);
            co_await refreshBoardWithAnim(board, next);
            board = BingoBoard;
        }
    }
    AudioManager::Instance()->ShowMusic();
    if (IsGetAcorn) {
        IsGetAcorn = false;
        refreshTokenHoldWithAnim(-1, 1.5f);
        co_await engine::WaitSeconds(0.5f);
    } else {
        refreshTokenHold();
    }
    // Moved out and cleared before the call, so the callback may set a new one without having it
    // wiped here.
    if (settleCallback) {
        auto callback = std::move(settleCallback);
        settleCallback = nullptr;
        callback();
    }
    // Cleared before checkButtonState, which keeps the spin button's open picture hidden during a
    // settlement.
    isInSettlement = false;
    checkButtonState();
}

// Replays one batch in a fixed order: light, unlock, golden cell, progress bar, bingo line. The
// results are taken by value, so they live in the routine's own frame and the pointers to the
// golden and the final result stay valid across the waits.
engine::Routine UIBingoMain::settlementSubTask(BingoBoardView* board, std::vector<BingoSpinResultData> results) {
    if (!board || results.empty()) co_return;
    const BingoSpinResultData* golden = nullptr;
    const BingoSpinResultData* final = nullptr;
    std::vector<pos> poses;
    for (const auto& r : results) {
        if (r.isSpecial) golden = &r;
        if (r.isFinal) final = &r;
        poses.push_back(r.cell);
    }
    // The light stops on the golden cell when the batch has one, otherwise on the first cell
    // opened.
    co_await board->FlashCellAnim(golden ? golden->cell : results.front().cell);
    co_await board->Unlock(poses);
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.2f);
    }
    BingoProgressSlider* slider = bingoProgressSlider.Get();
    if (!IsSkipAnim && !(slider && slider->isFinish())) {
        if (golden) {
            co_await getReward(golden->specialRewards, false);
            {
                InputLockGuard lock;
                AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_Spin4_CropFly_sfx);
                co_await engine::WaitSeconds(1.5f);
            }
            refreshTokenHoldWithAnim(TokensIn(golden->specialRewards), 0.5f);
        }
        AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_Spin4_CropFly_sfx);
        co_await engine::WaitSeconds(1.5f);
    }
    if (slider) {
        // A named function, so that no lambda temporary stands in the awaited call.
        const std::function<void(int)> callback = [this](int tokens) { refreshTokenHoldWithAnim(tokens, 1.5f); };
        // The bar moves by the number of cells in this batch, so it grows along with the board
        // when a press has several batches.
        co_await slider->RefreshUIWithAnimator(static_cast<int>(results.size()), callback);
    }
    if (final) {
        {
            InputLockGuard lock;
            AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_Bingo_sfx);
            // Four passes along the line: on a board of 5 that is 4 * 5 * 0.08 = 1.6 s.
            for (int i = 0; i < 4; ++i) co_await board->GetFinalRewardAnimation();
            co_await engine::WaitSeconds(0.5f);
        }
        // Outside the lock, because the player has to close the reward page.
        co_await getReward(final->finalRewards, true);
    }
}

// Shows rewards that were granted at the press and waits until the page is closed. The list is
// taken by value so that it lasts through the wait. An empty list opens no page. The golden cell's
// caller passes false because it starts the token count itself, after its own sound.
engine::Routine UIBingoMain::getReward(std::vector<PropLocalData> rewards, bool needRefreshToken) {
    if (rewards.empty()) co_return;
    GameRewardParam param(rewards, PropFrom::Bingo, 0);
    param.needAddProp = false;
    ShowPage("GameReward", param);
    co_await WaitPageClosed("GameReward");
    if (needRefreshToken) refreshTokenHoldWithAnim(TokensIn(rewards), 1.5f);
}

// Slides the old board out and the new one in under an input lock. Without a new board nothing
// happens and the old one stays.
engine::Routine UIBingoMain::refreshBoardWithAnim(BingoBoardView* oldBoard, BingoBoardView* newBoard) {
    if (!newBoard) co_return;
    InputLockGuard lock;
    co_await engine::WaitSeconds(0.8f);
    static constexpr AudioName animals[] = {AudioName::BingoAnimal_1, AudioName::BingoAnimal_2, AudioName::BingoAnimal_3,
                                            AudioName::BingoAnimal_4};
    // The sounds take turns by the number of finished boards: 6 % 4 = 2 picks the third.
    AudioManager::Instance()->PlaySound(animals[Bingo().BingoBoardFinishCount() % 4]);
    co_await engine::WaitSeconds(0.2f);
    newBoard->gameObject()->SetActive(true);
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_SwiftSwoosh_sfx);
    // The old view may disappear during the slide, so it is destroyed through a handle that then
    // reads as null.
    engine::Handle<engine::GameObject> old = oldBoard ? oldBoard->gameObject() : nullptr;
    if (oldBoard) co_await oldBoard->MoveOut();
    co_await newBoard->MoveIn();
    co_await engine::WaitSeconds(0.5f);
    // Destroyed only after both slides. Its OnDestroy compares pointers first, so it leaves
    // BingoBoard alone once that names the new view.
    if (engine::GameObject* o = old.Get()) engine::Destroy(o);
    BingoBoard = newBoard;
    co_await engine::WaitSeconds(0.5f);
}

// Gives the starter tokens once and returns true only for the call that really gave them, which is
// how callers know whether to show the pop-up. The saved mark makes repeated calls harmless, so
// several paths may try.
bool UIBingoMain::GrantStarterTokens() {
    BingoGameDataManager& bingo = Bingo();
    if (!bingo.GameData() || bingo.IsGetGuideCoin()) return false;
    const int id = TokenId();
    const int count = BingoConfigManager::Instance()->GetBingoConstantInt(BingoConstantId::initialToken);
    // The grant and its mark commit together: a kill between them cannot grant twice.
    bingo.Transaction([&] {
        CommonMethod::AddItem({.id = id, .count = count, .from = PropFrom::UserGuide,
                               .customFrom = "Festival-StarterCoin", .scene = Scene()});
        bingo.GetGuideCoin();
    });
    AnalyticsApi::Current().PutBingoGetReward("StarterCoin", id, count, nullptr, nullptr, 0);
    return true;
}

// Waits for the pop-up, and then until the bingo page is the current full page again. Claiming
// opens a further reward page, so the pop-up's close alone does not mean the player is back.
engine::Routine UIBingoMain::ShowStarterPopup() {
    ShowPage("UIBingoRewardPopup");
    co_await WaitPageClosed("UIBingoRewardPopup");
    co_await engine::NextFrame();
    for (;;) {
        co_await engine::NextFrame();
        PageManager* pages = PageManager::CurrentInstance();
        PageBase* full = pages ? pages->GetCurrentFullPage() : nullptr;
        // Having no page manager or no full page also ends the wait, so it cannot run on while
        // there is nothing to return to.
        if (!full || full->PageName() == kPageName) break;
    }
}

// Starts the tutorial and then offers whatever is due to a player who has finished it. StartGuide
// does not wait for the walk, so during a running tutorial both checks below fail and nothing else
// opens over it.
engine::Routine UIBingoMain::ShowGuidesTask() {
    if (BingoGuideProcess* guide = bingoGuideProcess.Get()) guide->StartGuide(this);
    // Covers a player whose tutorial counts as finished although the starter tokens were not
    // given.
    if (BingoGuideProcess::IsFinish() && !Bingo().IsGetGuideCoin()) {
        SetGear(BingoPlan::kMaxGear);
        if (GrantStarterTokens()) {
            co_await ShowStarterPopup();
            IsGetAcorn = true;
        }
    }
    // Checked after the pop-up's wait, during which a spin may have started.
    if (BingoGuideProcess::IsFinish() && !isInSettlement) {
        OpenCheckInReward();
        FestivalTaskManager* tasks = FestivalTaskManager::Instance();
        tasks->TryGuideStepTwo(TaskButtonObject());
        // Claimable tasks of a player who knows the task page bring it up, unless the check-in goes first.
        if (!DataManager::Instance()->GetBool(FestivalTaskManager::kGuideStepTwoKey, true) && tasks->GetCompleteTaskCount() > 0 &&
            !UICheckInReward::CanGetCheckInReward()) {
            co_await engine::WaitSeconds(0.5f);
            PageManager::Instance()->AddOpenTask("UIBingoTask");
        }
    }
}

void UIBingoMain::OpenCheckInReward() {
    // The page needs both a connection and a reward to collect. Otherwise nothing opens and no
    // message is shown.
    if (!platform::Reachability::NotReachable() && UICheckInReward::CanGetCheckInReward()) PageManager::Instance()->OpenUI("UICheckInReward");
}

// --- Tutorial ----------------------------------------------------------------------------------------

void BingoGuideProcess::Awake() {
    // Brings the saved tutorial progress in line with the current order of steps, writes back just
    // the parts that changed, and keeps the steps still to be walked.
    BingoGameDataManager& bingo = Bingo();
    const BingoPlan::GuideSetup setup =
        BingoPlan::PlanGuide(bingo.GetGuideStepFinishRecord(), bingo.GuideStep(), bingo.GuideStepOrder());
    if (setup.recordChanged) {
        // Appends the entries the saved record lacks: with 2 saved and 4 planned, entries 2 and 3
        // are added. The start is read once, so the record may grow during the loop.
        for (size_t i = bingo.GetGuideStepFinishRecord().size(); i < setup.record.size(); ++i) bingo.RecordGuideStepFinished(setup.record[i]);
    }
    if (setup.stepChanged) bingo.SetGuideStep(setup.guideStep);
    if (setup.orderChanged) bingo.SetGuideStepOrder(BingoPlan::GuideOrder());
    listToGuide = setup.toGuide;
}

// The flag is shared, so it is cleared only when this component's own walk was running.
void BingoGuideProcess::OnDestroy() {
    // A walk cut short by the page going must not keep later walks from starting.
    if (walking_) isInGuide = false;
}

bool BingoGuideProcess::IsFinish() { return Bingo().IsGuideFinished(); }

// Called each time the page opens, a return from the help page in the middle of a walk included.
// The flag keeps a second walk from starting then.
void BingoGuideProcess::StartGuide(UIBingoMain* main) {
    if (isInGuide || IsFinish()) return;
    bingoMain = main;
    StartRoutine(Walk());
}

// The step counter and the finish record change in one transaction, so an interruption cannot
// leave one ahead of the other. The steps call this at different moments, some when they are shown
// and some at the press, and that moment decides whether an interrupted step comes again.
void BingoGuideProcess::Complete(int id) {
    Bingo().Transaction([id] {
        Bingo().SetGuideStep(Bingo().GuideStep() + 1);
        Bingo().RecordGuideStepFinished(id);
    });
}

// The overlay hangs under this object and goes with it. Callers have to expect null.
engine::GameObject* BingoGuideProcess::Overlay(const char* path) {
    return ResourcesManager::Instance()->Instantiate(path, gameObject());
}

// Walks the open steps one after another and stops at the first that is already done. The ended
// list also holds steps that returned without completing, such as a spin without enough tokens, so
// this component does not present them again.
engine::Routine BingoGuideProcess::Walk() {
    GuideFlag flag;
    walking_ = true;
    for (int id : listToGuide) {
        if (Bingo().CheckGuideStep(id) || std::find(ended_.begin(), ended_.end(), id) != ended_.end()) break;
        co_await RunStep(id);
        ended_.push_back(id);
    }
    co_await engine::NextFrame();
    walking_ = false;
}

// The ids are written to the saved record, so existing ones must keep their meaning, and each has
// to match the id its step passes to Complete. The order of play comes from the step list, not
// from the order of these cases.
engine::Routine BingoGuideProcess::RunStep(int id) {
    switch (id) {
        case 2:
            co_await rulesGuide();
            break;
        case 3:
            co_await sliderGuide();
            break;
        case 4:
            co_await getTokenGuide();
            break;
        case 5:
            co_await spinGuide(5, GUIDE_SPIN, "Festival_BingoGuide_Spin_5");
            break;
        case 9:
            co_await spinMagnificationGuide();
            break;
        case 10:
            co_await spinGuide(10, GUIDE_SPIN_2, "Festival_BingoGuide_Spin_5.2");
            break;
        case 6:
            co_await taskEntranceGuide();
            break;
        default:
            break;
    }
}

namespace {
// Waits until the overlay's button was pressed (the overlay then goes).
engine::Routine PressOverlay(engine::GameObject* overlay, const std::function<void()>& onPressed) {
    // The parameter is a reference, and what it refers to may be gone after the first wait. The
    // copy lives in the routine's frame.
    const std::function<void()> onPress = onPressed;
    if (!overlay) co_return;
    engine::Handle<engine::GameObject> handle = overlay;
    // Shared by the listener and this routine, because either may outlast the other.
    auto pressed = std::make_shared<bool>(false);
    if (engine::GameObject* b = overlay->FindChild("Panel/Button")) {
        if (auto* button = b->GetComponent<engine::Button>()) {
            // Clears listeners the overlay already had, so a press does just what this step asks.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(overlay, [pressed, onPress, handle] {
                // The overlay may take a second press before it is gone, and the step's action
                // must not run twice.
                if (*pressed) return;
                *pressed = true;
                if (onPress) onPress();
                if (engine::GameObject* o = handle.Get()) engine::Destroy(o);
            });
        }
    }
    // Also ends when the overlay disappears without a press, so the tutorial does not hang on it.
    do {
        co_await engine::NextFrame();
    } while (!*pressed && handle.Get());
}
}  // namespace

// Opens the rules page and waits until the player closes it. The step is completed before the page
// appears, so leaving the game while reading does not bring it back. The lock ends before the wait
// loop, or the player could not close the page.
engine::Routine BingoGuideProcess::rulesGuide() {
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.4f);
        Complete(2);
        ShowPage("UIBingoHelp");
        co_await engine::NextFrame();
    }
    do {
        co_await engine::NextFrame();
    } while (PageOpen("UIBingoHelp"));
}

// Shows the progress bar filling to its last gift, then waits for a press on the overlay. The step
// counts as done as soon as it starts.
engine::Routine BingoGuideProcess::sliderGuide() {
    engine::GameObject* overlay = nullptr;
    {
        InputLockGuard lock;
        co_await engine::NextFrame();
        Complete(3);
        overlay = Overlay(GUIDE_SLIDER);
        PageShow(1, "Festival_BingoGuide_ProgressReward_3");
        // Handles, because waits follow and the overlay or the page may be gone after them.
        engine::Handle<UIBingoSliderGuide> guide = overlay ? overlay->GetComponent<UIBingoSliderGuide>() : nullptr;
        engine::Handle<BingoProgressSlider> bar = bingoMain ? bingoMain->BingoSlider() : nullptr;
        if (bar) {
            // The copy is placed before the animation below hides the real box it is aligned with.
            if (UIBingoSliderGuide* g = guide.Get()) g->PlaceGift(bar->LastGift());
            co_await bar->GuideAnimation(false);
        }
        co_await engine::WaitSeconds(0.5f);
        if (guide) co_await guide->GuideAnimation();
    }
    const std::function<void()> onPress = [] {
        Click();
        PageShow(2, "Festival_BingoGuide_ProgressReward_3");
    };
    co_await PressOverlay(overlay, onPress);
    // The demonstration left the bar full and the last box hidden. This restores the real
    // progress.
    if (bingoMain && bingoMain->BingoSlider()) bingoMain->BingoSlider()->ResetPos();
}

// Gives the starter tokens before the step is marked. If the game ends between the two, the next
// walk finds the tokens already given and just marks the step.
engine::Routine BingoGuideProcess::getTokenGuide() {
    if (Bingo().IsGetGuideCoin()) {
        Complete(4);
        co_return;
    }
    UIBingoMain::GrantStarterTokens();
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.2f);
        Complete(4);
    }
    if (bingoMain) co_await bingoMain->ShowStarterPopup();
    InputLockGuard lock;
    // Input stays locked while the counter catches up: its animation with a duration of 1.5 takes
    // 3 s, which the 3.5 s cover.
    co_await engine::WaitSeconds(3.5f);
}

// Has the player make a real spin through an overlay and waits for its settlement. Without enough
// tokens, or without a page, it returns and the step is not marked as done. Otherwise it is marked
// at the press, before the spin.
engine::Routine BingoGuideProcess::spinGuide(int id, const char* path, const char* page) {
    if (Bingo().GetTokenHold(TokenId()) < Price() || !bingoMain) co_return;
    engine::GameObject* overlay = nullptr;
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.2f);
        overlay = Overlay(path);
        PageShow(1, page);
    }
    // Shared with the page's callback, which may run after this routine has gone.
    auto settled = std::make_shared<bool>(false);
    UIBingoMain* main = bingoMain;
    // Named first: a temporary in a co_await operand does not live as long as it should with this compiler.
    const std::function<void()> onPress = [id, main, settled, page] {
        Click();
        Complete(id);
        // Set before the spin, which may end at once when it opens another page instead.
        main->settleCallback = [settled, page] {
            *settled = true;
            PageShow(2, page);
        };
        main->Spin();
    };
    co_await PressOverlay(overlay, onPress);
    // Waits for the whole replay, so the next step does not begin over a moving board or an open
    // reward page.
    do {
        co_await engine::NextFrame();
    } while (!*settled);
}

// Teaches the magnification button. The starter tokens are offered here too, for a player who
// reached this step without them, and the longer wait is made only when they were given just now.
engine::Routine BingoGuideProcess::spinMagnificationGuide() {
    if (!bingoMain) co_return;
    if (UIBingoMain::GrantStarterTokens()) {
        {
            InputLockGuard lock;
            co_await engine::WaitSeconds(0.2f);
        }
        co_await bingoMain->ShowStarterPopup();
        InputLockGuard lock;
        co_await engine::WaitSeconds(3.5f);
    }
    // Sets a known gear first, so the press on the overlay makes the same visible change whatever
    // was chosen before.
    bingoMain->SetGear(BingoPlan::kSingleGear);
    engine::GameObject* overlay = nullptr;
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.2f);
        overlay = Overlay(GUIDE_SPIN_MAGNIFICATION);
        PageShow(1, "Festival_BingoGuide_Rule_5.1");
    }
    UIBingoMain* main = bingoMain;
    const std::function<void()> onPress = [main] {
        Complete(9);
        main->ChangeMagification();
        PageShow(2, "Festival_BingoGuide_Rule_5.1");
    };
    co_await PressOverlay(overlay, onPress);
    InputLockGuard lock;
    co_await engine::WaitSeconds(2.0f);
}

// Points at the task button and returns without waiting for the press, so the walk can end while
// the overlay is still up. The listener therefore does everything left to do: it completes the
// step, opens the task page if there is one and removes the overlay. Without an overlay the step
// stays open.
engine::Routine BingoGuideProcess::taskEntranceGuide() {
    engine::GameObject* overlay = nullptr;
    {
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.2f);
        overlay = Overlay(GUIDE_TASK_ENTRANCE);
        PageShow(1, "Festival_BingoGuide_Rule_6");
    }
    if (!overlay) co_return;
    engine::Handle<engine::GameObject> handle = overlay;
    if (engine::GameObject* b = overlay->FindChild("Panel/Button")) {
        if (auto* button = b->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            // Captures just a handle to the overlay, because the routine has ended by the time of
            // the press.
            button->onClick.AddListener(overlay, [handle] {
                Click();
                Complete(6);
                if (PageFactory::HasPage("UIBingoTask")) ShowPage("UIBingoTask");
                PageShow(2, "Festival_BingoGuide_Rule_6");
                if (engine::GameObject* o = handle.Get()) engine::Destroy(o);
            });
        }
    }
}

// --- Progress bar overlay ------------------------------------------------------------------------------

void UIBingoSliderGuide::Awake() {
    // Fills the bubble with the reward of the highest stage and hides bubble, gift and button,
    // which GuideAnimation then brings in one by one. Without stages the reward list is empty.
    std::vector<PropLocalData> last;
    const auto stages = BingoConfigManager::Instance()->GetStageRewards(Bingo().GameInfo().ProgressGroupId);
    if (!stages.empty()) last = stages.rbegin()->second;
    if (Popup* p = popup.Get()) {
        p->SetReward(-1, last, 0.0f);
        p->Hide(false);
    }
    if (engine::GameObject* g = gift.Get()) g->SetActive(false);
    if (engine::GameObject* b = button.Get()) b->SetActive(false);
}

// Lays the overlay's gift exactly over the real last box. It must run while that box exists, and
// without one the gift stays where it was.
void UIBingoSliderGuide::PlaceGift(engine::GameObject* lastGift) {
    engine::GameObject* g = gift.Get();
    if (!g || !lastGift) return;
    g->SetPosition(lastGift->Position());
    // The bubble hangs under the gift but centred on the screen: at the bar's end it would run off.
    if (Popup* p = popup.Get()) {
        engine::GameObject* holder = p->gameObject();
        const engine::Vec3 at = holder->Position();
        holder->SetPosition({gameObject()->Position().x, at.y, at.z});
    }
}

// The gift shows at once, the bubble after 0.6 s and the button after 1.6 s, so the player cannot
// press on before everything is visible. Each part is looked up again after a wait because the
// overlay may go meanwhile.
engine::Routine UIBingoSliderGuide::GuideAnimation() {
    if (engine::GameObject* g = gift.Get()) g->SetActive(true);
    co_await engine::WaitSeconds(0.6f);
    if (Popup* p = popup.Get()) p->Show(false);
    co_await engine::WaitSeconds(1.0f);
    if (engine::GameObject* b = button.Get()) b->SetActive(true);
}

// --- Starter-token pop-up ----------------------------------------------------------------------------

void UIBingoRewardPopup::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (UICountDown* c = countDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "00:00:00");
    if (engine::Text* t = candyCount.Get()) {
        // The same constant that GrantStarterTokens pays out, so the number shown matches the
        // tokens given.
        t->SetText("x" + std::to_string(BingoConfigManager::Instance()->GetBingoConstantInt(BingoConstantId::initialToken)));
    }
    PageShow(1, "Festival_BingoGuide_StarterCoin_4");
}

void UIBingoRewardPopup::RegisterEvents() {
    PageBase::RegisterEvents();
    if (engine::Button* b = claimButton.Get()) b->onClick.AddListener(this, [this] { ClickClaim(); });
}

void UIBingoRewardPopup::UnregisterEvents() {
    if (engine::Button* b = claimButton.Get()) b->onClick.RemoveAllListeners();
    PageBase::UnregisterEvents();
}

// Adds no tokens, because they were granted before the pop-up opened. It sets the flag that makes
// the main page count them up, then swaps the pop-up for the reward page. A press while the page
// is not open is ignored.
void UIBingoRewardPopup::ClickClaim() {
    if (!isOpen) return;
    Click();
    PageShow(2, "Festival_BingoGuide_StarterCoin_4");
    UIBingoMain::IsGetAcorn = true;
    // The pop-up goes with the claim, so its openers' waits end.
    Close();
    GameRewardParam param(TokenId(), BingoConfigManager::Instance()->GetBingoConstantInt(BingoConstantId::initialToken),
                          PropFrom::UserGuide, 0);
    // Display only, since the tokens are already in the player's hold.
    param.needAddProp = false;
    ShowPage("GameReward", param);
}

// --- Leftover tip page -------------------------------------------------------------------------------

void UIBingoFinishTips::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    auto param = pageParam.As<BingoFinishTipsParam>();
    // Without its parameter the page keeps its texts and icon as they are.
    if (!param) return;
    if (engine::GameObject* holder = Icon.Get()) ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(param->eventTokenId), holder);
    if (engine::Text* t = message.Get()) {
        t->SetText(CommonMethod::GetText("The festival is over. Your {0} leftover tokens were played out for you.", param->count));
    }
    if (engine::Text* t = count.Get()) t->SetText(CommonMethod::GetText("x{0}", param->count));
    // Enabled again on each open, because ClickButton switches it off.
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void UIBingoFinishTips::RegisterEvents() {
    PageBase::RegisterEvents();
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { ClickButton(); });
}

void UIBingoFinishTips::UnregisterEvents() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
    PageBase::UnregisterEvents();
}

// The button is switched off first, so a quick second press cannot confirm the settlement again.
void UIBingoFinishTips::ClickButton() {
    engine::Button* b = button.Get();
    if (!isOpen || (b && !b->interactable())) return;
    if (b) b->SetInteractable(false);
    // Taken before the page closes, so the confirmation does not depend on what closing does to
    // the page's state.
    auto param = pageParam.As<BingoFinishTipsParam>();
    Close();
    if (param) FestivalSettleManager::Instance()->Confirm(param->settlement);
}

// Tells the settle manager that the page is gone, whether or not the button was pressed.
void UIBingoFinishTips::OnClosed() {
    FestivalSettleManager::Instance()->OnTipsClosed();
    PageBase::OnClosed();
}

}  // namespace lexora
