// The rules a bingo configuration must keep for every board to be buildable and every lookup to stay in
// range, on plain rows so that the content tool checks the packaged tables with the same code the game
// runs when it loads them:
// - the constant table is not empty, its first row is tokenConsume, and tokenConsume is at least 1;
// - each reward group has the levels 1, 2, 3, ... in table order; for each board size N in use it has
//   at least 2N+1 levels, weights of size N only on levels up to 2N+1, and at least one such weight;
// - each size in use has at least two step layouts; a layout reads as N rows of N numbers, its goal line
//   lies in 1..2N+1 and all its cells are 1, and it has a cell off the path when the size's golden-cell
//   chance is below 1;
// - the board sizes are 3, 4 or 5; progress thresholds are unique within their group;
// - the groups a festival row names exist.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexora::bingo {

struct CheckTables {
    struct Order {
        int id = 0, group = 0, size = 0;
    };
    struct Reward {
        int group = 0, id = 0;
        int weight[3] = {0, 0, 0};        // sizes 3, 4, 5
        int alternatives[3] = {0, 0, 0};  // filled reward texts, sizes 3, 4, 5
    };
    struct Layout {
        int id = 0;
        std::string stepLayout;
        int goalLine = 0;
        int size = 0;
    };
    struct Stage {
        int id = 0, group = 0, sumValue = 0;
    };
    struct Festival {
        int id = 0, rewardGroup = 0, boardGroup = 0, progressGroup = 0;
    };
    std::vector<std::pair<int, float>> constants;  // (id, value) in table order
    std::vector<Order> orders;
    std::vector<Reward> rewards;
    std::vector<Layout> layouts;
    std::vector<Stage> stages;
    std::vector<Festival> festivals;
};

// The cells of a step layout of size n, row by row; none when it does not read as n rows of n integers.
bool ParseStepLayout(const std::string& text, int n, std::vector<std::vector<int>>& cells);

// Every broken rule, one line each; empty when the tables are sound.
std::vector<std::string> CheckBingoTables(const CheckTables& tables);

// The festival's task, check-in and shop rows: exactly seven check-in days; each festival's order ids
// name at least three type-11 catalogue rows; every task's mission id is an EventConfig id; every
// placement offers a row that needs no other activity.
struct FestivalTables {
    struct Task {
        int taskId = 0, placeId = 0, missionType = 0, assignStopHour = 0;
    };
    struct Festival {
        int id = 0;
        std::string productOrderID;
    };
    int checkInRows = 0;
    std::vector<int> placements;
    std::vector<Task> tasks;
    std::vector<int> eventConfigIds;
    std::vector<int> bingoShopOrderIds;  // OrderID of the ShopConfig rows of type 11
    std::vector<Festival> festivals;
};
std::vector<std::string> CheckFestivalTables(const FestivalTables& tables);

}  // namespace lexora::bingo
