/*
 * Checks the card event's tables as plain rows and returns a readable message for each broken
 * rule, with an empty list when they pass. CheckCardTables goes on after an error, so one run
 * reports problems from several tables. Themes come first because the size recorded for each is
 * what the instances are then compared against. IsInt and IsItem decide what counts as a number
 * and as an "item,count" pair.
 */
#include "events/cards/CardTableCheck.h"

#include <charconv>

#include "engine/Split.h"

namespace lexora::cards {

namespace {

// Accepts a text only when the whole of it is an int: "12" and "-5" pass, while "", " 5", "+5",
// "5x" and the overflowing "3000000000" do not. out is written only on success.
bool IsInt(const std::string& s, int* out = nullptr) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return false;
    if (out) *out = v;
    return true;
}

// "id,count" with both integers.
bool IsItem(const std::string& s, int* id = nullptr) {
    // The id is written as soon as the first part reads, even if the count then fails, so callers
    // use it only after a true result. The sign of the count is not checked.
    const std::vector<std::string> p = engine::SplitStringsUnlessEmpty(s, ',');
    return p.size() == 2 && IsInt(p[0], id) && IsInt(p[1]);
}

}  // namespace

std::vector<std::string> CheckCardTables(const CheckTables& t) {
    std::vector<std::string> errors;
    std::map<int, size_t> themeSizes;
    for (const CheckTheme& theme : t.themes) {
        const std::string where = "CollectionEventCardConfig " + std::to_string(theme.id);
        const std::vector<std::string> cards = engine::SplitStringsUnlessEmpty(theme.themeCard, '&');
        if (cards.size() > 9) errors.push_back(where + " holds " + std::to_string(cards.size()) + " cards; a theme holds at most 9");
        for (const std::string& c : cards) {
            int id = 0;
            if (!IsInt(c, &id)) {
                errors.push_back(where + ": \"" + c + "\" is no card id");
                // Without a number there is no id to look up, so the row and face checks are
                // skipped for this piece.
                continue;
            }
            if (!t.cards.count(id)) errors.push_back(where + ": card " + c + " has no CardConfig row");
            if (t.hasAtlas && !t.atlasSprites.count(c)) errors.push_back(where + ": card " + c + " has no face in Atlas/CollectionEventCardPatterns");
        }
        if (t.hasAtlas && !t.atlasSprites.count(std::to_string(theme.Icon))) {
            errors.push_back(where + ": Icon " + std::to_string(theme.Icon) + " names no sprite of Atlas/CollectionEventCardPatterns");
        }
        if (!IsItem(theme.ThemeReward)) errors.push_back(where + ": ThemeReward \"" + theme.ThemeReward + "\" is not \"item,count\"");
        // The size is recorded even for a theme with errors and counts its unreadable pieces too;
        // otherwise each instance naming the theme would also report it as missing.
        themeSizes[theme.id] = cards.size();
    }
    for (const CheckInstance& inst : t.instances) {
        const std::string where = "CollectionEventOpenConfig " + std::to_string(inst.id);
        size_t size = 0;
        bool first = true;
        for (const std::string& piece : engine::SplitStringsUnlessEmpty(inst.Theme, ',')) {
            int id = 0;
            if (!IsInt(piece, &id) || !themeSizes.count(id)) {
                errors.push_back(where + ": theme \"" + piece + "\" has no CollectionEventCardConfig row");
                continue;
            }
            // Each theme is compared with the one before it, so a message marks a change of size:
            // 9, 9, 8, 8 gives one message and 9, 8, 9 gives two. A theme without a row was
            // skipped above and does not take part.
            if (!first && themeSizes[id] != size) errors.push_back(where + ": its themes do not hold the same number of cards");
            size = themeSizes[id];
            first = false;
        }
        if (inst.Theme.empty()) errors.push_back(where + " names no theme");
        const std::vector<std::string> stages = engine::SplitStringsUnlessEmpty(inst.Reward, '&');
        if (stages.empty()) errors.push_back(where + " has no stage reward");
        for (size_t s = 0; s < stages.size(); ++s) {
            const std::string stage = where + " stage " + std::to_string(s);
            const std::vector<std::string> items = engine::SplitStringsUnlessEmpty(stages[s], ';');
            if (items.size() < 3) errors.push_back(stage + " has " + std::to_string(items.size()) + " rewards; a stage shows three");
            for (size_t k = 0; k < items.size(); ++k) {
                int id = 0;
                if (!IsItem(items[k], &id)) {
                    errors.push_back(stage + ": \"" + items[k] + "\" is not \"item,count\"");
                    continue;
                }
                if (!t.itemTypes.count(id)) errors.push_back(stage + ": item " + std::to_string(id) + " has no ItemConfig row");
                // k counts from 0, so 1 is the second reward. The count test keeps at() from
                // throwing for an item without a row, which the line above has already reported.
                if (k == 1 && t.itemTypes.count(id) && t.itemTypes.at(id) != 7) errors.push_back(stage + ": its second reward is no medal (item type 7)");
            }
        }
    }
    std::set<int> levels(t.exchangeIds.begin(), t.exchangeIds.end());
    // The set alone would hide a repeated row: 1, 2, 3, 3 gives the set {1, 2, 3}, but its size of
    // 4 is caught. A table without rows is accepted.
    if (!t.exchangeIds.empty() && (levels != std::set<int>{1, 2, 3} || t.exchangeIds.size() != 3)) {
        errors.push_back("CollectionEventExchangeConfig: the exchange levels are the rows 1, 2 and 3");
    }
    // With neither themes nor instances the event is not configured, so the constant and the pack
    // sizes are not asked for.
    if (!t.themes.empty() || !t.instances.empty()) {
        const std::vector<std::string> guarantee = engine::SplitStringsUnlessEmpty(t.constant39, '&');
        // The size is tested before the two parts are read, so a shorter list is not indexed past
        // its end.
        if (!t.hasConstant39 || guarantee.size() != 2 || !IsInt(guarantee[0]) || !IsInt(guarantee[1])) {
            errors.push_back("ConstantConfig 39: \"" + t.constant39 + "\" is not two integers joined by \"&\"");
        }
        for (int item : {19032, 19033, 19034, 19035}) {
            auto found = t.packSizes.find(item);
            if (found == t.packSizes.end() || !IsInt(found->second)) errors.push_back("ItemConfig " + std::to_string(item) + ": Param1 is no card count");
        }
    }
    return errors;
}

}  // namespace lexora::cards
