/*
 * Decides when the current stage of an achievement task is reached and supplies the values for its
 * rule text. MakeCondition picks one of two classes: one parses a configuration column into
 * per-stage lists, the other compares a single counter with a threshold set from outside. Counts
 * live in the task's progress record and the stage in the task, so a condition holds just its
 * configuration and IsFinished. CheckFinished may change the record, while CurValue, TargetValue
 * and GetRuleDetails read without changing it.
 */
#include "meta/achievements/AchivimentCondition.h"

#include <climits>

#include "app/helpers/LocalLanguage.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchivimentTask.h"

namespace lexora {

using achievement::ConfigError;
using achievement::Split;
using achievement::StrictInt;
using Kind = AchivimentConditionType;
using Counter = PlayerAchivimentData::Counter;

std::string ConditionTypeName(AchivimentConditionType type) {
    // The position in this table must equal the enum value. A new kind needs its name at its own
    // index and a higher bound in the return below.
    static const char* const names[] = {"condition_unknow",       "condition_loginDays",      "condition_initialLetter",
                                        "condition_includeLetter", "condition_lenthWord",      "condition_specificDaily",
                                        "condition_reverseWord",   "condition_horizonWord",    "condition_bonusWord",
                                        "condition_valideWord",    "condition_zeroFault",      "condition_usedHint",
                                        "condition_newLevel",      "condition_tournamentRank", "condition_tournamentScore",
                                        "condition_bonusLevel",    "condition_masterLevel",    "condition_masterTimes",
                                        "condition_end"};
    const int i = static_cast<int>(type);
    // A value outside the table comes back as its number, so 25 gives "25".
    return i >= 0 && i <= 18 ? names[i] : std::to_string(i);
}

// Hands out a writable reference from a const method, because the record belongs to the task and
// not to the condition.
PlayerAchivimentData& AchivimentCondition::Record() const { return *task.Progress; }

// Targets 5, 10 and 20 give 10 at stage 1. Past the last stage the answer is 0, which a count of 0
// or more already meets.
int AchivimentCondition::TargetValue() const {
    const int stage = task.CurStage();
    return stage >= 0 && stage < GetStageCount() ? targetValues[static_cast<size_t>(stage)] : 0;
}

// Outside the stages this gives INT_MAX where TargetValue gives 0, so a stage that does not exist
// looks out of reach instead of already done.
int AchivimentCondition::TargetValueInStage(int stage) const {
    return stage >= 0 && stage < GetStageCount() ? targetValues[static_cast<size_t>(stage)] : INT_MAX;
}

std::vector<std::string> AchivimentCondition::GetRuleDetails(int stage) const { return {std::to_string(TargetValueInStage(stage))}; }

namespace {

// The kinds that count per stage (2 to 15).
class CountCondition : public AchivimentCondition {
public:
    // Semicolons separate stages and a comma separates the halves of a pair. "5;10" gives targets
    // 5 and 10; for a length kind "3,20;4,30" gives params 3 and 4 with targets 20 and 30. Each
    // piece adds one entry to every list its kind uses, so one stage index serves them all.
    CountCondition(AchivimentTaskBase& task, Kind type, const std::string& column) : AchivimentCondition(task, type) {
        for (const std::string& piece : Split(column, ';')) {
            if (!IsPairKind()) {
                targetValues.push_back(StrictInt(piece));
                continue;
            }
            const std::vector<std::string> pair = Split(piece, ',');
            // A short piece stops construction with an exception that quotes it; parts after the
            // second are ignored.
            if (pair.size() < 2) throw ConfigError("condition piece \"" + piece + "\" needs two parts");
            switch (type) {
                case Kind::condition_initialLetter:
                case Kind::condition_includeLetter:
                    letters.push_back(pair[0]);
                    targetValues.push_back(StrictInt(pair[1]));
                    break;
                case Kind::condition_specificDaily: {
                    const engine::DateTime start = achievement::StrictConfigTime(pair[0]);
                    const engine::DateTime end = achievement::StrictConfigTime(pair[1]);
                    startDates.push_back(start);
                    endDates.push_back(end);
                    // The target is the number of days with both ends counted: the 1st to the 7th
                    // gives 6 + 1 = 7.
                    targetValues.push_back(static_cast<int>((end - start).Days()) + 1);
                    break;
                }
                default:  // length, level type, bonus-word count
                    params.push_back(StrictInt(pair[0]));
                    targetValues.push_back(StrictInt(pair[1]));
                    break;
            }
        }
    }

