// The butterfly collection's configuration rows (shared configuration database): scenes with their ten
// upgrade levels, butterfly kinds, scene points, hatch costs by round, the hatch order of a scene, and
// the cocoons a word level carries by its number of answers. Columns are read by position, in the order
// of each column table.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// Declares the three members of one level. NN is pasted as text, so it must be written with two
// digits: 01 makes unlockNeed_01, and 08 or 09 never gets read as an octal number. The macro is
// undefined after the class, so it does not reach the files that include this one.
#define LEXORA_BUTTERFLY_LEVEL_FIELDS(NN)  \
    int32_t unlockNeed_##NN = 0;           \
    std::string unlockPoint_##NN;          \
    std::string unlockRes_##NN;

// One scene row of 44 columns: 14 single ones, then three for each of the ten levels. The levels
// are separate members and not arrays because every column is bound to a member of its own by
// pointer; UnlockNeed, UnlockPoint and UnlockRes give access by level number instead.
class ButterflySceneConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflySceneConfig)
public:
    int32_t id = 0;
    int32_t sceneName = 0;
    int32_t sceneEventName = 0;
    int32_t sceneEventDesc = 0;
    std::string scenePreviewRes;
    std::string scenePreColorUp;
    std::string scenePrevColorDown;
    std::string sceneBanner;
    std::string sceneEventIcon;
    std::string butterflyType;
    std::string sceneBoxIcon;
    int32_t sceneBoxId = 0;
    int32_t maxButterflyNum = 0;
    // The level accessors check k against 1..10 and not against this value, so a caller that wants
    // to stop at the scene's own last level must compare with it itself.
    int32_t maxLevel = 0;
    // A further level needs a line here, a line in the column table and an entry in each of the
    // three accessor arrays, whose size and upper bound are fixed at 10.
    LEXORA_BUTTERFLY_LEVEL_FIELDS(01)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(02)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(03)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(04)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(05)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(06)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(07)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(08)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(09)
    LEXORA_BUTTERFLY_LEVEL_FIELDS(10)

    // Level k (1..10): the hatches needed to pass it, its point ids and its resource names.
    int32_t UnlockNeed(int k) const;
    // Both return the raw column text by reference, valid while the row lives; a k outside 1..10
    // gives an empty text.
    const std::string& UnlockPoint(int k) const;
    const std::string& UnlockRes(int k) const;
};
#undef LEXORA_BUTTERFLY_LEVEL_FIELDS

