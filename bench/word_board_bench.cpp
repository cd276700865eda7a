// The word board on a full 10 x 13 grid holding 20 answers: the answer scan, and the finger lifted
// at the end of a swipe through to the end of the word check, for an answer (erase, gravity, the
// in-level save and the next answer's pick) and for a word that is not in the word list, each with the
// commit of the preferences it wrote (the end of its frame saves them when they wait for it); and the
// game's frame without drawing on the play page while a finger moves across the grid and while a
// found answer's letters fly into the answer list; and the prop-use report row read from that board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "PlayPageFixture.h"
#include "Smoke.h"
#include "analytics/BQAnalyReport.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "main/GameRoot.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace {

using namespace lexora;

// The preferences written and not saved yet, saved as the end of the frame saves them.
void SavePrefs() {
    engine::PlayerPrefsStore& prefs = engine::Engine::Current().Prefs();
    if (prefs.Dirty()) prefs.Save();
}

// The game's board and play page on the packaged assets, with a data folder on the disk.
class BoardBench {
public:
    BoardBench() : game_("board") {
        page_ = game_.Page();
        MakeLevel();
    }

    GameController* Board() const { return GameSceneController::Instance()->GetGameController(); }
    // One frame of the game at 60 frames per second (headless: nothing is drawn).
    void Step() { game_.Step(); }

    // A fresh copy of the full board, with its cells standing on their places.
    void Reset() {
        GameSceneController* scene = GameSceneController::Instance();
        auto map = std::make_unique<MapData>(WordGameData::ConfigInfos(row_), layout_);
        scene->CurrentLevelData = std::make_shared<LevelData>(row_, std::move(map));
        page_->InitLevel(Board(), scene->CurrentLevelData.get());
        Board()->Init(page_, std::nullopt);
        const MapSizeConfig& size = *Board()->GetMapSizeConfig();
        for (int c = 0; c < GameController::kColumns; ++c) {
            for (int r = 0; r < GameController::kRows; ++r) {
                if (Cell* cell = Board()->GetCell(c, r)) {
                    cell->gameObject()->SetLocalPosition(engine::Vec3(size.ColumnPosArray[static_cast<size_t>(c)],
                                                                      size.RowPosArray[static_cast<size_t>(r)], 0));
                }
            }
        }
    }

    // Presses at one place and drags to another, as the pointer input would.
    void Select(int fromColumn, int fromRow, int toColumn, int toRow) {
        engine::PointerEventData e = EventAt(fromColumn, fromRow);
        Board()->OnPointerDown(e);
        engine::PointerEventData d = EventAt(toColumn, toRow);
        Board()->OnDrag(d);
    }
    void Lift() {
        engine::PointerEventData e;
        Board()->OnPointerUp(e);
    }
    // Presses on the first readable answer and drags to its last letter (every column reads upwards or
    // downwards).
    void SelectFirstAnswer() {
        const WordAnswer a = Board()->FindAllAnswer().front();
        const int n = wordtext::U16Length(a.Answer) - 1;
        const int dy = a.Orientation == WordOrientation::Up ? 1 : -1;
        Select(a.PosX, a.PosY, a.PosX, a.PosY + dy * n);
    }
    // The finger of a swipe in progress moves over another cell.
    void DragTo(int column, int row) {
        engine::PointerEventData d = EventAt(column, row);
        Board()->OnDrag(d);
    }

private:
    engine::PointerEventData EventAt(int column, int row) {
        Cell* cell = Board()->GetCell(column, row);
        engine::PointerEventData e;
        const engine::Vec3 world = cell->gameObject()->Position();
        e.position = engine::Vec2(world.x, world.y);
        e.pointerCurrentRaycast.gameObject = cell->gameObject()->FindChild("Content/Bg");
        return e;
    }

    // Ten columns of thirteen letters, each column two answers: rows 0 to 5 read upwards and rows 6 to 12
    // read downwards; letters drawn at random.
    void MakeLevel() {
        std::mt19937 rng(20);
        row_.Id = 40003;
        row_.LevelId = 4;
        row_.ChapterId = 1;
        row_.MaxCols = 10;
        row_.Theme = "1";
        std::vector<std::string> steps;
        for (int c = 0; c < 10; ++c) {
            std::string low, high;
            for (int i = 0; i < 6; ++i) low += static_cast<char>('A' + rng() % 26);
            for (int i = 0; i < 7; ++i) high += static_cast<char>('A' + rng() % 26);
            row_.Word[static_cast<size_t>(2 * c)] = low;
            row_.Word[static_cast<size_t>(2 * c + 1)] = high;
            // Vertical inserts into column c: the lower answer reversed (reads upwards) from row 0, the
            // upper one above it reading downwards.
            steps.push_back(std::to_string(2 * c) + ",1,0,2,0," + std::to_string(c));
            steps.push_back(std::to_string(2 * c + 1) + ",0,0,2,6," + std::to_string(c));
        }
        layout_ = wordtext::Join(steps, '-') + "&";
        DataManager::Player->CurrentLevel = row_.Id;
        DataManager::Player->PlayLevel = row_.Id;
        Reset();
    }

