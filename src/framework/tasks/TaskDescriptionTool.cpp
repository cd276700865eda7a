#include "framework/tasks/TaskDescriptionTool.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LevelMode.h"
#include "app/helpers/LocalLanguage.h"
#include "framework/tasks/EventTriggerManager.h"
#include "framework/tasks/EventTriggers.h"
#include "framework/tasks/TaskParams.h"
#include "app/core/FindWordParam.h"

namespace lexora {

namespace {

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

bool Has(int32_t bits, auto flag) { return (bits & static_cast<int32_t>(flag)) != 0; }

// The shared trigger's description of the parameters. A task that was complete when it was made never
// listened, so its condition may have no trigger: the description is then worked out by a trigger of
// the kind made for the purpose (never started), so a finished task still names its letters or props.
std::string ParamsDescription(const std::shared_ptr<const EventParams>& condition) {
    if (!condition || EventTriggerManager::Instance()->GetTriggerBase(condition)) {
        return EventTriggerManager::Instance()->GetEventSpecificParamsDescription(condition);
    }
    return EventTriggerFactory::CreateEventTrigger(condition)->specificParamsDescription;
}

}  // namespace

std::string TaskDescriptionTool::GetDescription(const TaskParams* params, int32_t target) {
    if (!params) {
        Log::Error("TaskDescriptionTool.GetDescription: TaskParams is null!");
        return "";
    }
    const std::shared_ptr<const EventParams>& condition = params->eventParams;
    std::string text = Text(condition ? condition->descriptionFormatTextID : 0);
    text = CommonMethod::ReplaceAll(std::move(text), "{num}", std::to_string(target));
    text = CommonMethod::ReplaceAll(std::move(text), "{levelType}", GetLevelModeString(condition ? condition->levelMode : 0));
    text = CommonMethod::ReplaceAll(std::move(text), "{wordType}", GetWordTypeString(condition ? condition->wordType : 0));
    if (text.find("{missionParam}") != std::string::npos) {
        const std::string param = ParamsDescription(condition);
        text = CommonMethod::ReplaceAll(std::move(text), "{missionParam}", param);
        // "{ps}": the plural ending that goes with a number given as the parameter ("1 bonus word").
        const bool one = param == "1";
        text = CommonMethod::ReplaceAll(std::move(text), "{ps}", one ? "" : "s");
    }
    return CommonMethod::ReplaceAll(std::move(text), "{s}", target >= 2 ? "s" : "");
}

std::string TaskDescriptionTool::GetLevelModeString(int32_t levelMode) {
    std::vector<std::string> texts;
    if (Has(levelMode, LevelMode::Main)) {
        texts.push_back(Text(kMainLevelsText));
    } else if (Has(levelMode, LevelMode::Master)) {
        texts.push_back(Text(kEndlessLevelsText));
    }
    if (Has(levelMode, LevelMode::Daily)) texts.push_back(Text(kDailyLevelsText));
    return ConnectStrings(texts);
}

std::string TaskDescriptionTool::GetWordTypeString(int32_t wordType) {
    const bool answer = Has(wordType, WordType::Answer), bonus = Has(wordType, WordType::Bonus);
    if (answer && bonus) return Text(kAnswersAndBonusText);
    if (answer) return Text(kAnswersText);
    if (bonus) return Text(kBonusWordsText);
    return "";
}

std::string TaskDescriptionTool::ConnectStrings(const std::vector<std::string>& texts) {
    if (texts.empty()) return "";
    std::string out;
    for (size_t i = 0; i + 2 < texts.size(); ++i) out += texts[i] + Text(kListJoinText);
    if (texts.size() >= 2) out += texts[texts.size() - 2] + Text(kLastJoinText);
    return out + texts.back();
}

}  // namespace lexora