// Binds the three columns of one level to consecutive positions from `first`. Level k starts at 14
// + 3 * (k - 1): level 1 takes 14 to 16, level 2 takes 17 to 19, and level 10 takes 41 to 43.
#define LEXORA_BUTTERFLY_LEVEL_COLUMNS(NN, first)                                                \
    SyncColumn::Of(first, "unlockNeed_" #NN, &ButterflySceneConfig::unlockNeed_##NN),            \
        SyncColumn::Of(first + 1, "unlockPoint_" #NN, &ButterflySceneConfig::unlockPoint_##NN),  \
        SyncColumn::Of(first + 2, "unlockRes_" #NN, &ButterflySceneConfig::unlockRes_##NN)
// The position given to each column is what ties it to the data, so a column put in the middle
// moves every later number, the `first` of all ten level groups included. The member pointer
// carries the type, and a misspelt member fails to compile.
LEXORA_SYNC_COLUMNS(ButterflySceneConfig, SyncColumn::Of(0, "id", &ButterflySceneConfig::id),
                    SyncColumn::Of(1, "sceneName", &ButterflySceneConfig::sceneName),
                    SyncColumn::Of(2, "sceneEventName", &ButterflySceneConfig::sceneEventName),
                    SyncColumn::Of(3, "sceneEventDesc", &ButterflySceneConfig::sceneEventDesc),
                    SyncColumn::Of(4, "scenePreviewRes", &ButterflySceneConfig::scenePreviewRes),
                    SyncColumn::Of(5, "scenePreColorUp", &ButterflySceneConfig::scenePreColorUp),
                    SyncColumn::Of(6, "scenePrevColorDown", &ButterflySceneConfig::scenePrevColorDown),
                    SyncColumn::Of(7, "sceneBanner", &ButterflySceneConfig::sceneBanner),
                    SyncColumn::Of(8, "sceneEventIcon", &ButterflySceneConfig::sceneEventIcon),
                    SyncColumn::Of(9, "butterflyType", &ButterflySceneConfig::butterflyType),
                    SyncColumn::Of(10, "sceneBoxIcon", &ButterflySceneConfig::sceneBoxIcon),
                    SyncColumn::Of(11, "sceneBoxId", &ButterflySceneConfig::sceneBoxId),
                    SyncColumn::Of(12, "maxButterflyNum", &ButterflySceneConfig::maxButterflyNum),
                    SyncColumn::Of(13, "maxLevel", &ButterflySceneConfig::maxLevel), LEXORA_BUTTERFLY_LEVEL_COLUMNS(01, 14),
                    LEXORA_BUTTERFLY_LEVEL_COLUMNS(02, 17), LEXORA_BUTTERFLY_LEVEL_COLUMNS(03, 20),
                    LEXORA_BUTTERFLY_LEVEL_COLUMNS(04, 23), LEXORA_BUTTERFLY_LEVEL_COLUMNS(05, 26),
                    LEXORA_BUTTERFLY_LEVEL_COLUMNS(06, 29), LEXORA_BUTTERFLY_LEVEL_COLUMNS(07, 32),
                    LEXORA_BUTTERFLY_LEVEL_COLUMNS(08, 35), LEXORA_BUTTERFLY_LEVEL_COLUMNS(09, 38),
                    LEXORA_BUTTERFLY_LEVEL_COLUMNS(10, 41))
#undef LEXORA_BUTTERFLY_LEVEL_COLUMNS

class ButterflyConfig : public SyncBase {
    // The public: that follows keeps the fields reachable for the column table, which takes their
    // addresses from outside the class.
    LEXORA_SYNC_RECORD(ButterflyConfig)
public:
    int32_t id = 0;
    int32_t butterflyName = 0;
    std::string butterflyPic;
    // Three 3D and three 2D texts, each bound to a column of its own; the digit is part of the
    // name and there is no accessor by number here, so code picks the member directly.
    std::string butterfly3D1, butterfly3D2, butterfly3D3;
    std::string butterfly2D1, butterfly2D2, butterfly2D3;
    // Two min and max pairs, the only float columns among these rows. The row stores them as they
    // come and does not check that min is below max.
    float speedMin = 0, speedMax = 0;
    float idleIntervalMin = 0, idleIntervalMax = 0;
};
// The columns follow the order of the members, also where several members share one declaration:
// butterfly3D1 to butterfly3D3 are 3 to 5, butterfly2D1 to butterfly2D3 are 6 to 8.
LEXORA_SYNC_COLUMNS(ButterflyConfig, SyncColumn::Of(0, "id", &ButterflyConfig::id),
                    SyncColumn::Of(1, "butterflyName", &ButterflyConfig::butterflyName),
                    SyncColumn::Of(2, "butterflyPic", &ButterflyConfig::butterflyPic),
                    SyncColumn::Of(3, "butterfly3D1", &ButterflyConfig::butterfly3D1),
                    SyncColumn::Of(4, "butterfly3D2", &ButterflyConfig::butterfly3D2),
                    SyncColumn::Of(5, "butterfly3D3", &ButterflyConfig::butterfly3D3),
                    SyncColumn::Of(6, "butterfly2D1", &ButterflyConfig::butterfly2D1),
                    SyncColumn::Of(7, "butterfly2D2", &ButterflyConfig::butterfly2D2),
                    SyncColumn::Of(8, "butterfly2D3", &ButterflyConfig::butterfly2D3),
                    SyncColumn::Of(9, "speedMin", &ButterflyConfig::speedMin),
                    SyncColumn::Of(10, "speedMax", &ButterflyConfig::speedMax),
                    SyncColumn::Of(11, "idleIntervalMin", &ButterflyConfig::idleIntervalMin),
                    SyncColumn::Of(12, "idleIntervalMax", &ButterflyConfig::idleIntervalMax))

class ButterflyPointConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyPointConfig)
public:
    int32_t id = 0;
    // Many points can carry the same scene value; the point's own key is id, which is what a
    // scene's UnlockPoint texts list.
    int32_t scene = 0;
    int32_t pointX = 0;
    int32_t pointY = 0;
    // Starts at 100 where the other numbers of the row start at 0, so a row object made without
    // data does not have a scale of zero.
    int32_t pointScale = 100;
    std::string butterflyAct;
    // One text per axis, kept unparsed like butterflyAct; whoever needs numbers has to split them.
    std::string butterflyRotateRangeX, butterflyRotateRangeY, butterflyRotateRangeZ;
};
LEXORA_SYNC_COLUMNS(ButterflyPointConfig, SyncColumn::Of(0, "id", &ButterflyPointConfig::id),
                    SyncColumn::Of(1, "scene", &ButterflyPointConfig::scene),
                    SyncColumn::Of(2, "pointX", &ButterflyPointConfig::pointX),
                    SyncColumn::Of(3, "pointY", &ButterflyPointConfig::pointY),
                    SyncColumn::Of(4, "pointScale", &ButterflyPointConfig::pointScale),
                    SyncColumn::Of(5, "butterflyAct", &ButterflyPointConfig::butterflyAct),
                    SyncColumn::Of(6, "butterflyRotateRangeX", &ButterflyPointConfig::butterflyRotateRangeX),
                    SyncColumn::Of(7, "butterflyRotateRangeY", &ButterflyPointConfig::butterflyRotateRangeY),
                    SyncColumn::Of(8, "butterflyRotateRangeZ", &ButterflyPointConfig::butterflyRotateRangeZ))

// The eggs hatch number `round` of a scene costs; the last row's cost holds for every later round.
class ButterflyHatchConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyHatchConfig)
public:
    int32_t Id = 0;
    // With rows for rounds 1 to 3, hatch 2 costs the needNum of round 2, and hatch 7 costs that of
    // round 3.
    int32_t round = 0;
    int32_t needNum = 0;
};
// The key is spelled Id here and in ButterflyOutputConfig, but id in the other rows; the column
// name and the member agree within each table.
LEXORA_SYNC_COLUMNS(ButterflyHatchConfig, SyncColumn::Of(0, "Id", &ButterflyHatchConfig::Id),
                    SyncColumn::Of(1, "round", &ButterflyHatchConfig::round),
                    SyncColumn::Of(2, "needNum", &ButterflyHatchConfig::needNum))

