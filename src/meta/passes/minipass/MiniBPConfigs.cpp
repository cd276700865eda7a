/*
 * Turns the text columns of the configuration rows into values the manager can use. BuildStages
 * splits the thresholds and the two reward lists and joins them by position into numbered stages,
 * while StageItems keeps those positions stable when an item is unreadable. AnswerNum picks a
 * token column by answer count, and the last two functions decide whether a player's tag is
 * offered the paid track.
 */
#include "meta/passes/minipass/MiniBPConfigs.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Split.h"
#include "shop/ShopApi.h"

namespace lexora {

namespace {

// "Cls : name = value, name = value" over the record's columns in column order.
template <class T>
std::string RowText(const T& row) {
    std::string text = std::string(T::SyncClassName()) + " : ";
    bool first = true;
    for (const SyncColumn& column : T::SyncColumns()) {
        if (!first) text += ", ";
        first = false;
        text += column.info.Name + " = " + ValueText(column.info.Get(row));
    }
    return text;
}

// One item per stage, in place: an item that does not read keeps its stage as an empty reward (and is
// logged), so the stages after it keep their own rewards.
std::vector<PropLocalData> StageItems(const std::string& text, const MiniBPRewardConfig& row, const char* column) {
    std::vector<PropLocalData> items;
    if (text.empty()) return items;
    for (std::string_view piece : engine::Split(text, ';')) {
        std::optional<PropLocalData> item = CommonMethod::ParsePropString(piece, ',');
        if (!item) {
            Log::Error("MiniBPRewardConfig " + std::to_string(row.ID) + ": the " + column + " item \"" + std::string(piece) + "\" of stage " +
                       std::to_string(items.size() + 1) + " does not read; that stage pays nothing");
            // Id 0 with count 0 marks a stage that pays nothing: MiniBPManager::ClaimStage records
            // its claim but adds no item. Without this placeholder "1,5;bad;2,3" would give stage
            // 2 the reward of stage 3.
            items.emplace_back(0, 0);
            continue;
        }
        items.push_back(*item);
    }
    return items;
}

}  // namespace

std::optional<int32_t> MiniBPOutputConfig::AnswerNum(int answers) const {
    // The index is the answer count minus kFirstAnswers, so 7 answers read index 2, answerNum7.
    // The table must list the columns in ascending order, one for every count from kFirstAnswers
    // to kLastAnswers.
    const int32_t MiniBPOutputConfig::*columns[] = {
        &MiniBPOutputConfig::answerNum5,  &MiniBPOutputConfig::answerNum6,  &MiniBPOutputConfig::answerNum7,  &MiniBPOutputConfig::answerNum8,
        &MiniBPOutputConfig::answerNum9,  &MiniBPOutputConfig::answerNum10, &MiniBPOutputConfig::answerNum11, &MiniBPOutputConfig::answerNum12,
        &MiniBPOutputConfig::answerNum13, &MiniBPOutputConfig::answerNum14, &MiniBPOutputConfig::answerNum15, &MiniBPOutputConfig::answerNum16,
        &MiniBPOutputConfig::answerNum17, &MiniBPOutputConfig::answerNum18, &MiniBPOutputConfig::answerNum19, &MiniBPOutputConfig::answerNum20,
    };
    if (answers < kFirstAnswers || answers > kLastAnswers) return std::nullopt;
    return this->*columns[answers - kFirstAnswers];
}

std::string MiniBPOutputConfig::ToString() const { return RowText(*this); }

std::string MiniBPRewardConfig::ToString() const { return RowText(*this); }

std::vector<MiniBPStageReward> BuildStages(const MiniBPRewardConfig& row) {
    std::vector<MiniBPStageReward> stages;
    const std::vector<int32_t> thresholds = row.tokenNeed.empty() ? std::vector<int32_t>{} : CommonMethod::TryParseListInt(row.tokenNeed, ',');
    const std::vector<PropLocalData> basic = StageItems(row.basicReward, row, "basicReward");
    const std::vector<PropLocalData> pay = StageItems(row.payReward, row, "payReward");
    if (thresholds.empty()) {
        Log::Error("MiniBPRewardConfig " + std::to_string(row.ID) + ": no thresholds; the pass has no stages");
        return stages;
    }
    // The shortest list sets the number of stages, so the loop below never indexes past a list: 3
    // thresholds with 3 free and 2 paid items give 2 stages, and an empty reward column gives
    // none.
    const size_t count = std::min({thresholds.size(), basic.size(), pay.size()});
    if (count < thresholds.size()) {
        Log::Error("MiniBPRewardConfig " + std::to_string(row.ID) + ": " + std::to_string(thresholds.size()) + " thresholds but " +
                   std::to_string(basic.size()) + " free and " + std::to_string(pay.size()) + " paid rewards; only the first " +
                   std::to_string(count) + " stages are built");
    }
    for (size_t k = 0; k < count; ++k) {
        // The stage is still built after this log, so code that walks the stages cannot count on
        // rising thresholds.
        if (k > 0 && thresholds[k] <= thresholds[k - 1]) {
            Log::Error("MiniBPRewardConfig " + std::to_string(row.ID) + ": the thresholds are not ascending at stage " + std::to_string(k + 1));
        }
        stages.emplace_back(static_cast<int>(k + 1), thresholds[k], basic[k], pay[k]);
    }
    return stages;
}

bool PayShowConditionHolds(const std::string& condition, int userTag) {
    if (condition.empty() || condition == "-1") return true;
    // With "2&5" a player of tag 5 is offered the paid track and one of tag 3 is not.
    const std::vector<int32_t> tags = CommonMethod::TryParseListInt(condition, '&');
    return std::find(tags.begin(), tags.end(), userTag) != tags.end();
}

bool MiniBPActivity::PayShowCondition() const {
    return PayShowConditionHolds(miniBPOpenConfig.payShowCondition, ShopApi::Current().GetUserTag());
}

}  // namespace lexora
