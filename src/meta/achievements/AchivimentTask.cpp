/*
 * Turns a configuration row and a progress record into a running task. The base constructor parses
 * rewards and toast marks and creates the conditions, the derived constructor then sets the stage
 * count, and OnCreateSuccess must follow, since it checks the conditions against that count and
 * gives endless tasks their first threshold. Game events enter through CheckCondition, which
 * updates one condition, reports progress and, once no condition is open, completes the stage and
 * loads the next. TakeReward later pays completed stages one by one, using RewardedNum as the
 * index of the next unpaid stage. The shared Progress record holds phase, completions and claims;
 * malformed rows mostly surface as ConfigError.
 */
#include "meta/achievements/AchivimentTask.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantTable.h"
#include "app/time/TimeUtils.h"
#include "meta/achievements/AchievementText.h"

namespace lexora {

using achievement::ConfigError;
using achievement::Split;
using achievement::StrictInt;
using Type = AchivimentConditionType;

namespace {

// The column of each condition kind, in kind order 1 to 17.
const std::string& Column(const AchievementConfig& c, Type type) {
    // Returns a reference into the row, so the fallback has to be a static string: a temporary
    // would leave the caller with a dangling reference. The fallback "-1" is the same mark that
    // AddConditions reads as "no such condition".
    switch (type) {
        case Type::condition_loginDays: return c.loginDays;
        case Type::condition_initialLetter: return c.initialLetter;
        case Type::condition_includeLetter: return c.includeLetter;
        case Type::condition_lenthWord: return c.lenthWord;
        case Type::condition_specificDaily: return c.dailyInterval;
        case Type::condition_reverseWord: return c.reverseWord;
        case Type::condition_horizonWord: return c.horizonWord;
        case Type::condition_bonusWord: return c.bonusWord;
        case Type::condition_valideWord: return c.valideWord;
        case Type::condition_zeroFault: return c.zeroFault;
        case Type::condition_usedHint: return c.usedHint;
        case Type::condition_newLevel: return c.newLevel;
        case Type::condition_tournamentRank: return c.tournamentRank;
        case Type::condition_tournamentScore: return c.tournamentScore;
        case Type::condition_bonusLevel: return c.BonusLevel;
        case Type::condition_masterLevel: return c.MasterLevel;
        case Type::condition_masterTimes: return c.MasterTimes;
        default: {
            static const std::string none = "-1";
            return none;
        }
    }
}

// Record stamps, deadlines and countdowns in this file share this clock, so they can be compared
// with one another.
engine::DateTime Now() { return TimeUtils::ServerTime().WithKind(engine::DateTimeKind::Unspecified); }

// An unreadable time becomes the earliest date, so a deadline built from it already lies in the
// past and CheckOutDate expires the task.
engine::DateTime ConfigTimeOrEarliest(const std::string& text) {
    engine::DateTime out;
    return achievement::ParseConfigTime(text, out) ? out : engine::DateTime::MinValue();
}

}  // namespace

namespace achievement {

// Unlike StrictInt, which throws ConfigError, a bad number is logged and read as 0, so one bad
// piece does not stop the whole task from being built.
int LenientInt(std::string_view text) {
    int value = 0;
    if (TryInt(text, value)) return value;
    Log::Error("TryParseInt failed! string: " + std::string(text));
    return 0;
}

}  // namespace achievement

// Scans the format once and copies values in as they are, so braces inside a value are not
// expanded again. "Find {0} word{s}" with the value "2" gives "Find 2 words"; "{{" and "}}" stand
// for single braces.
std::optional<std::string> FillPlaceholders(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            // From here the brace opens a placeholder. Without a closing brace the whole text is
            // refused rather than returned half filled.
            const size_t close = format.find('}', i);
            if (close == std::string::npos) return std::nullopt;
            if (format.compare(i + 1, close - i - 1, "s") == 0) {
                // The plural ending of the count that the first value gives: "1 word", "2 words".
                if (values.empty() || values.front() != "1") out += 's';
                // Stops on the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
            int index = 0;
            try {
                index = StrictInt(std::string_view(format).substr(i + 1, close - i - 1));
            } catch (const ConfigError&) {
                return std::nullopt;
            }
            // The index comes from text, so it is checked at both ends before it is used on the
            // vector.
            if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
            out += values[static_cast<size_t>(index)];
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A closing brace that is neither doubled nor the end of a placeholder makes the text
            // malformed.
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// --- The base ----------------------------------------------------------------------------------------------------

AchivimentTaskBase::AchivimentTaskBase(std::shared_ptr<PlayerAchivimentData> progress, std::shared_ptr<const AchievementConfig> config,
                                       AchivimentTaskHost* host)
    : Config(std::move(config)), Progress(std::move(progress)), host(host) {
    // A description id that is no integer throws here, before any conditions or rewards are built.
    taskDesc = LocalLanguage::Instance()->Item(StrictInt(Config->missionDescription));
    isBounsValid = Config->bonusValid != -1;
    // Props per stage.
    if (Config->PropReward != "-1") {
        // The list position is the stage index. A "-1" stage therefore still adds an empty list;
        // skipping it would shift the rewards of later stages forward.
        for (const std::string& stage : Split(Config->PropReward, ';')) {
            std::vector<PropLocalData>& list = allStageRewardList.emplace_back();
            if (stage == "-1") continue;
            for (const std::string& part : Split(stage, ']')) {
                const size_t open = part.find('[');
                // The text was cut at ']', so a piece looks like "[5,2"; dropping everything up to
                // the bracket leaves id 5 and count 2. Fields after the second are ignored.
                const std::vector<std::string> fields = Split(open == std::string::npos ? part : part.substr(open + 1), ',');
                if (fields.size() < 2) throw ConfigError("PropReward item \"" + part + "\" needs an id and a count");
                list.emplace_back(StrictInt(fields[0]), StrictInt(fields[1]));
            }
        }
    }
    // Medals per stage (lenient: a bad piece is 0).
    if (Config->BadgeReward >= 1 && Config->BadgeAmount != "-1") {
        // Negative counts are raised to 0 and still stored, so the position keeps matching the
        // stage index.
        for (const std::string& piece : Split(Config->BadgeAmount, ';')) medalRewardCountList.push_back(std::max(achievement::LenientInt(piece), 0));
    }
    if (Config->ProcessScales != "-1") {
        // These are percentages of the current target; FireProgress searches them from the back,
        // so they are expected in ascending order.
        for (const std::string& piece : Split(Config->ProcessScales, ',')) progessPrompPos.push_back(StrictInt(piece));
    }
    // Runs while only the base part of the task exists: totalStage is still 1 and virtual calls
    // reach the base versions. Conditions must not depend on the derived task while they are being
    // created.
    AddConditions();
    // A gain id for card packs only while the card event collects (none is drawn otherwise).
    gainId = FeatureGates::Ask(FeatureGate::CardEventCollecting) ? ItemGrantTable::NewGainId(false) : 0;
}

// The order of the tests decides: a row with a start time is a timed task even if it also fills
// the login or endless-mode columns. Those columns then act as ordinary conditions.
TaskType AchivimentTaskBase::GetTaskType(const AchievementConfig& conf) {
    if (conf.startTime != "-1") return TaskType::Task_LimitTime;
    if (conf.loginDays != "-1") return TaskType::Task_Login;
    if (conf.MasterLevel != "-1") return TaskType::Task_MasterLevel;
    if (conf.MasterTimes != "-1") return TaskType::Task_MasterTimes;
    return TaskType::Task_Unknow;
}

// Creates conditions in ascending kind order, at most one per kind. Other methods rely on this
// order: CheckCondition and the descriptions use the first condition, GetProgressInStage the last.
void AchivimentTaskBase::AddConditions() {
    for (int k = 1; k <= 17; ++k) {
        const Type type = static_cast<Type>(k);
        const std::string& column = Column(*Config, type);
        if (column == "-1") continue;
        std::unique_ptr<AchivimentCondition> condition = MakeCondition(*this, type, column);
        conditionDesc += ConditionTypeName(type);
        // Kinds 1, 16 and 17 (login days, MasterLevel, MasterTimes) add just their name to the
        // description string; the kinds between them also add an underscore and the column text.
        if (k >= 2 && k <= 15) conditionDesc += std::string(parttern) + column;
        conditions.emplace_back(type, std::move(condition));
    }
}

bool AchivimentTaskBase::HaveCondition(Type type) const { return GetCondition(type) != nullptr; }

// The task keeps ownership of the returned condition. Null means that the row has no condition of
// this kind.
AchivimentCondition* AchivimentTaskBase::GetCondition(Type type) const {
    for (const auto& [kind, condition] : conditions) {
        if (kind == type) return condition.get();
    }
    return nullptr;
}

std::vector<Type> AchivimentTaskBase::ConditionTypes() const {
    std::vector<Type> types;
    for (const auto& entry : conditions) types.push_back(entry.first);
    return types;
}

std::string AchivimentTaskBase::GetTaskDesc(const std::string&, int) const { return taskDesc; }

// Does nothing when the task has no condition of this kind.
void AchivimentTaskBase::SetTargetValue(Type type, int value) {
    if (AchivimentCondition* condition = GetCondition(type)) condition->SetTargetValue(value);
}

std::vector<AchivimentProgress> AchivimentTaskBase::GetProgress() const {
    std::vector<AchivimentProgress> list;
    for (const auto& [kind, condition] : conditions) list.push_back({kind, condition->CurValue(), condition->TargetValue()});
    return list;
}

// Reports the last condition alone. Earlier stages show as full, later ones as 0 and the current
// one with its live value: in phase 1, a stage 0 with target 5 reads 5 of 5, and stage 2 reads 0.
std::vector<AchivimentProgress> AchivimentTaskBase::GetProgressInStage(int stage) const {
    if (conditions.empty()) return {};
    const auto& [kind, condition] = conditions.back();
    AchivimentProgress p{kind, 0, condition->TargetValueInStage(stage)};
    const int cur = Progress->CurPhase;
    p.Cur = stage < cur ? p.Total : stage > cur ? 0 : condition->CurValue();
    return {p};
}

bool AchivimentTaskBase::CheckConditionStage() const {
    for (const auto& [kind, condition] : conditions) {
        if (kind == Type::condition_loginDays) continue;
        // A stage count of 0 passes whatever the task's total is.
        const int n = condition->GetStageCount();
        if (n != 0 && n != totalStage) return false;
    }
    return true;
}

// Needs the final totalStage, which derived constructors set after the base constructor has run,
// so this check cannot move into the base constructor.
void AchivimentTaskBase::OnCreateSuccess() {
    if (!CheckConditionStage()) throw ConfigError("AchivimentTaskBase condition Stage not right, Config.id = " + std::to_string(Id()));
}

// Hands over the number of finished stages, derived from the zero-based phase: finishing phase 0
// gives 1. It has to run before LoadNextStage moves the phase on.
void AchivimentTaskBase::DoComplete() { Progress->DoComplete(Progress->CurPhase + 1); }

// Returns a fresh list, so the caller may multiply the counts without changing the configured
// rewards. A stage outside the list pays nothing.
std::vector<PropLocalData> AchivimentTaskBase::GetRewardListInStage(int stage) const {
    std::vector<PropLocalData> list;
    if (stage < 0 || stage >= static_cast<int>(allStageRewardList.size())) return list;
    for (const PropLocalData& p : allStageRewardList[static_cast<size_t>(stage)]) list.emplace_back(p.Id, p.Count);
    // Card packs only while the card event collects.
    if (!FeatureGates::Ask(FeatureGate::CardEventCollecting)) {
        std::erase_if(list, [](const PropLocalData& p) { return CommonMethod::GetItemType(p.Id) == ItemType::CollectionEvent_CardPack; });
    }
    return list;
}

int AchivimentTaskBase::GetMedalCountInStage(int stage) const {
    if (GetMedalRewardId() <= 0 || stage < 0 || stage >= static_cast<int>(medalRewardCountList.size())) return 0;
    return medalRewardCountList[static_cast<size_t>(stage)];
}

int64_t AchivimentTaskBase::GetMedalCountAllStage() const {
    if (Config->BadgeReward < 1 || totalStage < 1) return 0;
    // Summed in 64 bits, so many large stage counts cannot overflow an int.
    int64_t sum = 0;
    for (int s = 0; s < totalStage && s < static_cast<int>(medalRewardCountList.size()); ++s) sum += std::max(GetMedalCountInStage(s), 0);
    return sum;
}

engine::TimeSpan AchivimentTaskBase::GetCountDown(bool) const { return engine::TimeSpan(0); }

// On the last stage this returns early and leaves the conditions finished, which makes
// CheckCondition ignore further events. Otherwise the finished flags are cleared so that the new
// stage can collect progress.
void AchivimentTaskBase::LoadNextStage() {
    if (!IsHaveNextStage()) return;
    if (IsNeedUpdatePhase()) Progress->UpdateStage();
    for (auto& entry : conditions) entry.second->IsFinished = false;
}

// An unfinished task yields the largest value and so compares later than any finished one. A
// finished task with an unreadable time counts as completed in 1970.
int64_t AchivimentTaskBase::GetCompleteTick() const {
    if (!IsFinished()) return INT64_MAX;
    engine::DateTime t;
    if (!achievement::ParseRecordTime(Progress->CompleteTime, t)) t = engine::DateTime(1970, 1, 1);
    return t.Ticks();
}

// Builds the complete new medal record, not a difference: a stage paying 2 on top of 3 owned gives
// 5, and the new time goes in front of the old ones, joined by "&". Without a host, nothing is
// taken as owned.
std::optional<MedalOwned> AchivimentTaskBase::DoRewardMedal(int stage) {
    int count = GetMedalCountInStage(stage);
    if (count < 1) return std::nullopt;
    std::string time = achievement::FormatRecordTime(Now());
    if (host) {
        if (std::optional<MedalOwned> owned = host->GetMedalOwned(Config->BadgeReward)) {
            count += owned->Count;
            time += "&" + owned->PickTime;
        }
    }
    return MedalOwned(Config->BadgeReward, count, time, "-1");
}

// Pays one stage per call, in stage order. The multiple applies to props and leaves the medal
// count as it is.
AchivimentStageReward AchivimentTaskBase::TakeReward(int multiple) {
    AchivimentStageReward reward;
    const int stage = Progress->RewardedNum;
    // Nothing unpaid: the default result with stage -1 goes back and the record stays untouched.
    if (Progress->CompleteNum - Progress->RewardedNum < 1) return reward;
    reward.stage = stage;
    if (GetMedalCountInStage(stage) > 0) reward.medal = DoRewardMedal(stage);
    std::vector<PropLocalData> props = GetRewardListInStage(stage);
    if (Config->PropReward != "-1" && !props.empty()) {
        // A multiplied claim takes precedence over the chest source, so a chest task claimed with
        // multiple 2 is booked as DoubleBadge.
        reward.from = multiple >= 2 ? PropFrom::DoubleBadge : GetChestRewardId() >= 1 ? PropFrom::Achievement : PropFrom::BadgeMission;
        for (PropLocalData& p : props) p.Count *= multiple;
        // The stage is written counting from 1: task 12 paying stage 0 ends in "-12-1".
        reward.customFrom = PropFromName(reward.from) + "-" + std::to_string(Id()) + "-" + std::to_string(stage + 1);
        reward.props = std::move(props);
    }
    // Has to come last. RewardedNum selects the stage above, and the endless DoRewardMedal reads
    // it again to find the ladder position being paid.
    Progress->DoReward(false);
    return reward;
}

// Limited to tasks that set the flag, as endless tasks do; other tasks upload when a stage
// completes, in CheckAllFinished.
void AchivimentTaskBase::UploadOnProgressChanged() {
    if (IsImmediateUploadProgress && host) host->UploadProgress(Id(), *Progress);
}

// The order matters: the completion is recorded from the current phase, the host is told while the
// task still stands at that stage, and the upload follows LoadNextStage so that the cloud gets the
// record with its new phase.
void AchivimentTaskBase::CheckAllFinished() {
    for (const auto& entry : conditions) {
        if (!entry.second->IsFinished) return;
    }
    DoComplete();
    if (host) host->OnAchivimentTaskComplete(Id(), Config->missionTitle);
    LoadNextStage();
    if (host) host->UploadProgress(Id(), *Progress);
}

// A condition that is already finished ignores events until LoadNextStage clears its flag, so it
// waits there for the others. The reported ratio is that of the first condition, whichever kind
// was checked.
void AchivimentTaskBase::CheckCondition(Type type, const AchivimentCheckArgument& param) {
    AchivimentCondition* condition = GetCondition(type);
    if (!condition || condition->IsFinished) return;
    auto ratio = [this] {
        const std::vector<AchivimentProgress> p = GetProgress();
        return p.empty() ? 0.f : p.front().Percentage();
    };
    // Must be read before CheckFinished, which may change the value. The notice in turn goes out
    // before CheckAllFinished, because loading a stage can change the target and with it the
    // ratio.
    const float last = ratio();
    const bool done = condition->CheckFinished(param);
    const float now = ratio();
    FireProgress(last, now, param.Word);
    UploadOnProgressChanged();
    if (done) CheckAllFinished();
}

void AchivimentTaskBase::FireProgress(float last, float now, const std::string& word) {
    // Written as negated comparisons so that NaN is turned away too. Unchanged or falling progress
    // sends no notice.
    if (!(last >= 0) || !(now > last)) return;
    const float clamped = std::clamp(now, 0.f, 1.f);
    // Leaving zero counts as the first step of a task; the tolerance avoids an exact float
    // comparison.
    if (std::fabs(last) < 1e-6f) {
        EventDispatcher::TriggerEvent<EventKey::E_AchivimentFirstDoing>(static_cast<int32_t>(Id()), Config->missionTitle, clamped);
    }
    bool toast = false;
    // Finds the highest mark crossed by this step, so a jump over several marks gives one toast.
    // With marks 25, 50 and 75, going from 0.2 to 0.6 stops at 50. A crossed mark above 100 gives
    // no toast.
    for (auto it = progessPrompPos.rbegin(); it != progessPrompPos.rend(); ++it) {
        const int p = *it;
        if (last * 100 < static_cast<float>(p) && static_cast<float>(p) <= now * 100) {
            toast = p < 101;
            break;
        }
    }
    if (host) host->OnAchivimentTaskProgress(Id(), Config->missionTitle, clamped, toast, word);
}

// --- The threshold ladder --------------------------------------------------------------------------------------

namespace {

// The positions of one run: start, start + step, ... capped at end.
template <class F>
bool WalkRun(const AchivimentEndlessTaskLogic::StageInfo& run, F&& visit) {
    // The visitor returns false to stop, and that result is passed on so that callers can tell a
    // stop from a run walked to its end. A run without room or without a positive step has the
    // single position start.
    if (run.start >= run.end || run.step < 1) return visit(run.start);
    // Counts in 64 bits, since adding the step near the int limit would overflow. The end is
    // visited even if the steps miss it: start 1, step 3, end 6 gives 1, 4, 6.
    for (int64_t pos = run.start;; pos += run.step) {
        const int capped = static_cast<int>(std::min<int64_t>(pos, run.end));
        if (!visit(capped)) return false;
        if (capped >= run.end) return true;
    }
}

}  // namespace

AchivimentEndlessTaskLogic::AchivimentEndlessTaskLogic(const std::string& rule) {
    for (const std::string& piece : Split(rule, ']')) {
        const size_t open = piece.find('[');
        const std::vector<std::string> parts = Split(open == std::string::npos ? piece : piece.substr(open + 1), ',');
        // A piece with fewer than three numbers is refused, which includes the "-1" of an unused
        // column.
        if (parts.size() < 3) throw ConfigError("AchivimentEndlessTaskLogic parse excption! check config...");
        // The text has the step in the middle while StageInfo has it last, hence the swapped
        // indexes: "[1,2,7]" becomes start 1, end 7, step 2.
        listStage.push_back({StrictInt(parts[0]), StrictInt(parts[2]), StrictInt(parts[1])});
    }
    if (listStage.empty()) throw ConfigError("AchivimentEndlessTaskLogic parse excption! check config...");
}

// Lists the positions reached by this value; the size of the list is the number of completions it
// is worth. For "[1,2,5][10,5,20]" and 12 the result is 1, 3, 5, 10.
std::vector<int> AchivimentEndlessTaskLogic::GetAllRawardPos(int value) const {
    std::vector<int> positions;
    for (const StageInfo& run : listStage) {
        if (run.start > value) continue;
        const bool more = WalkRun(run, [&](int pos) {
            if (pos > value) return false;
            positions.push_back(pos);
            return true;
        });
        if (!more) break;
    }
    return positions;
}

// Returns the first position strictly above the count, or 0 when the ladder is used up. Runs are
// expected in ascending order.
int AchivimentEndlessTaskLogic::GetNextRewardPos(int count) const {
    for (const StageInfo& run : listStage) {
        if (run.end <= count) continue;
        if (run.start > count) return run.start;
        if (run.step < 1) return run.start;
        // Computes the step directly instead of walking. In the run from 10 to 20 by 5, count 12
        // gives k = 1 and 15, and count 10 also gives 15, because a position already reached is
        // not offered again. The cap keeps the last step on the end.
        const int64_t k = (static_cast<int64_t>(count) - run.start) / run.step + 1;
        return static_cast<int>(std::min<int64_t>(run.start + k * run.step, run.end));
    }
    return 0;
}

// Maps a zero-based reward index to its ladder position, numbering on across runs: in
// "[1,2,5][10,5,20]" index 3 is 10. A negative index or one past the ladder gives 0.
int AchivimentEndlessTaskLogic::RewardIndex2TargetProgress(int index) const {
    if (index < 0) return 0;
    int n = 0, found = 0;
    for (const StageInfo& run : listStage) {
        const bool more = WalkRun(run, [&](int pos) {
            if (n++ == index) {
                found = pos;
                return false;
            }
            return true;
        });
        if (!more) return found;
    }
    return 0;
}

// --- Endless tasks ---------------------------------------------------------------------------------------------

namespace {

const std::string& LadderColumn(const AchievementConfig& c, TaskType kind) {
    return kind == TaskType::Task_Login ? c.loginDays : kind == TaskType::Task_MasterLevel ? c.MasterLevel : c.MasterTimes;
}

}  // namespace

// The ladder is read through the Config member, because the config parameter has been moved from
// by the time logic is initialised.
AchivimentEndlessTask::AchivimentEndlessTask(std::shared_ptr<PlayerAchivimentData> progress, std::shared_ptr<const AchievementConfig> config,
                                             AchivimentTaskHost* host, TaskType kind)
    : AchivimentUnlimitTimeTask(std::move(progress), std::move(config), host), logic(LadderColumn(*Config, kind)) {
    totalStage = kEndlessStages;
    taskType = kind;
    keyConditionType = kind == TaskType::Task_Login         ? Type::condition_loginDays
                       : kind == TaskType::Task_MasterLevel ? Type::condition_masterLevel
                                                            : Type::condition_masterTimes;
    IsImmediateUploadProgress = true;
    if (kind == TaskType::Task_Login) CheckCompleteFlag();
}

// Raises CompleteNum to the number of positions that LoginDays has reached and does not lower it.
// With positions 1, 3, 5, 10, a record of 12 days and 2 completions goes to 4; RewardedNum stays,
// so the added completions become claimable.
void AchivimentEndlessTask::CheckCompleteFlag() {
    if (Progress->LoginDays < 1) return;
    const int reached = static_cast<int>(logic.GetAllRawardPos(Progress->LoginDays).size());
    if (Progress->CompleteNum < reached) Progress->UpdateValue(reached, Progress->RewardedNum, Progress->CompleteTime, Progress->LoginDays);
}

void AchivimentEndlessTask::OnCreateSuccess() {
    AchivimentTaskBase::OnCreateSuccess();
    SetCurStage();
}

// Sets the threshold to the next ladder position above Progress->LoginDays, the field used as the
// running count for all three endless kinds.
void AchivimentEndlessTask::SetCurStage() {
    if (keyConditionType == Type::condition_unknow) {
        throw ConfigError("AchivimentEndlessTask AchivimentConditionType should not be condition_unknow!");
    }
    const int pos = GetNextRewardPos();
    if (pos < 1) {
        Log::Error("AchivimentManager AchivimentEndlessTask: can not be completed ?  id = " + std::to_string(Id()));
        // Completes no more: the threshold stays out of reach.
        SetTargetValue(keyConditionType, INT_MAX);
        return;
    }
    SetTargetValue(keyConditionType, pos);
}

// The base clears the finished flags, then the next threshold is set; without the second step the
// condition would keep the target just reached.
void AchivimentEndlessTask::LoadNextStage() {
    AchivimentTaskBase::LoadNextStage();
    SetCurStage();
}

// Counts on from CompleteNum, since endless tasks do not move their phase and the base version
// would hand over the same number each time.
void AchivimentEndlessTask::DoComplete() { Progress->DoComplete(Progress->CompleteNum + 1); }

// RewardedNum doubles as the ladder index of the next payment: with positions 1, 3, 5, 10, two
// paid and four completed give 5. With nothing due, index -1 turns into 0.
int AchivimentEndlessTask::GetFirstCanRewardPosAtNow() const {
    return logic.RewardIndex2TargetProgress(Progress->RewardedNum < Progress->CompleteNum ? Progress->RewardedNum : -1);
}

// Adds one medal per payment. Unlike the base version it stores just the newest time, and the last
// argument carries the ladder position being paid, so it must run before the claim is counted.
std::optional<MedalOwned> AchivimentEndlessTask::DoRewardMedal(int) {
    int count = 1;
    if (host) {
        if (std::optional<MedalOwned> owned = host->GetMedalOwned(Config->BadgeReward)) count = owned->Count + 1;
    }
    return MedalOwned(Config->BadgeReward, count, achievement::FormatRecordTime(Now()), std::to_string(GetFirstCanRewardPosAtNow()));
}

// A readable integer in param is shown as the threshold; otherwise the first condition's current
// target is used. If the text cannot be filled, it is returned raw.
std::string AchivimentEndlessTask::GetTaskDesc(const std::string& param, int) const {
    int value = 0;
    bool read = false;
    if (!param.empty()) {
        try {
            value = StrictInt(param);
            read = true;
        } catch (const ConfigError&) {
        }
    }
    if (!read) {
        const std::vector<AchivimentProgress> p = GetProgress();
        value = p.empty() ? 0 : p.front().Total;
    }
    return FillPlaceholders(taskDesc, {std::to_string(value)}).value_or(taskDesc);
}

// --- Timed tasks -----------------------------------------------------------------------------------------------

AchivimentLimitTimeTask::AchivimentLimitTimeTask(std::shared_ptr<PlayerAchivimentData> progress,
                                                 std::shared_ptr<const AchievementConfig> config, AchivimentTaskHost* host)
    : AchivimentTaskBase(std::move(progress), std::move(config), host) {
    taskType = TaskType::Task_LimitTime;
    // The number of duration entries defines the number of stages, which the reward lists are
    // checked against below.
    durationList = Split(Config->duration, ';');
    totalStage = durationList.empty() ? 1 : static_cast<int>(durationList.size());
    // A record without a readable creation time (a cloud copy carries none) starts its first stage now
    // rather than expiring at once.
    engine::DateTime created;
    if (!achievement::ParseRecordTime(Progress->CreateTick, created)) {
        Progress->CreateTick = achievement::FormatRecordTime(Now());
        // Saved at once so that the stamp outlives this run; otherwise the first stage's time
        // would start anew at the next load.
        Progress->Save();
    }
    endTick = EndTick();
    // One matching list is enough: a task with three durations needs three prop stages or three
    // medal counts, not both.
    if (static_cast<int>(allStageRewardList.size()) != totalStage && static_cast<int>(medalRewardCountList.size()) != totalStage) {
        throw ConfigError("AchivimentNormalTask Not All Stage counts are equal! check configId = " + std::to_string(Id()));
    }
    // Catches up a record whose stage was completed without the phase moving on, such as
    // CompleteNum 1 with CurPhase 0. A finished task is left alone.
    if (Progress->CompleteNum > 0 && Progress->CompleteNum < totalStage && totalStage >= 2 && Progress->CurPhase < Progress->CompleteNum) {
        LoadNextStage();
    }
}

// A "-1" in the first duration gives every stage the row's fixed end time. Otherwise stage 0 runs
// from the creation time and later stages from the last completion: a 12-hour second stage after a
// completion at 08:00 ends at 20:00.
engine::DateTime AchivimentLimitTimeTask::EndTick() const {
    if (durationList.empty() || durationList.front().find("-1") != std::string::npos) return ConfigTimeOrEarliest(Config->endTime);
    const int stage = std::clamp(Progress->CurPhase, 0, static_cast<int>(durationList.size()) - 1);
    const std::string& entry = durationList[static_cast<size_t>(stage)];
    // A "-1" in a later entry means no added time, so that stage's deadline is the moment the
    // previous one was completed.
    const engine::TimeSpan span = entry.find("-1") != std::string::npos ? engine::TimeSpan(0) : achievement::StrictHms(entry);
    engine::DateTime start;
    if (!achievement::ParseConfigTime(stage == 0 ? Progress->CreateTick : Progress->CompleteTime, start)) start = engine::DateTime::MinValue();
    return start.AddClamped(span);
}

// Once the record is marked, the answer stays true without looking at the clock. The deadline is
// computed afresh instead of taken from endTick, and the exact moment of the deadline still counts
// as in time.
bool AchivimentLimitTimeTask::CheckOutDate() {
    if (Progress->IsOutDate == 1) return true;
    if (Now() > EndTick()) {
        Progress->SetOutDate();
        return true;
    }
    return false;
}

// With realTime the plain difference is returned, negative after the deadline. Otherwise a
// finished or overdue task shows 0.
engine::TimeSpan AchivimentLimitTimeTask::GetCountDown(bool realTime) const {
    const engine::TimeSpan diff(endTick.Ticks() - Now().Ticks());
    if (realTime) return diff;
    return diff.ticks > 0 && !IsFinished() ? diff : engine::TimeSpan(0);
}

void AchivimentLimitTimeTask::LoadNextStage() {
    AchivimentTaskBase::LoadNextStage();
    // The cached deadline depends on the phase, so it is refreshed after the base has moved the
    // phase on; GetCountDown would otherwise go on counting to the old stage's end.
    endTick = EndTick();
}

// Stage -1 stands for the current one, and other values are clamped to the existing stages. The
// first condition supplies the placeholder values; if they do not fit, the raw text is shown.
std::string AchivimentLimitTimeTask::GetTaskDesc(const std::string&, int stage) const {
    if (stage == -1) stage = Progress->CurPhase;
    stage = std::clamp(stage, 0, std::max(totalStage - 1, 0));
    if (conditions.empty()) return taskDesc;
    return FillPlaceholders(taskDesc, conditions.front().second->GetRuleDetails(stage)).value_or(taskDesc);
}

}  // namespace lexora