// One section of a scene's hatch order: the kinds ("a,b") and how many of each ("x,y") hatch in
// hatches sectionBegin..sectionEnd.
class ButterflyHatchOrderConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyHatchOrderConfig)
public:
    int32_t id = 0;
    // Both ends belong to the section: 1 and 5 cover five hatches, the first and the fifth
    // included.
    int32_t sectionBegin = 0;
    int32_t sectionEnd = 0;
    // Paired by place with butterflyNum: kinds "3,5" with numbers "2,1" mean two of kind 3 and one
    // of kind 5. Both stay raw text here. butterflytext::IntList reads this shape, but one
    // malformed entry empties its whole list, so the two lengths should be compared before they
    // are walked together.
    std::string butterflyType;
    std::string butterflyNum;
    // Ties the section to its scene; section bounds count within that scene, so sections of
    // different scenes may overlap.
    int32_t sceneID = 0;
};
LEXORA_SYNC_COLUMNS(ButterflyHatchOrderConfig, SyncColumn::Of(0, "id", &ButterflyHatchOrderConfig::id),
                    SyncColumn::Of(1, "sectionBegin", &ButterflyHatchOrderConfig::sectionBegin),
                    SyncColumn::Of(2, "sectionEnd", &ButterflyHatchOrderConfig::sectionEnd),
                    SyncColumn::Of(3, "butterflyType", &ButterflyHatchOrderConfig::butterflyType),
                    SyncColumn::Of(4, "butterflyNum", &ButterflyHatchOrderConfig::butterflyNum),
                    SyncColumn::Of(5, "sceneID", &ButterflyHatchOrderConfig::sceneID))

