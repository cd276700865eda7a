// A 3D tile level as read from its text ("Tile3D/Levels/{board}", or the same-named file of a
// downloaded pack): per card id the position codes of its tiles, and the goals.
//
// A position code holds three unsigned 10-bit fields (x in bits 20-29, y in 10-19, z in 0-9), each in
// tenths of a unit offset by -10. Level texts come from outside (a downloaded pack), so a text is read
// bounded and checked before anything is built from it (ParseLevel): codes within 30 bits, counts of 1 or
// more, unique goal ids, card ids of a plain form that name a tile template.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace lexora::tile3d {

struct CardLayout {
    std::string id;
    std::vector<int> posInfos;
    CardLayout() = default;
    explicit CardLayout(std::string pId) : id(std::move(pId)) {}
    void AddPos(int code) { posInfos.push_back(code); }
};

struct CardGroup {
    std::string id;
    int count = 0;
    bool operator==(const CardGroup&) const = default;
};

struct Tile3dLevelData {
    std::vector<CardLayout> cardsLayout;
    std::vector<CardGroup> goalCards;

    void AddItem(CardLayout layout) { cardsLayout.push_back(std::move(layout)); }
    // Appends the code to the first layout of the id (a new one at the end when there is none).
    void AddItem(const std::string& cardId, int posId);
    void AddGoalCard(CardGroup group) { goalCards.push_back(std::move(group)); }
    int TileCount() const;
};

// The editor side's list form: "id,count" entries joined by "|".
struct Tile3dLevelAsset {
    // Keeps the entries with a non-empty id and a count of 1 or more, in order; an entry without a comma
    // or with an unreadable count is skipped.
    static std::vector<CardGroup> Parse(const std::string& str);
};

inline constexpr int kPositionBits = 30;
inline constexpr int kMaxPositionCode = (1 << kPositionBits) - 1;
// Bounds of a level text and of what it may ask to build.
inline constexpr size_t kMaxLevelBytes = 256 * 1024;
inline constexpr int kMaxLevelTiles = 600;
inline constexpr int kMaxCardIdLength = 64;

engine::Vec3 DecodePosition(int code);
// The nearest code of a position (each axis clamped to the code's range).
int EncodePosition(engine::Vec3 p);

// A plain card id: 1 to 64 letters, digits, "_" or "-".
bool IsPlainCardId(const std::string& id);

// The level of the text, or none with the reason. hasTemplate answers whether a card id has a tile
// template (every layout's id must).
std::optional<Tile3dLevelData> ParseLevel(const std::string& text, const std::function<bool(const std::string&)>& hasTemplate,
                                          std::string* why);
std::string WriteLevel(const Tile3dLevelData& level);

// The authoring rules a packaged level keeps (checked by the content build): tiles of each id in
// multiples of 3, goals that the tiles can meet, and for the rules-guide board at least three tiles of
// its first tile's id and a goal.
std::vector<std::string> CheckLevelRules(const Tile3dLevelData& level, int board);

inline constexpr int kRulesGuideBoard = 20001;

}  // namespace lexora::tile3d
