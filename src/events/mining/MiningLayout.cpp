/*
 * Holds one stage's board, answers questions about its progress, and turns it and the reward boxes
 * into JSON text and back. Cells and candies refer to each other: a cell names its candy by a
 * 1-based id, and the candy lists the grid positions it covers. Breaking a cell only sets its
 * flag; RefreshCandyState then has to be called to turn a fully uncovered candy into a found one.
 * FromJson is lenient about members, so a board read from text must pass IsWellFormed for its
 * stage's side before it is indexed.
 */
#include "events/mining/MiningLayout.h"

#include <nlohmann/json.hpp>

#include "app/core/Log.h"

namespace lexora {

using Json = nlohmann::ordered_json;

MiningCandyData::MiningCandyData(int kind, int rows, int columns) : Type(kind), Size{rows, columns} {
    // A negative count is raised to 0, since converting it to size_t would ask for an enormous
    // vector. For 2 rows and 3 columns this makes two inner vectors of three positions.
    Cells.assign(static_cast<size_t>(std::max(0, rows)), std::vector<Pos2DInt>(static_cast<size_t>(std::max(0, columns))));
}

Pos2DInt MiningCandyData::LeftDown() const {
    if (Cells.empty() || Cells.front().empty()) {
        Log::Error("GetLeftDownPos Fail, CandyData's Cells is null !!!!!!!!!!!!!");
        return Pos2DInt::zero();
    }
    return Cells.front().front();
}

Pos2DInt MiningCandyData::RightTop() const {
    if (Cells.empty() || Cells.back().empty()) {
        Log::Error("GetRightTopPos Fail, CandyData's Cells is null !!!!!!!!!!!!!");
        return Pos2DInt::zero();
    }
    return Cells.back().back();
}

// --- Queries ----------------------------------------------------------------------------------------

std::vector<MiningCandyData> MiningLayout::GetFoundCandys() const {
    // The result holds copies, so changing one does not change the board.
    std::vector<MiningCandyData> found;
    for (const MiningCandyData& c : candys) {
        if (c.WasFound) found.push_back(c);
    }
    return found;
}

// True for a board without candies as well, since none is left to find.
bool MiningLayout::AllCandyWereFound() const {
    for (const MiningCandyData& c : candys) {
        if (!c.WasFound) return false;
    }
    return true;
}

bool MiningLayout::LayoutHasBrokenAnyCell() const { return GetBrokenCellCount() > 0; }

int MiningLayout::TotalCellCount() const {
    int n = 0;
    for (const auto& row : cellLayout) n += static_cast<int>(row.size());
    return n;
}

int MiningLayout::GetBrokenCellCount() const {
    int n = 0;
    for (const auto& row : cellLayout) {
        for (const MiningCellData& cell : row) n += cell.broken ? 1 : 0;
    }
    return n;
}

int MiningLayout::AllCandysArea() const {
    int n = 0;
    for (const MiningCandyData& c : candys) n += c.Area();
    return n;
}

// Counts broken cells that had a candy under them. Ids start at 1 and an empty cell holds -1, so
// the test is for an id above 0.
int MiningLayout::BrokenValidCellCount() const {
    int n = 0;
    for (const auto& row : cellLayout) {
        for (const MiningCellData& cell : row) n += cell.broken && cell.candyId > 0 ? 1 : 0;
    }
    return n;
}

// The pointer leads into the grid itself, so setting broken through it changes the board. It is
// valid until the grid is replaced or resized. Both indexes are tested before use, and null means
// the position is outside.
MiningCellData* MiningLayout::Cell(int row, int column) {
    if (row < 0 || row >= static_cast<int>(cellLayout.size())) return nullptr;
    auto& cells = cellLayout[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<size_t>(column)];
}

int MiningLayout::GetCandysNotBrokenCellCount() const {
    int n = 0;
    for (const MiningCandyData& c : candys) {
        // Found candies add nothing. A 2 x 3 candy not yet found, with four of its cells broken,
        // adds 2.
        if (c.WasFound) continue;
        for (const auto& row : c.Cells) {
            for (const Pos2DInt& p : row) {
                // Cell has no const form, so the const is cast away here; the cell is only read.
                const MiningCellData* cell = const_cast<MiningLayout*>(this)->Cell(p.x, p.y);
                if (cell && !cell->broken) ++n;
            }
        }
    }
    return n;
}

// Only the two corners are taken from the candy and every cell between them is tested, which
// matches its cell list because IsWellFormed holds candies to solid rectangles. Corners (1, 2) and
// (2, 4) mean rows 1 to 2 and columns 2 to 4, six cells in all.
bool MiningLayout::CandyIsUnClock(const MiningCandyData& candy) const {
    const Pos2DInt from = candy.LeftDown(), to = candy.RightTop();
    for (int r = from.x; r <= to.x; ++r) {
        for (int c = from.y; c <= to.y; ++c) {
            const MiningCellData* cell = const_cast<MiningLayout*>(this)->Cell(r, c);
            // A cell outside the grid cannot be broken: the candy stays covered.
            if (!cell || !cell->broken) return false;
        }
    }
    return true;
}

bool MiningLayout::CandyIsUnClock(int candyId, const MiningCandyData** candy) const {
    // Cleared before the lookup, so a caller that gets false can tell a bad id (null) from a candy
    // still covered (set).
    if (candy) *candy = nullptr;
    if (candyId < 1 || candyId > static_cast<int>(candys.size())) return false;
    // The id is the position in the list plus one: id 1 is entry 0. Reordering or erasing candies
    // would break this link.
    const MiningCandyData& found = candys[static_cast<size_t>(candyId - 1)];
    if (candy) *candy = &found;
    return CandyIsUnClock(found);
}

MiningCandyData* MiningLayout::RefreshCandyState(int candyId) {
    const MiningCandyData* candy = nullptr;
    const bool uncovered = CandyIsUnClock(candyId, &candy);
    // An empty cell's candyId of -1 ends here, so the id of a freshly broken cell can be passed on
    // without a test.
    if (!candy) return nullptr;
    // The lookup gave a const pointer; this reaches the same entry for writing.
    MiningCandyData* own = &candys[static_cast<size_t>(candyId - 1)];
    // The mark is only ever set, not taken back. The candy is returned while still covered too, so
    // a caller has to look at WasFound and not just for null.
    if (uncovered) own->WasFound = true;
    return own;
}

// --- JSON -------------------------------------------------------------------------------------------

std::string MiningLayout::ToJson() const {
    // Ordered JSON keeps members in the order they are added, so the same board gives the same
    // text. The names written here must match those FromJson looks up, because a renamed member
    // would quietly fall back to its default.
    Json root;
    root["stage"] = stage;
    Json list = Json::array();
    for (const MiningCandyData& c : candys) {
        Json candy;
        candy["Id"] = c.Id;
        candy["Type"] = c.Type;
        candy["Size"] = Json{{"x", c.Size.x}, {"y", c.Size.y}};
        Json cells = Json::array();
        for (const auto& row : c.Cells) {
            Json r = Json::array();
            for (const Pos2DInt& p : row) r.push_back(Json{{"x", p.x}, {"y", p.y}});
            cells.push_back(std::move(r));
        }
        candy["Cells"] = std::move(cells);
        candy["WasFound"] = c.WasFound;
        list.push_back(std::move(candy));
    }
    root["candys"] = std::move(list);
    Json grid = Json::array();
    for (const auto& row : cellLayout) {
        Json r = Json::array();
        for (const MiningCellData& cell : row) {
            r.push_back(Json{{"id", cell.id},           {"posX", cell.posX},           {"posY", cell.posY},
                             {"candyId", cell.candyId}, {"candyType", cell.candyType}, {"broken", cell.broken}});
        }
        grid.push_back(std::move(r));
    }
    root["cellLayout"] = std::move(grid);
    return root.dump();
}

namespace {

template <class T>
void Read(const Json& object, const char* key, T& into) {
    // A missing member and one of the wrong type are treated alike: into keeps its value. A flag
    // stored as 1 does not count as true, and a number stored as 2.0 is skipped.
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) into = it->get<bool>();
    } else {
        if (it->is_number_integer()) into = it->get<T>();
    }
}

