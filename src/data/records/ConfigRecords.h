// Record classes of the shared configuration tables (read-only for the game): level rows, level names,
// items, chapters, task conditions, function switches, constants, texts, chests and test devices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora {

// One level: main levels from 40000, daily 100001 to 9000000, endless above 9000000.
class LevelConfig : public SyncBase {
    // The one record here without a LEXORA_SYNC_COLUMNS list: SyncColumns() in the .cpp builds its
    // columns, giving each array element a column of its own.
    LEXORA_SYNC_RECORD(LevelConfig)
public:
    // Sizes both arrays and bounds both loops in SyncColumns(). The fixed column numbers 28, 29
    // and 30 there and the "+ 19" steps in LevelConfigEnum assume 20, so all of them must change
    // together.
    static constexpr int kMaxWords = 20;
    int32_t Id = 0;
    int32_t LevelId = 0;  // level number shown; the key of the level's layout
    int32_t ChapterId = 0;
    int32_t AnswerNum = 0;
    int32_t FreeNum = 0;
    int32_t FreeReverseRate = 0;
    int32_t ReverseRate = 0;
    std::string Theme;
    // Elements start empty, so a row that has not been filled has no answers.
    std::array<std::string, kMaxWords> Word{};  // Word1 .. Word20
    int32_t Graphic = 0;
    int32_t MaxCols = 0;
    // Runs parallel to Word: WordReverse[i] is the column named after Word[i], so index 4 is
    // "Word5Reverse".
    std::array<int32_t, kMaxWords> WordReverse{};  // Word1Reverse .. Word20Reverse

    // The answers in order; the list ends at the first empty word.
    std::vector<std::string> Answers() const;
};

// Values equal the column numbers of LevelConfig::SyncColumns(), so the order here must follow
// that list. Words without a name of their own are reached by offset: Word5 is Word1 + 4, which is
// 12.
enum class LevelConfigEnum : int {
    Id = 0, LevelId, ChapterId, AnswerNum, FreeNum, FreeReverseRate, ReverseRate, Theme,
    // Naming Word20 and Word20Reverse moves the count past each block: Word1 is 8 and Word20 is
    // 27, so Graphic becomes 28. Without Word20, Graphic would be 9 and would point at the second
    // word.
    Word1, Word20 = Word1 + 19, Graphic, MaxCols, Word1Reverse, Word20Reverse = Word1Reverse + 19,
};

// One row per theme, with the name held in two separate text columns; nothing here falls back from
// one to the other when a column is empty.
class LevelNameConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LevelNameConfig)
public:
    int32_t Id = 0;  // theme id
    std::string English;
    std::string British;
};
// Each entry ties a column number and a column name to a member. The numbers run from 0 without
// gaps and equal the values of the enum that follows, so adding or moving a column means changing
// both. The same holds for the other tables below that have an enum.
LEXORA_SYNC_COLUMNS(LevelNameConfig, SyncColumn::Of(0, "Id", &LevelNameConfig::Id),
                    SyncColumn::Of(1, "English", &LevelNameConfig::English),
                    SyncColumn::Of(2, "British", &LevelNameConfig::British))
enum class LevelNameConfigEnum : int { Id = 0, English, British };

// The item catalogue (also read from ItemConfig_New, the same columns).
class ItemConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ItemConfig)
public:
    int32_t Id = 0;
    int32_t NameId = 0;
    int32_t DescribeId = 0;
    int32_t Type = 0;
    std::string Icon;
    int32_t OriginalId = 0;
    int32_t Price = 0;
    // The three parameters are text whatever they carry, so a reader that needs a number has to
    // convert it and deal with an empty one.
    std::string Param1;
    std::string Param2;
    std::string Param3;
};
LEXORA_SYNC_COLUMNS(ItemConfig, SyncColumn::Of(0, "Id", &ItemConfig::Id), SyncColumn::Of(1, "NameId", &ItemConfig::NameId),
                    SyncColumn::Of(2, "DescribeId", &ItemConfig::DescribeId), SyncColumn::Of(3, "Type", &ItemConfig::Type),
                    SyncColumn::Of(4, "Icon", &ItemConfig::Icon), SyncColumn::Of(5, "OriginalId", &ItemConfig::OriginalId),
                    SyncColumn::Of(6, "Price", &ItemConfig::Price), SyncColumn::Of(7, "Param1", &ItemConfig::Param1),
                    SyncColumn::Of(8, "Param2", &ItemConfig::Param2), SyncColumn::Of(9, "Param3", &ItemConfig::Param3))
