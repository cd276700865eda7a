// One task condition: a row of the configuration table EventConfig (the trigger kind, the level modes
// and word types that count, the description text) with the kind's specific parameters (letters, a word
// length, prop ids, a bonus-word count). Its serialised form "<config id>-<parameters>" (37-a,e) keys
// the shared trigger and is the condition field of a stored task, so the parameters hold neither '-'
// nor '&'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/ConfigRecords.h"

namespace lexora {

// The trigger kinds.
enum class EventType : int32_t {
    MasterTimes = 0,
    PassLevel = 1,
    PassLevelWithBonus = 2,
    PassLevelZeroFault = 3,
    FindWord = 4,
    FindHorizonWord = 5,
    FindReverseWord = 6,
    FindWordWithLetter = 7,
    FindWordStartWith = 8,
    FindWordEndWith = 9,
    FindWordWithLength = 10,
    UseProp = 11,
    FinishDaily = 12,
    HatchButterfly = 13,
    GetAchievementMedal = 14,
    GetChampionShipStar = 15,
    FinishChapter = 16,
    FinishWatchVideo = 17,
    GetGold = 18,
    FindWordWithLetterOnLevelPass = 19,
    FindWordOnLevelPass = 20,
    GetCocoon = 21,
};

class EventParams {
public:
    static constexpr char SPECIFIC_PARAM_SEPARATOR = ',';

    // Reads the EventConfig row (cached lookup). A missing row logs "EventConfig not contains ID <id>"
    // and keeps an empty row, the kind MasterTimes, no description and no parameters.
    EventParams(int32_t configId, std::string specificParams);

    // "<row ID>-<parameters>".
    std::string Serialize() const;
    // The condition of a serialised form; none (logged) when it is empty, has no '-' or a config id
    // that is not a number. Parts after the second '-' are dropped.
    static std::shared_ptr<EventParams> Deserialize(std::string_view text);

    EventType eventType = EventType::MasterTimes;
    int32_t levelMode = 0;  // LevelMode bits
    int32_t wordType = 0;   // WordType bits
    int32_t descriptionFormatTextID = 0;
    std::string specificParams;
    EventConfig mEventConfig;
};

}  // namespace lexora
