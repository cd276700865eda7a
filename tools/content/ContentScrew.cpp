/*
 * Turns three hand-written text files into checked puzzle data, holding everything in memory until
 * the last check has passed. Shapes are read first, then colours and the week, then layouts,
 * because checking and solving a layout needs the shape atlas and the colour config. A concave
 * outline is cut into triangles by ear clipping, and neighbouring triangles are then joined again
 * while the result stays convex and small enough. A malformed line stops the run at once, while
 * faults in layouts and in the week are gathered and printed together. Writing starts only when
 * that list is empty.
 */
#include "ContentScrew.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentText.h"
#include "tile/modes/screw/LevelData.h"
#include "tile/modes/screw/LevelSolver.h"

namespace lexora::content {

namespace fs = std::filesystem;
using screw::BoardShape;
using engine::Vec2;

namespace {

// Joined to the --assets directory for the JSON files; the week's CSV goes under --out instead.
constexpr const char* kPackage = "Bundles/ScrewPackage/BundleResources";

using text::CsvCell;
using text::Option;
using text::ToFloat;
using text::ToInt;
using text::Words;
using text::WriteText;

// Twice the signed area of triangle o, a, b: positive when the turn from a to b about o is
// counter-clockwise, zero when the three are in line. For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, with the modulo closing the last edge back to the first point. The sign carries
// the winding: the unit square taken counter-clockwise gives 1, taken clockwise -1.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
}

// Holds only for a counter-clockwise triangle. A point on an edge or corner counts as inside, so
// an ear that merely touches another vertex is refused.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) { return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0; }

// Ear clipping of a simple counter-clockwise polygon into triangles.
bool Triangulate(std::vector<Vec2> poly, std::vector<std::vector<Vec2>>& out) {
    // Works on its own copy of the polygon and removes one vertex per round, so a polygon of n
    // vertices takes n - 3 rounds before the last triangle is left.
    while (poly.size() > 3) {
        bool clipped = false;
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            // A reflex or nearly straight corner cannot be an ear; the tolerance also keeps
            // slivers of almost no area out of the pieces.
            if (Cross(a, b, c) <= 1e-6f) continue;
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                // The ear's own corners lie on its border, which InTriangle counts as inside, so
                // without this skip no ear would be found.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                inside = InTriangle(poly[j], a, b, c);
            }
            if (inside) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            // The erase has shifted the indices and made n stale, so the search starts again on
            // the smaller polygon.
            break;
        }
        // A whole round without an ear would repeat forever, so give up. The triangles cut so far
        // stay in out.
        if (!clipped) return false;
    }
    // The last three points may lie in one line; they add no piece then, and the call still
    // succeeds. At least three points must have been passed in.
    if (Cross(poly[0], poly[1], poly[2]) > 1e-6f) out.push_back(poly);
    return true;
}

bool Same(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; }

// The union of two convex polygons sharing the edge a->b of p (b->a of q), or empty.
std::vector<Vec2> Merge(const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
    // Two counter-clockwise neighbours run along their shared edge in opposite directions, which
    // is why b is looked for at q[j] and a right after it.
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (!Same(q[j], b) || !Same(q[(j + 1) % q.size()], a)) continue;
            std::vector<Vec2> merged;
            // p from b round to a, then q's vertices between a and b.
            for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(i + 1 + k) % p.size()]);
            // Starts at 2 because q[j] and q[j + 1] are b and a, already taken from p. The union
            // has p.size() + q.size() - 2 vertices: two triangles give a quadrilateral.
            for (size_t k = 2; k < q.size(); ++k) merged.push_back(q[(j + k) % q.size()]);
            return merged;
        }
    }
    // No shared edge; Decompose takes the empty result as a pair that cannot be joined.
    return {};
}

// Convex pieces of at most eight vertices: the triangles merged while the union stays convex.
bool Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    // An outline that already meets both limits stays whole, so a rect is one piece. A convex
    // outline with too many vertices still goes through the triangles.
    if (screw::IsConvexCcw(outline) && outline.size() <= static_cast<size_t>(screw::Constant::MAX_PIECE_VERTICES)) {
        pieces.push_back(outline);
        return true;
    }
    if (!Triangulate(outline, pieces)) return false;
    // Greedy: the first pair that fits is joined and the scan begins again, since the new piece
    // may now fit others. Each join leaves one piece fewer, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<Vec2> u = Merge(pieces[i], pieces[j]);
                if (u.empty() || u.size() > static_cast<size_t>(screw::Constant::MAX_PIECE_VERTICES) || !screw::IsConvexCcw(u)) continue;
                pieces[i] = std::move(u);
                // j is greater than i, so erasing it does not move the piece just stored at i.
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
    return true;
}


}  // namespace

