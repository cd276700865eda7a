#include "app/helpers/PathHelper.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"

namespace lexora {

using engine::Vec3;

namespace {
float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
}  // namespace

Vec3 Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    float u = Clamp01(t), r = 1 - u;
    return p0 * (r * r) + p1 * (2 * u * r) + p2 * (u * u);
}

Vec3 Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float u = Clamp01(t), r = 1 - u;
    return p0 * (r * r * r) + p1 * (3 * u * r * r) + p2 * (3 * u * u * r) + p3 * (u * u * u);
}

std::vector<Vec3> PathHelper::PathControlPointGenerator(const std::vector<Vec3>& path) {
    const size_t n = path.size();
    std::vector<Vec3> pts(n + 2);
    std::copy(path.begin(), path.end(), pts.begin() + 1);
    if (n < 2) return pts;
    pts[0] = pts[1] * 2 - pts[2];
    pts[n + 1] = pts[n] * 2 - pts[n - 1];
    if (pts[1] == pts[n]) {
        pts[0] = pts[n - 1];
        pts[n + 1] = pts[2];
    }
    return pts;
}

Vec3 PathHelper::Interp(const std::vector<Vec3>& pts, float t) {
    const int m = static_cast<int>(pts.size());
    if (m < 4) return m > 0 ? pts[0] : Vec3();
    const int numSections = m - 3;
    const int k = std::min(static_cast<int>(std::floor(t * static_cast<float>(numSections))), numSections - 1);
    const float u = t * static_cast<float>(numSections) - static_cast<float>(k);
    const Vec3 a = pts[k], b = pts[k + 1], c = pts[k + 2], d = pts[k + 3];
    return (b * 2 + (c - a) * u + (a * 2 - b * 5 + c * 4 - d) * (u * u) + (b * 3 - a - c * 3 + d) * (u * u * u)) * 0.5f;
}

void PathHelper::GetWayPoints(const std::vector<Vec3>& points, int amountRadio, std::vector<Vec3>& wayPoints) {
    if (points.size() < 2) {
        Log::Error("points is empty!");
        return;
    }
    wayPoints.clear();
    std::vector<Vec3> controls = PathControlPointGenerator(points);
    const int count = amountRadio * static_cast<int>(points.size() - 1);
    for (int i = 1; i <= count; ++i) {
        wayPoints.push_back(Interp(controls, static_cast<float>(i) / static_cast<float>(count)));
    }
}

float PathHelper::PathLength(const std::vector<Vec3>& path) {
    std::vector<Vec3> controls = PathControlPointGenerator(path);
    const int smooth = static_cast<int>(path.size()) * 20;
    float length = 0;
    Vec3 previous = Interp(controls, 0);
    for (int i = 1; i <= smooth; ++i) {
        Vec3 current = Interp(controls, static_cast<float>(i) / static_cast<float>(smooth));
        length += (current - previous).Length();
        previous = current;
    }
    return length;
}

}  // namespace lexora
