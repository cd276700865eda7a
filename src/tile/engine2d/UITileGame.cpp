/*
 * Runs the page of one tile level: it turns the page parameter into a board, builds the tiles and
 * hands play to the rule of the play mode. OnBeginOpen resolves the board and calls Open, which
 * creates the rule, the builder and the recall helper in that order; taps, failure and success
 * then go through the rule. The board, hand and recall lists are shared with these helpers, so
 * Reset stops what is running before the tiles are destroyed. Play time is counted in stretches
 * that begin at playBeginTime and are stored only while needSavePlayTime is set.
 */
#include "tile/engine2d/UITileGame.h"

#include <algorithm>
#include <cmath>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameDataModule.h"
#include "tile/TileGameManager.h"
#include "tile/TileLevelParams.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileEffects.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/PlayerData.h"
#include "tile/HeartManager.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/Withdraw.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// "3", "level 3" or "board 30051".
struct Opening {
    // Both stay empty when the parameter cannot be read, and OnBeginOpen then reports that there
    // is no board.
    std::optional<int> level;
    std::optional<int> board;
};

// The whole text must be a number: "12a" stops after two characters and is refused, as are
// negative values. std::stoi throws on text without digits and on values too large for an int, and
// both end as nullopt.
std::optional<int> Number(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The parameter may hold words, a plain int or the hub's entry record; the first type that fits is
// used. Any other type or word count leaves both fields empty.
Opening ReadParam(const PageParam& param) {
    Opening opening;
    if (const auto* words = param.As<std::vector<std::string>>()) {
        if (words->size() == 1) opening.level = Number((*words)[0]);
        if (words->size() == 2 && (*words)[0] == "level") opening.level = Number((*words)[1]);
        if (words->size() == 2 && (*words)[0] == "board") opening.board = Number((*words)[1]);
    } else if (const int* level = param.As<int>()) {
        opening.level = *level;
    } else if (const auto* entered = param.As<UiTileGameParam>()) {
        opening.level = entered->level;  // the hub's level entry
    }
    return opening;
}

// The week's hub while a week is open; nullptr otherwise (the driver opening a level by hand).
TileGameManager* Week() {
    // The instance is tested before its state, as there may be no hub at all.
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub && hub->IsActivityInitialize() ? hub : nullptr;
}

}  // namespace

// Returns nullopt when no positive board number can be found. While the hub has a row for the
// level, its answer is final: a failed draw does not fall through to the table.
std::optional<int> UITileGame::LevelChessboard(int levelIndex) {
    // A level of the week: the board the hub draws for it (the one its entry and report rows name).
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (hub && hub->GetLevelConfig(levelIndex)) {
        const int board = hub->GetLevelChessboard(levelIndex);
        return board > 0 ? std::optional<int>(board) : std::nullopt;
    }
    // Outside a week (the driver opening a level by hand): the row's first board.
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate || levelIndex < 1 || !data->ConfigSQLite3Operate->TableExists("Tile_LevelConfig")) {
        return std::nullopt;
    }
    auto rows = data->ConfigSQLite3Operate->SelectObject("Chessboard", "Tile_LevelConfig", {"Id"}, {">"}, {Value(0)}, {});
    // Levels count from 1 and rows from 0, so level 1 reads row 0 and a level past the last row
    // has no board.
    if (!rows || static_cast<size_t>(levelIndex) > rows->size() || (*rows)[levelIndex - 1].empty()) return std::nullopt;
    // The first board is what stands before any comma or ampersand: "30051&30052,30053" becomes
    // "30051&30052" and then "30051". If a separator is missing, find returns npos and substr
    // keeps the whole text.
    std::string chessboard = ValueText((*rows)[levelIndex - 1][0]);
    chessboard = chessboard.substr(0, chessboard.find(','));
    chessboard = chessboard.substr(0, chessboard.find('&'));
    return Number(chessboard);
}

std::string UITileGame::GetBlockIconSprite(int index) const {
    // An index outside the list gives an empty name instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(itemSprites.size())) {
        Log::Debug("===");
        return {};
    }
    return itemSprites[static_cast<size_t>(index)];
}

void UITileGame::ShowTitle(const std::string& text) {
    if (engine::Text* title = titleText.Get()) title->SetText(text);
}

void UITileGame::DestroyAll(std::vector<BaseBlock*>& list) {
    // Null entries are skipped, and the list is emptied afterwards so that no pointer to a
    // destroyed tile stays in it.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]) list[i]->Destroy(true, "");
    }
    list.clear();
}

