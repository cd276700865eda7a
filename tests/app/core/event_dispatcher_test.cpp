// The event bus: order, identity, removal during a raise, signature errors and dead listeners.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/EventDispatcher.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace lexora {
// Registers listeners on the static EventDispatcher, raises events and compares what the listeners
// wrote down. The listener table outlives a test, so both fixtures clear it before and after. A
// key has a priority slot and a normal slot, which are run in that order and matched against the
// raised arguments separately. Most tests record into a Journal, whose methods have different
// signatures; the later ones cover the compile-time argument check, exceptions, listeners
// destroyed while registered, and the fixed values of the keys. FindWordParam gets its body here
// so that a FindWord raise can carry a word.
class FindWordParam {
public:
    std::string word;
};
}  // namespace lexora

using namespace lexora;

namespace {

// Writes one line for a call, whichever method was called, so a single vector shows both the order
// and the arguments. The ListenerLifetime base lets the dispatcher notice that a Journal has been
// destroyed.
struct Journal : ListenerLifetime {
    std::vector<std::string> lines;
    void Normal() { lines.push_back("normal"); }
    void Priority() { lines.push_back("priority"); }
    void Word(const FindWordParam& p) { lines.push_back("word:" + p.word); }
    void Prop(int id, int count) { lines.push_back("prop:" + std::to_string(id) + "," + std::to_string(count)); }
    void Text(const std::string& s) { lines.push_back("text:" + s); }
    void Stamp(int64_t ms) { lines.push_back("stamp:" + std::to_string(ms)); }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // The table is static and would otherwise carry listeners from one test into the next,
    // including ones bound to a Journal that is gone.
    void SetUp() override { EventDispatcher::Cleanup(); }
    void TearDown() override { EventDispatcher::Cleanup(); }
    Journal j;
};

TEST_F(EventDispatcherTest, PriorityListenersRunFirstWhateverTheOrderOfRegistration) {
    EventDispatcher::AddEventListener(EventKey::E_FinishChapter, &j, &Journal::Normal);
    // The last argument puts the listener in the priority slot. It is registered second and still
    // runs first.
    EventDispatcher::AddEventListener(EventKey::E_FinishChapter, &j, &Journal::Priority, true);
    EventDispatcher::TriggerEvent<EventKey::E_FinishChapter>();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"priority", "normal"}));
}

TEST_F(EventDispatcherTest, DoubleAddCallsTwiceAndOneRemoveLeavesOne) {
    EventDispatcher::AddEventListener(EventKey::E_UseProp, &j, &Journal::Prop);
    EventDispatcher::AddEventListener(EventKey::E_UseProp, &j, &Journal::Prop);
    // Two registrations of the same method are two entries, so one raise writes two lines.
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(10002, 1);
    EXPECT_EQ(j.lines.size(), 2u);
    EventDispatcher::RemoveEventListener(EventKey::E_UseProp, &j, &Journal::Prop);
    j.lines.clear();
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(10002, 1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"prop:10002,1"}));
    // One registration is left, so the key keeps its entry. Removing the last one takes the entry
    // out of the table as well.
    EXPECT_TRUE(EventDispatcher::ContainsEvent(EventKey::E_UseProp));
    EventDispatcher::RemoveEventListener(EventKey::E_UseProp, &j, &Journal::Prop);
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_UseProp));
    // Removing what is not there, or from a key without an entry, does nothing.
    EventDispatcher::RemoveEventListener(EventKey::E_UseProp, &j, &Journal::Prop);
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_UseProp));
}

TEST_F(EventDispatcherTest, RemovalIsByIdentityAndTakesTheLastOccurrence) {
    Journal other;
    // Each Make gives a callback its own identity. Passing the same variable again, as with a
    // below, registers the same listener a second time.
    auto a = Callback<>::Make([&] { j.lines.push_back("a"); });
    auto b = Callback<>::Make([&] { j.lines.push_back("b"); });
    EventDispatcher::AddEventListener(EventKey::E_RefreshHomeUI, a);
    EventDispatcher::AddEventListener(EventKey::E_RefreshHomeUI, b);
    EventDispatcher::AddEventListener(EventKey::E_RefreshHomeUI, a);
    EventDispatcher::AddEventListener(EventKey::E_RefreshHomeUI, &other, &Journal::Normal);
    // The slot holds a, b, a and the other journal's method. Taking the last a leaves "a", "b";
    // taking the first would have left "b", "a".
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshHomeUI, a);
    // Same method on another object is another listener.
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshHomeUI, &j, &Journal::Normal);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHomeUI>();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(other.lines, (std::vector<std::string>{"normal"}));
}

