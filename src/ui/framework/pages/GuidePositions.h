// Where the tutorial pointers of the home page and of the level-complete view point: the world position of
// the part a tutorial names. The composition root installs the answers of the pages' features; absent,
// the zero vector.
#pragma once

#include <string>

#include "app/core/Port.h"
#include "engine/Math.h"

namespace lexora {

class GuidePositions : public Port<GuidePositions> {
public:
    virtual engine::Vec3 OnHomePage(const std::string& uiname) = 0;
    virtual engine::Vec3 OnLevelComplete(const std::string& uiname) = 0;

    class Absent;
};

class GuidePositions::Absent : public GuidePositions {
public:
    engine::Vec3 OnHomePage(const std::string&) override { return {}; }
    engine::Vec3 OnLevelComplete(const std::string&) override { return {}; }
};

}  // namespace lexora
