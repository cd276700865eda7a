// A map that keeps its entries in insertion order (configuration catalogues and prop dictionaries are
// walked in the order their rows were read or added).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lexora {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    // Adds the entry unless the key is present; true when added.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // The value under the key, added (default) at the end when missing.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        TryAdd(key, V{});
        return entries_.back().second;
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        index_.erase(it);
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace lexora