#define LEXORA_BUTTERFLY_ANSWER_FIELDS(a, b, c, d, e) int32_t answerNum##a = 0, answerNum##b = 0, answerNum##c = 0, answerNum##d = 0, answerNum##e = 0;
// The cocoons a word level carries by its number of answers (1..20), for main levels whose number
// (id - 40000) lies in LevelNumStart..LevelNumEnd.
class ButterflyOutputConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflyOutputConfig)
public:
    int32_t Id = 0;
    // A main level with id 40120 has number 120 and belongs to a row with LevelNumStart <= 120 <=
    // LevelNumEnd, both ends included.
    int32_t LevelNumStart = 0;
    int32_t LevelNumEnd = 0;
    // The macro takes five plain numbers because each is pasted into a member name; all twenty
    // members start at 0, so a count without data carries no cocoons.
    LEXORA_BUTTERFLY_ANSWER_FIELDS(1, 2, 3, 4, 5)
    LEXORA_BUTTERFLY_ANSWER_FIELDS(6, 7, 8, 9, 10)
    LEXORA_BUTTERFLY_ANSWER_FIELDS(11, 12, 13, 14, 15)
    LEXORA_BUTTERFLY_ANSWER_FIELDS(16, 17, 18, 19, 20)

    // The column "answerNum" + answers (1..20); 0 otherwise.
    int32_t AnswerNum(int answers) const;
};
#undef LEXORA_BUTTERFLY_ANSWER_FIELDS
// Column 2 + n follows the three leading columns: answerNum1 is column 3 and answerNum20 is column
// 22. n must be a literal number, as it is also turned into the column's name and pasted into the
// member's.
#define LEXORA_BUTTERFLY_ANSWER_COLUMN(n) SyncColumn::Of(2 + n, "answerNum" #n, &ButterflyOutputConfig::answerNum##n)
// Raising the limit of 20 answers takes a new member, a new column here, and a larger array and
// bound in AnswerNum.
LEXORA_SYNC_COLUMNS(ButterflyOutputConfig, SyncColumn::Of(0, "Id", &ButterflyOutputConfig::Id),
                    SyncColumn::Of(1, "LevelNumStart", &ButterflyOutputConfig::LevelNumStart),
                    SyncColumn::Of(2, "LevelNumEnd", &ButterflyOutputConfig::LevelNumEnd), LEXORA_BUTTERFLY_ANSWER_COLUMN(1),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(2), LEXORA_BUTTERFLY_ANSWER_COLUMN(3), LEXORA_BUTTERFLY_ANSWER_COLUMN(4),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(5), LEXORA_BUTTERFLY_ANSWER_COLUMN(6), LEXORA_BUTTERFLY_ANSWER_COLUMN(7),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(8), LEXORA_BUTTERFLY_ANSWER_COLUMN(9), LEXORA_BUTTERFLY_ANSWER_COLUMN(10),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(11), LEXORA_BUTTERFLY_ANSWER_COLUMN(12), LEXORA_BUTTERFLY_ANSWER_COLUMN(13),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(14), LEXORA_BUTTERFLY_ANSWER_COLUMN(15), LEXORA_BUTTERFLY_ANSWER_COLUMN(16),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(17), LEXORA_BUTTERFLY_ANSWER_COLUMN(18), LEXORA_BUTTERFLY_ANSWER_COLUMN(19),
                    LEXORA_BUTTERFLY_ANSWER_COLUMN(20))
#undef LEXORA_BUTTERFLY_ANSWER_COLUMN

}  // namespace lexora