enum class ItemConfigEnum : int { Id = 0, NameId, DescribeId, Type, Icon, OriginalId, Price, Param1, Param2, Param3 };

// RewardIds and RewardNums are matched by position, so both lists need the same number of entries:
// "3,7" with "1,50" means one of item 3 and fifty of item 7.
class ChapterConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ChapterConfig)
public:
    int32_t Id = 0;
    // A column apart from Id, so the two must not be used interchangeably.
    int32_t ChapterId = 0;
    std::string RewardIds;   // item ids separated by ","
    std::string RewardNums;  // their counts, same order
    int32_t GroupId = 0;
    int32_t LevelCount = 0;
    int32_t StartLevelId = 0;
};
LEXORA_SYNC_COLUMNS(ChapterConfig, SyncColumn::Of(0, "Id", &ChapterConfig::Id),
                    SyncColumn::Of(1, "ChapterId", &ChapterConfig::ChapterId),
                    SyncColumn::Of(2, "RewardIds", &ChapterConfig::RewardIds),
                    SyncColumn::Of(3, "RewardNums", &ChapterConfig::RewardNums),
                    SyncColumn::Of(4, "GroupId", &ChapterConfig::GroupId),
                    SyncColumn::Of(5, "LevelCount", &ChapterConfig::LevelCount),
                    SyncColumn::Of(6, "StartLevelId", &ChapterConfig::StartLevelId))
enum class ChapterConfigEnum : int { Id = 0, ChapterId, RewardIds, RewardNums, GroupId, LevelCount, StartLevelId };

// Column 0 is spelled ID here and in FunctionConfig, id in testDeviceId and Id in the other
// records. The name given to SyncColumn::Of follows the member's spelling in each case.
class EventConfig : public SyncBase {
    LEXORA_SYNC_RECORD(EventConfig)
public:
    int32_t ID = 0;
    int32_t eventType = 0;
    std::string levelMode;
    std::string wordType;
    // An integer, so the wording itself is not in this row.
    int32_t descriptionTextID = 0;
};
LEXORA_SYNC_COLUMNS(EventConfig, SyncColumn::Of(0, "ID", &EventConfig::ID), SyncColumn::Of(1, "eventType", &EventConfig::eventType),
                    SyncColumn::Of(2, "levelMode", &EventConfig::levelMode), SyncColumn::Of(3, "wordType", &EventConfig::wordType),
                    SyncColumn::Of(4, "descriptionTextID", &EventConfig::descriptionTextID))
enum class EventConfigEnum : int { ID = 0, eventType, levelMode, wordType, descriptionTextID };

// The numeric columns are plain integers starting at 0, so a row that was never filled cannot be
// told from one holding zeros.
class FunctionConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FunctionConfig)
public:
    int32_t ID = 0;
    int32_t Level = 0;
    int32_t InHomepage = 0;
    int32_t A = 0;
    int32_t B = 0;
    std::string note;
};
LEXORA_SYNC_COLUMNS(FunctionConfig, SyncColumn::Of(0, "ID", &FunctionConfig::ID), SyncColumn::Of(1, "Level", &FunctionConfig::Level),
                    SyncColumn::Of(2, "InHomepage", &FunctionConfig::InHomepage), SyncColumn::Of(3, "A", &FunctionConfig::A),
                    SyncColumn::Of(4, "B", &FunctionConfig::B), SyncColumn::Of(5, "note", &FunctionConfig::note))
