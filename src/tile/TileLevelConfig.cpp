/*
 * Turns the text and number columns of the level tables into typed values. A TileLevelConfig
 * copies its row and reduces the board list to one layout id, while ParseTileRewards splits a
 * reward text into pairs. Both read numbers through ParseDecimal; bad text is logged and replaced
 * by 0 or skipped, so loading goes on with the remaining values.
 */
#include "tile/TileLevelConfig.h"

#include <charconv>

#include "app/core/Log.h"
#include "engine/Split.h"

namespace lexora {

namespace {

// The whole text as a decimal int; false for anything else (an empty text included).
bool ParseDecimal(std::string_view text, int* out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // The whole text must be consumed: "12a" reads as 12 but returns false, with 12 already
    // written to *out. After a failure a caller must therefore reset or drop the value. "-5" is
    // accepted; "+5" and " 5" are not.
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The arguments follow the column order of the table. Many neighbours share the type int32_t, so
// two swapped arguments still compile.
Tile_LevelConfig::Tile_LevelConfig(int32_t id, std::string levelReward, int32_t checkpoint, std::string checkpointReward,
                                   std::string addLevelCheckpointReward, int32_t addLevel, int32_t hardMark, int32_t chapter,
                                   std::string chessboard, std::string seedGroup, int32_t scale, int32_t replayCoin,
                                   int32_t playonCoin1, int32_t playonCoin2, int32_t playonCoin3, int32_t playonCoin4,
                                   int32_t iconNumber, int32_t time1, int32_t reDealCardNew)
    : Id(id),
      LevelReward(std::move(levelReward)),
      Checkpoint(checkpoint),
      CheckpointReward(std::move(checkpointReward)),
      AddLevelCheckpointReward(std::move(addLevelCheckpointReward)),
      isAddLevel(addLevel),
      HardMark(hardMark),
      Chapter(chapter),
      Chessboard(std::move(chessboard)),
      SeedGroup(std::move(seedGroup)),
      Scale(scale),
      ReplayCoin(replayCoin),
      PlayonCoin1(playonCoin1),
      PlayonCoin2(playonCoin2),
      PlayonCoin3(playonCoin3),
      PlayonCoin4(playonCoin4),
      IconNumber(iconNumber),
      Time1(time1),
      ReDealCardNew(reDealCardNew) {}

LevelGroup::LevelGroup(int32_t id, std::string note_, int32_t prefab_, int32_t levelType_, int32_t markCulling_,
                       std::string stepsExchange_, int32_t threshold_, std::string outset1_, std::string direction1_,
                       std::string outset2_, std::string direction2_)
    : Id(id), note(std::move(note_)), prefab(prefab_), levelType(levelType_), markCulling(markCulling_),
      stepsExchange(std::move(stepsExchange_)), threshold(threshold_), outset1(std::move(outset1_)),
      direction1(std::move(direction1_)), outset2(std::move(outset2_)), direction2(std::move(direction2_)) {}

// The texts are inserted as they are, without quotes, so a note that holds ", " cannot be split
// back reliably.
std::string LevelGroup::ToString() const {
    return "LevelGroup : id = " + std::to_string(Id) + ", note = " + note + ", prefab = " + std::to_string(prefab) +
           ", levelType = " + std::to_string(levelType) + ", markCulling = " + std::to_string(markCulling) +
           ", stepsExchange = " + stepsExchange + ", threshold = " + std::to_string(threshold) + ", outset1 = " + outset1 +
           ", direction1 = " + direction1 + ", outset2 = " + outset2 + ", direction2 = " + direction2;
}

// Order and duplicates are kept: "5,2;;x,1;5,2" gives {5,2} twice and one logged error for "x,1".
std::vector<TileReward> ParseTileRewards(std::string_view text) {
    std::vector<TileReward> out;
    if (text.empty()) return out;
    for (std::string_view entry : engine::Split(text, ';')) {
        if (entry.empty()) continue;
        const size_t comma = entry.find(',');
        TileReward reward;
        // The npos test has to come first. Without it "5" would pass as {5,5}, because npos + 1
        // wraps to 0 and both substr calls return the whole entry. Only the first comma splits, so
        // "5,2,9" fails on the count "2,9".
        if (comma == std::string_view::npos || !ParseDecimal(entry.substr(0, comma), &reward.id) ||
            !ParseDecimal(entry.substr(comma + 1), &reward.count)) {
            Log::Error("Tile reward entry is not \"id,count\": " + std::string(entry) + " in " + std::string(text));
            continue;
        }
        out.push_back(reward);
    }
    return out;
}

// Only a Checkpoint of exactly 1 marks a checkpoint level; other numbers count as none.
TileLevelConfig::TileLevelConfig(const Tile_LevelConfig& row)
    : id(row.Id),
      levelReward(row.LevelReward),
      isCheckPoint(row.Checkpoint == 1),
      checkpointReward(row.CheckpointReward),
      hardMark(row.HardMark) {
    std::string_view first = row.Chessboard;
    // Cuts at the first ',' and then at the first '&': "12&3,40" becomes "12&3", then "12". When a
    // separator is absent, find gives npos and substr keeps the whole text.
    first = first.substr(0, first.find(','));
    first = first.substr(0, first.find('&'));
    if (!ParseDecimal(first, &chessboard)) {
        // Needed because ParseDecimal may have stored the leading digits of a text such as "12x"
        // before it failed.
        chessboard = 0;
        Log::Error("chessboard is error : " + row.Chessboard);
    }
    scale = row.Scale;
    replayCoin = row.ReplayCoin;
    PlayonCoin = {row.PlayonCoin1, row.PlayonCoin2, row.PlayonCoin3, row.PlayonCoin4};
    iconNumber = row.IconNumber;
    // The row fills only the first of the three times; the other two stay 0.
    rewardTime = {static_cast<float>(row.Time1), 0.f, 0.f};
    reDealCardNew = row.ReDealCardNew;
    rawChessboard = row.Chessboard;
    seedGroup = row.SeedGroup;
    mChapter = row.Chapter;
    isAddLevel = row.isAddLevel;
    AddLevelCheckpointReward = row.AddLevelCheckpointReward;
}

// Takes the layout id as given, with no parsing, so RawChessboard() stays empty and the continue
// prices stay 0.
TileLevelConfig::TileLevelConfig(int id_, std::string levelReward_, bool isCheckPoint_, std::string checkpointReward_,
                                 int hardMark_, int chessboard_, int scale_, int replayCoin_)
    : id(id_),
      levelReward(std::move(levelReward_)),
      isCheckPoint(isCheckPoint_),
      checkpointReward(std::move(checkpointReward_)),
      hardMark(hardMark_),
      chessboard(chessboard_),
      scale(scale_),
      replayCoin(replayCoin_) {}

}  // namespace lexora
