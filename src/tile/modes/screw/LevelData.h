// A screw level as read from its text ("ScrewPackage/BundleResources/LevelDatas/{id}"), the package's
// settings asset GameConfig, the board shapes (each outline with its convex pieces) and the package's
// constants.
//
// A level is checked before it is played (CheckLevel): a level that breaks the rules' assumptions would
// otherwise read past the screw array or never end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace lexora::screw {

namespace Constant {
inline constexpr const char* SCREW_ROOT_PATH = "ScrewPackage/BundleResources/";
inline constexpr const char* SHAPE_ATLAS = "ScrewPackage/BundleResources/Atlas/Shape";
inline constexpr const char* LEVELDATA_PATH = "ScrewPackage/BundleResources/LevelDatas/";
inline constexpr const char* CONFIG_PATH = "ScrewPackage/BundleResources/ScrewGameConfig";
inline constexpr float SCREW_RADIUS = 0.25f;
// Layers of boards (physics layers "Layer0" to "GoldFlyAnimation") and hole slots.
inline constexpr int LAYER_COUNT = 8;
inline constexpr int HOLE_SLOT_COUNT = 7;
// Box2D takes convex pieces of at most this many vertices.
inline constexpr int MAX_PIECE_VERTICES = 8;
}  // namespace Constant

struct BoardData {
    std::string boardName;
    int layer = 0;
    engine::Vec3 position;
    engine::Vec3 eulerAngle;
    std::vector<int> screwIndex;
};

struct BoxData {
    int colorIndex = 0;
    int count = 0;
};

struct ScrewData {
    int colorIndex = 0;
    engine::Vec3 position;
    int groupID = 0;
};

struct LevelData {
    std::vector<BoardData> boards;
    std::vector<BoxData> boxes;
    std::vector<ScrewData> screws;
};

struct GameConfig {
    std::vector<engine::Color> boardColor;  // by board layer
    std::vector<engine::Color> screwColor;  // by colour index
};

// A board shape: its outline (counter-clockwise, in board units around the board's origin) and the
// convex pieces it is built from for the physics.
struct BoardShape {
    std::vector<engine::Vec2> outline;
    std::vector<std::vector<engine::Vec2>> pieces;
};
using ShapeAtlas = std::map<std::string, BoardShape>;

// Reads a level text: members matched by name, a missing member takes its default. False with the reason
// when the text is not a JSON object of that form.
bool ReadLevelData(const std::string& text, LevelData& out, std::string& error);
std::string WriteLevelData(const LevelData& level);

// What keeps a level from being played: screw ranges that are not contiguous in board order from index 0,
// a colour whose screws differ from its box holes, colours, layers or box sizes out of range, fewer than
// three screws (the first-level tutorial guides three), shapes the atlas lacks. Empty when it is sound.
// The atlas is not checked when it is null.
std::vector<std::string> CheckLevel(const LevelData& level, const GameConfig& config, const ShapeAtlas* shapes);

bool ReadGameConfig(const std::string& text, GameConfig& out, std::string& error);
bool ReadShapeAtlas(const std::string& text, ShapeAtlas& out, std::string& error);
// The problems of a shape: pieces that are not convex, counter-clockwise, of 3 to 8 vertices.
std::vector<std::string> CheckShape(const BoardShape& shape);

// Geometry shared by the shape build and the tests.
bool IsConvexCcw(const std::vector<engine::Vec2>& polygon);
bool PointInConvex(const std::vector<engine::Vec2>& polygon, engine::Vec2 p);

}  // namespace lexora::screw
