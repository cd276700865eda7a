// A growable binary heap in an array whose slot 0 stays empty (the heap is slots 1 to Count).
// With the default ordering the largest element comes out first; a predicate cmp(a, b) meaning
// "a before b" replaces it. Not thread-safe.
#pragma once

#include <climits>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lexora {

template <class T>
class PriorityQueue {
public:
    using Compare = std::function<bool(const T&, const T&)>;
    static constexpr int DefalutCapacity = 100;

    PriorityQueue() : PriorityQueue(DefalutCapacity, nullptr) {}
    explicit PriorityQueue(Compare cmp) : PriorityQueue(DefalutCapacity, std::move(cmp)) {}
    PriorityQueue(int capacity, Compare cmp) : cmp_(std::move(cmp)), capacity_(capacity) {
        if (capacity < 0) throw std::out_of_range("Arithmetic operation resulted in an overflow.");
        queue_.resize(static_cast<size_t>(capacity));
    }

    int Count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    void Enqueue(const T& val) {
        int old = count_;
        if (old + 1 == capacity_) {
            if (old == INT_MAX - 1) throw std::out_of_range("count");
            long long grown = 2LL * (old + 1);
            Grow(grown > INT_MAX ? INT_MAX : static_cast<int>(grown));
        }
        if (old + 1 >= capacity_) throw std::out_of_range("Index was outside the bounds of the array.");
        count_ = old + 1;
        queue_[count_] = val;
        for (int n = count_; n > 1; n /= 2) {
            if (Higher(queue_[n], queue_[n / 2])) std::swap(queue_[n], queue_[n / 2]);
        }
    }

    T Dequeue() {
        if (count_ == 0) throw std::logic_error("the queue is empty");
        T top = queue_[1];
        queue_[1] = queue_[count_];
        --count_;
        int n = 1;
        for (int a = 2 * n; a <= count_; a = 2 * n) {
            if (a < count_ && Higher(queue_[a + 1], queue_[a])) ++a;
            if (!Higher(queue_[a], queue_[n])) break;
            std::swap(queue_[a], queue_[n]);
            n = a;
        }
        return top;
    }

    const T& Peek() const {
        if (count_ == 0) throw std::logic_error("the queue is empty");
        return queue_[1];
    }

    // A copy of the whole backing array, slot 0 and the slots above Count included.
    std::vector<T> ToArray() const { return queue_; }

private:
    bool Higher(const T& a, const T& b) const { return cmp_ ? cmp_(a, b) : (b < a); }
    void Grow(int size) {
        queue_.resize(static_cast<size_t>(size));
        capacity_ = size;
    }

    std::vector<T> queue_;
    Compare cmp_;
    int count_ = 0;
    int capacity_;
};

}  // namespace lexora
