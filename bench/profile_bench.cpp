// The profile's hot paths on a file archive: 10,000 avatar id tests over 510 avatars from the indexes
// built at each rebuild, beside the same test walking a freshly filtered list; 1,000 frame milestone
// checks over 200 tasks whose counters do not change (no save may happen); and 100 name widgets redrawn
// 100 times once their effect labels exist.
#include <benchmark/benchmark.h>

#include <vector>

#include "ArchiveFixture.h"
#include "app/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileAccount.h"

namespace lexora::bench {
namespace {

struct Started {
    ArchiveFixture fixture;
    explicit Started(const char* name) : fixture(name, Wiring::Features) {
        TimeUtils::UpdateTimeStamp(engine::DateTime(2027, 1, 15, 8, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    }
};

void FiveHundredAvatars() {
    std::vector<PortraitConfig> rows;
    for (int i = 0; i < 500; ++i) {
        PortraitConfig row;
        row.headIconId = 100000 + i;
        row.chipId = 400000 + i;
        row.chipCount = 2 + i % 4;
        row.isPortraitEvent = i % 5;
        row.isAnim = i % 3 == 0 ? 1 : 0;
        rows.push_back(row);
    }
    HeadIconManager::Instance()->SetConfigRowsForTest(std::move(rows));
    HeadIconManager::Instance()->Init();
}

void BM_TenThousandAvatarTestsIndexed(benchmark::State& state) {
    Started s("profile-icons");
    FiveHundredAvatars();
    const HeadIconManager& icons = *HeadIconManager::Instance();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) {
            const int id = 100000 + (i * 7) % 600;
            hits += icons.IsHeadIcon(id) + icons.IsDynamicHeadIcon(id % 500 + 100000);
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_TenThousandAvatarTestsIndexed)->Unit(benchmark::kMicrosecond);

void BM_TenThousandAvatarTestsWalkingTheList(benchmark::State& state) {
    Started s("profile-icons-walk");
    FiveHundredAvatars();
    const HeadIconManager& icons = *HeadIconManager::Instance();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) hits += icons.IsHeadIconByWalk(100000 + (i * 7) % 600);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_TenThousandAvatarTestsWalkingTheList)->Unit(benchmark::kMillisecond);

void BM_ThousandFrameChecksOver200Tasks(benchmark::State& state) {
    Started s("profile-frames");
    std::vector<HeadFrameConfig> rows;
    for (int i = 0; i < 200; ++i) {
        HeadFrameConfig row;
        row.Id = i;
        row.FrameID = std::to_string(700000 + i);
        if (i % 2 == 0) {
            row.ChipID = std::to_string(710000 + i);
            row.ChipSynthetiseNum = 3;
        } else {
            row.LevelNum = 1000 + i;
            row.DailyCompleteDays = 2000;
        }
        rows.push_back(row);
    }
    HeadFrameManager& frames = *HeadFrameManager::Instance();
    frames.SetConfigRowsForTest(std::move(rows));
    // The counters as a player with 1,000 daily days has them (a kept count, not a walk of the days).
    frames.SetCountersForTest(HeadFrameCounters{120, 30, 1000, 50, 2, 300});
    frames.Init();
    const int savesBefore = frames.SaveCount();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) frames.CheckTask();
    }
    state.counters["saves"] = frames.SaveCount() - savesBefore;
    if (frames.SaveCount() != savesBefore) state.SkipWithError("the frame checks saved though no counter changed");
}
BENCHMARK(BM_ThousandFrameChecksOver200Tasks)->Unit(benchmark::kMillisecond);

void BM_HundredNameWidgetsRedrawn(benchmark::State& state) {
    Started s("profile-names");
    NickNameManager::Instance()->SetEffectEndsForTest({{0, -1}, {600001, -1}});
    // The player's own name with its effect 600001 (a player's effect as the server tells it is cached
    // the same way): every widget makes the effect's label once and then shows it.
    DataManager::Instance()->SetInt(NickNameManager::kSelfKey, 600001);
    std::vector<UINickName*> widgets;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* widget = engine::CreateUINode("Name" + std::to_string(i));
        engine::GameObject* plain = engine::CreateUINode("0", widget);
        plain->AddComponent<engine::Text>();
        UINickName* name = widget->AddComponent<UINickName>();
        name->SetOtherName(ProfileAccount::UserId(), "Player " + std::to_string(i));
        widgets.push_back(name);
    }
    for (auto _ : state) {
        for (int round = 0; round < 100; ++round) {
            for (UINickName* w : widgets) w->Redraw();
        }
    }
    int made = 0;
    for (UINickName* w : widgets) made += w->CreatedLabels();
    state.counters["labelsMade"] = made;
    if (made != static_cast<int>(widgets.size())) state.SkipWithError("the name widgets did not make their effect labels once each");
}
BENCHMARK(BM_HundredNameWidgetsRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench
