/*
 * Runs the whole game on a test engine, so that a test can start a level, play it with injected
 * touches and read back what happened. A level comes either from a shipped row or from a board
 * written as text. After either, SettleStart runs frames until the start animation's event has set
 * levelStarted_, and only then does the board take swipes. The listeners set up with the game fill
 * the lists of found words, finished levels and wrong swipes. Text boards are written top row
 * first, while the game counts rows from the bottom, and the helpers convert between the two.
 */
#include "BoardFixture.h"

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/EventSystem.h"
#include "main/GameRoot.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordRegistration.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/ScriptedFeatures.h"
#include "word/WordGameData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora::testing {

BoardTest::BoardTest() {
    options_.assetsDir = LEXORA_BUILD_ASSETS;
    Restart();
    SetUpGame();
}

// The caller names the data directory, so a test can start the game on data it has prepared or
// kept.
BoardTest::BoardTest(const std::string& dataDir) {
    options_.assetsDir = LEXORA_BUILD_ASSETS;
    options_.dataDir = dataDir;
    Restart();
    SetUpGame();
}

// The one reset while the test's records are still there: the scripted fakes and the listeners write into them.
BoardTest::~BoardTest() { Registrations::ResetAll(); }

// Used for the first start and for each restart. The order matters: the managers are initialised
// before the game starts, and the listeners are added last, so the start itself leaves no entries.
void BoardTest::SetUpGame() {
    // The composition first: its one reset drops the earlier game's managers and listeners.
    ComposeGame(Eng());
    DataManager::Instance()->Init();
    ResourcesManager::Instance()->Init(10);
    ObjectGroupManager::Instance()->Init();
    AudioManager::Instance()->Init();
    // The game's entry: the UI root, the game root and, for the new player, the first level.
    GameManager::Instance()->StartGame();
    Frames(120);
    // Owned bees would open the bee tutorial at every level start; the tests of the tutorial ask for it.
    DataManager::Instance()->SetBool("GuideBee", true);
    // After a restart these lists still hold the entries of the earlier game.
    foundWords.clear();
    finished.clear();
    wrongInRow.clear();
    events.clear();
    onFind_ = Callback<FindWordParam>::Make([this](const FindWordParam& p) {
        foundWords.push_back(p);
        // This list mixes finds and finishes in the order they came, which the separate lists
        // cannot show.
        events.push_back("FindWord " + p.word);
    });
    onFinish_ = Callback<FinishLevelParam>::Make([this](const FinishLevelParam& p) {
        finished.push_back(p);
        events.push_back("FinishLevel");
    });
    onWrong_ = Callback<int32_t>::Make([this](int32_t n) { wrongInRow.push_back(n); });
    EventDispatcher::AddEventListener(EventKey::FindWord, onFind_);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, onFinish_);
    EventDispatcher::AddEventListener(EventKey::E_SwipeWrongWord, onWrong_);
    // The flag stays true until the next level start clears it, so SettleStart can wait for the
    // start that was asked for last.
    onStarted_ = Callback<>::Make([this] { levelStarted_ = true; });
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, onStarted_);
}

void BoardTest::RestartGame() {
    // The old engine is destroyed before the new one is made. The options are left alone, so the
    // game comes back with the same directories, and SetUpGame adds the listeners again, since
    // composing the game drops them.
    engine_.reset();
    Restart();
    SetUpGame();
}

LevelConfig BoardTest::Row(int id) const {
    // Ids above 9000000 are looked up in the endless table, all others in the normal one: 40000 is
    // a normal level.
    auto& sql = id > 9000000 ? DataManager::Instance()->EndlessLevelSQL : DataManager::Instance()->LevelCfgSQL;
    auto row = sql ? sql->SelectTbyId<LevelConfig>(Value(id)) : nullptr;
    EXPECT_TRUE(row) << "no shipped row " << id;
    // A missing row fails the test but still returns an empty one, so the caller does not
    // dereference null.
    return row ? *row : LevelConfig();
}

