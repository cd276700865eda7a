// The screw package's bus: handlers run in the order they were added (or first, when put before the
// others), a member with a value gives the last handler's, a call runs on the handlers present when it
// started, an owner's handlers go together; and the model is asked for only once its scene is there.
#include <gtest/gtest.h>

#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"

namespace lexora::screw::testing {
namespace {

TEST(ScrewBusTest, HandlersRunInOrderTheLastValueCountsAndACallRunsOnItsSnapshot) {
    Multicast<bool(int, int)> member;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(member(1, 2)) << "without handlers the value is the default";
    member.Add(&a, [&](int x, int y) {
        calls.push_back("a");
        // A handler added during a call runs from the next call on.
        member.Add(&c, [&](int, int) {
            calls.push_back("c");
            return false;
        });
        return x < y;
    });
    member.Add(&b, [&](int, int) {
        calls.push_back("b");
        return true;
    });
    member.AddFirst(&c, [&](int, int) {
        calls.push_back("first");
        return false;
    });
    EXPECT_TRUE(member(2, 1)) << "the last handler's result";
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b"}));
    calls.clear();
    EXPECT_FALSE(member(1, 2)) << "c, added last, answers now";
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b", "c"})) << "the c added by this call waits for the next";
    member.Remove(&c);
    EXPECT_EQ(member.Count(), 2u);
    EXPECT_EQ(member.CountOf(&a), 1u);
}

TEST(ScrewBusTest, AnOwnersHandlersGoFromEveryMemberAndHostCallbacksAreOptional) {
    EventManager* bus = EventManager::Instance();
    int owner = 0, other = 0;
    bus->OnEliminateScrew.Add(&owner, [](int, int) { return true; });
    bus->OnClickToolbox.Add(&owner, [] {});
    bus->OnClickToolbox.Add(&other, [] {});
    bus->EliminateScrewDirectly.Add(&owner, [](int) {});
    EXPECT_TRUE(bus->EliminateScrew(0, 0));
    bus->RemoveAll(&owner);
    EXPECT_FALSE(bus->EliminateScrew(0, 0)) << "without the model a tap takes nothing";
    EXPECT_EQ(bus->OnClickToolbox.Count(), 1u);
    EXPECT_TRUE(bus->EliminateScrewDirectly.Empty());
    bus->RemoveAll(&other);
    // Raising with no view, or a host callback the bundle lacks, does nothing.
    bus->SetJointState(true, 3);
    auto events = std::make_shared<ScrewTriggerEvents>();
    int ready = 0;
    events->ReadyToSuccess = [&] { ++ready; };
    bus->RegisterTriggerEvents(events);
    bus->Trigger(&ScrewTriggerEvents::ReadyToSuccess);
    bus->Trigger(&ScrewTriggerEvents::OnGameSuccess);
    bus->Trigger(&ScrewTriggerEvents::PlaySound, std::string("Panel_Break2"));
    EXPECT_EQ(ready, 1);
    bus->RegisterTriggerEvents(nullptr);
    bus->Trigger(&ScrewTriggerEvents::ReadyToSuccess);
    EXPECT_EQ(ready, 1);
}

TEST(ScrewBusTest, AskingForTheModelBeforeItsSceneHasLoadedIsTheCallersFault) {
    ASSERT_EQ(GameModel::Existing(), nullptr);
    EXPECT_FALSE(GameModel::IsInstanceUseful());
#ifndef NDEBUG
    EXPECT_DEATH(GameModel::Instance(), "the screw scene is not loaded");
#else
    EXPECT_EQ(GameModel::Instance(), nullptr) << "no empty model is made";
#endif
}

}  // namespace
}  // namespace lexora::screw::testing
