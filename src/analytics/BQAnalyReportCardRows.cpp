// The card event's report table "CollectionEvent_GetCard": one row per drawn card.
#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "events/cards/CardCollectionApi.h"

namespace lexora {

// The caller describes the card, but the event id is taken from the card collection when the row
// is built. The row therefore belongs to whichever event is current at the call, not to one the
// caller names.
void BQAnalyReport::PutCollectionEvent_GetCard(int themeId, int cardId, int totalCardNum, int isChange, int starsNum) {
    ReportRow row("CollectionEvent_GetCard");
    row.Set("userid", VALUE_USER_ID)
        .Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("version", VALUE_APP_VERSION())
        .Set("userType", VALUE_USER_TAG())
        .Set("eventId", CardCollectionApi::Current().ActivityId())
        .Set("themeId", themeId)
        .Set("cardId", cardId)
        .Set("totalCardNum", totalCardNum)
        .Set("isChange", isChange)
        .Set("starsNum", starsNum);
    Put(std::move(row));
}

}  // namespace lexora