void BoardTest::StartLevel(int id, bool makeCurrent) {
    PlayerData* player = DataManager::Player.get();
    // Without makeCurrent the player's progress stays where it was and only the level being played
    // changes, as when an earlier level is replayed.
    if (makeCurrent) player->CurrentLevel = id;
    player->PlayLevel = id;
    // Cleared before the level starts, or SettleStart would take the previous level's start for
    // this one.
    levelStarted_ = false;
    Scene()->InitLevel(Row(id), true, -1);
}

// Does the steps of a level start by hand, because the board comes from the text and not from a
// row. A dot is an empty cell, and answers past the twentieth are dropped.
void BoardTest::StartBoard(const std::vector<std::string>& rowsTopFirst, const std::vector<std::string>& answers, int levelId,
                           bool makeCurrent, const std::optional<NormalArchiveCache>& saved, const std::string& theme) {
    LevelConfig row;
    row.Id = levelId;
    // Level 40000 gets the number 1, 40001 the number 2.
    row.LevelId = levelId - 39999;
    row.ChapterId = 1;
    row.Theme = theme;
    row.MaxCols = 0;
    for (const auto& r : rowsTopFirst) row.MaxCols = std::max(row.MaxCols, static_cast<int32_t>(r.size()));
    for (size_t i = 0; i < answers.size() && i < 20; ++i) row.Word[i] = answers[i];
    auto map = std::make_unique<MapData>(WordGameData::ConfigInfos(row), "");
    // Whatever the map made from the row is thrown away and replaced with the cells of the text.
    map->cellsData.clear();
    map->mapColumnCount = row.MaxCols;
    map->mapRowCount = static_cast<int>(rowsTopFirst.size());
    for (size_t k = 0; k < rowsTopFirst.size(); ++k) {
        // Turns the order round: of three lines, the first (k = 0) becomes row 2 and the last (k =
        // 2) row 0.
        const int r = static_cast<int>(rowsTopFirst.size() - 1 - k);
        const std::u16string letters = wordtext::ToU16(rowsTopFirst[k]);
        for (size_t c = 0; c < letters.size(); ++c) {
            if (letters[c] != u'.') map->cellsData.emplace_back(static_cast<int>(c), r, letters[c], 0, 0);
        }
    }
    if (saved) {
        // The saved board has to be applied here, while the map is still owned locally: it is
        // moved into the level data below.
        EXPECT_TRUE(map->ApplyArchieve(WordGameData::BoardOf(*saved)));
    }
    PlayerData* player = DataManager::Player.get();
    if (makeCurrent) player->CurrentLevel = levelId;
    player->PlayLevel = levelId;
    GameSceneController* scene = Scene();
    scene->CurrentLevelData = std::make_shared<LevelData>(row, std::move(map));
    auto* page = dynamic_cast<UiGameMenu*>(PageManager::Instance()->OpenUI(UiGameMenu::kPageName));
    scene->mUIGamePage = page;
    // As the scene controller does: the previous level's start ends here.
    scene->StopAllRoutines();
    levelStarted_ = false;
    // The page is prepared before the board, whose Init is handed that page. The start animation
    // follows once both are ready.
    page->InitLevel(Board(), scene->CurrentLevelData.get());
    Board()->Init(page, saved);
    scene->StartRoutine(scene->PlayStartAnim(false));
}

// Makes a saved game from the same text form as StartBoard, with the bottom line as row 0 and dots
// left out. The width is that of the longest line. Letters are taken byte by byte, so the lines
// must be plain ASCII.
NormalArchiveCache BoardTest::Progress(const std::vector<std::string>& rowsTopFirst, std::vector<std::string> remain,
                                       std::vector<std::string> found) {
    NormalArchiveCache saved;
    saved.mapRowCount = static_cast<int>(rowsTopFirst.size());
    for (size_t k = 0; k < rowsTopFirst.size(); ++k) {
        saved.mapColumnCount = std::max(saved.mapColumnCount, static_cast<int>(rowsTopFirst[k].size()));
        for (size_t x = 0; x < rowsTopFirst[k].size(); ++x) {
            if (rowsTopFirst[k][x] == '.') continue;
            saved.cellsData.push_back({static_cast<int>(x), static_cast<int>(rowsTopFirst.size() - 1 - k), std::string(1, rowsTopFirst[k][x])});
        }
    }
    saved.remainAnswers = std::move(remain);
    saved.foundAnswer = std::move(found);
    return saved;
}

