/*
 * Resolves a tap point to a screw, a board to break, or nothing. Reset loads the level and builds
 * a table from physics bodies back to boards, which Resolve uses to read the point query. Break
 * moves a board's screws to a separate list, and from then on they are found without regard to
 * covering layers.
 */
#include "tile/modes/screw/TapResolver.h"

#include <cmath>
#include <numbers>

#include "tile/modes/screw/LevelData.h"

namespace lexora::screw {

// Bodies index boardOfBody_ directly and gaps hold -1: boards with bodies 3 and 5 give a table of
// six entries. A board with a negative body gets no entry, so a tap cannot hit it.
void TapResolver::Reset(std::vector<TapBoard> boards, std::vector<engine::Vec2> screwLocal, std::vector<int> screwBoard) {
    boards_ = std::move(boards);
    screwLocal_ = std::move(screwLocal);
    screwBoard_ = std::move(screwBoard);
    shown_.assign(screwLocal_.size(), true);
    noParent_.clear();
    noParent_.reserve(screwLocal_.size());
    boardOfBody_.clear();
    for (size_t i = 0; i < boards_.size(); ++i) {
        const int body = boards_[i].body;
        if (body < 0) continue;
        if (body >= static_cast<int>(boardOfBody_.size())) boardOfBody_.resize(static_cast<size_t>(body) + 1, -1);
        boardOfBody_[static_cast<size_t>(body)] = static_cast<int>(i);
    }
}

// Rotates the local place by the board's angle, then adds its position: local (1, 0) on a board at
// (2, 3) turned by 90 degrees is at (2, 4). Without a board or physics the stored place is
// returned unchanged.
engine::Vec2 TapResolver::ScrewWorld(int screw) const {
    const engine::Vec2 local = screwLocal_.at(static_cast<size_t>(screw));
    const int board = screwBoard_.at(static_cast<size_t>(screw));
    if (board < 0 || !physics_) return local;
    const BodyPose pose = physics_->Pose(boards_[static_cast<size_t>(board)].body);
    const float a = pose.angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {pose.position.x + c * local.x - s * local.y, pose.position.y + s * local.x + c * local.y};
}

bool TapResolver::Within(int screw, engine::Vec2 p) const {
    if (!Shown(screw)) return false;
    const engine::Vec2 w = ScrewWorld(screw);
    const float dx = w.x - p.x, dy = w.y - p.y;
    // Compares squares to spare the root; a point exactly at the radius is outside.
    return dx * dx + dy * dy < Constant::SCREW_RADIUS * Constant::SCREW_RADIUS;
}

int TapResolver::GetNearestScrew(const TapBoard& board, engine::Vec2 p) const {
    for (int i = board.startIndex; i <= board.endIndex(); ++i) {
        if (Within(i, p)) return i;
    }
    return -1;
}

int TapResolver::GetNearestScrewFromNoParent(engine::Vec2 p) const {
    for (int i : noParent_) {
        if (Within(i, p)) return i;
    }
    return -1;
}

bool TapResolver::CheckScrewValid(int screw, int layer) const {
    // The top layer has nothing above it, so physics is not asked; for lower layers physics_ must
    // be set.
    if (layer + 1 >= Constant::LAYER_COUNT) return true;
    uint32_t mask = 0;
    for (int l = layer + 1; l < Constant::LAYER_COUNT; ++l) mask |= 1u << l;
    return !physics_->OverlapCircle(ScrewWorld(screw), Constant::SCREW_RADIUS, mask);
}

// If the first matching screw is covered, the result is -1; later screws of the board are not
// tried.
int TapResolver::OnClickBoard(int board, engine::Vec2 p) const {
    const TapBoard& b = boards_.at(static_cast<size_t>(board));
    const int s = GetNearestScrew(b, p);
    return s == -1 || CheckScrewValid(s, b.layerIndex) ? s : -1;
}

TapResult TapResolver::Resolve(engine::Vec2 p, bool usingHammer) {
    TapResult result;
    const int n = physics_ ? physics_->QueryPoint(p, hits_.data(), static_cast<int>(hits_.size())) : 0;
    // With no body under the point, the broken boards' screws are not looked up either.
    if (n == 0) return result;
    int hit = -1;
    for (int i = 0; i < n; ++i) {
        const int body = hits_[static_cast<size_t>(i)];
        const int board = body >= 0 && body < static_cast<int>(boardOfBody_.size()) ? boardOfBody_[static_cast<size_t>(body)] : -1;
        if (board < 0 || boards_[static_cast<size_t>(board)].broken) continue;
        if (hit < 0 || boards_[static_cast<size_t>(board)].layerIndex > boards_[static_cast<size_t>(hit)].layerIndex) hit = board;
    }
    if (hit < 0) {
        const int screw = GetNearestScrewFromNoParent(p);
        if (screw < 0) return result;
        return {TapResult::Kind::Screw, screw, -1};
    }
    // The hammer takes the board even when the point lies on a screw.
    if (usingHammer) return {TapResult::Kind::Break, -1, hit};
    const int a = OnClickBoard(hit, p);
    const int b = GetNearestScrewFromNoParent(p);
    if (a < 0 && b < 0) return result;
    bool takeA = b < 0;
    if (a >= 0 && b >= 0) {
        const engine::Vec2 wa = ScrewWorld(a), wb = ScrewWorld(b);
        const float da = (wa.x - p.x) * (wa.x - p.x) + (wa.y - p.y) * (wa.y - p.y);
        const float db = (wb.x - p.x) * (wb.x - p.x) + (wb.y - p.y) * (wb.y - p.y);
        takeA = da < db;
    }
    return takeA ? TapResult{TapResult::Kind::Screw, a, hit} : TapResult{TapResult::Kind::Screw, b, -1};
}

void TapResolver::Break(int board) {
    TapBoard& b = boards_.at(static_cast<size_t>(board));
    // A second break would add the same screws to noParent_ twice.
    if (b.broken) return;
    b.broken = true;
    if (physics_ && b.body >= 0) {
        physics_->SetTrigger(b.body, true);
        physics_->Freeze(b.body);
    }
    // screwBoard_ keeps its entries, so ScrewWorld still places these screws by the broken board's
    // body.
    for (int i = b.startIndex; i <= b.endIndex(); ++i) noParent_.push_back(i);
}

}  // namespace lexora::screw
