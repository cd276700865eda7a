// The championship's report tables: the claimed reward ("TournamentEnd") and the crown points of a
// season ("SeasonCrown"), each after the shared identity keys.
#include <string>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// Both tables of the championship start with these seven keys, "userid" ahead of "userIDGroup".
// Level and scene are read when the row is built, so they describe where the player is at the
// report.
ReportRow Head(const char* table) {
    ReportRow row(table);
    row.Set("userid", B::VALUE_USER_ID)
        .Set("userIDGroup", B::VALUE_USER_ID_GROUP)
        .Set("version", B::VALUE_APP_VERSION())
        .Set("userType", B::VALUE_USER_TAG())
        .Set("levelVersion", B::VALUE_LEVEL_LANGUAGE())
        .Set("sceneName", B::VALUE_SCENE_NAME())
        .Set("levelNum", B::VALUE_CURRENT_PLAY_LEVEL());
    return row;
}

}  // namespace

// The reward's facts all come from the caller, and the championship's id goes out as
// "TournamentID".
void BQAnalyReport::PutTournamentEnd(int chamId, int roomId, int rank, int score, const std::string& type) {
    ReportRow row = Head("TournamentEnd");
    row.Set("TournamentID", chamId).Set("RoomID", roomId).Set("Rank", rank).Set("Score", score).Set("TournamentType", type);
    Put(std::move(row));
}

void BQAnalyReport::PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint,
                                   int leftPeakPoint) {
    // Seven ints follow in the order of the parameters. Nothing but that order tells them apart,
    // so a swapped pair compiles unnoticed.
    ReportRow row = Head("SeasonCrown");
    row.Set("SeasonID", seasonId)
        .Set("Rankid", rankId)
        .Set("Winpoint", winPoint)
        .Set("Leftwinpoint", leftWinPoint)
        .Set("Crown", crown)
        .Set("Peakpoint", peakPoint)
        .Set("Leftpeakpoint", leftPeakPoint);
    Put(std::move(row));
}

}  // namespace lexora