// Returns 0 when every file was written and 1 on a failure, with the reason on stderr.
int ScrewCommand(const std::vector<std::string>& args) {
    const std::string content = Option(args, "--content"), out = Option(args, "--out"), assets = Option(args, "--assets");
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "lexora-content screw: %s\n", why.c_str());
        return 1;
    };
    if (content.empty() || out.empty() || assets.empty()) return fail("usage: lexora-content screw --content DIR --out DIR --assets DIR");
    const fs::path dir = fs::path(content) / "screw";
    // Takes the faults of layouts and of the week, so one run can report several; the readers
    // below return on their first fault.
    std::vector<std::string> errors;

    // shapes.txt: "shape NAME x,y x,y ..." (the outline, counter-clockwise) or "rect NAME W H".
    screw::ShapeAtlas shapes;
    // The ordered kind keeps the keys in the order they were added, so Shape.json follows
    // shapes.txt.
    nlohmann::ordered_json atlas = nlohmann::ordered_json::object();
    {
        std::ifstream in(dir / "shapes.txt");
        if (!in) return fail("cannot read " + (dir / "shapes.txt").string());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // A '#' starts a comment anywhere in the line. Without one, find gives npos and substr
            // keeps the whole line.
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            const std::string where = "shapes.txt:" + std::to_string(n) + ": ";
            BoardShape shape;
            if (w[0] == "rect" && w.size() == 4) {
                float width = 0, height = 0;
                if (!ToFloat(w[2], width) || !ToFloat(w[3], height)) return fail(where + "a rect wants a width and a height");
                // Centred on the origin and listed counter-clockwise from the lower left: a 2 by 1
                // rect runs from (-1, -0.5) to (1, 0.5).
                shape.outline = {{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}};
            } else if (w[0] == "shape" && w.size() >= 5) {
                // Points start at the third word, so the minimum of five words gives the three
                // points that Triangulate needs.
                for (size_t i = 2; i < w.size(); ++i) {
                    const size_t comma = w[i].find(',');
                    float x = 0, y = 0;
                    // Split at the first comma. "1,2,3" is refused, because ToFloat must use up
                    // all of "2,3".
                    if (comma == std::string::npos || !ToFloat(w[i].substr(0, comma), x) || !ToFloat(w[i].substr(comma + 1), y)) {
                        return fail(where + "a point is not x,y: " + w[i]);
                    }
                    shape.outline.push_back({x, y});
                }
                // Tested before Decompose, whose corner test takes counter-clockwise order for
                // granted. An outline of zero area is refused here as well.
                if (Area(shape.outline) <= 0) return fail(where + "the outline of " + w[1] + " is not counter-clockwise");
            } else {
                return fail(where + "want: shape NAME x,y x,y x,y ... | rect NAME W H");
            }
            if (!Decompose(shape.outline, shape.pieces)) return fail(where + "the outline of " + w[1] + " is not a simple polygon");
            for (const std::string& problem : screw::CheckShape(shape)) return fail(where + w[1] + ": " + problem);
            nlohmann::ordered_json pieces = nlohmann::json::array(), outline = nlohmann::json::array();
            for (Vec2 p : shape.outline) outline.push_back({p.x, p.y});
            for (const auto& piece : shape.pieces) {
                nlohmann::ordered_json points = nlohmann::json::array();
                for (Vec2 p : piece) points.push_back({p.x, p.y});
                pieces.push_back(points);
            }
            atlas[w[1]] = {{"outline", outline}, {"pieces", pieces}};
            shapes[w[1]] = std::move(shape);
        }
    }

    // settings.txt: the colours and the week.
    screw::GameConfig config;
    text::TileWeek week;
    {
        std::ifstream in(dir / "settings.txt");
        if (!in) return fail("cannot read " + (dir / "settings.txt").string());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            const std::string where = "settings.txt:" + std::to_string(n) + ": ";
            if ((w[0] == "screwColor" || w[0] == "boardColor") && (w.size() == 4 || w.size() == 5)) {
                // Alpha stays 1 when a line gives only three numbers: "screwColor 1 0.5 0" becomes
                // 1, 0.5, 0, 1.
                float c[4] = {1, 1, 1, 1};
                for (size_t i = 1; i < w.size(); ++i) {
                    if (!ToFloat(w[i], c[i - 1])) return fail(where + "a colour wants numbers");
                }
                (w[0] == "screwColor" ? config.screwColor : config.boardColor).push_back({c[0], c[1], c[2], c[3]});
            } else if (std::string error; text::ReadWeekSetting(w, "layouts", week, error)) {
                // ReadWeekSetting also returns true for a setting it knows but finds malformed, so
                // the error text has to be looked at apart from the result.
                if (!error.empty()) return fail(where + error);
            } else {
                return fail(where + "unknown setting: " + line);
            }
        }
        // Catches a file with no playon line at all. WeekRow writes one cell per price, and the
        // header has four such columns, so another count would shift the cells after them.
        if (week.playon.size() != 4) return fail("settings.txt: playon wants four prices");
    }

    // levels.txt: "layout ID", then its boxes ("box COLOUR COUNT"), boards ("board SHAPE layer L at X Y
    // [angle A]") each followed by its screws ("screw COLOUR X Y", in the board's frame).
    std::map<int, screw::LevelData> layouts;
    {
        std::ifstream in(dir / "levels.txt");
        if (!in) return fail("cannot read " + (dir / "levels.txt").string());
        int n = 0;
        // Points into the map below; std::map does not move its elements when others are added, so
        // it stays valid until the next layout line changes it.
        screw::LevelData* level = nullptr;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            const std::string where = "levels.txt:" + std::to_string(n) + ": ";
            if (w[0] == "layout" && w.size() == 2) {
                int id = 0;
                if (!ToInt(w[1], id) || layouts.count(id)) return fail(where + "a new layout id wanted");
                level = &layouts[id];
            } else if (!level) {
                // Stands before the box, board and screw branches, which use level without a test.
                return fail(where + "a layout line comes first");
            } else if (w[0] == "box" && w.size() == 3) {
                screw::BoxData box;
                if (!ToInt(w[1], box.colorIndex) || !ToInt(w[2], box.count)) return fail(where + "box COLOUR COUNT");
                level->boxes.push_back(box);
            } else if (w[0] == "board" && (w.size() == 7 || w.size() == 9) && w[2] == "layer" && w[4] == "at") {
                screw::BoardData board;
                board.boardName = w[1];
                float x = 0, y = 0, a = 0;
                // With seven words the angle stays 0. "board plate layer 2 at 0 1.5 angle 45" has
                // nine, and the eighth must then be the word angle.
                if (!ToInt(w[3], board.layer) || !ToFloat(w[5], x) || !ToFloat(w[6], y) || (w.size() == 9 && (w[7] != "angle" || !ToFloat(w[8], a)))) {
                    return fail(where + "board SHAPE layer L at X Y [angle A]");
                }
                board.position = {x, y, 0};
                board.eulerAngle = {0, 0, a};
                level->boards.push_back(board);
            } else if (w[0] == "screw" && w.size() == 4 && !level->boards.empty()) {
                screw::ScrewData s;
                float x = 0, y = 0;
                if (!ToInt(w[1], s.colorIndex) || !ToFloat(w[2], x) || !ToFloat(w[3], y)) return fail(where + "screw COLOUR X Y");
                s.position = {x, y, 0};
                // Must come before the push_back, while the size is still the new screw's index.
                // Screws are numbered through the whole layout: if the first board has two, it
                // holds 0 and 1, and the next board starts at 2.
                level->boards.back().screwIndex.push_back(static_cast<int>(level->screws.size()));
                level->screws.push_back(s);
            } else {
                return fail(where + "unknown line: " + line);
            }
        }
    }

    for (auto& [id, level] : layouts) {
        for (const std::string& problem : screw::CheckLevel(level, config, &shapes)) errors.push_back("layout " + std::to_string(id) + ": " + problem);
        // The list is shared by the layouts, so after the first fault the later ones are still
        // checked but no longer searched for a win. The solver thus gets only levels that passed
        // CheckLevel.
        if (!errors.empty()) continue;
        const screw::SolveResult solved = screw::SolveLevel(level, shapes);
        if (!solved.won) errors.push_back("layout " + std::to_string(id) + " cannot be played to a win (" + std::to_string(solved.nodes) + " positions tried)");
    }
    std::string levels = text::kWeekHeader;
    for (int level = 1; level <= week.levels; ++level) {
        auto it = week.boards.find(level);
        if (it == week.boards.end()) {
            errors.push_back("level " + std::to_string(level) + " names no layout");
            continue;
        }
        // The list is split only for checking and goes into the row as it was written: "3,7" looks
        // up layouts 3 and 7, then becomes one quoted CSV cell.
        std::istringstream ids(it->second);
        for (std::string id; std::getline(ids, id, ',');) {
            int v = 0;
            if (!ToInt(id, v) || !layouts.count(v)) errors.push_back("level " + std::to_string(level) + " names layout " + id + ", which levels.txt does not lay");
        }
        // The first level's layouts carry the rules tutorial, which guides screws 0, 1 and 2.
        levels += text::WeekRow(week, level, it->second);
    }
    // Nothing has been written up to here, so a refused run leaves earlier output as it was.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "lexora-content screw: %s\n", e.c_str());
        return 1;
    }
    std::string error;
    const fs::path root = fs::path(assets) / kPackage;
    nlohmann::ordered_json settings;
    // Set up as arrays first, so that a list without colours is written as [] and not as null.
    settings["boardColor"] = nlohmann::json::array();
    settings["screwColor"] = nlohmann::json::array();
    for (const auto& c : config.boardColor) settings["boardColor"].push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    for (const auto& c : config.screwColor) settings["screwColor"].push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    // The first write to fail ends the chain, and error names that file; files written before it
    // stay in place.
    if (!WriteText(fs::path(out) / "db" / "Static.db" / "Tile_LevelConfig_Screw.csv", levels, error) ||
        !WriteText(root / "Atlas" / "Shape.json", atlas.dump(1) + "\n", error) ||
        !WriteText(root / "ScrewGameConfig.json", settings.dump(1) + "\n", error)) {
        return fail(error);
    }
    for (const auto& [id, level] : layouts) {
        if (!WriteText(root / "LevelDatas" / (std::to_string(id) + ".json"), screw::WriteLevelData(level) + "\n", error)) return fail(error);
    }
    return 0;
}

}  // namespace lexora::content