Pos2DInt ReadPos(const Json& j) {
    // Starts at (0, 0), which is also the result when the entry is not an object.
    Pos2DInt p;
    if (j.is_object()) {
        Read(j, "x", p.x);
        Read(j, "y", p.y);
    }
    return p;
}

}  // namespace

std::optional<MiningLayout> MiningLayout::FromJson(const std::string& text) {
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // and is tested on the next line.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    MiningLayout layout;
    Read(root, "stage", layout.stage);
    // Without a candys array the list stays empty. The text {} therefore reads as a layout of
    // stage 0 without candies or grid, which is why a result alone does not prove a usable board.
    if (auto it = root.find("candys"); it != root.end() && it->is_array()) {
        for (const Json& j : *it) {
            // An entry of the wrong kind refuses the whole text, unlike a wrong member inside it.
            // Skipping the entry would shift later candies to other ids.
            if (!j.is_object()) return std::nullopt;
            MiningCandyData c;
            Read(j, "Id", c.Id);
            Read(j, "Type", c.Type);
            if (auto s = j.find("Size"); s != j.end()) c.Size = ReadPos(*s);
            if (auto cells = j.find("Cells"); cells != j.end() && cells->is_array()) {
                for (const Json& row : *cells) {
                    if (!row.is_array()) return std::nullopt;
                    std::vector<Pos2DInt> r;
                    for (const Json& p : row) r.push_back(ReadPos(p));
                    c.Cells.push_back(std::move(r));
                }
            }
            Read(j, "WasFound", c.WasFound);
            layout.candys.push_back(std::move(c));
        }
    }
    if (auto it = root.find("cellLayout"); it != root.end() && it->is_array()) {
        for (const Json& row : *it) {
            if (!row.is_array()) return std::nullopt;
            std::vector<MiningCellData> r;
            for (const Json& j : row) {
                // Skipping a bad cell would move the rest of its row one column to the left, so
                // the text is refused here too.
                if (!j.is_object()) return std::nullopt;
                MiningCellData cell;
                Read(j, "id", cell.id);
                Read(j, "posX", cell.posX);
                Read(j, "posY", cell.posY);
                Read(j, "candyId", cell.candyId);
                Read(j, "candyType", cell.candyType);
                Read(j, "broken", cell.broken);
                r.push_back(cell);
            }
            layout.cellLayout.push_back(std::move(r));
        }
    }
    return layout;
}

