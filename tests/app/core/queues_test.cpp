// SmartQueue and PriorityQueue against reference models, and their documented cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

#include "app/core/PriorityQueue.h"
#include "app/core/SmartQueue.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;

namespace {

// Reads queues out into vectors and compares them with expected lists or with a plain standard
// container that goes through the same operations. SmartQueue is a ring of fixed capacity used
// from both ends, so its tests dwell on full, empty and wrapped states; PriorityQueue grows, so
// its tests dwell on order and array size. The two enumerators start in front of their first
// element, so MoveNext has to come before Current. The random tests use fixed seeds and repeat the
// same sequence in each run.
std::vector<int> Ascending(const SmartQueue<int>& q) {
    std::vector<int> out;
    auto e = q.GetAscendingEnumerator();
    while (e.MoveNext()) out.push_back(e.Current());
    return out;
}
// Walks from the tail to the head, the reverse of Ascending.
std::vector<int> Descending(const SmartQueue<int>& q) {
    std::vector<int> out;
    auto e = q.GetDecendingEnumerator();
    while (e.MoveNext()) out.push_back(e.Current());
    return out;
}

TEST(SmartQueueTest, DocumentedCases) {
    LogCapture log;
    SmartQueue<int> q(3);
    q.Enqueue(1);
    q.Enqueue(2);
    q.Enqueue(3);
    // The queue is full with three values: Enqueue logs a message and drops the 4, whereas Push on
    // a full queue throws.
    q.Enqueue(4);
    EXPECT_EQ(log.Count("Out of range."), 1u);
    EXPECT_EQ(Ascending(q), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(q.Push(0), std::out_of_range);

    SmartQueue<int> p(3);
    p.Enqueue(1);
    p.Enqueue(2);
    // Push adds at the head and Pop takes from the tail, while Enqueue and Dequeue work the other
    // way round. From 0, 1, 2 Pop therefore gives 2 and Dequeue gives 0.
    p.Push(0);
    EXPECT_EQ(Ascending(p), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p.Pop(), 2);
    EXPECT_EQ(p.Dequeue(), 0);

    SmartQueue<int> r(4);
    r.Enqueue(1);
    r.Enqueue(2);
    // The index counts from the head: 9 goes to position 1, between 1 and 2.
    r.InsertBehindHead(1, 9);
    EXPECT_EQ(Ascending(r), (std::vector<int>{1, 9, 2}));
    // Index 5 lies beyond the three values held, so the 7 goes to the end.
    r.InsertBehindHead(5, 7);
    EXPECT_EQ(Ascending(r), (std::vector<int>{1, 9, 2, 7}));
    r.InsertBehindHead(0, 8);  // full: dropped without a message
    EXPECT_EQ(Ascending(r), (std::vector<int>{1, 9, 2, 7}));

    // The descending enumerator after the ring wrapped around the end of the array.
    SmartQueue<int> w(3);
    // Two additions and two removals move the head two places on, so the next three values run
    // over the end of the three-place array.
    w.Enqueue(0);
    w.Enqueue(0);
    w.Dequeue();
    w.Dequeue();
    w.Enqueue(1);
    w.Enqueue(2);
    w.Enqueue(3);
    EXPECT_EQ(Descending(w), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Ascending(w), (std::vector<int>{1, 2, 3}));

    SmartQueue<int> empty(2);
    // The plus sign turns both lambdas into plain function pointers, giving the list one element
    // type.
    for (auto f : {+[](SmartQueue<int>& e) { e.Dequeue(); }, +[](SmartQueue<int>& e) { e.Peek(); }}) {
        try {
            f(empty);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Not value in smart queue.");
        }
    }
    // Pop on an empty queue throws another type than Dequeue and Peek, so a handler for
    // std::runtime_error does not catch it.
    EXPECT_THROW(empty.Pop(), std::out_of_range);
}

TEST(SmartQueueTest, MatchesADequeOverRandomOperations) {
    std::mt19937 rng(7);
    LogCapture log;
    for (int round = 0; round < 20; ++round) {
        // Capacities from 1 to 6 are small enough for the queue to fill and wrap often within 300
        // steps.
        int cap = 1 + static_cast<int>(rng() % 6);
        SmartQueue<int> q(cap);
        std::deque<int> model;
        for (int step = 0; step < 300; ++step) {
            int v = static_cast<int>(rng() % 1000);
            switch (rng() % 6) {
                case 0:
                    q.Enqueue(v);
                    if (static_cast<int>(model.size()) < cap) model.push_back(v);
                    break;
                case 1:
                    // Push throws when full, so it is called just when the model has room; Enqueue
                    // and InsertBehindHead drop the value and can be called regardless.
                    if (static_cast<int>(model.size()) < cap) {
                        q.Push(v);
                        model.push_front(v);
                    }
                    break;
                case 2:
                    if (!model.empty()) {
                        EXPECT_EQ(q.Dequeue(), model.front());
                        model.pop_front();
                    }
                    break;
                case 3:
                    if (!model.empty()) {
                        EXPECT_EQ(q.Pop(), model.back());
                        model.pop_back();
                    }
                    break;
                case 4: {
                    // Runs up to cap + 1, so indexes past the end occur too; with a capacity of 3
                    // it is 0 to 4. The model limits the index to its size in the same way.
                    int idx = static_cast<int>(rng() % (cap + 2));
                    q.InsertBehindHead(idx, v);
                    if (static_cast<int>(model.size()) < cap)
                        model.insert(model.begin() + std::min<size_t>(idx, model.size()), v);
                    break;
                }
                case 5:
                    // Clears in about one step of sixty, some five times a round, which leaves the
                    // queue time to fill in between.
                    if (rng() % 10 == 0) {
                        q.Clear();
                        model.clear();
                    }
                    break;
            }
            ASSERT_EQ(q.Count(), static_cast<int>(model.size()));
            ASSERT_EQ(Ascending(q), std::vector<int>(model.begin(), model.end()));
            ASSERT_EQ(Descending(q), std::vector<int>(model.rbegin(), model.rend()));
        }
    }
}

TEST(PriorityQueueTest, OrderGrowthAndEmptyError) {
    PriorityQueue<int> max;
    for (int v : {5, 1, 9, 3}) max.Enqueue(v);
    std::vector<int> out;
    while (!max.isEmpty()) out.push_back(max.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{9, 5, 3, 1}));

    // The comparer returns true when its first argument is to come out first, so "less than" turns
    // the default largest-first order round.
    PriorityQueue<int> min([](const int& a, const int& b) { return a < b; });
    for (int v : {5, 1, 9, 3}) min.Enqueue(v);
    out.clear();
    while (!min.isEmpty()) out.push_back(min.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 9}));

    PriorityQueue<int> big;
    for (int i = 0; i < 99; ++i) big.Enqueue(i);
    // ToArray returns the whole backing array, unused places included: 99 values show a size of
    // 100. The hundredth value fills it, and it doubles to 200 in that same call.
    EXPECT_EQ(big.ToArray().size(), 100u);
    big.Enqueue(99);
    EXPECT_EQ(big.ToArray().size(), 200u);
    EXPECT_EQ(big.Peek(), 99);

    PriorityQueue<int> none;
    try {
        none.Dequeue();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the queue is empty");
    }
    EXPECT_THROW(none.Peek(), std::logic_error);
    // A capacity of zero is accepted by the constructor; the first Enqueue is what throws.
    PriorityQueue<int> zero(0, nullptr);
    EXPECT_THROW(zero.Enqueue(1), std::out_of_range);
}

TEST(PriorityQueueTest, MatchesASortedModelOverRandomOperations) {
    std::mt19937 rng(11);
    // Starting at 4 makes the array grow several times during the run. The null comparer selects
    // the default largest-first order, which max_element mirrors in the model.
    PriorityQueue<int> q(4, nullptr);
    std::vector<int> model;
    for (int step = 0; step < 3000; ++step) {
        // Adds in about two of three steps, so the queue grows by roughly a thousand values over
        // the run. Values below 500 therefore repeat, which covers duplicates.
        if (model.empty() || rng() % 3) {
            int v = static_cast<int>(rng() % 500);
            q.Enqueue(v);
            model.push_back(v);
        } else {
            auto it = std::max_element(model.begin(), model.end());
            ASSERT_EQ(q.Dequeue(), *it);
            model.erase(it);
        }
        ASSERT_EQ(q.Count(), static_cast<int>(model.size()));
    }
}

}  // namespace
