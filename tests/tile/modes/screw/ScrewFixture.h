// Small screw levels built in code, and a rules output that records what the rules decide.
#pragma once

#include <string>
#include <vector>

#include "tile/modes/screw/GameRules.h"
#include "tile/modes/screw/LevelData.h"

namespace lexora::screw::testing {

// Turns the calls the rules make on their output into short strings and counters, and builds the
// levels and settings the tests play on. Box moves, slot changes, board changes and box refreshes
// go into one list in call order, so a test can compare the order of effects as well as the
// effects; completions, wins and losses are counted instead. Screws are numbered through the
// boards in order, so an index in an event is the screw's place in the colour lists read left to
// right.
struct Recorder : RulesOutput {
    std::vector<std::string> events;
    int readyToSuccess = 0, success = 0, failed = 0, extraSlot = 0, extraBox = 0;
    void SetJointState(bool isEnabled, int boardIndex) override {
        events.push_back(std::string(isEnabled ? "hang " : "fall ") + std::to_string(boardIndex));
    }
    void BoxAddScrew(const SourceLocation& s, int boxIndex, bool isExtra) override {
        // A screw index of 0 or more means the screw came straight from a tap, otherwise it moved
        // on from a slot: slot 1 into the last hole of box 0 reads "box 0 from slot 1 hole 2
        // full".
        events.push_back("box " + std::to_string(boxIndex) + (isExtra ? " extra" : "") + " from " +
                         (s.screwIndex >= 0 ? "screw " + std::to_string(s.screwIndex) : "slot " + std::to_string(s.slotIndex)) + " hole " +
                         std::to_string(s.boxHoleIndex) + (s.isFull ? " full" : ""));
    }
    void HoleSlotAddScrew(int screwIndex, int slotIndex, int) override {
        events.push_back("slot " + std::to_string(slotIndex) + " takes screw " + std::to_string(screwIndex));
    }
    void RemoveSlot(int slotIndex) override { events.push_back("slot " + std::to_string(slotIndex) + " empties"); }
    void RefreshBox(int cur, int next) override { events.push_back("refresh " + std::to_string(cur) + " " + std::to_string(next)); }
    void ReadyToSuccess() override { ++readyToSuccess; }
    void OnGameSuccess() override { ++success; }
    void OnGameFailed() override { ++failed; }
    void ExtraSlotComplete() override { ++extraSlot; }
    void ExtraBoxComplete() override { ++extraBox; }
    // Hands over the events since the last call and leaves the list empty; the counters keep
    // running.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};

// One board per entry of `boards` (its screws' colours, in order), boxes (colour, count), all on layer 0
// unless layers are given.
inline LevelData MakeLevel(const std::vector<std::vector<int>>& boards, const std::vector<std::pair<int, int>>& boxes,
                           const std::vector<int>& layers = {}) {
    LevelData level;
    // Not restarted per board, because CheckLevel wants contiguous ranges: {{0, 0, 0}, {1}} gives
    // board 0 the screws 0 to 2 and board 1 screw 3.
    int next = 0;
    for (size_t b = 0; b < boards.size(); ++b) {
        BoardData board;
        board.boardName = "tile";
        board.layer = b < layers.size() ? layers[b] : 0;
        for (int colour : boards[b]) {
            board.screwIndex.push_back(next++);
            level.screws.push_back({colour, {0, 0, 0}, 0});
        }
        level.boards.push_back(board);
    }
    for (auto [colour, count] : boxes) level.boxes.push_back({colour, count});
    return level;
}

inline GameConfig FiveColours() {
    GameConfig config;
    // Colour indices 0 to 4 are valid with these settings; 9 and -1 serve as refused ones.
    config.screwColor.assign(5, engine::Color::White());
    config.boardColor.assign(8, engine::Color::White());
    return config;
}

}  // namespace lexora::screw::testing
