// The word game's configuration tables besides the level table: bonus-word jar stages, rating-prompt
// device rules, shuffle and hint tuning (static database), the endless mode's theme pools, difficulty
// curve and theme names (endless database), and the word list (Lexicon.db). Read-only for the game.
#pragma once

#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ExtraWordConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ExtraWordConfig)
public:
    int32_t Id = 0;          // stage number (PlayerData.ExtraRewardId)
    int32_t MinWordNum = 0;  // bonus words found when the stage begins
    int32_t WordNum = 0;     // bonus words that fill it
    int32_t ItemIDA = 0;
    int32_t ItemNumA = 0;
    int32_t ItemIDB = 0;
    int32_t ItemNumB = 0;
};
LEXORA_SYNC_COLUMNS(ExtraWordConfig, SyncColumn::Of(0, "Id", &ExtraWordConfig::Id),
                    SyncColumn::Of(1, "MinWordNum", &ExtraWordConfig::MinWordNum),
                    SyncColumn::Of(2, "WordNum", &ExtraWordConfig::WordNum),
                    SyncColumn::Of(3, "ItemIDA", &ExtraWordConfig::ItemIDA),
                    SyncColumn::Of(4, "ItemNumA", &ExtraWordConfig::ItemNumA),
                    SyncColumn::Of(5, "ItemIDB", &ExtraWordConfig::ItemIDB),
                    SyncColumn::Of(6, "ItemNumB", &ExtraWordConfig::ItemNumB))

// Only the first row is read; list columns hold items separated by '&'.
class RateShieldConfig : public SyncBase {
    LEXORA_SYNC_RECORD(RateShieldConfig)
public:
    int32_t Id = 0;
    int32_t NoRatingSwitch = 0;  // the prompt is offered only when 1
    std::string NoRatingCountry;
    std::string NoRatingLanguage;
    std::string NoRatingVersion;
    std::string NoRatingAppVersion;
};
LEXORA_SYNC_COLUMNS(RateShieldConfig, SyncColumn::Of(0, "Id", &RateShieldConfig::Id),
                    SyncColumn::Of(1, "NoRatingSwitch", &RateShieldConfig::NoRatingSwitch),
                    SyncColumn::Of(2, "NoRatingCountry", &RateShieldConfig::NoRatingCountry),
                    SyncColumn::Of(3, "NoRatingLanguage", &RateShieldConfig::NoRatingLanguage),
                    SyncColumn::Of(4, "NoRatingVersion", &RateShieldConfig::NoRatingVersion),
                    SyncColumn::Of(5, "NoRatingAppVersion", &RateShieldConfig::NoRatingAppVersion))

// Tuning of the board laid after a manual shuffle.
class LevelShuffleConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LevelShuffleConfig)
public:
    int32_t Id = 0;
    int32_t ShuffleUseTimes = 0;  // manual shuffles used in the level (1 to 10)
    int32_t MapStep = 0;          // 1 = the level has free-stage words
    int32_t ReverseMulti = 0;     // factor on both reverse rates
    int32_t AddAnswerCount = 0;   // added to FreeNum
};
LEXORA_SYNC_COLUMNS(LevelShuffleConfig, SyncColumn::Of(0, "Id", &LevelShuffleConfig::Id),
                    SyncColumn::Of(1, "ShuffleUseTimes", &LevelShuffleConfig::ShuffleUseTimes),
                    SyncColumn::Of(2, "MapStep", &LevelShuffleConfig::MapStep),
                    SyncColumn::Of(3, "ReverseMulti", &LevelShuffleConfig::ReverseMulti),
                    SyncColumn::Of(4, "AddAnswerCount", &LevelShuffleConfig::AddAnswerCount))

