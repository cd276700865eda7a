// The card event over the packaged databases: the data manager started, the player past the event's
// unlock level, the server clock inside the January instance, the feature registered (item grant, gate,
// gain ids), the event's start-up task run and the instance opened as the scheduler opens it; the card
// report rows recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/Registrations.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CardRegistration.h"
#include "events/cards/CollectionEventManager.h"
#include "support/PackagedDataFixture.h"

namespace lexora::testing {

struct CardRow {
    int themeId, cardId, totalCardNum, isChange, starsNum;
};

class RecordingCardAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingCardAnalytics(std::shared_ptr<std::vector<CardRow>> rows) : rows_(std::move(rows)) {}
    void PutCollectionEventGetCard(int themeId, int cardId, int total, int isChange, int stars) override {
        rows_->push_back({themeId, cardId, total, isChange, stars});
    }

private:
    std::shared_ptr<std::vector<CardRow>> rows_;
};

class CardsTest : public PackagedDataTest {
protected:
    CardsTest() {
        rows = std::make_shared<std::vector<CardRow>>();
        Start();
    }
    ~CardsTest() override { Registrations::ResetAll(); }

    // Registration, start-up task and the January instance, as a (re)started game has them.
    void Start(int activityId = 1) {
        RegisterCards();
        AnalyticsApi::Install(std::make_shared<RecordingCardAnalytics>(rows));
        Player().CurrentLevel = 40040;
        SetServerTime(Utc(2026, 1, 12, 10));
        Event().Init();
        Open(Row(activityId));
    }
    void Restart() {
        Registrations::ResetAll();
        RestartGame();
        Start(Event().ActivityID() ? Event().ActivityID() : 1);
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0) { return engine::DateTime(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Utc); }
    static CollectionEventOpenConfig Row(int id, const std::string& reward = "10010,300;60101,1;19033,1&10010,500;60102,1;10013,2") {
        CollectionEventOpenConfig row;
        row.Id = id;
        row.OpenTime = "2026/01/10 00:00:00";
        row.EndTime = "2026/01/24 00:00:00";
        row.Theme = "1,2,3";
        row.Reward = reward;
        return row;
    }
    std::shared_ptr<CollectionEventActivity> Open(const CollectionEventOpenConfig& row) {
        auto activity = std::make_shared<CollectionEventActivity>(row);
        activity->Time = TimeComponent(row.OpenTime, row.EndTime, 0);
        activity->ActiveType = ActiveType::Opening;
        Event().onOpenActivity(activity);
        return activity;
    }
    static CardCollectionManager& Cards() { return *CardCollectionManager::Instance(); }
    static CollectionEventManager& Event() { return *CollectionEventManager::Instance(); }

    // Every card of the active themes held (as settled packs would leave them).
    void HoldAll() {
        std::vector<int32_t> all;
        for (const CardCollection& c : Cards().GetActiveCardCollections()) all.insert(all.end(), c.CardIds.begin(), c.CardIds.end());
        std::string text;
        for (size_t i = 0; i < all.size(); ++i) text += (i ? "," : "") + std::to_string(all[i]);
        Archive().SetString(CardCollectionManager::kHold, text);
        Cards().RefreshData();
    }

    std::shared_ptr<std::vector<CardRow>> rows;
};

}  // namespace lexora::testing
