/*
 * Fills an in-memory list from the config rows with an Id above 0 and answers lookups from that
 * list alone, so until Init or SetRows has run each count is 0. A pointer returned by a lookup
 * points into the list and must not be kept across SetRows, which clears and refills it.
 */
#include "events/portrait/BasicOutputManager.h"

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "events/portrait/PortraitManager.h"

namespace lexora {

void BasicOutputManager::Init() {
    SetRows(DataManager::Instance()->SelectConfigArrayT<BasicOutputConfig>({"Id"}, {">"}, {Value(0)}, {}));
}

void BasicOutputManager::SetRows(const std::vector<std::shared_ptr<BasicOutputConfig>>& rows) {
    basicOutputList_.clear();
    for (const auto& row : rows) {
        if (!row) continue;
        BasicOutputUnionData d;
        d.config = row;
        for (size_t i = 0; i < d.outputCountList.size(); ++i) d.outputCountList[i] = row->answerNum[i];
        basicOutputList_.push_back(std::move(d));
    }
}

bool BasicOutputManager::IsOpened() const {
    const PortraitManager& p = *PortraitManager::Instance();
    return p.IsOpen() && p.IsUnLock() && CommonMethod::IsPlayNewMainLevelOrMasterLevel() && !p.CheckIsRemainLevel() && !p.IsCurCaseComplete;
}

const BasicOutputUnionData* BasicOutputManager::GetBasicOutputByLevelNum(int levelNum) const {
    for (const BasicOutputUnionData& d : basicOutputList_) {
        if (d.config->LevelNumStart <= levelNum && levelNum <= d.config->LevelNumEnd) return &d;
    }
    return nullptr;
}

int BasicOutputManager::GetBasicOutputCount(int levelNum, int answerCount) const {
    const BasicOutputUnionData* d = GetBasicOutputByLevelNum(levelNum);
    if (!d) return 0;
    // Index 0 holds the count for one answer, so answerCount 5 reads index 4. An answerCount of 0
    // gives -1 and is turned away before the cast to size_t.
    const int index = answerCount - MinLevelWordNum;
    if (index < 0 || index >= static_cast<int>(d->outputCountList.size())) return 0;
    return d->outputCountList[static_cast<size_t>(index)];
}

}  // namespace lexora
