// The portrait event's answers to the other folders (PortraitApi). The entrances, tutorials, the
// tile-activity copy and the lucky climb are not part of the game yet: those questions answer as absent.
#pragma once

#include "events/portrait/PortraitApi.h"

namespace lexora {

class PortraitService : public PortraitApi::Absent {
public:
    bool IsOpen() override;
    bool IsUnLock() override;
    bool ShownInPlay() override;
    bool OutputIsOpened() override;
    bool Collecting() override;
    int ActivityId() override;
    int OutputCount(int levelId, int answers) override;
    int GetAcornNum() override;
    void SetAcornCount(int count) override;
    void OpenPage() override;
    ReportValues PortraitReportValues() override;
    bool NeedPopups() override;
    void ClearPopups() override;
    bool CheckIsRemainLevel() override;
    bool ExistAnyChip() override;
};

}  // namespace lexora