// How hard an answer the board suggests next, by board hints used.
class LevelHintConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LevelHintConfig)
public:
    int32_t Id = 0;
    int32_t HintUseTimes = 0;  // board hints used in the level + 1
    int32_t Difficulty = 0;    // 0, 1 or 2: first, middle or last third of the answers
};
LEXORA_SYNC_COLUMNS(LevelHintConfig, SyncColumn::Of(0, "Id", &LevelHintConfig::Id),
                    SyncColumn::Of(1, "HintUseTimes", &LevelHintConfig::HintUseTimes),
                    SyncColumn::Of(2, "Difficulty", &LevelHintConfig::Difficulty))

// Not read by the word game.
class LevelWordRateConfig : public SyncBase {
    LEXORA_SYNC_RECORD(LevelWordRateConfig)
public:
    int32_t Id = 0;
    int32_t KeyWordRate = 0;
    int32_t LowFrequencyRate = 0;
    int32_t MidFrequencyRate = 0;
    int32_t HightFrequencyRate = 0;
};
LEXORA_SYNC_COLUMNS(LevelWordRateConfig, SyncColumn::Of(0, "Id", &LevelWordRateConfig::Id),
                    SyncColumn::Of(1, "KeyWordRate", &LevelWordRateConfig::KeyWordRate),
                    SyncColumn::Of(2, "LowFrequencyRate", &LevelWordRateConfig::LowFrequencyRate),
                    SyncColumn::Of(3, "MidFrequencyRate", &LevelWordRateConfig::MidFrequencyRate),
                    SyncColumn::Of(4, "HightFrequencyRate", &LevelWordRateConfig::HightFrequencyRate))

// The endless levels of a theme: entries "difficulty|level ids by ','|weight" separated by '&'.
class ThemeGeneratedLevelsConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ThemeGeneratedLevelsConfig)
public:
    int32_t ThemeID = 0;
    std::string LevelsInfo;
};
LEXORA_SYNC_COLUMNS(ThemeGeneratedLevelsConfig, SyncColumn::Of(0, "ThemeID", &ThemeGeneratedLevelsConfig::ThemeID),
                    SyncColumn::Of(1, "LevelsInfo", &ThemeGeneratedLevelsConfig::LevelsInfo))

// Difficulty (1 to 8) by endless level count modulo 100.
class EndlessLevelDifficultyCurve : public SyncBase {
    LEXORA_SYNC_RECORD(EndlessLevelDifficultyCurve)
public:
    int32_t Id = 0;
    int32_t Difficulty = 0;
};
LEXORA_SYNC_COLUMNS(EndlessLevelDifficultyCurve, SyncColumn::Of(0, "Id", &EndlessLevelDifficultyCurve::Id),
                    SyncColumn::Of(1, "Difficulty", &EndlessLevelDifficultyCurve::Difficulty))

// The name choices of a theme: EndlessLevelNameConfig ids separated by '&'.
class ThemeNames : public SyncBase {
    LEXORA_SYNC_RECORD(ThemeNames)
public:
    int32_t ThemeID = 0;
    std::string TextIDs;
};
LEXORA_SYNC_COLUMNS(ThemeNames, SyncColumn::Of(0, "ThemeID", &ThemeNames::ThemeID),
                    SyncColumn::Of(1, "TextIDs", &ThemeNames::TextIDs))

// Display names of endless themes, shown as stored.
class EndlessLevelNameConfig : public SyncBase {
    LEXORA_SYNC_RECORD(EndlessLevelNameConfig)
public:
    int32_t Id = 0;
    std::string Text;
};
LEXORA_SYNC_COLUMNS(EndlessLevelNameConfig, SyncColumn::Of(0, "Id", &EndlessLevelNameConfig::Id),
                    SyncColumn::Of(1, "Text", &EndlessLevelNameConfig::Text))

// The word list; the word check asks whether a row with the swiped text exists.
class Lexicon : public SyncBase {
    LEXORA_SYNC_RECORD(Lexicon)
public:
    std::string Word;
};
LEXORA_SYNC_COLUMNS(Lexicon, SyncColumn::Of(0, "Word", &Lexicon::Word))

}  // namespace lexora