    int TargetValue() const override {
        // For a rank the column holds the worst place allowed, not a count, so progress is 0 or 1
        // out of 1. The configured place is read through Limit.
        if (type == Kind::condition_tournamentRank) return 1;
        return AchivimentCondition::TargetValue();
    }
    int TargetValueInStage(int stage) const override {
        if (type == Kind::condition_tournamentRank) return 1;
        return AchivimentCondition::TargetValueInStage(stage);
    }

    int CurValue() const override {
        const int stored = Record().CounterValue(CounterOf());
        if (type != Kind::condition_tournamentRank) return stored;
        // The stored value is the rank itself. With a limit of 3, a stored 2 gives 1, while 5
        // gives 0 and a stored 0 also gives 0.
        return stored >= 1 && stored <= Limit(task.CurStage()) ? 1 : 0;
    }

    // Handles one event: decide whether it counts, update the record, then compare. It also
    // returns true for an event that does not count if IsFinished was set earlier.
    bool CheckFinished(const AchivimentCheckArgument& param) override {
        const bool counts = Counts(param);
        if (counts && type == Kind::condition_tournamentRank) {
            // The rank is recorded rather than added up, and Counts has already compared it with
            // the limit, so the stage is finished at once.
            Record().UpdateTournamentRankCount(param.TournamentRank);
            IsFinished = true;
            return true;
        }
        if (counts) Record().AddToCounter(CounterOf());
        // Other kinds are compared just after their counter has grown. Bonus levels are compared
        // on each event, so a counter already at the target finishes the stage even if this level
        // did not count.
        if (counts || type == Kind::condition_bonusLevel) {
            if (Reached()) {
                IsFinished = true;
                return true;
            }
        }
        return IsFinished;
    }

    // The order and number of values depend on the kind, and the text that shows them must expect
    // the same order.
    std::vector<std::string> GetRuleDetails(int stage) const override {
        const std::string target = std::to_string(TargetValueInStage(stage));
        // The note follows the same flag that Gate uses, so the text agrees with whether bonus
        // words are counted.
        const std::string bonusNote = LocalLanguage::Instance()->Item(task.IsBounsValid() ? 70243 : 70242);
        switch (type) {
            case Kind::condition_tournamentRank: return {"1"};
            case Kind::condition_reverseWord:
            case Kind::condition_horizonWord:
            case Kind::condition_valideWord: return {target, bonusNote};
            case Kind::condition_initialLetter:
            case Kind::condition_includeLetter: {
                const int s = Fallback(stage, static_cast<int>(letters.size()));
                // The target comes first, then each letter as its own string, then the note.
                // Letters "QZ" with target 10 give "10", "Q", "Z" and the note, so the note's
                // position moves with the number of letters.
                std::vector<std::string> details{std::to_string(TargetValueInStage(s))};
                if (s >= 0 && s < static_cast<int>(letters.size())) {
                    // Builds a string of length 1 from the character.
                    for (char c : letters[static_cast<size_t>(s)]) details.emplace_back(1, c);
                }
                details.push_back(bonusNote);
                return details;
            }
            case Kind::condition_lenthWord: {
                const int s = Fallback(stage, static_cast<int>(params.size()));
                return {std::to_string(TargetValueInStage(s)), std::to_string(Param(s)), bonusNote};
            }
            case Kind::condition_bonusLevel: {
                const int s = Fallback(stage, static_cast<int>(params.size()));
                return {std::to_string(TargetValueInStage(s)), std::to_string(Param(s))};
            }
            case Kind::condition_newLevel: {
                const int s = Fallback(stage, static_cast<int>(params.size()));
                const int levelType = Param(s);
                // Level types 1 and 2 have a text; any other type gives an empty name, and the
                // list still has two values.
                const std::string name = levelType == 1   ? LocalLanguage::Instance()->Item(70227)
                                         : levelType == 2 ? LocalLanguage::Instance()->Item(70228)
                                                          : std::string();
                return {std::to_string(TargetValueInStage(s)), name};
            }
            case Kind::condition_specificDaily: {
                const int s = Fallback(stage, static_cast<int>(startDates.size()));
                // Two empty strings keep the list as long as in the normal case, so a text with
                // two places can still be filled.
                if (s < 0 || s >= static_cast<int>(startDates.size())) return {"", ""};
                return {achievement::FormatDay(startDates[static_cast<size_t>(s)]), achievement::FormatDay(endDates[static_cast<size_t>(s)])};
            }
            // Reached by the kinds whose rule needs no more than the target, such as hints used or
            // tournament score.
            default: return {target};
        }
    }

private:
    // Must agree with the constructor's switch: a kind listed here without its own case there is
    // read as a pair of whole numbers.
    bool IsPairKind() const {
        switch (type) {
            case Kind::condition_initialLetter:
            case Kind::condition_includeLetter:
            case Kind::condition_lenthWord:
            case Kind::condition_specificDaily:
            case Kind::condition_newLevel:
            case Kind::condition_bonusLevel: return true;
            default: return false;
        }
    }