// Must follow a level start and come before the first swipe. A failed assertion leaves only this
// helper, and the calling test goes on.
void BoardTest::SettleStart() {
    // The level start runs the play page's title, the board's rows and the page's answer list.
    for (int i = 0; i < 600 && !levelStarted_; ++i) Frames(1);
    ASSERT_TRUE(levelStarted_);
    ASSERT_TRUE(Board()->IsInputEnabled());
    Frames(40);  // the last rows' drops end
}

GameController* BoardTest::Board() const { return Scene()->GetGameController(); }
GameSceneController* BoardTest::Scene() const { return GameSceneController::Instance(); }
UiGameMenu* BoardTest::Page() const { return Scene()->GamePage(); }

// Reads the board back in the form StartBoard takes, with a dot where no cell is. Empty rows at
// the top are removed, so a board that has sunk from three rows to two gives two lines, and an
// erased board gives none. Empty rows lower down stay.
std::vector<std::string> BoardTest::Grid() const {
    const MapData& map = *Scene()->CurrentLevelData->MapData;
    std::vector<std::string> rows;
    for (int r = map.mapRowCount - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < map.mapColumnCount; ++c) {
            Cell* cell = Board()->GetCell(c, r);
            line += cell ? wordtext::ToUtf8(cell->Character) : ".";
        }
        rows.push_back(line);
    }
    while (!rows.empty() && rows.front().find_first_not_of('.') == std::string::npos) rows.erase(rows.begin());
    return rows;
}

// Counts from the centre of the first column and row in steps of one cell. Columns and rows
// outside the board therefore work too, which lets a swipe run past its edge.
engine::Vec2 BoardTest::ScreenOf(int column, int row) const {
    const MapSizeConfig* size = Board()->GetMapSizeConfig();
    const float x = size->ColumnPosArray.front() + size->CellWidth * static_cast<float>(column);
    const float y = size->RowPosArray.front() + size->CellHeight * static_cast<float>(row);
    return ScreenAt(engine::Vec2(x, y));
}

engine::Vec2 BoardTest::ScreenAt(engine::Vec2 local) const {
    // The cell's place is local to the cell root. The transformed x and y serve directly as screen
    // coordinates.
    engine::Vec3 world = Board()->cellRoot->TransformPoint(engine::Vec3(local.x, local.y, 0));
    return engine::Vec2(world.x, world.y);
}

void BoardTest::Press(engine::Vec2 screen) {
    // Remembered so that Release lifts the finger where it last was.
    pointer_ = screen;
    engine::EventSystem::Current().InjectPointerDown(screen);
    Frames(1);
}

void BoardTest::MoveTo(engine::Vec2 screen) {
    pointer_ = screen;
    engine::EventSystem::Current().InjectPointerMove(screen);
    Frames(1);
}

// Presses, moves in equal steps and leaves the finger down, so a test can look at the board in the
// middle of a swipe. With 4 steps the finger stops at a quarter, half, three quarters and the end.
// The last step has t = 1 and lands on the target cell.
void BoardTest::Drag(int fromColumn, int fromRow, int toColumn, int toRow, int steps) {
    const engine::Vec2 from = ScreenOf(fromColumn, fromRow), to = ScreenOf(toColumn, toRow);
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
}

void BoardTest::Release() {
    engine::EventSystem::Current().InjectPointerUp(pointer_);
    Frames(1);
}

void BoardTest::Swipe(int fromColumn, int fromRow, int toColumn, int toRow, int steps) {
    Drag(fromColumn, fromRow, toColumn, toRow, steps);
    Release();
    Frames(15);  // the cells above an erased answer have fallen
}

