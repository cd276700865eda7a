/*
 * Turns the screw mode's level, settings and shape texts from JSON into structs, writes levels
 * back to JSON, and checks levels and shapes. The readers clear their output first, and on a
 * malformed entry return false with a message in the error string, leaving whatever was read up to
 * then in the output. Reading a level checks only its structure, so rules such as screw order and
 * colour balance are tested by a separate call to CheckLevel, which gathers its findings in a
 * list. The atlas reader, by contrast, runs CheckShape itself and refuses a shape with any
 * problem. The polygon tests at the end share one signed cross product and expect
 * counter-clockwise vertices.
 */
#include "tile/modes/screw/LevelData.h"

#include <set>

#include <nlohmann/json.hpp>

namespace lexora::screw {

namespace {

using nlohmann::json;

// A member of the object when it has the type wanted; the default otherwise.
int IntOf(const json& j, const char* key) {
    auto it = j.find(key);
    // Only JSON integers count: 2 is read as 2, while 2.0, "2" and a missing key all give 0.
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
float FloatOf(const json& j, const char* key) {
    auto it = j.find(key);
    // Unlike IntOf, this takes integers as well as fractions, so a coordinate may be written 3 or
    // 3.0.
    return it != j.end() && it->is_number() ? it->get<float>() : 0.f;
}
engine::Vec3 VectorOf(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return {};
    return {FloatOf(*it, "x"), FloatOf(*it, "y"), FloatOf(*it, "z")};
}
const json* ArrayOf(const json& j, const char* key) {
    auto it = j.find(key);
    // The pointer refers into j, so it must not outlive the parsed document. Null stands for both
    // a missing key and a value that is not an array.
    return it != j.end() && it->is_array() ? &*it : nullptr;
}
json VectorJson(engine::Vec3 v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

bool ReadColor(const json& j, engine::Color& c) {
    if (!j.is_object()) return false;
    // A missing alpha means opaque. An alpha that is present but not a number goes through FloatOf
    // and becomes 0, as the other channels do.
    c = {FloatOf(j, "r"), FloatOf(j, "g"), FloatOf(j, "b"), j.contains("a") ? FloatOf(j, "a") : 1.f};
    return true;
}

// Appends to out without clearing it, so callers pass an empty vector. An empty array succeeds and
// adds nothing; a bad point stops the read with the earlier points already added.
bool ReadPolygon(const json& j, std::vector<engine::Vec2>& out) {
    if (!j.is_array()) return false;
    for (const json& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, negative when right, zero when the three are in line. For (0,0), (1,0), (1,1) it is 1.
float Cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

bool ReadLevelData(const std::string& text, LevelData& out, std::string& error) {
    out = {};
    // With exceptions switched off, bad syntax yields a discarded value, which is not an object,
    // so the check below catches both broken text and a wrong top-level type.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "the level text is not a JSON object";
        return false;
    }
    // A missing list of boards, boxes or screws is not an error here; it stays empty, and
    // CheckLevel reports an empty box list or too few screws.
    if (const json* boards = ArrayOf(j, "boards")) {
        for (const json& b : *boards) {
            if (!b.is_object()) {
                error = "a board is not an object";
                return false;
            }
            BoardData board;
            if (auto it = b.find("boardName"); it != b.end() && it->is_string()) board.boardName = it->get<std::string>();
            board.layer = IntOf(b, "layer");
            board.position = VectorOf(b, "position");
            board.eulerAngle = VectorOf(b, "eulerAngle");
            // The one required member of a board. It may be an empty list, but it must be there.
            const json* screws = ArrayOf(b, "screwIndex");
            if (!screws) {
                // The board being read is not yet in out.boards, so the size of that list is its
                // zero-based index.
                error = "board " + std::to_string(out.boards.size()) + " has no screwIndex list";
                return false;
            }
            for (const json& s : *screws) {
                if (!s.is_number_integer()) {
                    error = "board " + std::to_string(out.boards.size()) + " lists a screw index that is not an integer";
                    return false;
                }
                board.screwIndex.push_back(s.get<int>());
            }
            out.boards.push_back(std::move(board));
        }
    }
    if (const json* boxes = ArrayOf(j, "boxes")) {
        for (const json& b : *boxes) {
            if (!b.is_object()) {
                error = "a box is not an object";
                return false;
            }
            out.boxes.push_back({IntOf(b, "colorIndex"), IntOf(b, "count")});
        }
    }
    if (const json* screws = ArrayOf(j, "screws")) {
        for (const json& s : *screws) {
            if (!s.is_object()) {
                error = "a screw is not an object";
                return false;
            }
            out.screws.push_back({IntOf(s, "colorIndex"), VectorOf(s, "position"), IntOf(s, "groupID")});
        }
    }
    return true;
}

// Uses the same keys as ReadLevelData, so the text can be read back by it. The two must change
// together.
std::string WriteLevelData(const LevelData& level) {
    json boards = json::array(), boxes = json::array(), screws = json::array();
    for (const BoardData& b : level.boards) {
        boards.push_back(json{{"boardName", b.boardName},
                              {"layer", b.layer},
                              {"position", VectorJson(b.position)},
                              {"eulerAngle", VectorJson(b.eulerAngle)},
                              {"screwIndex", b.screwIndex}});
    }
    for (const BoxData& b : level.boxes) boxes.push_back(json{{"colorIndex", b.colorIndex}, {"count", b.count}});
    for (const ScrewData& s : level.screws) {
        screws.push_back(json{{"colorIndex", s.colorIndex}, {"position", VectorJson(s.position)}, {"groupID", s.groupID}});
    }
    return json{{"boards", boards}, {"boxes", boxes}, {"screws", screws}}.dump();
}

std::vector<std::string> CheckLevel(const LevelData& level, const GameConfig& config, const ShapeAtlas* shapes) {
    std::vector<std::string> problems;
    const int colours = static_cast<int>(config.screwColor.size());
    // A layer needs a board colour too, so the shorter limit wins. With no board colours the limit
    // is 0 and every board is reported.
    const int layers = std::min<int>(Constant::LAYER_COUNT, static_cast<int>(config.boardColor.size()));
    // The screw index expected next, carried across boards. Board 0 listing 0, 1, 2 and board 1
    // listing 3, 4 pass and leave 5; if board 1 began with 4, it would be reported where 3
    // follows.
    int next = 0;
    for (size_t i = 0; i < level.boards.size(); ++i) {
        const BoardData& b = level.boards[i];
        const std::string name = "board " + std::to_string(i);
        if (b.layer < 0 || b.layer >= layers) problems.push_back(name + " lies on layer " + std::to_string(b.layer) + ", outside 0 to " + std::to_string(layers - 1));
        // Without an atlas the shape names go unchecked.
        if (shapes && !shapes->count(b.boardName)) problems.push_back(name + " has the shape \"" + b.boardName + "\", which the atlas lacks");
        for (int index : b.screwIndex) {
            if (index != next) {
                problems.push_back(name + " lists screw " + std::to_string(index) + " where screw " + std::to_string(next) +
                                   " follows: the ranges are not contiguous in board order");
                break;
            }
            ++next;
        }
        // Once the sequence breaks, next no longer tells where later boards should start, so the
        // board loop ends rather than report follow-on errors.
        if (!problems.empty() && problems.back().find("contiguous") != std::string::npos) break;
    }
    // The total is compared only when the boards raised no problem, since next may have stopped
    // short otherwise.
    if (problems.empty() && next != static_cast<int>(level.screws.size())) {
        problems.push_back("the boards hold " + std::to_string(next) + " of the " + std::to_string(level.screws.size()) + " screws");
    }
    if (level.screws.size() < 3) problems.push_back("the level has " + std::to_string(level.screws.size()) + " screws, fewer than three");
    if (level.boxes.empty()) problems.push_back("the level has no box");
    std::map<int, int> screwsOf, holesOf;
    for (size_t i = 0; i < level.screws.size(); ++i) {
        const int c = level.screws[i].colorIndex;
        if (c < 0 || c >= colours) problems.push_back("screw " + std::to_string(i) + " has colour " + std::to_string(c) + ", outside 0 to " + std::to_string(colours - 1));
        ++screwsOf[c];
    }
    for (size_t i = 0; i < level.boxes.size(); ++i) {
        const BoxData& b = level.boxes[i];
        if (b.colorIndex < 0 || b.colorIndex >= colours) {
            problems.push_back("box " + std::to_string(i) + " has colour " + std::to_string(b.colorIndex) + ", outside 0 to " + std::to_string(colours - 1));
        }
        if (b.count < 1 || b.count > 4) problems.push_back("box " + std::to_string(i) + " has " + std::to_string(b.count) + " holes, outside 1 to 4");
        holesOf[b.colorIndex] += b.count;
    }
    // Gathers colours from both sides, so one that occurs only on screws or only on boxes is
    // compared too.
    std::set<int> all;
    for (auto& [c, n] : screwsOf) all.insert(c);
    for (auto& [c, n] : holesOf) all.insert(c);
    for (int c : all) {
        // Each colour needs exactly as many holes as screws: six screws fit boxes of 3 and 3, but
        // boxes of 4 and 3 give 7 holes and are reported. Indexing a colour absent from one map
        // yields 0.
        if (screwsOf[c] != holesOf[c]) {
            problems.push_back("colour " + std::to_string(c) + " has " + std::to_string(screwsOf[c]) + " screws for " + std::to_string(holesOf[c]) + " box holes");
        }
    }
    return problems;
}

bool ReadGameConfig(const std::string& text, GameConfig& out, std::string& error) {
    out = {};
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "the screw settings are not a JSON object";
        return false;
    }
    for (const char* key : {"boardColor", "screwColor"}) {
        const json* list = ArrayOf(j, key);
        auto& into = std::string(key) == "boardColor" ? out.boardColor : out.screwColor;
        // A missing list leaves its colours empty and is no error.
        if (!list) continue;
        for (const json& c : *list) {
            engine::Color colour;
            if (!ReadColor(c, colour)) {
                error = std::string("a colour of ") + key + " is not an object of r, g, b and a";
                return false;
            }
            into.push_back(colour);
        }
    }
    return true;
}

bool ReadShapeAtlas(const std::string& text, ShapeAtlas& out, std::string& error) {
    out.clear();
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "the shape atlas is not a JSON object";
        return false;
    }
    for (auto& [name, s] : j.items()) {
        BoardShape shape;
        // The object test must come first, because value() throws on anything that is not an
        // object.
        if (!s.is_object() || !ReadPolygon(s.value("outline", json::array()), shape.outline)) {
            error = "shape " + name + " has no outline of [x, y] points";
            return false;
        }
        for (const json& piece : s.value("pieces", json::array())) {
            std::vector<engine::Vec2> polygon;
            if (!ReadPolygon(piece, polygon)) {
                error = "shape " + name + " has a piece that is not a list of [x, y] points";
                return false;
            }
            shape.pieces.push_back(std::move(polygon));
        }
        // Returns on the first problem, so the error names just one. A shape without pieces is
        // refused here.
        for (const std::string& problem : CheckShape(shape)) {
            error = "shape " + name + ": " + problem;
            return false;
        }
        out[name] = std::move(shape);
    }
    return true;
}

std::vector<std::string> CheckShape(const BoardShape& shape) {
    std::vector<std::string> problems;
    if (shape.pieces.empty()) problems.push_back("it has no convex piece");
    for (size_t i = 0; i < shape.pieces.size(); ++i) {
        const auto& p = shape.pieces[i];
        if (p.size() < 3 || p.size() > static_cast<size_t>(Constant::MAX_PIECE_VERTICES)) {
            problems.push_back("piece " + std::to_string(i) + " has " + std::to_string(p.size()) + " vertices, outside 3 to 8");
        } else if (!IsConvexCcw(p)) {
            problems.push_back("piece " + std::to_string(i) + " is not convex and counter-clockwise");
        }
    }
    return problems;
}

bool IsConvexCcw(const std::vector<engine::Vec2>& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        // Every three consecutive vertices, wrapping round the end, must turn left. The small
        // threshold also rejects corners that are straight or nearly so, and repeated points; a
        // clockwise square gives negative values and fails.
        if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) <= 1e-6f) return false;
    }
    return true;
}

bool PointInConvex(const std::vector<engine::Vec2>& polygon, engine::Vec2 p) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        // A point right of any edge is outside; one on an edge gives 0 and counts as inside. For
        // the edge (0,0) to (1,0), the point (0.5,-0.1) gives -0.1 and is rejected. Clockwise
        // polygons would reject their own interior.
        if (Cross(polygon[i], polygon[(i + 1) % n], p) < 0) return false;
    }
    // Fewer than three vertices enclose nothing, and an empty polygon skips the loop entirely, so
    // the count decides here.
    return n >= 3;
}

}  // namespace lexora::screw