// Works in three passes, each relying on the one before: the grid's shape and cell ids, then each
// candy against the grid, then the cells back against the candies. It stops at the first problem.
bool MiningLayout::IsWellFormed(int side, std::string* problem) const {
    // Always returns false, so each check can store its reason and leave in one statement. A null
    // problem is allowed.
    auto fail = [problem](std::string text) {
        if (problem) *problem = std::move(text);
        return false;
    };
    // A stage without a configuration row has side 0 and is refused here, before the side is used
    // as a size.
    if (side <= 0 || static_cast<int>(cellLayout.size()) != side) return fail("the grid is not " + std::to_string(side) + " rows");
    for (int r = 0; r < side; ++r) {
        const auto& row = cellLayout[static_cast<size_t>(r)];
        if (static_cast<int>(row.size()) != side) return fail("row " + std::to_string(r) + " is not " + std::to_string(side) + " cells");
        for (int c = 0; c < side; ++c) {
            const MiningCellData& cell = row[static_cast<size_t>(c)];
            // Ids count along the rows from 0: with side 5, the cell in row 2, column 3 must have
            // id 13.
            if (cell.posX != r || cell.posY != c || cell.id != r * side + c) {
                return fail("cell [" + std::to_string(r) + "," + std::to_string(c) + "] is not at its own place");
            }
            if (cell.candyId != -1 && (cell.candyId < 1 || cell.candyId > static_cast<int>(candys.size()))) {
                return fail("cell " + std::to_string(cell.id) + " names candy " + std::to_string(cell.candyId));
            }
        }
    }
    // Which candy covers each cell, indexed like the cell ids. 0 can mean none because candy ids
    // start at 1.
    std::vector<int> owner(static_cast<size_t>(side * side), 0);
    for (size_t k = 0; k < candys.size(); ++k) {
        const MiningCandyData& candy = candys[k];
        const int id = static_cast<int>(k) + 1;
        // The id must equal the position plus one, since CandyIsUnClock and RefreshCandyState
        // index the list with it.
        if (candy.Id != id) return fail("candy " + std::to_string(id) + " has id " + std::to_string(candy.Id));
        if (candy.Size.x <= 0 || candy.Size.y <= 0 || static_cast<int>(candy.Cells.size()) != candy.Size.x) {
            return fail("candy " + std::to_string(id) + " has no cells of its size");
        }
        for (int i = 0; i < candy.Size.x; ++i) {
            const auto& row = candy.Cells[static_cast<size_t>(i)];
            if (static_cast<int>(row.size()) != candy.Size.y) return fail("candy " + std::to_string(id) + " has no cells of its size");
            for (int j = 0; j < candy.Size.y; ++j) {
                const Pos2DInt p = row[static_cast<size_t>(j)];
                // Cells[0][0] exists by now: both sizes are above 0 and the first row's length has
                // been checked.
                const Pos2DInt origin = candy.Cells[0][0];
                // Must come before the position is used as an index into owner and the grid.
                if (p.x < 0 || p.y < 0 || p.x >= side || p.y >= side) return fail("candy " + std::to_string(id) + " leaves the grid");
                // Each position must be the origin plus its own indexes. With the origin at (1,
                // 2), Cells[1][2] has to be (2, 4).
                if (p.x != origin.x + i || p.y != origin.y + j) return fail("candy " + std::to_string(id) + " is not a rectangle");
                int& taken = owner[static_cast<size_t>(p.x * side + p.y)];
                if (taken != 0) return fail("candies " + std::to_string(taken) + " and " + std::to_string(id) + " overlap");
                taken = id;
                const MiningCellData& cell = cellLayout[static_cast<size_t>(p.x)][static_cast<size_t>(p.y)];
                if (cell.candyId != id || cell.candyType != candy.Type) return fail("a cell of candy " + std::to_string(id) + " does not name it");
            }
        }
    }
    // The pass above proves that covered cells name their candy; this one proves the reverse. A
    // stray cell naming a candy that lies elsewhere would be counted by BrokenValidCellCount.
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const MiningCellData& cell = cellLayout[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (cell.candyId != -1 && owner[static_cast<size_t>(r * side + c)] != cell.candyId) {
                return fail("cell " + std::to_string(cell.id) + " names a candy that does not cover it");
            }
        }
    }
    return true;
}

// --- Reward boxes -----------------------------------------------------------------------------------

namespace MiningBoxes {

Pairs Empty() { return Pairs(kCount, {false, false}); }

std::string ToJson(const Pairs& pairs) {
    Json list = Json::array();
    for (const auto& [unlocked, claimed] : pairs) list.push_back(Json{{"Key", unlocked}, {"Value", claimed}});
    return list.dump();
}

std::optional<Pairs> FromJson(const std::string& text) {
    // Comes before the parse, since an empty text is not valid JSON and would otherwise be refused
    // instead of meaning untouched boxes.
    if (text.empty()) return Empty();
    const Json list = Json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.size() != kCount) return std::nullopt;
    Pairs pairs;
    for (const Json& j : list) {
        if (!j.is_object()) return std::nullopt;
        auto k = j.find("Key"), v = j.find("Value");
        // Both members must be present and real booleans; nothing falls back to false, so a
        // damaged record is not taken for unclaimed boxes.
        if (k == j.end() || v == j.end() || !k->is_boolean() || !v->is_boolean()) return std::nullopt;
        pairs.emplace_back(k->get<bool>(), v->get<bool>());
    }
    return pairs;
}

}  // namespace MiningBoxes

}  // namespace lexora