    Counter CounterOf() const {
        switch (type) {
            case Kind::condition_initialLetter: return Counter::InitialLetter;
            case Kind::condition_includeLetter: return Counter::IncludeLetter;
            case Kind::condition_lenthWord: return Counter::LenthWord;
            case Kind::condition_specificDaily: return Counter::SpecificDaily;
            case Kind::condition_reverseWord: return Counter::ReverseWord;
            case Kind::condition_horizonWord: return Counter::HorizonWord;
            case Kind::condition_bonusWord: return Counter::BounsWord;
            case Kind::condition_valideWord: return Counter::ValideWord;
            case Kind::condition_zeroFault: return Counter::ZeroFault;
            case Kind::condition_usedHint: return Counter::UsedProp;
            case Kind::condition_newLevel: return Counter::NewLevel;
            case Kind::condition_tournamentRank: return Counter::TournamentRankCount;
            case Kind::condition_tournamentScore: return Counter::TournamentScoreCount;
            // Serves the bonus-level kind. A new counting kind needs its own case above, or it
            // would share this counter.
            default: return Counter::BounsLevel;
        }
    }

    int Stage() const { return task.CurStage(); }
    // Calls the base version by name, because the override answers 1 for a rank and would hide the
    // configured place.
    int Limit(int stage) const { return AchivimentCondition::TargetValueInStage(stage); }
    // Gives 0 where the stage has no parameter, so the rule texts can call it without a bounds
    // test.
    int Param(int stage) const { return stage >= 0 && stage < static_cast<int>(params.size()) ? params[static_cast<size_t>(stage)] : 0; }
    // A negative stage or one past the list means the current stage: with 3 entries, stage 5 falls
    // back to it. The current stage can itself lie past the end, so callers still test the result
    // before indexing.
    int Fallback(int stage, int listSize) const { return stage < 0 || stage >= listSize ? Stage() : stage; }
    // An event marked as a bonus word counts just for tasks that accept bonus words; any other
    // event passes.
    bool Gate(const AchivimentCheckArgument& param) const { return task.IsBounsValid() || !param.IsBouns; }

    // Each list is indexed after its length has been compared with the stage, so a task past its
    // last stage counts nothing more for those kinds. The current stage must not be negative here.
    bool Counts(const AchivimentCheckArgument& param) const {
        const int stage = Stage();
        switch (type) {
            case Kind::condition_initialLetter:
                // The empty test must come before front(), which may not be called on an empty
                // word. The stage's letters are a set and case matters: with "QZ", "ZEBRA" counts
                // and "AZURE" does not.
                return Gate(param) && !param.Word.empty() && stage < static_cast<int>(letters.size()) &&
                       letters[static_cast<size_t>(stage)].find(param.Word.front()) != std::string::npos;
            case Kind::condition_includeLetter:
                // One letter of the set anywhere in the word is enough, so with "QZ" the word
                // "AZURE" counts here.
                return Gate(param) && stage < static_cast<int>(letters.size()) &&
                       param.Word.find_first_of(letters[static_cast<size_t>(stage)]) != std::string::npos;
            case Kind::condition_lenthWord:
                // The length must match exactly; a longer word does not count.
                return Gate(param) && stage < static_cast<int>(params.size()) &&
                       static_cast<int>(param.Word.size()) == params[static_cast<size_t>(stage)];
            case Kind::condition_specificDaily:
                // Both end dates belong to the period.
                return stage < static_cast<int>(startDates.size()) && startDates[static_cast<size_t>(stage)] <= param.CompleteDaily &&
                       param.CompleteDaily <= endDates[static_cast<size_t>(stage)];
            case Kind::condition_reverseWord:
            case Kind::condition_horizonWord:
            case Kind::condition_valideWord: return Gate(param);
            case Kind::condition_newLevel:
                return stage < static_cast<int>(params.size()) && static_cast<int>(param.CompleteLevelType) == params[static_cast<size_t>(stage)];
            // A smaller rank is better: a limit of 3 accepts 3 and rejects 4. Past the last stage
            // the limit is INT_MAX, so the comparison no longer holds anything back.
            case Kind::condition_tournamentRank: return param.TournamentRank <= Limit(stage);
            case Kind::condition_bonusLevel:
                // A minimum, not an exact match: with a parameter of 4, a level finished with 6
                // bonus words counts.
                return stage < static_cast<int>(params.size()) && param.BounsCountOnFinishLevel >= params[static_cast<size_t>(stage)];
            default: return true;  // bonus words, flawless wins, props used, tournament stars
        }
    }