// Empties the board, the hand and the recall columns, then drops the builder. With builder_ gone,
// SaveArchive does nothing until Open has made a new one, so an emptied board is not saved over
// the stored one.
void UITileGame::ClearBoard() {
    DestroyAll(blocks);
    // A matched tile may be in both hand lists: destroy each once.
    std::vector<BaseBlock*> hand = animationBlocks;
    for (BaseBlock* b : displaySelectBlocks) {
        if (std::find(hand.begin(), hand.end(), b) == hand.end()) hand.push_back(b);
    }
    // This clears only the merged copy, so the two hand lists are emptied by themselves below.
    DestroyAll(hand);
    displaySelectBlocks.clear();
    animationBlocks.clear();
    for (auto& [column, tiles] : useProp1Blocks) DestroyAll(tiles);
    useProp1Blocks.clear();
    needDestroyBlock.clear();
    builder_.reset();
    failed = false;
}

// Brings the page back to a state without a level. Routines, prop actions, the recall helper and
// the rule end first because they work with the tiles; ClearBoard comes last. It can run on a page
// that never opened a level, since each part is tested or may be empty.
void UITileGame::Reset() {
    StopAllRoutines();
    if (PropRoot* props = propRoot.Get()) {
        props->CancelActions();
        if (props->isUsingMagnetProp) props->SetProp3UseState(false);
    }
    withdraw_.reset();
    // The rule hears of the close before it is deleted.
    if (rule_) rule_->OnClose();
    rule_.reset();
    ClearBoard();
}

void UITileGame::OnBeginOpen(bool pIsBack) {
    Reset();
    const Opening opening = ReadParam(pageParam);
    // A board named outright wins; a level is looked up only when no board was given.
    std::optional<int> boardId = opening.board;
    if (!boardId && opening.level) boardId = LevelChessboard(*opening.level);
    if (!boardId) {
        Log::Error("UITileGameMain: no board for the parameter " + pageParam.ToJson());
        ShowTitle("No board");
        return;
    }
    std::shared_ptr<const DataAsset> layout = TileGameDataModule::Instance()->LoadLevelAsset(*boardId);
    if (!layout) {
        Log::Error("UITileGameMain: the board " + std::to_string(*boardId) + " is in neither board set");
        ShowTitle("Board " + std::to_string(*boardId) + " is missing");
        return;
    }
    // A board opened without a level plays as level 0.
    Open(opening.level.value_or(0), std::move(layout), *boardId, pIsBack);
}

