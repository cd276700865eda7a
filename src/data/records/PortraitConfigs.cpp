/*
 * Lays out the columns of the portrait configuration rows, so that the record mapping can reach
 * their members by number or name. SyncFactory asks a class for its table when it builds that
 * class's mapping and uses the numbers as slots, so they must run from 0 without gaps or repeats,
 * or the class gets no mapping. A column's kind follows from the member's C++ type; array elements
 * are reached through small accessors instead of member pointers.
 */
#include "data/records/PortraitConfigs.h"

namespace lexora {

std::vector<SyncColumn> PortraitCaseConfig::SyncColumns() {
    return {
        SyncColumn::Of(0, "Id", &PortraitCaseConfig::Id),
        SyncColumn::Of(1, "EventNameId", &PortraitCaseConfig::EventNameId),
        SyncColumn::Of(2, "PatternType", &PortraitCaseConfig::PatternType),
        SyncColumn::Of(3, "ColorTitleTop", &PortraitCaseConfig::ColorTitleTop),
        SyncColumn::Of(4, "ColorTitleBottom", &PortraitCaseConfig::ColorTitleBottom),
        SyncColumn::Of(5, "ColorBgBoardTop", &PortraitCaseConfig::ColorBgBoardTop),
        SyncColumn::Of(6, "ColorBgBoardBottom", &PortraitCaseConfig::ColorBgBoardBottom),
        SyncColumn::Of(7, "AvatarID", &PortraitCaseConfig::AvatarID),
        SyncColumn::Of(8, "PopupsId", &PortraitCaseConfig::PopupsId),
        SyncColumn::Of(9, "BackgroundId", &PortraitCaseConfig::BackgroundId),
        SyncColumn::Of(10, "BoxSkinName", &PortraitCaseConfig::BoxSkinName),
        SyncColumn::Of(11, "CanShow", &PortraitCaseConfig::CanShow),
    };
}

std::vector<SyncColumn> PortraitRateConfig::SyncColumns() {
    std::vector<SyncColumn> c = {
        SyncColumn::Of(0, "Id", &PortraitRateConfig::Id),
        SyncColumn::Of(1, "Stage", &PortraitRateConfig::Stage),
        SyncColumn::Of(2, "Range1", &PortraitRateConfig::Range1),
        SyncColumn::Of(3, "Range2", &PortraitRateConfig::Range2),
    };
    // The class columns take numbers 4 to 15: i = 0 is "ClassRate1" and i = 11 is "ClassRate12".
    // The lambda captures i by value because it outlives the loop, and returns float& so that Set
    // writes the array element itself.
    for (int i = 0; i < kClasses; ++i) {
        c.push_back(SyncColumn::With<PortraitRateConfig, float>(4 + i, "ClassRate" + std::to_string(i + 1),
                                                                [i](PortraitRateConfig& r) -> float& { return r.ClassRate[static_cast<size_t>(i)]; }));
    }
    // The numbers from 16 on rely on kClasses being 12; changing it means renumbering these
    // columns.
    c.push_back(SyncColumn::Of(16, "RepeatRate", &PortraitRateConfig::RepeatRate));
    c.push_back(SyncColumn::Of(17, "MaxTimes", &PortraitRateConfig::MaxTimes));
    c.push_back(SyncColumn::Of(18, "CDTimes", &PortraitRateConfig::CDTimes));
    c.push_back(SyncColumn::Of(19, "RepeatChips", &PortraitRateConfig::RepeatChips));
    return c;
}

std::vector<SyncColumn> PortraitConfig::SyncColumns() {
    // Number 0 makes headIconId the key; this table has no Id column.
    return {
        SyncColumn::Of(0, "headIconId", &PortraitConfig::headIconId),
        SyncColumn::Of(1, "chipId", &PortraitConfig::chipId),
        SyncColumn::Of(2, "chipCount", &PortraitConfig::chipCount),
        SyncColumn::Of(3, "isPortraitEvent", &PortraitConfig::isPortraitEvent),
        SyncColumn::Of(4, "portraitRarity", &PortraitConfig::portraitRarity),
        SyncColumn::Of(5, "isAnim", &PortraitConfig::isAnim),
        SyncColumn::Of(6, "sourceDescription", &PortraitConfig::sourceDescription),
    };
}

std::vector<SyncColumn> BasicOutputConfig::SyncColumns() {
    std::vector<SyncColumn> c = {
        SyncColumn::Of(0, "Id", &BasicOutputConfig::Id),
        SyncColumn::Of(1, "LevelNumStart", &BasicOutputConfig::LevelNumStart),
        SyncColumn::Of(2, "LevelNumEnd", &BasicOutputConfig::LevelNumEnd),
    };
    // Numbers 3 to 22: i = 4 gives number 7, "answerNum5", held in answerNum[4]. No column follows
    // the loop, so a different kAnswerColumns needs no renumbering here.
    for (int i = 0; i < kAnswerColumns; ++i) {
        c.push_back(SyncColumn::With<BasicOutputConfig, int32_t>(3 + i, "answerNum" + std::to_string(i + 1),
                                                                 [i](BasicOutputConfig& r) -> int32_t& { return r.answerNum[static_cast<size_t>(i)]; }));
    }
    return c;
}

}  // namespace lexora
