/*
 * Maps the chest row onto its database columns and turns a stage's reward text into item counts.
 * The column table ties column numbers and names to member accessors, and the text form of a row
 * walks that same table, so both follow one order. Ten fixed columns come first and the stage
 * triples are appended in a loop. A stage parses its reward text while it is constructed, so it
 * can be used as soon as it exists.
 */
#include "meta/passes/chest/PersonalTreasureChestConfig.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"

namespace lexora {

static_assert(static_cast<int>(PersonalTreasureChestConfigEnum::Count) == 100, "the chest row has 100 columns");
// Stage 30 starts at column 10 + 3 * 29 = 97, so its icon is column 99, the last one. Changing
// kStageCount alone breaks the build here until the enumeration's stage list follows.
static_assert(PersonalTreasureChestConfig::StageColumn(PersonalTreasureChestConfig::kStageCount) + 2 == 99);

std::vector<SyncColumn> PersonalTreasureChestConfig::SyncColumns() {
    using C = PersonalTreasureChestConfig;
    std::vector<SyncColumn> c = {
        SyncColumn::Of(0, "ID", &C::ID),
        SyncColumn::Of(1, "startTime", &C::startTime),
        SyncColumn::Of(2, "endTime", &C::endTime),
        SyncColumn::Of(3, "level", &C::level),
        SyncColumn::Of(4, "window", &C::window),
        SyncColumn::Of(5, "endTimeBefore", &C::endTimeBefore),
        SyncColumn::Of(6, "leftLevel", &C::leftLevel),
        SyncColumn::Of(7, "description", &C::description),
        SyncColumn::Of(8, "missionType", &C::missionType),
        SyncColumn::Of(9, "missionPara", &C::missionPara),
    };
    for (int n = 1; n <= kStageCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const std::string number = std::to_string(n);
        // The accessors outlive this pass of the loop, so they capture the index by value. Stage 2
        // uses index 1 and columns 13, 14 and 15.
        c.push_back(SyncColumn::With<C, int32_t>(StageColumn(n), "missionAmount" + number, [i](C& r) -> int32_t& { return r.missionAmount[i]; }));
        c.push_back(SyncColumn::With<C, std::string>(StageColumn(n) + 1, "propReward" + number, [i](C& r) -> std::string& { return r.propReward[i]; }));
        c.push_back(SyncColumn::With<C, std::string>(StageColumn(n) + 2, "chestIcon" + number, [i](C& r) -> std::string& { return r.chestIcon[i]; }));
    }
    return c;
}

std::string PersonalTreasureChestConfig::ToString() const {
    std::string text = "PersonalTreasureChestConfig : ID = " + std::to_string(ID);
    const std::vector<SyncColumn> columns = SyncColumns();
    // Starts at 1 because the ID already stands in the opening text.
    for (size_t i = 1; i < columns.size(); ++i) text += ", " + columns[i].info.Name + " = " + ValueText(columns[i].info.Get(*this));
    return text;
}

MissionAmountToRewardsData::MissionAmountToRewardsData(int amount, const std::string& propReward, std::string icon)
    : missionAmount(amount), chestIcon(std::move(icon)) {
    ParsRewardsValue(propReward);
}

void MissionAmountToRewardsData::ParsRewardsValue(const std::string& propReward) {
    for (const std::string& piece : CommonMethod::TryParseListString(propReward, ']')) {
        if (piece.empty()) continue;
        // Cutting "[10010,200][10002,1]" at ']' leaves "[10010,200" and "[10002,1"; the part after
        // '[' then splits into id and count.
        const size_t open = piece.find('[');
        const std::string inner = open == std::string::npos ? piece : piece.substr(open + 1);
        std::vector<std::string> fields;
        for (const std::string& field : CommonMethod::TryParseListString(inner, ',')) {
            if (!field.empty()) fields.push_back(field);
        }
        // Fields after the second are ignored, and a short group does not stop the groups behind
        // it from being read.
        if (fields.size() < 2) {
            Log::Error("MissionAmountToRewardsData: a reward needs an id and a count: \"" + piece + "\" in \"" + propReward + "\"");
            continue;
        }
        const int id = CommonMethod::TryParseInt(fields[0]);
        const int count = CommonMethod::TryParseInt(fields[1]);
        bool merged = false;
        for (auto& [known, total] : rewardIdToCounts) {
            if (known != id) continue;
            Log::Error("MissionAmountToRewardsData: item " + std::to_string(id) + " is repeated in \"" + propReward + "\"; the counts are added");
            total += count;
            merged = true;
        }
        if (!merged) rewardIdToCounts.emplace_back(id, count);
    }
}

}  // namespace lexora
