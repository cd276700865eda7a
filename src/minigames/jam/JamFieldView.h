// The jam field drawn top-down on the play page, redrawn every frame from the driver's map: the cells
// (open, shut, decorative), the fixed items (spawners with their counters, pins, keys, locks,
// foliage), the blockers (ice with its hits, grass, twins bands), the tray's seven places with the
// holding row in front of them, and the figures (tinted by their colour; a covered disguised figure as
// its hood) where their movements have brought them. The page template names every picture. A figure
// is a button: a tap on it is a tap on the figure.
#pragma once

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora::jam {

class JamGrid;
class VirusItem;

class JamFieldView : public engine::Component {
public:
    static constexpr float kMaxCell = 70;
    static constexpr float kWidth = 600, kHeight = 880;

    // The pictures, named by the page template.
    std::string openCellPicture, shutCellPicture, decorCellPicture, slotPicture, holdingPicture, spawnerPicture, pinPicture, keyPicture,
        lockPicture, foliagePicture, icePicture, grassPicture, bandPicture, figurePicture, coveredFigurePicture;

    void Awake() override;
    void Update() override;
    void Redraw();
    std::string TypeName() const override { return "JamFieldView"; }

    // Where a cell's centre and a map position are drawn, from the page's top-left corner.
    engine::Vec2 CellCentre(int cell) const;
    engine::Vec2 ToView(engine::Vec3 position) const;
    float CellSize() const { return cell_; }

private:
    engine::Image* Mark(std::vector<engine::Handle<engine::Image>>& pool, size_t& used, engine::GameObject* layer);
    void Place(engine::Image* image, engine::Vec2 centre, engine::Vec2 size, const std::string& picture,
               engine::Color color = engine::Color::White(), bool sliced = false);
    void Label(engine::Image* image, const std::string& text);
    void Reset();

    engine::Handle<engine::GameObject> cells_, items_, figures_;
    std::vector<engine::Handle<engine::Image>> cellPool_, itemPool_;
    std::map<VirusItem*, engine::Handle<engine::Image>> figureMarks_;
    const JamGrid* grid_ = nullptr;
    float cell_ = kMaxCell;
    engine::Vec2 origin_{};

    LEXORA_FIELDS(JamFieldView, openCellPicture, shutCellPicture, decorCellPicture, slotPicture, holdingPicture,
                  spawnerPicture, pinPicture, keyPicture, lockPicture, foliagePicture, icePicture, grassPicture,
                  bandPicture, figurePicture, coveredFigurePicture);
};

}  // namespace lexora::jam