// Sets up a level on an already loaded layout. It resets again because it can be called without
// OnBeginOpen. The order matters: the rule exists before the archive is cleared, because
// ClearArchive passes the clearing on to it, and the host is filled before the builder that
// receives its address.
void UITileGame::Open(int level, std::shared_ptr<const DataAsset> layout, int boardId, bool pIsBack) {
    Reset();
    mParam = UiTileGameParam{level, 0};
    PropRoot* props = PropRoot::AttachTo(*this);
    TileGameManager* hub = Week();
    // Outside an open week the level is played in mode 0.
    playMode_ = hub ? hub->PlayMode() : 0;
    rule_ = TileGameRules::Create(playMode_, *this);
    if (!rule_) {
        Log::Error("UITileGameMain: play mode " + std::to_string(playMode_) + " has no rule; the page closes");
        Close();
        return;
    }
    rule_->OnBeginOpen(pIsBack);
    playBeginTime = TimeUtils::ServerTime();
    needSavePlayTime = true;
    layoutId_ = boardId;
    // The saved state is taken up only when coming back to the page and only if it belongs to this
    // same board; otherwise the archive and the play time start afresh.
    bool resume = pIsBack && TileBoardSave::SavedLayoutId() == boardId;
    if (!resume) {
        ClearArchive();
        TileGameArchive::SetTileGamePlayTime(0);
    }
    if (engine::GameObject* screen = screenRoot.Get()) {
        const engine::RectTransform* page = engine::RectTransform::Of(gameObject());
        // Scales the screen by the page width over the reference width, so a page one and a half
        // times as wide gives 1.5. A width that is missing or zero keeps 1 and avoids a scale of
        // zero.
        const float k = page && page->Width() > 0 ? page->Width() / BlockCreate::REFERENCE_RESOLUTION_X : 1.0f;
        screen->SetLocalScale({k, k, 1});
    }
    MoveRoot* hand = moveRoot.Get();
    if (hand) hand->uiTileGame = this;
    // Starts from default values, so nothing set for an earlier level carries over.
    host_ = TileBoardHost();
    host_.page = this;
    host_.showRoot = showRoot.Get();
    host_.blocks = &blocks;
    host_.selectedBlocksRoot = hand && hand->trans_selectedBlocks.Get() ? hand->trans_selectedBlocks.Get()->gameObject() : nullptr;
    // The props panel carries the recall area; a page without the panel makes one above the hand.
    if (props && props->trans_useRecallPropArea.Get()) recallArea_ = engine::Handle<engine::GameObject>(props->trans_useRecallPropArea.Get()->gameObject());
    host_.recallAreaRoot = MakeRecallArea();
    host_.playMode = playMode_;
    // With no sprites listed, the host keeps its default face count.
    if (!itemSprites.empty()) host_.faceCount = static_cast<int>(itemSprites.size());
    // The board keeps room for the banner when one can show.
    host_.canShowBanner = AdvertsApi::Current().CanShowBanner();
    host_.distance_m = distance_m;
    host_.maxScale = maxScale;
    host_.noBannerBoardMoveDownY = noBannerBoardMoveDownY;
    host_.darkToLightDelayTime = darkToLightDelayTime;
    host_.darkXDelayTime = darkXDelayTime;
    host_.darkZDelayTime = darkZDelayTime;
    host_.scrollDelayTime = scrollDelayTime;
    host_.blockDropTime = blockDropTime;
    const TileLevelConfig* row = hub ? hub->GetLevelConfig(level) : nullptr;
    // A copy, with default settings when there is no hub or it has no row for the level.
    const TileLevelConfig config = row ? *row : TileLevelConfig();
    builder_ = std::make_unique<BlockCreate>(&host_, layout, config.IconNumber(), config.Scale(), config.ReDealCardNew(), &save_);
    const bool special = playMode_ == 2 && hub && mParam.level == hub->BeginLevelIndex();
    // Init stands on the left of the && so that it runs in either case. The result is true only if
    // a resume was wanted and the builder accepted the save; from here on resume tells whether the
    // old state is really in use.
    resume = builder_->Init(!resume, pIsBack || resume, special) && resume;
    builder_->DoAction(false);
    // Read back from the host after the builder has run.
    boardCenterPos = host_.boardCenterPos;
    // Indexing creates the missing columns, so keys 0 to 4 exist, empty, before the recall helper
    // gets the map.
    for (int column = 0; column < 5; ++column) useProp1Blocks[column];
    if (props) props->InitPropAction();
    if (hand) hand->SetAreaRect();
    // Saved hand tiles are loaded only after the hand's area is set and only if the board itself
    // was resumed.
    if (resume && hand) hand->LoadSelectBlockArchive();
    // Brings the saved recall stacks back; a fresh level (or a save the builder discarded) has none.
    if (!resume) TileGameArchive::SetWithdrawBlockData(std::nullopt);
    withdraw_ = std::make_unique<Withdraw>(*this, blocks, useProp1Blocks, displaySelectBlocks);
    rule_->Init(!resume, config, pIsBack);
    // Written after ClearArchive, for the comparison with the board id on the next return to the
    // page.
    TileBoardSave::SetLayoutId(boardId);
    AudioManager::Instance()->PlayMusic(MusicName::Tile_Main_Bgm, true, true);
    if (engine::Text* label = levelText.Get()) {
        label->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(95004), mParam.level));
    }
    if (hub) hub->TileScene = "Tile_Level";
    // Open can run again without OnClosed in between; the flag keeps each listener from being
    // added twice.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_TileGameContinue, this, &UITileGame::Continue);
        EventDispatcher::AddEventListener(EventKey::CostGold, this, &UITileGame::OnGoldChanged);
        listening_ = true;
    }
    // A cost of 0 shows the plain balance.
    OnGoldChanged(0);
    // The level label says which level this is; the title line only speaks when the board is missing.
    ShowTitle("");
    engine::Debug::Log("UITileGameMain: level " + std::to_string(level) + " plays board " + std::to_string(boardId) + " of " +
                       std::to_string(blocks.size()) + " tiles");
    if (props) props->RefreshPropBtn();
    AnalyticsApi::Current().PutTileLevelEntry(hub && hub->IsRepeatPlay() ? 1 : 0);
    // Saved at once, so leaving before the first move still leaves a board to come back to.
    SaveArchive();
}

