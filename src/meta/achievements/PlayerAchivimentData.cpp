/*
 * Keeps the progress of one achievement task in two forms: text columns, which are stored, and
 * integer lists, which are used for counting. ParseData fills the lists from the texts and
 * FormatCounter writes a list back to its text, so a change to one form must be followed by the
 * matching call. CurPhase sets how many entries both need and has to be right before either runs.
 * The counting and stage methods save the row at once, while ParseData and SetConditionString
 * leave that to the caller.
 */
#include "meta/achievements/PlayerAchivimentData.h"

#include <charconv>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/achievements/AchievementText.h"

namespace lexora {

namespace {

// A piece counts only if it is a number to its very end: "7" and "+7" give 7, while "7x", an empty
// piece or a value too large for int gives 0. The plus sign is skipped by hand because from_chars
// does not accept one.
int PieceOrZero(const std::string& piece) {
    int value = 0;
    const char* begin = piece.data() + (!piece.empty() && piece.front() == '+' ? 1 : 0);
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

PlayerAchivimentData::PlayerAchivimentData(int32_t id)
    : AchivimentId(id), CreateTick(achievement::FormatRecordTime(TimeUtils::ServerTime())) {
    // Turns the default "0" texts into lists of one entry, which the counting methods work on.
    ParseData();
}

PlayerAchivimentData::PlayerAchivimentData(int32_t id, std::string finishedFlag, std::string completeTime, int32_t loginDays,
                                           int32_t stage, int32_t completeNum, int32_t rewardedNum)
    : AchivimentId(id),
      FinishedFlag(std::move(finishedFlag)),
      LoginDays(loginDays),
      CompleteTime(std::move(completeTime)),
      CurPhase(stage < 0 ? 0 : stage),
      CompleteNum(completeNum),
      RewardedNum(rewardedNum) {
    ParseData();
}

std::string& PlayerAchivimentData::CounterText(Counter counter) {
    switch (counter) {
        case InitialLetter: return InitialLetterWordCount;
        case IncludeLetter: return IncludeLetterWordCount;
        case LenthWord: return LenthWordCount;
        case SpecificDaily: return SpecificDailyCompleteCount;
        case ReverseWord: return ReverseWordCount;
        case HorizonWord: return HorizonWordCount;
        case BounsWord: return BounsWordCount;
        case ValideWord: return ValideWordCount;
        case ZeroFault: return ZeroFaultCount;
        case UsedProp: return UsedPropCount;
        case TournamentRankCount: return TournamentRank;
        case TournamentScoreCount: return TournamentScore;
        case NewLevel: return NewLevelCount;
        case BounsLevel: return BounsLevelCount;
    }
    return BounsLevelCount;
}

// Writes entries 0 to CurPhase of the list, padded with zeros: 3 and 5 at CurPhase 2 become
// "3;5;0". The list is the source, so on a record loaded without ParseData the padding zeros would
// replace the stored counters.
void PlayerAchivimentData::FormatCounter(Counter counter) {
    std::vector<int>& list = lists_[counter];
    if (CurPhase < 0) CurPhase = 0;
    if (static_cast<int>(list.size()) < CurPhase + 1) list.resize(static_cast<size_t>(CurPhase) + 1, 0);
    std::string text;
    for (int i = 0; i <= CurPhase; ++i) {
        if (i > 0) text += ';';
        text += std::to_string(list[static_cast<size_t>(i)]);
    }
    CounterText(counter) = std::move(text);
}

void PlayerAchivimentData::ParseData() {
    if (CurPhase < 0) CurPhase = 0;
    for (int c = 0; c < kCounterCount; ++c) {
        const Counter counter = static_cast<Counter>(c);
        std::vector<int>& list = lists_[c];
        list.clear();
        for (const std::string& piece : achievement::Split(CounterText(counter), ';')) list.push_back(PieceOrZero(piece));
        // Only a list that is too short is written back. A long enough one leaves its text as it
        // was, even if a piece was read as 0, until the next FormatCounter.
        if (static_cast<int>(list.size()) < CurPhase + 1) {
            list.resize(static_cast<size_t>(CurPhase) + 1, 0);
            FormatCounter(counter);
        }
    }
}

// Derives the two counts from the flags: all of them count as completed except a final '0', and
// rewards reach up to the last '2'. "2210" gives CompleteNum 3 and RewardedNum 2.
void PlayerAchivimentData::CheckUpdate() {
    if (FinishedFlag.empty()) return;
    int complete = static_cast<int>(FinishedFlag.size());
    if (FinishedFlag.back() == '0') --complete;
    CompleteNum = complete < 0 ? 0 : complete;
    const size_t lastTwo = FinishedFlag.rfind('2');
    RewardedNum = lastTwo == std::string::npos ? 0 : static_cast<int>(lastTwo) + 1;
    // Emptied before the save, so that later calls return at once and do not overwrite newer
    // counts.
    FinishedFlag.clear();
    Save();
}

void PlayerAchivimentData::UpdateStage() {
    // Raised first, because the resize and FormatCounter below both take their length from it.
    // Counters of earlier stages stay: "3;5" becomes "3;5;0".
    ++CurPhase;
    for (int c = 0; c < kCounterCount; ++c) {
        lists_[c].resize(static_cast<size_t>(CurPhase) + 1, 0);
        FormatCounter(static_cast<Counter>(c));
    }
    Save();
}

void PlayerAchivimentData::AddToCounter(Counter counter) {
    FormatCounter(counter);  // makes sure the list reaches CurPhase
    ++lists_[counter][static_cast<size_t>(CurPhase)];
    // Save stores the text columns and not the lists, so the raised number has to be written into
    // its text first.
    FormatCounter(counter);
    Save();
}

void PlayerAchivimentData::UpdateTournamentRankCount(int rank) {
    FormatCounter(TournamentRankCount);
    lists_[TournamentRankCount][static_cast<size_t>(CurPhase)] = rank;
    FormatCounter(TournamentRankCount);
    Save();
}

int PlayerAchivimentData::CounterValue(Counter counter) const {
    const std::vector<int>& list = lists_[counter];
    // A const method cannot pad the list, so a missing entry reads as 0.
    return CurPhase >= 0 && static_cast<size_t>(CurPhase) < list.size() ? list[static_cast<size_t>(CurPhase)] : 0;
}

void PlayerAchivimentData::UpdateValue(int completeNum, int rewardNum, const std::string& completeTime, int loginDays) {
    CompleteNum = completeNum;
    RewardedNum = rewardNum;
    CompleteTime = completeTime;
    LoginDays = loginDays;
    Save();
}

void PlayerAchivimentData::SetOutDate() {
    IsOutDate = 1;
    Save();
}

void PlayerAchivimentData::UpdateLoginDays() {
    ++LoginDays;
    Save();
}

// num is the new total, not an increment. The completion time moves on even when the total stays
// the same.
void PlayerAchivimentData::DoComplete(int num) {
    CompleteNum = num;
    CompleteTime = achievement::FormatRecordTime(TimeUtils::ServerTime());
    Save();
}

void PlayerAchivimentData::DoReward(bool save) {
    ++RewardedNum;
    if (save) Save();
}

// The parameter has no effect on the text. The order of Counter is the order of the pieces, and
// SetConditionString relies on the same order, so reordering the enum would assign saved pieces to
// the wrong counters.
std::string PlayerAchivimentData::ConditionToString(bool) const {
    std::string text;
    for (int c = 0; c < kCounterCount; ++c) {
        if (c > 0) text += '&';
        text += CounterText(static_cast<Counter>(c));
    }
    return text;
}

void PlayerAchivimentData::SetConditionString(const std::vector<std::string>& strs) {
    std::string zeros;
    // At CurPhase 2 this is "0;0;0", so CurPhase must be restored before this method is called.
    for (int i = 0; i <= (CurPhase < 0 ? 0 : CurPhase); ++i) zeros += i == 0 ? "0" : ";0";
    for (int c = 0; c < kCounterCount; ++c) {
        CounterText(static_cast<Counter>(c)) = static_cast<size_t>(c) < strs.size() ? strs[static_cast<size_t>(c)] : zeros;
    }
    ParseData();
}

// Returns false without a data manager or archive database; the change then exists in memory only.
bool PlayerAchivimentData::Save() const {
    DataManager* data = DataManager::CurrentInstance();
    SQLite3Operate* db = data ? data->LocalSQLite3Operate.get() : nullptr;
    return db && db->UpdateOrInsert(*this);
}

}  // namespace lexora