TEST_F(EventDispatcherTest, ChangesDuringARaise) {
    // A listener removing itself is called once, and not at the next raise.
    int selfCalls = 0;
    // Declared before it is assigned, so that the lambda can capture the variable by reference and
    // remove the very callback it belongs to.
    Callback<> self;
    self = Callback<>::Make([&] {
        ++selfCalls;
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameOpen, self);
    });
    EventDispatcher::AddEventListener(EventKey::E_TileGameOpen, self);
    EventDispatcher::AddEventListener(EventKey::E_TileGameOpen, &j, &Journal::Normal);
    EventDispatcher::TriggerEvent<EventKey::E_TileGameOpen>();
    EventDispatcher::TriggerEvent<EventKey::E_TileGameOpen>();
    // The first raise calls both listeners and the second just the journal, which makes one self
    // call and two lines. The removal does not make the running raise skip the listener behind it.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(j.lines.size(), 2u);

    // A priority listener adding to the normal slot: the new listener is called in the same raise.
    auto late = Callback<>::Make([&] { j.lines.push_back("late"); });
    // The priority slot is run before the normal slot is read, so a listener added to the normal
    // slot at that point is still in time for the raise.
    auto adder = Callback<>::Make([&] { EventDispatcher::AddEventListener(EventKey::E_TileGameClose, late); });
    EventDispatcher::AddEventListener(EventKey::E_TileGameClose, adder, true);
    j.lines.clear();
    EventDispatcher::TriggerEvent<EventKey::E_TileGameClose>();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late"}));

    // Cleanup during a raise does not break it; afterwards nothing is called.
    auto cleaner = Callback<>::Make([&] { EventDispatcher::Cleanup(); });
    EventDispatcher::AddEventListener(EventKey::E_GiftTipsShake, cleaner);
    EventDispatcher::AddEventListener(EventKey::E_GiftTipsShake, &j, &Journal::Normal);
    j.lines.clear();
    EventDispatcher::TriggerEvent<EventKey::E_GiftTipsShake>();
    // The journal stands behind the cleaner and is still called: the raise goes on with the
    // listeners it had, although the table is already empty.
    EXPECT_EQ(j.lines.size(), 1u);
    EventDispatcher::TriggerEvent<EventKey::E_GiftTipsShake>();
    // The adder registered earlier is gone too, since Cleanup empties the table for every key;
    // otherwise this raise would write "late".
    EventDispatcher::TriggerEvent<EventKey::E_TileGameClose>();
    EXPECT_EQ(j.lines.size(), 1u);
    EXPECT_TRUE(EventDispatcher::TheRouter().empty());
}