void UITileGame::OnOpened(bool pIsBack) {
    AdvertsApi::Current().SetBannerActive(true, "UITileGame.OnOpened");
    if (!pIsBack && rule_) AudioManager::Instance()->PlaySound(AudioName::Tile_Level_Begin);
}

// Stores the running stretch, unless counting was already switched off by a win or by the back
// button.
void UITileGame::OnBeginClose() { SavePlayTime(); }

void UITileGame::OnClosed() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, this, &UITileGame::Continue);
        EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UITileGame::OnGoldChanged);
        listening_ = false;
    }
    AdvertsApi::Current().SetBannerActive(false, "UITileGame.OnClosed");
    // Everything of the level is dropped before the base class finishes the close.
    Reset();
    PageBase::OnClosed();
}

void UITileGame::OnDestroy() {
    // Listeners still registered here belong to a page that did not pass through OnClosed, which
    // clears the flag.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, this, &UITileGame::Continue);
        EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UITileGame::OnGoldChanged);
    }
    listening_ = false;
    // A page destroyed without closing drops its rule too: nothing of it may answer events afterwards.
    if (rule_) rule_->OnClose();
    rule_.reset();
}

void UITileGame::Update() {
    if (rule_) rule_->Update();
    // Match effects whose particles have stopped go, the last first.
    for (size_t i = blockEffects.size(); i-- > 0;) {
        engine::ParticleSystem* ps = blockEffects[i].Get();
        if (ps && ps->IsAlive()) continue;
        if (ps) engine::Destroy(ps->gameObject());
        blockEffects.erase(blockEffects.begin() + static_cast<long>(i));
    }
}

void UITileGame::CreateEliminateEffect(engine::Vec3 worldPosition) {
    // No effect is made during the level data test.
    if (TileGameManager::levelDataTest) return;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(EffectStarsTemplate, gameObject(), true);
    if (!go) return;
    go->SetPosition(worldPosition);
    // Only an effect with a particle system is listed, and that list is what Update uses to
    // destroy it.
    if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) blockEffects.emplace_back(ps);
}

void UITileGame::CreateFlipEffect(engine::Vec3 worldPosition, bool positive, std::shared_ptr<engine::Sprite> sprite,
                                  engine::GameObject* parent) {
    // Without a parent the effect hangs under the page.
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(EffectFlipTemplate, parent ? parent : gameObject(), true);
    if (!go) return;
    go->SetPosition(worldPosition);
    if (auto* flip = go->GetComponent<FlipEffectController>()) {
        flip->SetIcon(std::move(sprite));
        flip->PlayAnim(positive);
    }
}

void UITileGame::OnClickShopBtn() {
    if (IsUsingProp()) return;
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    OpenPage(ShopPage, PageParam());
}

// Shows the balance less the given cost: a balance of 500 and a cost of 120 show 380. Without
// player data the balance counts as 0.
void UITileGame::OnGoldChanged(int cost) {
    engine::Text* label = goldText.Get();
    if (!label) return;
    const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
    label->SetText(std::to_string(coins - cost));
}

// Takes the same LevelSuccess path as a real win, whatever is left on the board.
void UITileGame::TestSuccess() {
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    ClearArchive();
    StartFlow(LevelSuccess());
}

// Moves the start of the stretch forward by the length of the pause. Started at 10:00 and paused
// from 10:05 to 10:15, the start becomes 10:10, so at 10:20 ten minutes count as played. The flag
// ignores a resume that had no pause before it.
void UITileGame::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime_ = TimeUtils::ServerTime();
        paused_ = true;
    } else if (paused_) {
        // The time away is not played.
        playBeginTime = playBeginTime + (TimeUtils::ServerTime() - pauseTime_);
        paused_ = false;
    }
}

void UITileGame::OnClickGoBack() {
    if (IsUsingProp()) return;
    if (!rule_) return Back();
    SavePlayTime();
    // Counting stops here, so the time spent on whatever the rule shows is not added when the page
    // closes; Continue switches it on again.
    needSavePlayTime = false;
    rule_->OnClickGoBack();
}

void UITileGame::Back() {
    Close();
    // To the week's start page; home while the week has none.
    TileGameManager* hub = Week();
    if (hub && PageFactory::HasPage(hub->GameStartPageName())) {
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, mParam.level, 0));
    } else {
        PageManager::Instance()->BackToHomeUI();
    }
}

