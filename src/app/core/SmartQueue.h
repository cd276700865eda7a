// A fixed-capacity ring buffer usable as a queue (Enqueue/Dequeue) or a double-ended queue
// (Push/Pop at the other ends). Not thread-safe.
#pragma once

#include <stdexcept>
#include <vector>

#include "app/core/Log.h"

namespace lexora {

// An enumerator: the first MoveNext() moves to the first element; false after the last.
template <class T>
class IUserDefEnumerator {
public:
    virtual ~IUserDefEnumerator() = default;
    virtual const T& Current() const = 0;
    virtual bool MoveNext() = 0;
};

template <class T>
class SmartQueue {
public:
    explicit SmartQueue(int InCaption) : array(InCaption < 0 ? 0 : InCaption), caption(InCaption) {
        if (InCaption < 0) throw std::out_of_range("Arithmetic operation resulted in an overflow.");
    }

    int Count() const { return size; }

    // Appends at the back; a full queue logs "Out of range." and drops the value.
    void Enqueue(const T& value) {
        if (size >= caption) {
            Log::Error("Out of range.");
            return;
        }
        array[tail] = value;
        tail = (tail + 1) % caption;
        ++size;
    }

    // Inserts at the front; a full queue throws.
    void Push(const T& value) {
        if (size >= caption) throw std::out_of_range("Index was outside the bounds of the array.");
        head = (head + caption - 1) % caption;
        array[head] = value;
        ++size;
    }

    T Dequeue() {
        if (size == 0) throw std::runtime_error("Not value in smart queue.");
        T value = array[head];
        array[head] = T{};
        head = (head + 1) % caption;
        --size;
        return value;
    }

    // Removes and returns the back element; an empty queue throws.
    T Pop() {
        if (size == 0) throw std::out_of_range("Index was outside the bounds of the array.");
        tail = (tail + caption - 1) % caption;
        T value = array[tail];
        array[tail] = T{};
        --size;
        return value;
    }

    const T& Peek() const {
        if (size == 0) throw std::runtime_error("Not value in smart queue.");
        return array[head];
    }

    // Makes the value the element at position InIndex from the front (0: new front), moving the
    // elements from there on one place back. Full: nothing. InIndex >= Count: Enqueue.
    void InsertBehindHead(int InIndex, const T& InValue) {
        if (size >= caption) return;
        if (InIndex >= size) {
            Enqueue(InValue);
            return;
        }
        if (InIndex < 0) throw std::out_of_range("Index was outside the bounds of the array.");
        for (int k = size; k > InIndex; --k) array[(head + k) % caption] = array[(head + k - 1) % caption];
        array[(head + InIndex) % caption] = InValue;
        tail = (tail + 1) % caption;
        ++size;
    }

    void Clear() {
        if (size == 0) return;
        for (auto& v : array) v = T{};
        head = tail = size = 0;
    }

    // Front to back over the positions held when the enumerator was made.
    class SmartQueueAsEnumerator final : public IUserDefEnumerator<T> {
    public:
        SmartQueueAsEnumerator(const std::vector<T>& a, int h, int s, int c) : array(&a), head(h), size(s), caption(c) {}
        const T& Current() const override { return (*array)[(head + index) % caption]; }
        bool MoveNext() override { return ++index < size; }

    private:
        const std::vector<T>* array;
        int index = -1;
        int head, size, caption;
    };

    // Back to front.
    class SmartQueueDeEnumerator final : public IUserDefEnumerator<T> {
    public:
        SmartQueueDeEnumerator(const std::vector<T>& a, int t, int s, int c)
            : array(&a), tail(t + c - 1), size(s), caption(c) {}
        const T& Current() const override { return (*array)[(tail - index) % caption]; }
        bool MoveNext() override { return ++index < size; }

    private:
        const std::vector<T>* array;
        int index = -1;
        int tail, size, caption;
    };

    SmartQueueAsEnumerator GetAscendingEnumerator() const { return SmartQueueAsEnumerator(array, head, size, caption); }
    SmartQueueDeEnumerator GetDecendingEnumerator() const { return SmartQueueDeEnumerator(array, tail, size, caption); }

private:
    std::vector<T> array;
    int size = 0;
    int caption;
    int head = 0;
    int tail = 0;
};

}  // namespace lexora