TEST_F(EventDispatcherTest, SignatureErrorsCarryTheirMessagesAndChangeNothing) {
    // The first listener fixes the signature of its slot; the cases below are measured against
    // FindWordParam.
    EventDispatcher::AddEventListener(EventKey::FindWord, &j, &Journal::Word);
    struct Case {
        std::function<void()> act;
        std::string message;
    };
    // TriggerEventByKey does not check its arguments when compiling, so wrong ones get as far as
    // the exception. Messages are compared whole: adding reports short type names, removing
    // reports them with their namespaces, and a change in spelling or punctuation fails the case.
    std::vector<Case> cases = {
        {[&] { EventDispatcher::TriggerEventByKey(EventKey::FindWord); },
         "TriggerEvent FindWord error: types of parameters are not match."},
        {[&] { EventDispatcher::TriggerEventByKey(EventKey::FindWord, 5); },
         "TriggerEvent FindWord error: types of parameters are not match."},
        {[&] { EventDispatcher::AddEventListener(EventKey::FindWord, &j, &Journal::Normal); },
         "Try to add not correct event FindWord. Current type is Callback<FindWordParam>, adding type is Callback."},
        {[&] { EventDispatcher::AddEventListener(EventKey::FindWord, &j, &Journal::Prop); },
         "Try to add not correct event FindWord. Current type is Callback<FindWordParam>, adding type is "
         "Callback<int, int>."},
        {[&] { EventDispatcher::RemoveEventListener(EventKey::FindWord, &j, &Journal::Text); },
         "Remove listener FindWord\" failed, Current type is lexora::Callback<lexora::FindWordParam>, adding type "
         "is lexora::Callback<std::string>."},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            // Reached when the action did not throw. It records a failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EventException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(j.lines.empty());  // no listener ran before the mismatch
    EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam{"cat"});
    EXPECT_EQ(j.lines, (std::vector<std::string>{"word:cat"}));
    // Index 0 is the normal slot. Its single listener shows that neither the refused additions nor
    // the refused removal changed it.
    EXPECT_EQ(EventDispatcher::TheRouter().at(EventKey::FindWord)[0].Count(), 1u);

    // The two slots are tested separately; a priority slot of another signature runs before the
    // normal slot's mismatch is found.
    EventDispatcher::AddEventListener(EventKey::E_FinishDailyLevel, &j, &Journal::Text, true);
    // Accepted although the priority slot of this key takes a string, because a new listener is
    // compared with its own slot.
    EventDispatcher::AddEventListener(EventKey::E_FinishDailyLevel, &j, &Journal::Normal);
    j.lines.clear();
    EXPECT_THROW(EventDispatcher::TriggerEvent<EventKey::E_FinishDailyLevel>("2026-01-02"), EventException);
    // The priority listener has already run when the normal slot's mismatch throws, so a raise
    // that fails may have had part of its effect.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"text:2026-01-02"}));
    // 64-bit arguments are their own signature.
    EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, &j, &Journal::Stamp);
    // The literal 5 is an int and is not widened to int64_t; the types must match exactly.
    EXPECT_THROW(EventDispatcher::TriggerEventByKey(EventKey::E_RecieveServerTime, 5), EventException);
    EventDispatcher::TriggerEvent<EventKey::E_RecieveServerTime>(int64_t{5000});
    EXPECT_EQ(j.lines.back(), "stamp:5000");
}

// A raise by its key is checked when it compiles: the arguments must be those EventKeyArgs declares.
TEST(EventRaiseTypesTest, ARaiseCompilesOnlyWithTheDeclaredArguments) {
    static_assert(EventRaisable<EventKey::FindWord, FindWordParam>);
    // A reference or const on the argument makes no difference; the value type counts.
    static_assert(EventRaisable<EventKey::FindWord, const FindWordParam&>);
    static_assert(!EventRaisable<EventKey::FindWord>);
    static_assert(!EventRaisable<EventKey::FindWord, int>);
    static_assert(!EventRaisable<EventKey::FindWord, FindWordParam, int>);
    // Text literals are std::string; 64-bit values must be int64_t.
    static_assert(EventRaisable<EventKey::E_FinishDailyLevel, char[11]>);
    // The char[11] above is the type of a literal such as "2026-01-02": ten characters and the
    // terminating zero. Both forms count as std::string.
    static_assert(EventRaisable<EventKey::E_FinishDailyLevel, const char*>);
    // An int would convert to int64_t in an ordinary call, but a raise refuses it, so the caller
    // has to write the 64-bit type.
    static_assert(!EventRaisable<EventKey::E_RecieveServerTime, int>);
    static_assert(EventRaisable<EventKey::E_RecieveServerTime, int64_t>);
    // A key that declares no arguments takes none.
    static_assert(EventRaisable<EventKey::E_RefreshGoldCount>);
    static_assert(!EventRaisable<EventKey::E_RefreshGoldCount, int>);
    // The static_asserts are settled when the test is compiled; nothing is left to check at run
    // time.
    SUCCEED();
}