// Returns false both when the page is not registered and when the manager does not open it. The
// parameter is logged first because it is moved into the call afterwards.
bool UITileGame::OpenPage(const std::string& page, PageParam param) {
    engine::Debug::Log("UITileGameMain: opening " + page + " " + param.ToJson());
    if (!PageFactory::HasPage(page) || !PageManager::Instance()->OpenUI(page, std::move(param))) {
        engine::Debug::Log("UITileGameMain: " + page + " is not part of the game yet");
        return false;
    }
    return true;
}

void UITileGame::StartFlow(engine::Routine routine) {
    // On an inactive page the routine is not started.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(std::move(routine));
}

void UITileGame::BlockTap(BaseBlock* tile) {
    if (!rule_) return;
    // Counted before the rule decides, so a tap the rule ignores is included in the click number
    // reported at the win.
    TileGameArchive::AddClickNum();
    rule_->BlockTap(tile, true);
}

// The rule decides whether the level is lost; without a rule, or with a level still playable,
// nothing happens. Otherwise the hand is told first and the failure flow starts.
void UITileGame::CheckFailure() {
    if (!rule_ || !rule_->CheckFailure()) return;
    if (MoveRoot* hand = moveRoot.Get()) hand->WhenFail();
    StartFlow(LevelFailed());
}

engine::Routine UITileGame::LevelSuccess() {
    ClearArchive();
    // The stored stretches plus the one still running, in seconds.
    const double t = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime).TotalSeconds();
    // The time is already in t, so closing the page must not store it again.
    needSavePlayTime = false;
    engine::Debug::Log("GameSuccess level " + std::to_string(mParam.level) + " in " + std::to_string(t) + " s");
    TileGameManager* hub = Week();
    const int playon = TileGameArchive::GetPlayonTimes();
    AnalyticsApi::Current().PutTileLevelPass(playon > 0 ? 1 : 0, static_cast<int>(t), hub && hub->NeedRollBack() ? 0 : playon,
                                             TileGameArchive::GetClickNum(), -1, (hub ? hub->ContinuousNum() : 0) + 1);
    // The reports are sent before the rule takes over, which may suspend this routine.
    if (rule_) co_await rule_->LevelSuccess();
}

engine::Routine UITileGame::LevelFailed() {
    // Stores the running stretch and returns the total, or 0 if counting is off.
    const float t = SavePlayTime();
    engine::Debug::Log("GameOver level " + std::to_string(mParam.level) + " after " + std::to_string(t) + " s");
    for (BaseBlock* b : displaySelectBlocks) b->FailedShowGrayMask();
    UPlayerPrefs::SetInt(TileGameManager::kInterCount, UPlayerPrefs::GetInt(TileGameManager::kInterCount, 0) + 1);
    UITileSlotFullParam param;
    param.replayCount = TileGameArchive::GetPlayonTimes();
    param.playTime = t;
    // Counts the board list only; tiles in the hand lists and recall columns are not added.
    param.leftTile = static_cast<int>(blocks.size());
    if (rule_) co_await rule_->LevelFailed(param);
}

void UITileGame::FailedPlayOn() {
    failed = false;
    if (rule_) rule_->FailedPlayOn();
}

void UITileGame::FailedRestart() {
    if (rule_) rule_->Restart();
}

void UITileGame::Replay() {
    // A new stretch starts now, so time since the last one was stored does not count as play.
    playBeginTime = TimeUtils::ServerTime();
    needSavePlayTime = true;
    if (rule_) rule_->Replay();
    SaveArchive();
}

void UITileGame::Continue() {
    needSavePlayTime = true;
    // The time between the stop of counting and this call is left out of the play time.
    playBeginTime = TimeUtils::ServerTime();
}

void UITileGame::SaveArchive() {
    // Without a builder there is no board, and saving would have nothing valid to write.
    if (!builder_) return;
    // One flush for the save's writes.
    UPlayerPrefs::SaveBatch batch;
    if (MoveRoot* hand = moveRoot.Get()) hand->SaveSelectBlockArchive();
    builder_->SaveBlockDataArchive();
    if (withdraw_) withdraw_->SaveWithdrawArchive();
    if (rule_) rule_->SaveArchive();
}

void UITileGame::ClearArchive() {
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetLevelInfo(-1);
        TileGameArchive::SetSelectBlockData(std::nullopt);
        TileGameArchive::SetWithdrawBlockData(std::nullopt);
        TileGameArchive::SetCreateBlockData(std::nullopt);
    }
    if (rule_) rule_->ClearArchive();
}

