/*
 * Builds level rows from word lists and replays generated boards without the engine. A SimBoard
 * copies a map's letters, with the answer and the position each belongs to, into a grid of 10
 * columns by 13 rows whose row 0 is the bottom. Erase takes one answer out, lets the letters above
 * fall and closes emptied columns; both solvers loop over it, one taking the first answer it can
 * read, the other following a given order. Solving uses the board up, so each attempt needs a
 * fresh SimBoard.
 */
#include "WordFixtures.h"

#include "app/helpers/WordText.h"

namespace lexora::testing {

LevelMapRow MakeRow(const std::vector<std::string>& words, int maxCols, int freeNum, int answerNum, int reverseRate,
                    int freeReverseRate, std::vector<int> reverseFlags) {
    // Shared by all calls in the process: the first row gets Id 40000 and LevelId 1, the next
    // 40001 and 2. Ids thus depend on the order of calls.
    static int nextId = 40000;
    LevelMapRow row;
    row.Id = nextId++;
    row.LevelId = row.Id - 39999;
    row.AnswerNum = answerNum;
    row.FreeNum = freeNum;
    row.ReverseRate = reverseRate;
    row.FreeReverseRate = freeReverseRate;
    row.MaxCols = maxCols;
    row.Theme = "1";
    // Words past the twentieth are dropped without notice. The reverse flags below pair with the
    // words by index.
    for (size_t i = 0; i < words.size() && i < 20; ++i) row.Words[i] = words[i];
    for (size_t i = 0; i < reverseFlags.size() && i < 20; ++i) row.WordsReverse[i] = reverseFlags[i];
    return row;
}

// Rows run from a small board to one that fills all 20 word slots. Each call makes them anew with
// fresh ids, so match rows of two calls by position, not by Id.
std::vector<LevelMapRow> FixtureLevels() {
    return {
        MakeRow({"CAT", "ACT"}, 5, 0, 2),
        MakeRow({"STONE", "NOTES", "TONE", "ONES", "SET"}, 6, 0, 2, 20),
        MakeRow({"PLANET", "PLANT", "LATE", "PANEL", "NEAT", "TAPE", "LEAP"}, 7, 2, 2, 30, 50),
        MakeRow({"GARDEN", "DANGER", "RANGE", "GRADE", "DEAN", "EARN", "RAGE", "READ", "GEAR"}, 8, 3, 3, 40, 50,
                {0, 1, 0, 0, 1, 0, 0, 0, 0}),
        MakeRow({"WINTER", "WRITE", "TWINE", "INTER", "TIRE", "WIRE", "RENT", "WENT", "TWIN", "WRIT", "TIN", "WIT"},
                9, 4, 3, 50, 50),
        MakeRow({"MOUNTAIN", "NATION", "MANTIS", "AMOUNT", "UNION", "MINT", "TOMB", "AUNT", "TUNA", "MOAN", "UNIT",
                 "OMIT", "TAIN", "MAIN", "NOUN", "ANT", "OAT", "NUT", "TAN", "MAT"},
                10, 6, 3, 50, 50),
    };
}

std::vector<std::string> BoardRows(const LevelMapBuilder& b) { return b.GridRows(); }

// A letter of 0 marks an empty place throughout the class.
SimBoard::SimBoard(const MapData& map) : columns_(map.mapColumnCount) {
    for (const MapCellData& c : map.cellsData) {
        g_[static_cast<size_t>(c.column)][static_cast<size_t>(c.row)] = c.letter;
        word_[static_cast<size_t>(c.column)][static_cast<size_t>(c.row)] = c.belongWordIndex;
        index_[static_cast<size_t>(c.column)][static_cast<size_t>(c.row)] = c.letterIndex;
    }
    for (const auto& a : map.remainAnswers) remain_.push_back(wordtext::ToU16(a));
    // remain_ shrinks as answers are erased, while words_ keeps the full list so that the word
    // index stored with each cell stays valid.
    for (const auto& a : map.allAnswers()) words_.push_back(wordtext::ToU16(a));
}

// Only the letter of the source is cleared; its word and letter index go stale, so check the
// letter before trusting them. Moving a place onto itself would erase it, which is why callers
// skip moves of zero distance.
void SimBoard::Move(int fx, int fy, int tx, int ty) {
    g_[static_cast<size_t>(tx)][static_cast<size_t>(ty)] = g_[static_cast<size_t>(fx)][static_cast<size_t>(fy)];
    word_[static_cast<size_t>(tx)][static_cast<size_t>(ty)] = word_[static_cast<size_t>(fx)][static_cast<size_t>(fy)];
    index_[static_cast<size_t>(tx)][static_cast<size_t>(ty)] = index_[static_cast<size_t>(fx)][static_cast<size_t>(fy)];
    g_[static_cast<size_t>(fx)][static_cast<size_t>(fy)] = 0;
}

// The steps are indexed by the orientation's value: 0 right, 1 up, 2 left, 3 down. A word of three
// letters from (2, 0) with value 0 checks columns 2, 3 and 4 of row 0. An empty word reads
// everywhere.
bool SimBoard::ReadsAt(const std::u16string& w, int x, int y, WordOrientation o) const {
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    for (size_t i = 0; i < w.size(); ++i) {
        int c = x + dx[static_cast<int>(o)] * static_cast<int>(i);
        int r = y + dy[static_cast<int>(o)] * static_cast<int>(i);
        if (c < 0 || c > 9 || r < 0 || r > 12) return false;
        char16_t ch = g_[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (ch == 0 || ch != w[i]) return false;
    }
    return true;
}

std::optional<SimBoard::Found> SimBoard::FirstReadable() const {
    for (int x = 0; x < 10; ++x) {
        // Stopping at the first empty place is enough because letters in a column have no gaps
        // between falls.
        for (int y = 0; y < 13 && g_[static_cast<size_t>(x)][static_cast<size_t>(y)] != 0; ++y) {
            for (int o = 0; o < 4; ++o) {
                for (size_t a = 0; a < remain_.size(); ++a)
                    if (ReadsAt(remain_[a], x, y, static_cast<WordOrientation>(o)))
                        return Found{x, y, static_cast<WordOrientation>(o), static_cast<int>(a)};
            }
        }
    }
    return std::nullopt;
}

// Takes any word, not only a remaining answer, and looks at every place.
bool SimBoard::IsReadable(const std::u16string& word) const {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 13; ++y)
            for (int o = 0; o < 4; ++o)
                if (ReadsAt(word, x, y, static_cast<WordOrientation>(o))) return true;
    return false;
}

void SimBoard::Erase(const Found& f) {
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    const std::u16string w = remain_[static_cast<size_t>(f.answer)];
    const int o = static_cast<int>(f.o);
    const bool horizontal = f.o == WordOrientation::Right || f.o == WordOrientation::Left;
    std::vector<std::pair<int, int>> cells;
    for (size_t i = 0; i < w.size(); ++i)
        cells.push_back({f.x + dx[o] * static_cast<int>(i), f.y + dy[o] * static_cast<int>(i)});
    // A horizontal answer takes one letter from each of several columns, so each column drops by
    // one: with row 1 removed, rows 2 and 3 become 1 and 2.
    if (horizontal) {
        for (auto [c, r] : cells) {
            g_[static_cast<size_t>(c)][static_cast<size_t>(r)] = 0;
            for (int k = r + 1; k < 13 && g_[static_cast<size_t>(c)][static_cast<size_t>(k)] != 0; ++k) Move(c, k, c, k - 1);
        }
    } else {
        int c = cells[0].first;
        // All letters go before anything falls, since a fall in between would shift the cells
        // still to be cleared. With rows 1 to 3 of five removed, row 4 lands on row 1.
        for (auto [cc, r] : cells) g_[static_cast<size_t>(cc)][static_cast<size_t>(r)] = 0;
        int count = 0;
        for (int r = 0; r < 13; ++r) {
            if (g_[static_cast<size_t>(c)][static_cast<size_t>(r)] == 0) continue;
            if (r != count) Move(c, r, c, count);
            ++count;
        }
    }
    // Later answers move down one index, so a Found obtained earlier must not be used after this.
    remain_.erase(remain_.begin() + f.answer);
    CloseColumns();
}

void SimBoard::CloseColumns() {
    // Rounds down: 5 and 6 columns both give 2. Columns up to the middle close to the right, the
    // others to the left.
    const int middleX = (columns_ - 1) / 2;
    auto moveColumn = [&](int from, int to) {
        for (int r = 0; r < 13 && g_[static_cast<size_t>(from)][static_cast<size_t>(r)] != 0; ++r) Move(from, r, to, r);
    };
    int empty = 0;
    // Going outward from the middle keeps each target free. If column 2 of 5 is empty, column 1
    // moves to 2 and then column 0 to 1. Row 0 alone shows whether a column is empty, so the falls
    // must be done first.
    for (int c = middleX; c >= 0; --c) {
        if (g_[static_cast<size_t>(c)][0] == 0) ++empty;
        else if (empty > 0) moveColumn(c, c + empty);
    }
    empty = 0;
    for (int c = middleX + 1; c <= 9; ++c) {
        if (g_[static_cast<size_t>(c)][0] == 0) ++empty;
        else if (empty > 0) moveColumn(c, c - empty);
    }
}

// Never backtracks: false means this order got stuck, not that no order works.
bool SimBoard::SolveGreedy() {
    while (!remain_.empty()) {
        auto f = FirstReadable();
        if (!f) return false;
        Erase(*f);
    }
    return true;
}

bool SimBoard::SolveByLayingOrder(const std::vector<int>& wordIndexes, std::string* why) {
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    for (int wi : wordIndexes) {
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 13; ++y)
                if (g_[static_cast<size_t>(x)][static_cast<size_t>(y)] != 0 &&
                    word_[static_cast<size_t>(x)][static_cast<size_t>(y)] == wi)
                    cells.push_back({x, y});
        std::u16string text = words_[static_cast<size_t>(wi)];
        if (cells.size() != text.size()) {
            if (why) *why = "answer " + std::to_string(wi) + " has " + std::to_string(cells.size()) + " cells";
            return false;
        }
        // Its own letters must read the answer as one straight run.
        int sx = -1, sy = -1;
        // Finds the start from the stored letter index; if there is none, sx stays -1 and every
        // direction fails the bounds check.
        for (auto [x, y] : cells)
            if (index_[static_cast<size_t>(x)][static_cast<size_t>(y)] == 0) sx = x, sy = y;
        std::optional<WordOrientation> dir;
        for (int o = 0; o < 4 && !dir; ++o) {
            bool ok = true;
            for (size_t i = 0; i < text.size() && ok; ++i) {
                int x = sx + dx[o] * static_cast<int>(i), y = sy + dy[o] * static_cast<int>(i);
                // The bounds come first to guard the array reads. Word and index are compared as
                // well as the letter, so an equal letter of another answer cannot fill in.
                ok = x >= 0 && x < 10 && y >= 0 && y < 13 && word_[static_cast<size_t>(x)][static_cast<size_t>(y)] == wi &&
                     index_[static_cast<size_t>(x)][static_cast<size_t>(y)] == static_cast<int>(i) &&
                     g_[static_cast<size_t>(x)][static_cast<size_t>(y)] == text[i];
            }
            if (ok) dir = static_cast<WordOrientation>(o);
        }
        if (!dir) {
            if (why) *why = "answer " + std::to_string(wi) + " is not one straight run when its turn comes";
            return false;
        }
        // Equal answers are interchangeable here, as Erase uses only the text and the cells given.
        int a = -1;
        for (size_t k = 0; k < remain_.size(); ++k)
            if (remain_[k] == text) a = static_cast<int>(k);
        if (a < 0) return false;
        Erase(Found{sx, sy, *dir, a});
    }
    // An order that leaves out an answer fails here, with why left unset.
    return remain_.empty();
}

}  // namespace lexora::testing
