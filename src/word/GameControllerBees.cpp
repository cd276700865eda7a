/*
 * Reserves readable answers for the bees. GetBeeAnswers takes the board scan's result, works out
 * how many may be given, has SortAnswerForBee put the preferred lengths first, and takes from the
 * front. Each answer taken also goes into beeAnswerList, and that shared list is what keeps a
 * later call from giving the same text twice.
 */
#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "word/GameController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordText.h"

namespace lexora {

namespace {

constexpr int kBee = 10013;

// 0: four or five letters, 1: six letters or three and fewer, 2: seven and more.
int BeeGroup(const WordAnswer& answer) {
    const int n = wordtext::U16Length(answer.Answer);
    if (n == 4 || n == 5) return 0;
    if (n == 6 || n <= 3) return 1;
    return 2;
}

}  // namespace

std::vector<WordAnswer> GameController::SortAnswerForBee(const std::vector<WordAnswer>& answers) {
    std::vector<WordAnswer> sorted = answers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const WordAnswer& a, const WordAnswer& b) { return BeeGroup(a) < BeeGroup(b); });
    return sorted;
}

std::vector<WordAnswer> GameController::GetBeeAnswers(int targetNum) {
    std::vector<WordAnswer> readable = FindAllAnswer();
    size_t count;
    if (targetNum == -1) {
        beeAnswerList.clear();
        const int levelAnswers = levelData && levelData->MapData ? static_cast<int>(levelData->MapData->allAnswers().size()) : 0;
        // Fewer than 4 answers allow one bee, otherwise half of them less one: 4 give 1, 10 give
        // 4, 11 also give 4.
        const int bySize = levelAnswers < 4 ? 1 : levelAnswers / 2 - 1;
        auto bee = DataManager::Instance()->GetItemConfigById(kBee);
        const int byConfig = bee ? CommonMethod::TryParseInt(bee->Param1) : 0;
        const int stock = DataManager::Player ? DataManager::Player->GetBee() : 0;
        // The smallest limit wins; the clamp to 0 keeps a negative one from becoming a huge
        // size_t.
        count = static_cast<size_t>(std::max(0, std::min({stock, static_cast<int>(readable.size()), bySize, byConfig})));
    } else {
        count = std::min(static_cast<size_t>(std::max(targetNum, 0)), readable.size());
    }
    const std::vector<WordAnswer> sorted = SortAnswerForBee(readable);
    std::vector<WordAnswer> taken;
    for (size_t i = 0; i < count && i < sorted.size(); ++i) {
        // A skipped answer still uses up one of the count places; no later answer fills in for it.
        if (IsBeeCoinAnswer(sorted[i].Answer)) continue;
        taken.push_back(sorted[i]);
        beeAnswerList.push_back(sorted[i].Answer);
    }
    return taken;
}

}  // namespace lexora
