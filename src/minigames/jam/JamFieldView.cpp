/*
 * Draws JamManager's current map as UI images, worked out afresh on each frame. Cells and fixed
 * items use pooled images that are handed out in order and re-dressed, and the ones left over are
 * switched off. Figures get an image of their own, bound to the figure's pointer, because it
 * carries the tap listener. Redraw settles grid_ and cell_ first, since ToView and the sizes after
 * it are computed from them. When the map changes, the figure images are thrown away and the pools
 * live on.
 */
#include "minigames/jam/JamFieldView.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam {

namespace {

// Colours that tint the white pictures: the holding row a little see-through, a figure being born fading in.
constexpr engine::Color kHolding{1, 1, 1, 0.8f};

engine::GameObject* Layer(const char* name, engine::GameObject* parent) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {JamFieldView::kWidth, JamFieldView::kHeight});
    return node;
}

}  // namespace

void JamFieldView::Awake() {
    cells_ = Layer("Cells", gameObject());
    items_ = Layer("Items", gameObject());
    figures_ = Layer("Figures", gameObject());
    // Read once, here. ToView answers relative to this view's own corner, and CellCentre adds
    // origin_ to get to the page's corner.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) origin_ = rect->AnchoredPosition();
}

void JamFieldView::Update() { Redraw(); }

// The marks are keyed by raw figure pointers, so they go when the map changes. The pooled images
// hold no such pointer and stay for the next map.
void JamFieldView::Reset() {
    for (auto& [figure, mark] : figureMarks_) {
        if (engine::Image* image = mark.Get()) engine::Destroy(image->gameObject());
    }
    figureMarks_.clear();
}

// The half cell moves from a cell's edge to its middle, and y is negated because the view counts
// down from its top. With cell_ at 70, cell 0 at (min, 0, max) comes out as (35, -35).
engine::Vec2 JamFieldView::ToView(engine::Vec3 position) const {
    const JamGrid* grid = grid_ ? grid_ : JamManager::GetSingleton()->JamGridMono();
    const float min = grid ? grid->GetMin() : 0, max = grid ? grid->GetMax() : 0;
    return {(position.x - min + 0.5f) * cell_, -(max - position.z + 0.5f) * cell_};
}

// Also works before Redraw has seen a new map: grid_ and cell_ still belong to the previous one
// then, so the size is worked out here. With no map it answers the view's own corner.
engine::Vec2 JamFieldView::CellCentre(int cell) const {
    const JamGrid* grid = JamManager::GetSingleton()->JamGridMono();
    if (!grid) return origin_;
    if (grid != grid_) {
        // Not drawn yet: the cell size the map will be drawn at.
        const float g = static_cast<float>(grid->gridSize);
        // Must stay equal to the formula in Redraw, or a spot asked for early misses the cell
        // drawn later. For gridSize 10 the limits are 70, 600 / 10 = 60 and 880 / 14 = 62.9, so 60
        // wins; for 8 they are 70, 75 and 73.3, so 70 wins.
        const float size = std::min({kMaxCell, kWidth / g, kHeight / (g + 4)});
        const engine::Vec3 p = grid->TileIndexToPosition(cell);
        return {origin_.x + (p.x - grid->GetMin() + 0.5f) * size, origin_.y - (grid->GetMax() - p.z + 0.5f) * size};
    }
    const engine::Vec2 at = ToView(grid->TileIndexToPosition(cell));
    return {origin_.x + at.x, origin_.y + at.y};
}

// Hands out the next pooled image, or makes one when the pool is used up or the handle is dead. On
// return pool[used - 1] is the image given back, which Redraw relies on when it labels cells.
engine::Image* JamFieldView::Mark(std::vector<engine::Handle<engine::Image>>& pool, size_t& used, engine::GameObject* layer) {
    if (used < pool.size()) {
        engine::Image* image = pool[used++].Get();
        if (image) {
            image->gameObject()->SetActive(true);
            return image;
        }
    }
    engine::GameObject* node = engine::CreateUINode("Mark", layer);
    engine::Image* image = node->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    engine::GameObject* label = engine::CreateUINode("Label", node);
    label->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Text* text = label->AddComponent<engine::Text>();
    text->SetFontSize(22);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color(0.15f, 0.1f, 0.05f, 1));
    text->SetRaycastTarget(false);
    if (used < pool.size()) {
        pool[used - 1] = image;
    } else {
        pool.emplace_back(image);
        used = pool.size();
    }
    return image;
}

