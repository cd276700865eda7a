// Whether a word level carries acorns and how many: the rows of BasicOutputConfig by level number (both
// range ends included, the first matching row in table order) and answer count (1 to 20).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/PortraitConfigs.h"

namespace lexora {

struct BasicOutputUnionData {
    std::shared_ptr<BasicOutputConfig> config;
    std::array<int, BasicOutputConfig::kAnswerColumns> outputCountList{};
};

class BasicOutputManager : public Singleton<BasicOutputManager> {
public:
    static constexpr int MinLevelWordNum = 1;

    // Start-up task: reads the table (safe to repeat).
    void Init();
    // The rows given directly (tests, the benchmark).
    void SetRows(const std::vector<std::shared_ptr<BasicOutputConfig>>& rows);
    // The acorn output is on for the level being played: the event open and unlocked, a new main or an
    // endless level, no level lock, the case not complete.
    bool IsOpened() const;
    const BasicOutputUnionData* GetBasicOutputByLevelNum(int levelNum) const;
    int GetBasicOutputCount(int levelNum, int answerCount) const;

private:
    std::vector<BasicOutputUnionData> basicOutputList_;
};

}  // namespace lexora
