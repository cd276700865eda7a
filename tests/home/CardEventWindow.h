// The card event opened over the packaged calendar as the scheduler opens it: the instance whose window
// holds the server clock (set by the test first), after the event's start-up task, its themes in play
// (whether the player may join it is the test's gate).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"

namespace lexora::testing {

inline void OpenPackagedCardEvent() {
    CollectionEventManager& event = *CollectionEventManager::Instance();
    event.Init();
    const engine::DateTime now = TimeUtils::ServerTime();
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<CollectionEventOpenConfig>({"Id"}, {">"}, {Value(0)}, {})) {
        TimeComponent window(row->OpenTime, row->EndTime, 0);
        if (now < window.startTime || !(now < window.endTime)) continue;
        auto activity = std::make_shared<CollectionEventActivity>(*row);
        activity->Time = window;
        activity->ActiveType = ActiveType::Opening;
        event.onOpenActivity(activity);
        ASSERT_FALSE(CardCollectionManager::Instance()->GetActiveCardCollections().empty()) << "no theme in play";
        return;
    }
    FAIL() << "no packaged card event window holds " << now.ToString();
}

}  // namespace lexora::testing