enum class FunctionConfigEnum : int { ID = 0, Level, InHomepage, A, B, note };

// Every constant is kept as text, whatever its type. The reader converts it, for instance with
// ConvertTypeUtility::ParseInt32, which throws when the text is not an integer.
class ConstantConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ConstantConfig)
public:
    int32_t Id = 0;
    std::string Value;
};
LEXORA_SYNC_COLUMNS(ConstantConfig, SyncColumn::Of(0, "Id", &ConstantConfig::Id), SyncColumn::Of(1, "Value", &ConstantConfig::Value))
enum class ConstantConfigEnum : int { Id = 0, Value };

class LanguageConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LanguageConfig)
public:
    int32_t Id = 0;
    // Each escape is two characters in the stored text, a backslash and a letter, and has to be
    // turned into a real line break before display.
    std::string English;  // line breaks written as the escapes \r and \n
};
LEXORA_SYNC_COLUMNS(LanguageConfig, SyncColumn::Of(0, "Id", &LanguageConfig::Id), SyncColumn::Of(1, "English", &LanguageConfig::English))
enum class LanguageConfigEnum : int { Id = 0, English };

// chestName is an integer while chestIcon is text, so the name column cannot hold the wording
// itself.
class ChestConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ChestConfig)
public:
    int32_t Id = 0;
    int32_t chestName = 0;
    std::string chestIcon;
};
LEXORA_SYNC_COLUMNS(ChestConfig, SyncColumn::Of(0, "Id", &ChestConfig::Id), SyncColumn::Of(1, "chestName", &ChestConfig::chestName),
                    SyncColumn::Of(2, "chestIcon", &ChestConfig::chestIcon))
enum class ChestConfigEnum : int { Id = 0, chestName, chestIcon };

// The row number is id; the device's own identifier is deviceId, which is text.
class testDeviceId : public SyncBase {
    LEXORA_SYNC_RECORD(testDeviceId)
public:
    int32_t id = 0;
    std::string deviceId;
};
LEXORA_SYNC_COLUMNS(testDeviceId, SyncColumn::Of(0, "id", &testDeviceId::id), SyncColumn::Of(1, "deviceId", &testDeviceId::deviceId))
enum class testDeviceIdEnum : int { id = 0, deviceId };

// Two tables that nothing reads.
class DPResConfig : public SyncBase {
    // This record and DPLevelConfig have no column enum, so their column numbers appear only in
    // their SyncColumn lists.
    LEXORA_SYNC_RECORD(DPResConfig)
public:
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    int32_t CoinNumber = 0;
    int32_t SunNumber = 0;
    std::string BigPic;
    std::string SmallPic;
};
LEXORA_SYNC_COLUMNS(DPResConfig, SyncColumn::Of(0, "Id", &DPResConfig::Id), SyncColumn::Of(1, "Name", &DPResConfig::Name),
                    SyncColumn::Of(2, "Desc", &DPResConfig::Desc), SyncColumn::Of(3, "CoinNumber", &DPResConfig::CoinNumber),
                    SyncColumn::Of(4, "SunNumber", &DPResConfig::SunNumber), SyncColumn::Of(5, "BigPic", &DPResConfig::BigPic),
                    SyncColumn::Of(6, "SmallPic", &DPResConfig::SmallPic))

class DPLevelConfig : public SyncBase {
    LEXORA_SYNC_RECORD(DPLevelConfig)
public:
    int32_t Id = 0;
    // Both prop columns are text, unlike the integer counts in DPResConfig.
    std::string PropId;
    std::string PropCount;
};
LEXORA_SYNC_COLUMNS(DPLevelConfig, SyncColumn::Of(0, "Id", &DPLevelConfig::Id), SyncColumn::Of(1, "PropId", &DPLevelConfig::PropId),
                    SyncColumn::Of(2, "PropCount", &DPLevelConfig::PropCount))

}  // namespace lexora