TEST_F(EventDispatcherTest, AListenerThatThrowsStopsTheRaise) {
    // Placed in the priority slot so that it runs ahead of the journal. The exception reaches the
    // caller with its own type, not as an EventException, and the normal slot is not run.
    auto thrower = Callback<>::Make([] { throw std::runtime_error("listener failed"); });
    EventDispatcher::AddEventListener(EventKey::E_ExchangeSuccess, thrower, true);
    EventDispatcher::AddEventListener(EventKey::E_ExchangeSuccess, &j, &Journal::Normal);
    EXPECT_THROW(EventDispatcher::TriggerEvent<EventKey::E_ExchangeSuccess>(), std::runtime_error);
    EXPECT_TRUE(j.lines.empty());
}

// A component as listener. The calls are kept in a static vector, so they can still be read after
// the component has been destroyed.
class Listener : public engine::Component {
public:
    void OnFocus(bool f) { calls.push_back(f); }
    static inline std::vector<bool> calls;
};

// Same clearing of the table as above, on the engine fixture, because these tests need game
// objects and frames.
class EventDispatcherEngineTest : public lexora::testing::EngineTest {
protected:
    void SetUp() override { EventDispatcher::Cleanup(); }
    void TearDown() override { EventDispatcher::Cleanup(); }
};

TEST_F(EventDispatcherEngineTest, ADestroyedListenerIsNeverCalledAndIsDropped) {
    // Static contents last as long as the process, so a repeated run would otherwise start with
    // old calls.
    Listener::calls.clear();
    auto* go = engine::GameObject::Create("listener");
    auto* l = go->AddComponent<Listener>();
    EventDispatcher::AddEventListener(EventKey::E_ApplicationFocus, l, &Listener::OnFocus);
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(false);
    engine::Destroy(go);  // the memory goes at the end of the frame; the listener is silent at once
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(true);
    Frames(1);
    // One raise comes before the object's memory is released and one after it; neither may reach
    // the listener. The single false recorded is from the raise made while it was alive.
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(true);
    EXPECT_EQ(Listener::calls, (std::vector<bool>{false}));
    // Nobody removed the listener by hand. Raising the event drops dead listeners, and the entry
    // goes with the last of them.
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_ApplicationFocus));

    // The same for a plain object with a lifetime, and for a lambda bound to one.
    auto plain = std::make_unique<Journal>();
    EventDispatcher::AddEventListener(EventKey::E_RefreshGoldCount, plain.get(), &Journal::Normal);
    int bound = 0;
    // The first argument ties the lambda to the journal's lifetime. The lambda touches just the
    // local counter, so a wrong call would show up as a count.
    EventDispatcher::AddEventListener(EventKey::E_RefreshGoldCount, Callback<>(plain.get(), [&] { ++bound; }));
    plain.reset();
    EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_RefreshGoldCount));
}

TEST(EventKeyTest, ValuesNamesAndArgumentTypes) {
    EXPECT_EQ(static_cast<int>(EventKey::E_Refresh_First_Instanll_APK_TIME), 234);
    // Keys this game added after the original ones.
    EXPECT_EQ(static_cast<int>(EventKey::E_GOOGLE_LOGIN_FAILED), 235);
    // Values run from 0, so the count is the last value, 235, plus one. A key inserted in the
    // middle would shift the numbers checked here.
    EXPECT_EQ(EventKeyCount, 236);
    EXPECT_EQ(EventKeyName(EventKey::FindWord), "FindWord");
    EXPECT_EQ(EventKeyName(EventKey::E_MtLuckEventQuit), "E_MtLuckEventQuit");
    EXPECT_EQ(static_cast<int>(EventKey::E_AnswerFlyAndShowFinish), 57);
    static_assert(std::is_same_v<EventKeyArgs<EventKey::MaxMainLevelChange>::Types, EventArgs<bool, bool>>);
    static_assert(std::is_same_v<EventKeyArgs<EventKey::E_RecieveServerTime>::Types, EventArgs<int64_t>>);
    static_assert(std::is_same_v<EventKeyArgs<EventKey::E_PageOpened>::Types, EventArgs<std::string, PageBase*>>);
    // A count of 0 stands for a key whose raise takes no arguments.
    static_assert(EventKeyArgs<EventKey::E_GetServerTimeSuccess>::Types::Count == 0);
    static_assert(EventKeyArgs<EventKey::E_PuzzleItemPlaced>::Types::Count == 4);
}

}  // namespace