    bench::PlayPageFixture game_;
    UiGameMenu* page_ = nullptr;
    LevelConfig row_;
    std::string layout_;
};

void BM_AnswerScanFullBoard(benchmark::State& state) {
    BoardBench bench;
    GameController* board = bench.Board();
    size_t found = 0;
    for (auto _ : state) {
        std::vector<WordAnswer> answers = board->FindAllAnswer();
        found = answers.size();
        benchmark::DoNotOptimize(answers);
    }
    state.SetLabel(std::to_string(found) + " answers readable on 130 cells");
    if (found != 20) state.SkipWithError("the board does not hold 20 readable answers");
}
BENCHMARK(BM_AnswerScanFullBoard)->Unit(benchmark::kMicrosecond);

void BM_FingerUpOnAnAnswer(benchmark::State& state) {
    BoardBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        bench.SelectFirstAnswer();
        const size_t remain = bench.Board()->GameLevelData()->MapData->remainAnswers.size();
        state.ResumeTiming();
        bench.Lift();
        SavePrefs();
        state.PauseTiming();
        if (bench.Board()->GameLevelData()->MapData->remainAnswers.size() != remain - 1) {
            state.SkipWithError("the swipe did not take the answer");
            break;
        }
        state.ResumeTiming();
    }
    state.SetLabel("erase, fall, in-level save, next answer");
}
BENCHMARK(BM_FingerUpOnAnAnswer)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(300));

void BM_FingerUpOnAWordNotInTheList(benchmark::State& state) {
    BoardBench bench;
    bench.Reset();
    for (auto _ : state) {
        state.PauseTiming();
        // Three letters across the bottom row: not an answer, almost surely not a word.
        bench.Select(0, 0, 2, 0);
        state.ResumeTiming();
        bench.Lift();
        SavePrefs();
    }
    state.SetLabel("word-list lookup, wrong-word records");
}
BENCHMARK(BM_FingerUpOnAWordNotInTheList)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(300));

void BM_PlayPageFrameWhileSwiping(benchmark::State& state) {
    BoardBench bench;
    bench.Reset();
    bench.Select(0, 12, 0, 12);
    int column = 0;
    for (auto _ : state) {
        // Back and forth along the top row: the selection and the bubble change every frame.
        column = (column + 1) % 20;
        bench.DragTo(column < 10 ? column : 19 - column, 12);
        bench.Step();
    }
    bench.Lift();
    state.SetLabel("drag event and one frame, 130 cells, 20 answers in the list");
}
BENCHMARK(BM_PlayPageFrameWhileSwiping)->Unit(benchmark::kMicrosecond);

void BM_PlayPageFrameWhileAnAnswerFlies(benchmark::State& state) {
    BoardBench bench;
    constexpr int kDisplayFrames = 84;  // 1.4 s from the erase to the end of the answer's display
    int frame = kDisplayFrames;
    for (auto _ : state) {
        if (frame == kDisplayFrames) {
            state.PauseTiming();
            bench.Reset();
            bench.SelectFirstAnswer();
            bench.Lift();
            frame = 0;
            state.ResumeTiming();
        }
        bench.Step();
        ++frame;
    }
    state.SetLabel("one frame of the letters' flight, the reveal and the display's end");
}
BENCHMARK(BM_PlayPageFrameWhileAnAnswerFlies)->Unit(benchmark::kMicrosecond);

// The prop-use row of a shuffle: every common field it carries, the swipeable answers read by one
// recount, the row's JSON text (no endpoint is set, so nothing is posted).
void BM_PropConsumeRow(benchmark::State& state) {
    BoardBench bench;
    for (auto _ : state) BQAnalyReport::PutPropConsume("shuffle12", 0);
    const std::string& last = BQAnalyReport::WireTexts().back();
    if (last.find("\"answerLeft\":20") == std::string::npos) state.SkipWithError("the row does not count 20 answers");
    state.SetLabel("one \"HintConsumeNew\" row, 130 cells, 20 answers");
}
BENCHMARK(BM_PropConsumeRow)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(1000));

}  // namespace
