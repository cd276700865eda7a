// Curve mathematics: Bezier points and a Catmull-Rom spline through a list of points.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace lexora {

class Bezier {
public:
    // Quadratic and cubic Bezier points; t is clamped to 0..1.
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
};

class PathHelper {
public:
    // The input points with each end extended by its first segment (a closed loop wraps instead).
    static std::vector<engine::Vec3> PathControlPointGenerator(const std::vector<engine::Vec3>& path);
    // The spline point at t (0..1) over the control points.
    static engine::Vec3 Interp(const std::vector<engine::Vec3>& pts, float t);
    // amountRadio x (points - 1) points of the spline after the start point; fewer than two points log
    // "points is empty!" and leave the list alone.
    static void GetWayPoints(const std::vector<engine::Vec3>& points, int amountRadio, std::vector<engine::Vec3>& wayPoints);
    // Length of the spline measured as 20 straight pieces per input point.
    static float PathLength(const std::vector<engine::Vec3>& path);
    // Debug lines show only in an editor; this build has none, so these draw nothing.
    static void DrawPathHelper(const std::vector<engine::Vec3>& path, engine::Color color) {}
    static void DrawPathBezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, engine::Color color) {}
};

}  // namespace lexora
