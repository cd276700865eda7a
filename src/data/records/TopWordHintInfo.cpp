/*
 * Keeps one flag character per letter of an answer, hidden until SetHintFlag marks it, and answers
 * the queries by scanning those flags.
 */
#include "data/records/TopWordHintInfo.h"

#include "app/core/Log.h"
#include "app/helpers/WordText.h"

namespace lexora {

TopWordHintInfo::TopWordHintInfo(std::string w) : word(std::move(w)) {
    // Reads word, because w has already been moved from; a length of 4 gives "0000".
    hintFlags.assign(static_cast<size_t>(wordtext::U16Length(word)), '0');
}

void TopWordHintInfo::SetHintFlag(int pos) {
    if (pos < 0 || pos >= static_cast<int>(hintFlags.size())) {
        Log::Error("TopWordHintInfo.SetHintFlag: position " + std::to_string(pos) + " outside " + word);
        return;
    }
    hintFlags[static_cast<size_t>(pos)] = '1';
}

// Positions come back in ascending order: flags "0100" give 0, 2, 3 here and 1 from
// GetExposedSlots.
std::vector<int> TopWordHintInfo::GetHiddenSlots() const {
    std::vector<int> slots;
    for (size_t i = 0; i < hintFlags.size(); ++i)
        if (hintFlags[i] == '0') slots.push_back(static_cast<int>(i));
    return slots;
}

std::vector<int> TopWordHintInfo::GetExposedSlots() const {
    std::vector<int> slots;
    for (size_t i = 0; i < hintFlags.size(); ++i)
        if (hintFlags[i] == '1') slots.push_back(static_cast<int>(i));
    return slots;
}

bool TopWordHintInfo::IsAllHint() const { return hintFlags.find('0') == std::string::npos; }

}  // namespace lexora