// Adds the running stretch to the stored time and returns the sum: 40 stored and 25 since
// playBeginTime give 65. With counting off it returns 0 and changes nothing, so the result is not
// a total in that case.
float UITileGame::SavePlayTime() {
    if (!needSavePlayTime) return 0;
    const engine::DateTime now = TimeUtils::ServerTime();
    const float t = static_cast<float>(TileGameArchive::GetTileGamePlayTime() + (now - playBeginTime).TotalSeconds());
    TileGameArchive::SetTileGamePlayTime(t);
    // The stretch is stored: the next one starts now, so no stretch is counted twice.
    playBeginTime = now;
    return t;
}

// Sends tiles still in flight to their current slots when a tile is inserted. Slots count from 1
// and list entries from 0: insertSlot 2 affects entries 2 and up, which are slots 3 and up.
void UITileGame::RefreshBlocksPosToSelectArea(int insertSlot) {
    for (size_t k = 0; k < animationBlocks.size(); ++k) {
        BaseBlock* b = animationBlocks[k];
        if (static_cast<int>(k) + 1 > insertSlot && b->IsFlying()) b->MoveToSelectArea(static_cast<int>(k) + 1);
    }
}

// The counterpart for tiles that have landed. It takes a list index, not a slot: index 2 moves
// entries 3 and up to the positions of slots 4 and up. Flying tiles are left to the method above,
// so no tile gets both moves.
void UITileGame::RefreshBlocksPosInSelectArea(int index) {
    for (size_t k = 0; k < animationBlocks.size(); ++k) {
        BaseBlock* b = animationBlocks[k];
        if (static_cast<int>(k) > index && !b->IsFlying()) b->MoveInSelectArea(b->GetBlockInSelectedPos(static_cast<int>(k) + 1));
    }
}

// Refreshes the tiles on the board and in the recall columns; the hand's tiles are not touched.
void UITileGame::SetBlockMask() {
    SetBoardBlockMask();
    SetUseProp1AreaMask();
}

void UITileGame::SetBoardBlockMask() {
    for (BaseBlock* b : blocks) b->ShowGrayMask(false);
}

void UITileGame::SetUseProp1AreaMask() {
    for (auto& [column, tiles] : useProp1Blocks) {
        for (BaseBlock* b : tiles) b->ShowGrayMask(false);
    }
}

bool UITileGame::IsUsingProp() const {
    const PropRoot* props = propRoot.Get();
    // Without a props panel no prop can be in use.
    return props && props->IsUsingProp();
}

// Returns the area already known, else a child of that name beside the hand, else a new one. The
// handle is kept, so later calls return the same object while it exists. Null means there is no
// hand, or the hand has no parent to hold the area.
engine::GameObject* UITileGame::MakeRecallArea() {
    if (engine::GameObject* area = recallArea_.Get()) return area;
    MoveRoot* hand = moveRoot.Get();
    engine::GameObject* board = hand ? hand->gameObject()->Parent() : nullptr;
    if (!board) return nullptr;
    engine::GameObject* area = board->FindChild("RecallArea");
    if (!area) {
        area = engine::GameObject::Create("RecallArea", board);
        auto* rect = area->AddComponent<engine::RectTransform>();
        const engine::RectTransform* handRect = engine::RectTransform::Of(hand->gameObject());
        // Just above the hand: the bottom tiles (12 below the origin) clear the hand's top edge.
        const engine::Vec2 at = handRect ? handRect->AnchoredPosition() : engine::Vec2{0, -640};
        const float handTop = handRect ? handRect->SizeDelta().y * 0.5f : 95;
        // Wide enough for one scaled tile per recall column.
        rect->SetSizeDelta({BaseBlock::blockWidth * BaseBlock::recallScale * Withdraw::kColumns, BaseBlock::blockHeight});
        rect->SetAnchoredPosition({at.x, at.y + handTop + Withdraw::offsetY + BaseBlock::blockHeight * BaseBlock::recallScale * 0.5f + 24});
    }
    recallArea_ = engine::Handle<engine::GameObject>(area);
    return area;
}

// Counts the tiles in all recall columns; empty columns add nothing.
int UITileGame::GetRecallAreaBlockNum() const {
    int n = 0;
    for (const auto& [column, tiles] : useProp1Blocks) n += static_cast<int>(tiles.size());
    return n;
}

}  // namespace lexora
