#include <algorithm>
#include <vector>

#include "app/core/Registrations.h"

namespace lexora {

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void Registrations::AddReset(void (*reset)()) {
    std::vector<void (*)()>& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void Registrations::ResetAll() {
    // By index: a reset may touch a point for the first time, which then joins the list.
    std::vector<void (*)()>& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace lexora
