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

constexpr engine::Color kOpen{0.93f, 0.88f, 0.76f, 1};
constexpr engine::Color kShut{0.78f, 0.71f, 0.58f, 1};
constexpr engine::Color kDecor{0.55f, 0.74f, 0.45f, 1};
constexpr engine::Color kPlace{0.86f, 0.80f, 0.90f, 1};
constexpr engine::Color kHolding{0.92f, 0.90f, 0.95f, 0.7f};
constexpr engine::Color kSpawner{0.45f, 0.36f, 0.70f, 1};
constexpr engine::Color kPin{0.55f, 0.36f, 0.18f, 1};
constexpr engine::Color kKey{0.95f, 0.78f, 0.20f, 1};
constexpr engine::Color kLock{0.50f, 0.52f, 0.56f, 1};
constexpr engine::Color kFoliage{0.20f, 0.50f, 0.22f, 1};
constexpr engine::Color kIce{0.70f, 0.90f, 1.0f, 0.55f};
constexpr engine::Color kBand{0.95f, 0.45f, 0.65f, 1};
constexpr engine::Color kCover{0.62f, 0.62f, 0.62f, 1};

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
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) origin_ = rect->AnchoredPosition();
}

void JamFieldView::Update() { Redraw(); }

void JamFieldView::Reset() {
    for (auto& [figure, mark] : figureMarks_) {
        if (engine::Image* image = mark.Get()) engine::Destroy(image->gameObject());
    }
    figureMarks_.clear();
}

engine::Vec2 JamFieldView::ToView(engine::Vec3 position) const {
    const JamGrid* grid = grid_ ? grid_ : JamManager::GetSingleton()->JamGridMono();
    const float min = grid ? grid->GetMin() : 0, max = grid ? grid->GetMax() : 0;
    return {(position.x - min + 0.5f) * cell_, -(max - position.z + 0.5f) * cell_};
}

engine::Vec2 JamFieldView::CellCentre(int cell) const {
    const JamGrid* grid = JamManager::GetSingleton()->JamGridMono();
    if (!grid) return origin_;
    if (grid != grid_) {
        // Not drawn yet: the cell size the map will be drawn at.
        const float g = static_cast<float>(grid->gridSize);
        const float size = std::min({kMaxCell, kWidth / g, kHeight / (g + 4)});
        const engine::Vec3 p = grid->TileIndexToPosition(cell);
        return {origin_.x + (p.x - grid->GetMin() + 0.5f) * size, origin_.y - (grid->GetMax() - p.z + 0.5f) * size};
    }
    const engine::Vec2 at = ToView(grid->TileIndexToPosition(cell));
    return {origin_.x + at.x, origin_.y + at.y};
}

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

void JamFieldView::Place(engine::Image* image, engine::Vec2 centre, engine::Vec2 size, engine::Color color) {
    image->gameObject()->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, centre, size);
    image->SetColor(color);
}

void JamFieldView::Label(engine::Image* image, const std::string& text) {
    if (engine::GameObject* label = image->gameObject()->FindChild("Label")) {
        if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
    }
}

void JamFieldView::Redraw() {
    JamManager* manager = JamManager::GetSingleton();
    const JamGrid* grid = manager->JamGridMono();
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
            const bool walkableCell = std::string(t->blockName) == "dirt_block";
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(grid->TileIndexToPosition(t->index)), square,
                  !walkableCell ? kDecor : t->walkable ? kOpen : kShut);
            Label(cellPool_[cellsUsed - 1].Get(), "");
        }
        // The tray's places and the holding row in front of them.
        for (int k = 0; k < Board::MaxReplaceNum; ++k) {
            const engine::Vec3 place = manager->SlotPosition(k);
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(place), square, kPlace);
            Label(cellPool_[cellsUsed - 1].Get(), "");
            Place(Mark(cellPool_, cellsUsed, cells_.Get()), ToView(place + engine::Vec3(0, 0, -1.2f)), square * 0.8f, kHolding);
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
                    Place(mark, at, square * 0.9f, kSpawner);
                    text = std::to_string(spawner->Counter());
                    break;
                }
                case TileItemType::Pin: {
                    auto* pin = static_cast<PinItem*>(item);
                    if (!pin->shown) break;
                    const engine::Vec2 far = ToView(grid->TileIndexToPosition(pin->FarIndex()));
                    const engine::Vec2 mid{(at.x + far.x) * 0.5f, (at.y + far.y) * 0.5f};
                    const bool across = pin->direction == Direction::Left || pin->direction == Direction::Right;
                    const float length = cell_ * static_cast<float>(pin->affectRange + 1) - 10;
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, mid, across ? engine::Vec2{length, cell_ * 0.3f} : engine::Vec2{cell_ * 0.3f, length}, kPin);
                    break;
                }
                case TileItemType::Key:
                case TileItemType::Lock:
                    if (item->State() == VirusState::Dead) break;
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, at, square * 0.6f, item->tileItemType == TileItemType::Key ? kKey : kLock);
                    text = item->tileItemType == TileItemType::Key ? "K" : "L";
                    break;
                case TileItemType::Foliage:
                    mark = Mark(itemPool_, itemsUsed, items_.Get());
                    Place(mark, at, square * 0.5f, kFoliage);
                    break;
                default: break;
            }
            if (mark) Label(mark, text);
        }
        for (Blocker* b : grid->GetBlockersByType(BlockerType::Ice)) {
            if (b->blood <= 0) continue;
            engine::Image* mark = Mark(itemPool_, itemsUsed, items_.Get());
            Place(mark, ToView(grid->TileIndexToPosition(b->index)), square, kIce);
            Label(mark, std::to_string(b->blood));
        }
        for (Blocker* b : grid->GetBlockersByType(BlockerType::Twins)) {
            auto* band = static_cast<TwinsBlocker*>(b);
            if (!band->adhesionsShown) continue;
            VirusItem* a = band->spawnOrder >= 0 && band->Spawner() ? band->Spawner()->Current() : grid->FigureAt(band->index);
            VirusItem* c = band->spawnOrder >= 0 ? nullptr : grid->FigureAt(band->affectIndex);
            auto* fa = dynamic_cast<FigureItem*>(a);
            auto* fc = dynamic_cast<FigureItem*>(c);
            const engine::Vec2 p = fa ? ToView(fa->position) : ToView(grid->TileIndexToPosition(band->index));
            const engine::Vec2 q = fc ? ToView(fc->position) : ToView(grid->TileIndexToPosition(band->affectIndex));
            engine::Image* mark = Mark(itemPool_, itemsUsed, items_.Get());
            const float dx = std::abs(q.x - p.x), dy = std::abs(q.y - p.y);
            Place(mark, {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}, {std::max(dx, cell_ * 0.15f), std::max(dy, cell_ * 0.15f)}, kBand);
            Label(mark, "");
        }
    }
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
        const bool visible = s != VirusState::Hide && s != VirusState::Dead && f->scale > 0.01f;
        mark->gameObject()->SetActive(visible);
        if (!visible) continue;
        auto* fake = dynamic_cast<FakeItem*>(f);
        engine::Color colour = fake && fake->covered ? kCover : manager->GetMaterial(f->virusColor);
        if (s == VirusState::Born) colour.a = 0.55f;
        const float side = cell_ * 0.72f * f->scale;
        Place(mark, ToView(f->position), {side, side}, colour);
        const char* label = fake && fake->covered ? "?" : s == VirusState::Moving || s == VirusState::WaitToPlace ? ">" : "";
        Label(mark, label);
    }
}

}  // namespace lexora::jam
