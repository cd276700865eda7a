// The portrait collections' three report tables. Rows of entry type 0 (the word game's event) and 1 (the
// tile activity's copy) open with the entry part: scene (the tile level type for the copy), level (the
// tile level index), the collection's window id and its current case.
#include <string>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "events/portrait/PortraitApi.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// Writes the identity under this family's own key names, such as "userid" and "userType", in place
// of the KEY_ constants. The writers place it at different points of their rows, which is why it
// is separate from the entry part.
void Common(ReportRow& row) {
    row.Set("userid", B::VALUE_USER_ID)
        .Set("userIDGroup", B::VALUE_USER_ID_GROUP)
        .Set("version", B::VALUE_APP_VERSION())
        .Set("userType", B::VALUE_USER_TAG())
        .Set("levelVersion", B::VALUE_LEVEL_LANGUAGE());
}

// Type 1 reads the tile activity's copy; any other value, including types beyond 0 and 1, reads
// the word game's event.
PortraitApi::ReportValues ValuesOf(int enterType) {
    if (enterType == 1) return PortraitApi::Current().MiniGameReportValues();
    return PortraitApi::Current().PortraitReportValues();
}

// For a type other than 0 or 1 nothing is written, so the row lacks both keys instead of holding
// empty ones.
void ScenePart(ReportRow& row, int enterType) {
    if (enterType == 0) {
        row.Set("sceneName", B::VALUE_SCENE_NAME()).Set("levelNum", B::VALUE_CURRENT_PLAY_LEVEL());
    } else if (enterType == 1) {
        row.Set("sceneName", B::LEVEL_TYPE()).Set("levelNum", B::VALUE_TILE_GAME_LEVEL_INDEX());
    }
}

void EntryPart(ReportRow& row, int enterType, const PortraitApi::ReportValues& v) {
    // Same test as in ScenePart, made first so that the event and theme ids are also left out for
    // other types.
    if (enterType != 0 && enterType != 1) return;
    ScenePart(row, enterType);
    row.Set("portraitEventId", v.eventId).Set("portraitThemeId", v.themeId);
}

}  // namespace

void BQAnalyReport::PutPortraitBasicOutput(int pAcornNum, int pTotalPortraitNum, int porEnterType) {
    const PortraitApi::ReportValues v = ValuesOf(porEnterType);
    ReportRow row("PortraitBasicOutput");
    EntryPart(row, porEnterType, v);
    // The collection's own total is tied to the two entry types, whereas acornNum further down is
    // the caller's number and is written for every type.
    if (porEnterType == 0 || porEnterType == 1) row.Set("totalAcornNum", v.acorns);
    row.Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    Common(row);
    row.Set("acornNum", pAcornNum).Set("totalPortraitNum", pTotalPortraitNum);
    Put(std::move(row));
}

void BQAnalyReport::PutPortraitPieceOutput(int pPickType, int pPortraitPieceID, int pIsNewPiece, int pIsNewPortrait, int pRepeatPieceNum,
                                           int pTotalPieceNum, int pTotalPortraitNum, int porEnterType) {
    const PortraitApi::ReportValues v = ValuesOf(porEnterType);
    ReportRow row("PortraitPieceOutput");
    EntryPart(row, porEnterType, v);
    Common(row);
    row.Set("pickType", pPickType)
        .Set("portraitPieceID", pPortraitPieceID)
        .Set("isNewPiece", pIsNewPiece)
        .Set("isNewPortrait", pIsNewPortrait)
        .Set("repeatPieceNum", pRepeatPieceNum)
        .Set("totalPieceNum", pTotalPieceNum)
        .Set("totalPortraitNum", pTotalPortraitNum);
    Put(std::move(row));
}

void BQAnalyReport::PutPortraitUse(int pPortraitID, int pChangeScene, bool isBuy, int porEnterType) {
    const PortraitApi::ReportValues v = ValuesOf(porEnterType);
    ReportRow row("PortraitUse");
    // Calls ScenePart and not EntryPart, because this table has no portraitEventId and treats the
    // theme id differently.
    ScenePart(row, porEnterType);
    // The condition covers both tests before the choice: theme 7 gives 7 when nothing was bought,
    // but -1 when isBuy is true, and theme 0 gives -1 either way.
    if (porEnterType == 0 || porEnterType == 1) row.Set("portraitThemeId", v.themeId == 0 || isBuy ? -1 : v.themeId);
    Common(row);
    row.Set("portraitID", pPortraitID).Set("changeScene", pChangeScene);
    Put(std::move(row));
}

}  // namespace lexora