// Runs for each mark on each frame, so the sprite and the type are set only where they differ from
// the last use. The centre is measured from the layer's top-left corner.
void JamFieldView::Place(engine::Image* image, engine::Vec2 centre, engine::Vec2 size, const std::string& picture, engine::Color color,
                         bool sliced) {
    image->gameObject()->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, centre, size);
    if (image->spriteName() != picture) image->LoadSprite(picture);
    const engine::Image::Type type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    if (image->type() != type) image->SetType(type);
    image->SetColor(color);
}

// Also called with an empty text, because a reused mark still carries its last one: an image that
// showed a spawner's counter may be a lock in the next frame.
void JamFieldView::Label(engine::Image* image, const std::string& text) {
    if (engine::GameObject* label = image->gameObject()->FindChild("Label")) {
        if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
    }
}

void JamFieldView::Redraw() {
    JamManager* manager = JamManager::GetSingleton();
    const JamGrid* grid = manager->JamGridMono();
    // Has to come before any figure is looked up: a new figure may get the address of a former one
    // and would then find that one's mark and listener.
    if (grid != grid_) {
        Reset();
        grid_ = grid;
    }
    size_t cellsUsed = 0, itemsUsed = 0;
    if (grid) {
        const float g = static_cast<float>(grid->gridSize);
        cell_ = std::min({kMaxCell, kWidth / g, kHeight / (g + 4)});
        const engine::Vec2 square{cell_ - 3, cell_ - 3};
        for (const TerrainTile* t : grid->Terrain()) {
            // The block name is chosen when the map is built and tells a playing cell from a
            // decorative one, while t->walkable changes later and tells an open playing cell from
            // a shut one.
            const bool walkableCell = std::string(t->blockName) == "dirt_block";
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(grid->TileIndexToPosition(t->index)), square,
                  !walkableCell ? decorCellPicture : t->walkable ? openCellPicture : shutCellPicture);
            Label(cellPool_[cellsUsed - 1].Get(), "");
        }
        // The tray's places and the holding row in front of them.
        for (int k = 0; k < Board::MaxReplaceNum; ++k) {
            const engine::Vec3 place = manager->SlotPosition(k);
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(place), square, slotPicture);
            Label(cellPool_[cellsUsed - 1].Get(), "");
            // A smaller z lies lower on the page, so -1.2 puts the holding place 1.2 cells below
            // its slot: 84 units at a cell of 70.
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(place + engine::Vec3(0, 0, -1.2f)), square * 0.8f, holdingPicture, kHolding);
            Label(cellPool_[cellsUsed - 1].Get(), "");
        }
        for (TileItem* item : grid->TileItems()) {
            const engine::Vec2 at = ToView(grid->TileIndexToPosition(item->index));
            engine::Image* mark = nullptr;
            std::string text;
            switch (item->tileItemType) {
                case TileItemType::Spawn: {
                    auto* spawner = static_cast<SpawnItem*>(item);
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, at, square * 0.9f, spawnerPicture);
                    text = std::to_string(spawner->Counter());
                    break;
                }
                case TileItemType::Pin: {
                    auto* pin = static_cast<PinItem*>(item);
                    if (!pin->shown) break;
                    // The bar is centred between the pin's two ends and covers affectRange + 1
                    // cells less 10 units. With affectRange 2 and a cell of 70 it is 200 long and
                    // 21 thick.
                    const engine::Vec2 far = ToView(grid->TileIndexToPosition(pin->FarIndex()));
                    const engine::Vec2 mid{(at.x + far.x) * 0.5f, (at.y + far.y) * 0.5f};
                    const bool across = pin->direction == Direction::Left || pin->direction == Direction::Right;
                    const float length = cell_ * static_cast<float>(pin->affectRange + 1) - 10;
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, mid, across ? engine::Vec2{length, cell_ * 0.3f} : engine::Vec2{cell_ * 0.3f, length}, pinPicture, engine::Color::White(),
                          true);
                    break;
                }
                case TileItemType::Key:
                case TileItemType::Lock:
                    if (item->State() == VirusState::Dead) break;
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, at, square * 0.7f, item->tileItemType == TileItemType::Key ? keyPicture : lockPicture);
                    break;
                case TileItemType::Foliage:
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, at, square * 0.8f, foliagePicture);
                    break;
                default: break;
            }
            if (mark) Label(mark, text);
        }
        for (Blocker* b : grid->GetBlockersByType(BlockerType::Ice)) {
            if (b->blood <= 0) continue;
            engine::Image* mark = Mark(itemPool_, itemsUsed, items_.Get());
            Place(mark, ToView(grid->TileIndexToPosition(b->index)), square, icePicture);
            Label(mark, std::to_string(b->blood));
        }
        for (Blocker* b : grid->GetBlockersByType(BlockerType::Grass)) {
            engine::Image* mark = Mark(itemPool_, itemsUsed, items_.Get());
            Place(mark, ToView(grid->TileIndexToPosition(b->index)), square, grassPicture);
            Label(mark, "");
        }
        for (Blocker* b : grid->GetBlockersByType(BlockerType::Twins)) {
            auto* band = static_cast<TwinsBlocker*>(b);
            if (!band->adhesionsShown) continue;
            VirusItem* a = band->spawnOrder >= 0 && band->Spawner() ? band->Spawner()->Current() : grid->FigureAt(band->index);
            VirusItem* c = band->spawnOrder >= 0 ? nullptr : grid->FigureAt(band->affectIndex);
            auto* fa = dynamic_cast<FigureItem*>(a);
            auto* fc = dynamic_cast<FigureItem*>(c);
            // The figures' own positions are used, so the band follows them while they move; an
            // end without a figure falls back to the centre of its cell.
            const engine::Vec2 p = fa ? ToView(fa->position) : ToView(grid->TileIndexToPosition(band->index));
            const engine::Vec2 q = fc ? ToView(fc->position) : ToView(grid->TileIndexToPosition(band->affectIndex));
            engine::Image* mark = Mark(itemPool_, itemsUsed, items_.Get());
            const float dx = std::abs(q.x - p.x), dy = std::abs(q.y - p.y);
            // At least a quarter cell each way: two figures side by side at a cell of 70 give 70
            // by 17.5, where dy alone would give no height.
            Place(mark, {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}, {std::max(dx, cell_ * 0.25f), std::max(dy, cell_ * 0.25f)}, bandPicture,
                  engine::Color::White(), true);
            Label(mark, "");
        }
    }
    // Marks used by an earlier frame but not by this one would otherwise stay on screen. With no
    // map both counts are 0 and the whole pools are switched off.
    for (size_t i = cellsUsed; i < cellPool_.size(); ++i) {
        if (engine::Image* image = cellPool_[i].Get()) image->gameObject()->SetActive(false);
    }
    for (size_t i = itemsUsed; i < itemPool_.size(); ++i) {
        if (engine::Image* image = itemPool_[i].Get()) image->gameObject()->SetActive(false);
    }
    if (!grid) return;
    for (VirusItem* figure : grid->Figures()) {
        auto* f = dynamic_cast<FigureItem*>(figure);
        if (!f) continue;
        engine::Handle<engine::Image>& handle = figureMarks_[figure];
        engine::Image* mark = handle.Get();
        if (!mark) {
            engine::GameObject* node = engine::CreateUINode("Figure", figures_.Get());
            mark = node->AddComponent<engine::Image>();
            mark->SetRaycastTarget(true);
            engine::Button* button = node->AddComponent<engine::Button>();
            const JamGrid* owner = grid;
            button->onClick.AddListener(this, [owner, figure] {
                // The mark stays with its map; a tap after the map changed reaches nothing.
                if (JamManager::GetSingleton()->JamGridMono() == owner) figure->OnItemClick();
            });
            engine::GameObject* label = engine::CreateUINode("Label", node);
            label->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            engine::Text* text = label->AddComponent<engine::Text>();
            text->SetFontSize(22);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            text->SetColor(engine::Color(1, 1, 1, 1));
            text->SetRaycastTarget(false);
            handle = mark;
        }
        const VirusState s = f->State();
        // An invisible figure keeps its mark and listener and is just switched off, so it can come
        // back without a new one.
        const bool visible = s != VirusState::Hide && s != VirusState::Dead && f->scale > 0.01f;
        mark->gameObject()->SetActive(visible);
        if (!visible) continue;
        auto* fake = dynamic_cast<FakeItem*>(f);
        const bool covered = fake && fake->covered;
        engine::Color colour = covered ? engine::Color::White() : manager->GetMaterial(f->virusColor);
        if (s == VirusState::Born) colour.a = 0.55f;
        const float side = cell_ * 0.8f * f->scale;
        Place(mark, ToView(f->position), {side, side}, covered ? coveredFigurePicture : figurePicture, colour);
        Label(mark, "");
    }
}

}  // namespace lexora::jam
