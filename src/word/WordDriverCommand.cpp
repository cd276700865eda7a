// The driver's word commands: "word solve" plays the open level's remaining answers as a finger would,
// each a swipe from the centre of its first cell to the centre of its last through the driver's own
// swipe, so the board takes it as it takes a player's; "word state" prints the level's answers.
#include "word/WordDriverCommand.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/WordText.h"
#include "engine/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "word/Cell.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"

namespace lexora {

namespace {

constexpr const char* kUsage = "usage: word state | word solve";
// Seconds the board is given after an answer (its cells erased and fallen) and while it takes no input.
constexpr const char* kAfterAnswer = "wait 1.5";
constexpr const char* kBusy = "wait 0.5";
constexpr int kBusyRounds = 40;  // 20 s of virtual time without a readable answer or input fails the command

GameController* Board() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene ? scene->GetGameController() : nullptr;
}

const MapData* LevelMap() {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    return scene && scene->CurrentLevelData ? scene->CurrentLevelData->MapData.get() : nullptr;
}

// The level's answers not yet found.
std::vector<std::string> Remaining(const GameController& board, const MapData& map) {
    std::vector<std::string> left;
    for (const std::string& answer : map.remainAnswers) {
        if (board.InNotFoundAnswer(answer)) left.push_back(answer);
    }
    return left;
}

// The centre of the cell on the 720 x 1280 reference screen; none without a cell or a rectangle.
std::optional<engine::Vec2> CellCentre(const GameController& board, int column, int row) {
    Cell* cell = board.GetCell(column, row);
    if (!cell) return std::nullopt;
    engine::Rect screen;
    if (!engine::ScriptDriver::ScreenRect(cell->gameObject(), &screen) || screen.width <= 0 || screen.height <= 0) return std::nullopt;
    const engine::Vec2 centre = engine::ScriptDriver::ScreenToReference(screen).Center();
    if (centre.x < 0 || centre.x >= 720 || centre.y < 0 || centre.y >= 1280) return std::nullopt;
    return centre;
}

// The swipe along the answer's cells as the board reads it now; none when it cannot read it.
std::optional<std::string> SwipeFor(GameController& board, const std::string& word) {
    static constexpr int kDx[] = {1, 0, -1, 0};
    static constexpr int kDy[] = {0, 1, 0, -1};
    for (const WordAnswer& answer : board.FindAllAnswerNew()) {
        if (answer.Answer != word) continue;
        const int dir = static_cast<int>(answer.Orientation);
        const int last = wordtext::U16Length(answer.Answer) - 1;
        const auto from = CellCentre(board, answer.PosX, answer.PosY);
        const auto to = CellCentre(board, answer.PosX + kDx[dir] * last, answer.PosY + kDy[dir] * last);
        if (!from || !to) return std::nullopt;
        // Two moves a cell, so the finger passes over every cell of the run.
        std::ostringstream line;
        line << "swipe " << from->x << " " << from->y << " " << to->x << " " << to->y << " " << std::max(2, 2 * (last + 1));
        return line.str();
    }
    return std::nullopt;
}

std::string Solve() {
    int idle = 0;
    std::string stuck;
    while (true) {
        GameController* board = Board();
        const MapData* map = LevelMap();
        if (!board || !map) return "no word level is open";
        const std::vector<std::string> left = Remaining(*board, *map);
        if (left.empty()) return "";
        std::optional<std::string> swipe;
        std::string word;
        if (board->IsInputEnabled()) {
            for (const std::string& answer : left) {
                if ((swipe = SwipeFor(*board, answer))) {
                    word = answer;
                    break;
                }
            }
        }
        if (!swipe) {
            if (++idle > kBusyRounds) {
                return board->IsInputEnabled() ? "no answer left can be read on the board (" + left.front() + ")"
                                               : "the board takes no input (a page over it?)";
            }
            if (!engine::ScriptDriver::RunLine(kBusy)) return "the driver stopped";
            continue;
        }
        if (!engine::ScriptDriver::RunLine(*swipe) || !engine::ScriptDriver::RunLine(kAfterAnswer)) return "the driver stopped";
        // A swipe the board did not take (input caught by a page over it) is tried again a few times.
        board = Board();
        if (board && board->InNotFoundAnswer(word)) {
            if (++idle > kBusyRounds) return "the swipe of " + word + " was not taken";
        } else {
            idle = 0;
        }
    }
}

std::string State() {
    GameController* board = Board();
    const MapData* map = LevelMap();
    if (!board || !map) return "no word level is open";
    nlohmann::ordered_json state;
    state["remaining"] = Remaining(*board, *map);
    state["found"] = board->FoundAnswerList();
    state["input"] = board->IsInputEnabled();
    std::cout << state.dump() << std::endl;
    return "";
}

std::string WordCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsage;
    if (args[0] == "solve") return Solve();
    if (args[0] == "state") return State();
    return kUsage;
}

}  // namespace

void RegisterWordDriverCommand() { engine::ScriptDriver::AddCommand("word", WordCommand); }

}  // namespace lexora
