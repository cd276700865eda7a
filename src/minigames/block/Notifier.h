// A multicast notification of the block model (a cell's state change, a piece's new shape), which the
// views subscribe to. Add returns a token that Remove takes, so a view that is rebuilt unsubscribes
// what it added and leaves no duplicate behind.
//
// Listeners run in the order added. A listener may add or remove listeners while the notification
// runs: one added then waits for the next notification, one removed before its turn is skipped.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace lexora::block {

template <class... Args>
class Notifier {
public:
    using Listener = std::function<void(Args...)>;

    Notifier() = default;
    // The model objects own their cells and are never copied; a notifier is not copied with them.
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    int Add(Listener listener) {
        listeners_.push_back({nextToken_, std::move(listener)});
        return nextToken_++;
    }
    void Remove(int token) {
        for (auto& entry : listeners_) {
            if (entry.first == token) entry.second = nullptr;
        }
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return e.second != nullptr; }));
    }

    void operator()(Args... args) {
        if (listeners_.empty()) return;
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            // Copied: the listener may add listeners, which can move the list.
            if (Listener fn = listeners_[i].second) fn(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    void Compact() {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return e.second == nullptr; }),
                         listeners_.end());
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
    int depth_ = 0;
};

}  // namespace lexora::block
