// Which letters of an answer the answer-list hint has revealed: one "0" (hidden) or "1" per letter.
#pragma once

#include <string>
#include <vector>

namespace lexora {

class TopWordHintInfo {
public:
    TopWordHintInfo() = default;
    // Every letter hidden.
    explicit TopWordHintInfo(std::string word);

    // Marks the letter at pos revealed; a position outside the word is logged and ignored.
    void SetHintFlag(int pos);
    std::vector<int> GetHiddenSlots() const;
    std::vector<int> GetExposedSlots() const;
    // No letter hidden (also for an empty word).
    bool IsAllHint() const;

    std::string word;
    std::string hintFlags;
};

}  // namespace lexora