// The orientation is the index into the two tables: 0 right, 1 up, 2 left, 3 down, with up being a
// higher row. The last letter lies length minus one cells away: a three-letter answer at (1, 2)
// with orientation 0 is swiped to (3, 2).
void BoardTest::SwipeAnswer(const WordAnswer& a) {
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    const int n = wordtext::U16Length(a.Answer) - 1;
    const int o = static_cast<int>(a.Orientation);
    Swipe(a.PosX, a.PosY, a.PosX + dx[o] * n, a.PosY + dy[o] * n);
}

void BoardTest::FinishWin() {
    // A win counts as running until the board has finished its success steps, no input lock is
    // held and the next-level button can be seen. The page and its view are fetched anew each
    // time, and while either is missing the answer stays true.
    auto running = [this] {
        const UiGameSucceed* view = Page() ? Page()->SucceedView() : nullptr;
        const bool buttonShown = view && view->levelButton && view->levelButton->ActiveInHierarchy();
        return Board()->isOnSucceed || LockCount() != 0 || !buttonShown;
    };
    // At most 3600 frames, a minute at 60 a second, so a win that hangs fails the test and does
    // not block it.
    for (int i = 0; i < 60 * 60 && running(); ++i) Frames(1);
    ASSERT_FALSE(running()) << "the win did not end within a minute";
}

void BoardTest::PressNextLevel() {
    UiGameSucceed* view = Page() ? Page()->SucceedView() : nullptr;
    ASSERT_TRUE(view && view->levelButton && view->levelButton->ActiveInHierarchy()) << "no next-level button shows";
    Tap(view->levelButton.Get());
}

// Touches the middle of the node's rectangle on the screen, so the press goes through the event
// system like a finger's. The frame between down and up lets each be handled by itself.
void BoardTest::Tap(engine::GameObject* node) {
    engine::Rect rect;
    ASSERT_TRUE(node && engine::ScriptDriver::ScreenRect(node, &rect));
    pointer_ = engine::Vec2(rect.x + rect.width / 2, rect.y + rect.height / 2);
    engine::EventSystem::Current().InjectPointerDown(pointer_);
    Frames(1);
    engine::EventSystem::Current().InjectPointerUp(pointer_);
    Frames(1);
}

namespace {
// Taken from the last sound's name. A sound added after it in the enumeration would be neither
// counted nor found by name.
constexpr int kSoundCount = static_cast<int>(AudioName::Timer_Warning) + 1;
}  // namespace

// Play counts only grow, so clearing keeps the present ones as a base to subtract. The manager
// they came from is noted as well, because a new one starts its own counts.
void BoardLog::Clear() {
    LogCapture::Clear();
    AudioManager* audio = AudioManager::Instance();
    soundsAtClear.assign(kSoundCount, 0);
    for (int i = 0; i < kSoundCount; ++i) soundsAtClear[static_cast<size_t>(i)] = audio->PlayCount(static_cast<AudioName>(i));
    countedBy = audio;
}

// How often the named sound has played since the log was cleared: 3 plays at the clearing and 5
// now give 2. An unknown name gives 0, the same as a sound that was not played, so a misspelt name
// goes unnoticed in a test that expects silence.
size_t BoardTest::Sounds(const std::string& name) const {
    AudioManager* audio = AudioManager::Instance();
    for (int i = 0; i < kSoundCount; ++i) {
        if (AudioNameText(static_cast<AudioName>(i)) != name) continue;
        int now = audio->PlayCount(static_cast<AudioName>(i));
        // The base is used only if it was taken from this same manager. Otherwise it is 0 and the
        // whole count stands.
        int before = log.countedBy == audio && !log.soundsAtClear.empty() ? log.soundsAtClear[static_cast<size_t>(i)] : 0;
        // A manager made since (a restart) counts from nothing.
        return static_cast<size_t>(now >= before ? now - before : now);
    }
    return 0;
}

int BoardTest::LockCount() const { return InputLockManager::Instance()->LockTimes(); }

}  // namespace lexora::testing
