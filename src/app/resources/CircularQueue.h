// A ring buffer that doubles its capacity when full, keeping the queue order. No lock of its own.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/Log.h"
#include "engine/StringFormat.h"

namespace lexora {

template <class T>
class CircularQueue {
public:
    // The capacity must be at least 1.
    explicit CircularQueue(int InCapacity) : array(static_cast<size_t>(InCapacity)), Capacity(InCapacity) {
        if (InCapacity < 1) throw std::invalid_argument("Circular queue capacity must be at least 1.");
    }

    void Enqueue(T InItem) {
        if (Count == Capacity) {
            std::vector<T> grown(static_cast<size_t>(Capacity) * 2);
            for (int i = 0; i < Count; ++i) grown[static_cast<size_t>(i)] = std::move(array[static_cast<size_t>((head + i) % Capacity)]);
            array = std::move(grown);
            head = 0;
            tail = Count;
            Capacity *= 2;
        }
        array[static_cast<size_t>(tail)] = std::move(InItem);
        tail = (tail + 1) % Capacity;
        ++Count;
    }

    // The oldest item; with none, logs "Circular queue is empty!" and gives the empty value.
    T Dequeue() {
        if (Count == 0) {
            Log::Error("Circular queue is empty!");
            return T{};
        }
        T item = std::move(array[static_cast<size_t>(head)]);
        array[static_cast<size_t>(head)] = T{};
        head = (head + 1) % Capacity;
        --Count;
        return item;
    }

    void Clear() {
        for (T& slot : array) slot = T{};
        Count = head = tail = 0;
    }

    int GetCount() const { return Count; }
    int GetCapacity() const { return Capacity; }

    // "<" then every slot's text in storage order followed by "," (empty slots give empty text).
    std::string ToString() const {
        std::string out = "<";
        for (int i = 0; i < Capacity; ++i) {
            bool filled = Count > 0 && ((i - head + Capacity) % Capacity) < Count;
            if (filled) out += engine::FormatArg(array[static_cast<size_t>(i)]).ToString();
            out += ",";
        }
        return out;
    }

private:
    std::vector<T> array;
    int head = 0;
    int tail = 0;
    int Count = 0;
    int Capacity = 0;
};

}  // namespace lexora