    bool Reached() const {
        const int count = Record().CounterValue(CounterOf());
        if (type == Kind::condition_specificDaily) {
            const int stage = Stage();
            // With no period left to play the condition counts as reached, and the date lists are
            // not indexed past their end.
            if (stage >= static_cast<int>(startDates.size())) return true;
            const double span = (endDates[static_cast<size_t>(stage)] - startDates[static_cast<size_t>(stage)]).TotalDays();
            // The period has one day more than the difference between its dates: from the 1st to
            // the 7th the span is 6, so 7 are needed.
            return count >= span + 1;
        }
        return count >= TargetValue();
    }

    // Indexed by stage alongside targetValues. A kind fills at most one of letters, params and the
    // date pair; the others stay empty.
    std::vector<std::string> letters;
    std::vector<int> params;
    std::vector<engine::DateTime> startDates, endDates;
};

// Login days, endless levels won and endless-mode entries: one counter (the record's LoginDays) against
// the threshold the task sets.
class EndlessCondition : public AchivimentCondition {
public:
    using AchivimentCondition::AchivimentCondition;

    int TargetValue() const override { return rewardDay; }
    void SetTargetValue(int value) override {
        // The flag is cleared if the count is below the new threshold: with 7 counted, a move to
        // 14 reopens the condition. A move to 5 leaves the flag alone until the next check.
        rewardDay = value;
        if (Record().LoginDays < value) IsFinished = false;
    }
    int CurValue() const override { return Record().LoginDays; }
    // The stage is ignored, because there is one threshold at a time and the task moves it with
    // SetTargetValue.
    int TargetValueInStage(int) const override { return rewardDay; }
    std::vector<std::string> GetRuleDetails(int) const override { return {std::to_string(rewardDay)}; }
    bool CheckFinished(const AchivimentCheckArgument&) override {
        // The event's content is ignored and the record is updated before the comparison, so the
        // present event is included. Use CurValue to look at the count without changing it.
        Record().UpdateLoginDays();
        if (Record().LoginDays >= rewardDay) {
            IsFinished = true;
            return true;
        }
        return IsFinished;
    }

private:
    // Starts at 0, which a count of 0 already meets, so SetTargetValue has to run before the first
    // check.
    int rewardDay = 0;
};

}  // namespace

// The caller owns the result and must test it for null. The column is parsed for the counting
// kinds alone, and an exception from a malformed one passes through to the caller.
std::unique_ptr<AchivimentCondition> MakeCondition(AchivimentTaskBase& task, AchivimentConditionType type, const std::string& column) {
    switch (type) {
        case Kind::condition_loginDays:
        case Kind::condition_masterLevel:
        case Kind::condition_masterTimes: return std::make_unique<EndlessCondition>(task, type);
        case Kind::condition_unknow:
        // The two marker values describe no condition, so there is nothing to build.
        case Kind::condition_end: return nullptr;
        // A kind newly added to the enum lands here. It then needs a case in CounterOf, and one in
        // IsPairKind if its column holds pairs.
        default: return std::make_unique<CountCondition>(task, type, column);
    }
}

}  // namespace lexora
