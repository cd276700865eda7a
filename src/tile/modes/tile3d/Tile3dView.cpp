/*
 * Draws the 3D tile game on a flat 720 by 1280 canvas and turns touches into notices about tiles.
 * BuildTile3dScene creates the components and connects them. The tap area converts pointer
 * positions and the broadcaster stores them; its Update then casts a ray and tells the listeners
 * which tile is held, left or released. The adapter sets up the game's camera, which both the
 * picking and the drawing use, so a touch meets the tile seen there. The view reads the game's
 * tiles in LateUpdate and gives them pictures, sized, shaded and sorted by depth.
 */
#include "tile/modes/tile3d/Tile3dView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tile/modes/tile3d/Tile3dResLoader.h"

namespace lexora::tile3d {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kCanvasWidth = 720, kCanvasHeight = 1280;
// The camera looks at the pile's centre from this far back.
constexpr float kCameraDistance = 30;
}  // namespace

// --- ClickerTile3dBroadcaster --------------------------------------------------------------------------

void ClickerTile3dBroadcaster::PointerDown(Vec2 p) {
    // The pointer calls only record; the picking waits for Update, so several moves within a frame
    // cost one ray.
    held_ = true;
    position_ = p;
}

void ClickerTile3dBroadcaster::PointerMove(Vec2 p) { position_ = p; }

void ClickerTile3dBroadcaster::PointerUp(Vec2 p) {
    held_ = false;
    // Kept apart from held_, so a press and release that both fall between two frames still count
    // as a tap in the next Update.
    released_ = true;
    position_ = p;
}

// The ray test yields a body number, which is matched against the tiles in chessboradItems. A tile
// that has left that list is not picked, even when its body is the one hit.
engine::GameObject* ClickerTile3dBroadcaster::Pick(Vec2 p) const {
    Tile3DGame* g = game.Get();
    if (!g || !g->Physics()) return nullptr;
    const Ray ray = g->tile3dMainCamera.ScreenPointToRay(p);
    const std::optional<int> body = g->Physics()->RayCast(ray.origin, ray.direction, 9999, Tile3dConst::TileLayerMask);
    if (!body) return nullptr;
    for (TileEntity* tile : g->chessboradItems) {
        if (tile->body == *body) return tile->gameObject();
    }
    return nullptr;
}

void ClickerTile3dBroadcaster::Update() {
    // A release is handled ahead of a hold and alone in its frame. The tile held last gets its
    // leave first; then the tile under the release point, which may be a different one, gets the
    // up.
    if (released_) {
        released_ = false;
        if (engine::GameObject* last = lastSelected.Get()) OnMouseLeaveListner(last);
        lastSelected = nullptr;
        if (engine::GameObject* hit = Pick(position_)) OnMouseUpListner(hit);
    } else if (held_) {
        engine::GameObject* hit = Pick(position_);
        engine::GameObject* last = lastSelected.Get();
        if (hit) {
            // Sliding from one tile to another sends the leave before the new hold. Resting on a
            // tile sends the hold again in each Update, so a listener has to bear repeats.
            if (last && last != hit) OnMouseLeaveListner(last);
            lastSelected = hit;
            OnMouseHoldDownListner(hit);
        } else if (last) {
            OnMouseLeaveListner(last);
        }
    }
}

// The listener lists are static; left filled, they would carry this scene's listeners into the
// next one.
void ClickerTile3dBroadcaster::OnDestroy() {
    OnMouseUpListner.Clear();
    OnMouseHoldDownListner.Clear();
    OnMouseLeaveListner.Clear();
    lastSelected = nullptr;
}

// --- Tile3dSceneAdapter ----------------------------------------------------------------------------------

void Tile3dSceneAdapter::Awake() { Instance = this; }

void Tile3dSceneAdapter::OnDestroy() {
    // Another adapter may have taken Instance since Awake; in that case it is left alone.
    if (Instance == this) Instance = nullptr;
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_RemoveAD, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
        EventDispatcher::RemoveEventListener(EventKey::E_PlayerTagChange, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
        EventDispatcher::RemoveEventListener(EventKey::E_ADConfigChange, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
    }
}

// Needs game to be set beforehand: without it the framing is computed but reaches neither the
// camera nor the bar's width.
void Tile3dSceneAdapter::Frame(float W, float H) {
    framing = ComputeFraming(W, H, cameraAngleX, spriteWidth, spriteHeight, DesignScreenWidthInUnit);
    slotScale = framing.slotScale;
    if (Tile3DGame* g = game.Get()) {
        OrthoCamera& camera = g->tile3dMainCamera;
        camera.angleX = cameraAngleX;
        camera.orthographicSize = framing.orthographicSize;
        camera.pixelWidth = kCanvasWidth;
        camera.pixelHeight = kCanvasHeight;
        // Stepping back from the origin along the view direction keeps the pile's centre in
        // mid-view at any cameraAngleX. The position is overwritten here, so the banner's shift
        // has to be added afterwards.
        camera.position = Vec3(0, 0, 0) - camera.Forward() * kCameraDistance;
        g->eliminateBgWidth = spriteWidth / 100 * slotScale.x;
        g->eliminateBgScaleX = slotScale.x;
    }
    if (!framing.bannerAdapts) return;
    AdapterBanner();
    // listening_ keeps a second Frame from adding the listeners again and tells OnDestroy whether
    // there are any to remove. A player who has removed the ads gets none.
    if (!CommonMethod::HaveRemoveAdsProp() && !listening_) {
        listening_ = true;
        EventDispatcher::AddEventListener(EventKey::E_RemoveAD, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
        EventDispatcher::AddEventListener(EventKey::E_PlayerTagChange, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
        EventDispatcher::AddEventListener(EventKey::E_ADConfigChange, this, &Tile3dSceneAdapter::OnBannerSettingsChanged);
    }
}

void Tile3dSceneAdapter::OnBannerSettingsChanged() { AdapterBanner(); }

void Tile3dSceneAdapter::AdapterBanner() {
    // The shift is a difference added to the camera's present position. When it is 0,
    // sceneMoveEvent stays silent; otherwise the event fires after the move, so its listeners read
    // the new place.
    const float shift = BannerShift(AdvertsApi::Current().CanShowBanner(), mCanShowBanner);
    if (shift == 0) return;
    if (Tile3DGame* g = game.Get()) g->tile3dMainCamera.position.z += shift;
    sceneMoveEvent();
}

engine::Vec4 Tile3dSceneAdapter::GetCollectSlotsScreenRect() const {
    Tile3DGame* g = game.Get();
    if (!g) return {};
    const Vec2 c = g->tile3dMainCamera.WorldToScreen(g->eliminateBgPosition);
    const float sx = slotScale.x;
    // Left edge, lower edge, width and height around the bar's centre, with the x scale used for
    // the height too. A centre at (0, -400), a sprite of 600 by 100 and a scale of 1 give (-300,
    // -450, 600, 100).
    return {c.x - spriteWidth * sx / 2, c.y - spriteHeight * sx / 2, spriteWidth * sx, spriteHeight * sx};
}

// --- Tile3dView ------------------------------------------------------------------------------------------

namespace {
// The top face over the side band (sideShare of the drawn height), both lit by `light` (1 full).
void ShadeTile(engine::GameObject* picture, float sideShare, float light) {
    // The side gets at most 0.6 of the height, so the face keeps at least 40 percent even for a
    // thick tile or a low camera.
    const float share = std::clamp(sideShare, 0.0f, 0.6f);
    if (engine::GameObject* face = picture->FindChild("Face")) {
        // The face begins where the band's share ends: with 0.3 it takes the upper 70 percent,
        // while the side runs up to 0.42 and its last 0.12 lies hidden under the face.
        if (auto* rect = engine::RectTransform::Of(face)) rect->SetAnchorMin({0, share});
        if (auto* image = face->GetComponent<engine::Image>()) image->SetColor({light, light, light * 0.96f, 1});
        // Only cards with a sprite have this node; the letters of the others keep their own colour
        // at any light.
        if (engine::GameObject* icon = face->FindChild("Card/Icon")) {
            if (auto* image = icon->GetComponent<engine::Image>()) image->SetColor({light, light, light, 1});
        }
    }
    if (engine::GameObject* side = picture->FindChild("Side")) {
        // The band reaches a little under the face, whose rounded corners would otherwise show a gap.
        if (auto* rect = engine::RectTransform::Of(side)) rect->SetAnchorMax({1, std::min(1.0f, share + 0.12f)});
        if (auto* image = side->GetComponent<engine::Image>()) image->SetColor({0.58f * light, 0.46f * light, 0.34f * light, 1});
    }
}
}  // namespace

Vec2 Tile3dView::CanvasPoint(const TileEntity* tile) const {
    Tile3DGame* g = game.Get();
    if (!g || !tile) return {kCanvasWidth / 2, kCanvasHeight / 2};
    const Vec2 s = g->tile3dMainCamera.WorldToScreen(tile->gameObject()->Position());
    // WorldToScreen counts from the canvas centre with y upward, the result from the top left with
    // y downward: (100, 200) becomes (460, 440).
    return {kCanvasWidth / 2 + s.x, kCanvasHeight / 2 - s.y};
}

// Returns the tile's picture and builds it on the first request. The children are made in drawing
// order, shadow, outline, side and face, so each covers the one before. None of them takes
// raycasts, which lets a touch through to the tap area on the background.
engine::GameObject* Tile3dView::PictureOf(TileEntity* tile) {
    for (const Picture& p : pictures_) {
        // An entry whose picture has been destroyed does not count, and the tile gets a new one.
        if (p.tile.Get() == tile && p.picture) return p.picture.Get();
    }
    const Tile3dPictures* names = pictures.Get();
    engine::GameObject* picture = engine::GameObject::Create(tile->Id, world.Get());
    picture->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The shadow the tile casts down and to the right, behind everything of the tile.
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", picture);
    shadow->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {7, -9}, {6, 6});
    auto* shade = shadow->AddComponent<engine::Image>();
    // names is null when the background has no Tile3dPictures; the images are then left without a
    // sprite.
    if (names) shade->LoadSprite(names->tile);
    shade->SetColor({0.1f, 0.06f, 0.02f, 0.45f});
    shade->SetRaycastTarget(false);
    engine::GameObject* outline = engine::GameObject::Create("Outline", picture);
    // Stretched over the picture and 16 larger, the ring stands out by 8 on each side, with its
    // middle covered by the side and the face.
    outline->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {16, 16});
    auto* ring = outline->AddComponent<engine::Image>();
    if (names) ring->LoadSprite(names->outline);
    ring->SetType(engine::Image::Type::Sliced);
    ring->SetColor({1, 0.9f, 0.2f, 1});
    ring->SetRaycastTarget(false);
    outline->SetActive(false);
    // The tile's side (its thickness, seen from the camera's height) under its top face.
    engine::GameObject* side = engine::GameObject::Create("Side", picture);
    // A starting value, like the face's anchors below; ShadeTile moves the border between the two
    // whenever the tile is shown.
    side->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* sideImage = side->AddComponent<engine::Image>();
    if (names) sideImage->LoadSprite(names->tile);
    sideImage->SetRaycastTarget(false);
    engine::GameObject* face = engine::GameObject::Create("Face", picture);
    face->AddComponent<engine::RectTransform>()->Set({0, 0.2f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = face->AddComponent<engine::Image>();
    if (names) image->LoadSprite(names->tile);
    image->SetRaycastTarget(false);
    // The card's face: its icon on the tile's top; a card without an icon shows the first letters of
    // its id instead.
    const std::string icon = Tile3dResLoader::SpritePath(tile->Id);
    if (!icon.empty()) {
        engine::GameObject* card = engine::GameObject::Create("Card", face);
        card->AddComponent<engine::RectTransform>()->Set({0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        engine::GameObject* iconNode = engine::GameObject::Create("Icon", card);
        iconNode->AddComponent<engine::RectTransform>()->Set({0.06f, 0.06f}, {0.94f, 0.94f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* iconImage = iconNode->AddComponent<engine::Image>();
        iconImage->LoadSprite(icon);
        iconImage->SetPreserveAspect(true);
        iconImage->SetRaycastTarget(false);
    } else {
        engine::GameObject* label = engine::GameObject::Create("Label", face);
        label->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<engine::Text>();
        // A one-letter id shows its single letter, since substr stops at the end of the string.
        text->SetText(tile->Id.substr(0, 2));
        text->SetFontSize(26);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor({0.15f, 0.1f, 0.05f, 1});
        text->SetRaycastTarget(false);
    }
    // The picture hangs under world and not under the tile, so it does not go with the tile; this
    // entry lets LateUpdate find and destroy it.
    pictures_.push_back({tile, picture});
    return picture;
}

// Places the bar, drops the pictures of destroyed tiles, measures the pile, updates the pictures
// and then sorts them. The pile is measured in a loop of its own because the shading needs the
// final lowest and highest values before the first tile is lit.
void Tile3dView::LateUpdate() {
    Tile3DGame* g = game.Get();
    engine::GameObject* ground = g ? g->ground.Get() : nullptr;
    if (!g || !ground || !world) return;
    const OrthoCamera& camera = g->tile3dMainCamera;
    const float ppu = camera.PixelsPerUnit();
    if (engine::GameObject* b = bar.Get()) {
        const Vec2 c = camera.WorldToScreen(g->eliminateBgPosition);
        if (auto* rect = engine::RectTransform::Of(b)) {
            rect->SetAnchoredPosition(c);
            rect->SetSizeDelta({g->eliminateBgWidth * ppu, 1.1f * ppu * 0.75f});
        }
    }
    // The pictures of tiles that are gone (a rebuilt level) go with them.
    std::erase_if(pictures_, [](const Picture& p) {
        // Three cases: an active tile keeps its picture, a destroyed tile loses both picture and
        // entry, and a tile that is only inactive keeps its picture for when it returns.
        if (p.tile && p.tile->gameObject()->ActiveSelf()) return false;
        if (!p.tile && p.picture) engine::Destroy(p.picture.Get());
        return !p.tile;
    });
    std::vector<std::pair<float, engine::GameObject*>> drawn;
    // The pile's height range: lower tiles are drawn darker, so the layers read apart.
    float low = 0, high = 0;
    // Tells the first tile from the rest, so heights from 2 to 5 give that range and not 0 to 5.
    bool any = false;
    auto inPile = [g](const TileEntity* t) { return std::find(g->chessboradItems.begin(), g->chessboradItems.end(), t) != g->chessboradItems.end(); };
    for (engine::GameObject* child : ground->Children()) {
        auto* tile = child->GetComponent<TileEntity>();
        // A tile outside the pile would stretch the range and change the light of the others, so
        // it is left out.
        if (!tile || !child->ActiveSelf() || tile->removed || !inPile(tile)) continue;
        const float y = child->Position().y;
        low = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any = true;
    }
    for (engine::GameObject* child : ground->Children()) {
        auto* tile = child->GetComponent<TileEntity>();
        if (!tile) continue;
        engine::GameObject* picture = PictureOf(tile);
        const bool shown = child->ActiveSelf() && !tile->removed;
        picture->SetActive(shown);
        // A hidden tile keeps its picture but takes no part in the sorting.
        if (!shown) continue;
        const Vec3 p = child->Position();
        const Vec3 half = tile->templateHalfExtents.Scale(child->LocalScale());
        const float s = std::sin(camera.angleX * 3.14159265f / 180), c = std::cos(camera.angleX * 3.14159265f / 180);
        // From the camera's angle the top face is shortened by the sine and the upright side by
        // the cosine. At 60 degrees, half extents of 0.5, 0.25 and 0.5 give a top of about 0.87
        // and a side of 0.25, so the side takes about 0.22 of the picture. The tile's own rotation
        // does not enter.
        const float top = 2 * half.z * s, thickness = 2 * half.y * c;
        if (auto* rect = engine::RectTransform::Of(picture)) {
            rect->SetAnchoredPosition(camera.WorldToScreen(p));
            rect->SetSizeDelta({2 * half.x * ppu, (top + thickness) * ppu});
        }
        const float sideShare = top + thickness > 0 ? thickness / (top + thickness) : 0;
        // In a pile reaching from 0 to 4, a tile at 0 gets 0.62, one at 2 gets 0.81 and one at 4
        // gets 1. A pile no taller than 0.01 is fully lit, which avoids dividing by almost
        // nothing, and so are tiles outside it.
        const float light = inPile(tile) && high - low > 0.01f ? 0.62f + 0.38f * (p.y - low) / (high - low) : 1.0f;
        ShadeTile(picture, sideShare, light);
        if (engine::GameObject* outline = picture->FindChild("Outline")) outline->SetActive(tile->outline);
        drawn.emplace_back(camera.Depth(p), picture);
    }
    // Farther first, so nearer tiles are drawn over them.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The stable sort leaves tiles of equal depth in the ground's child order, so they do not swap
    // places between frames. Index 0 stays with the bar, the first child made under World; hidden
    // pictures get no index and end up after the numbered ones.
    int index = 1;  // after the bar
    for (auto& [depth, picture] : drawn) picture->SetSiblingIndex(index++);
    if (engine::ParticleSystem* burst = eliminatingEffect.Get()) {
        burst->gameObject()->SetAsLastSibling();
        // A change of the counter starts the burst, so it plays once and not in each frame. Two
        // eliminations between frames show as one burst at the latest eliminatedAt.
        if (g->eliminations != eliminationsShown_) {
            eliminationsShown_ = g->eliminations;
            if (auto* rect = engine::RectTransform::Of(burst->gameObject())) rect->SetAnchoredPosition(camera.WorldToScreen(g->eliminatedAt));
            // Stopping and clearing first lets a burst that is still running start over at the new
            // place.
            burst->Stop(true, true);
            burst->Play();
        }
    }
}

// --- Tile3dTapArea -------------------------------------------------------------------------------------

Vec2 Tile3dTapArea::Local(Vec2 screen) const {
    Vec2 local;
    // World is a rectangle without size at the root's centre, so the local point has the centre
    // origin that the game's camera works with.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(engine::RectTransform::Of(world.Get()), screen, nullptr, &local);
    return local;
}

void Tile3dTapArea::OnPointerDown(engine::PointerEventData& e) {
    // Only button 0 plays; another button neither presses nor releases a tile.
    if (e.button != 0) return;
    if (auto* b = broadcaster.Get()) b->PointerDown(Local(e.position));
}

void Tile3dTapArea::OnPointerUp(engine::PointerEventData& e) {
    if (e.button != 0) return;
    if (auto* b = broadcaster.Get()) b->PointerUp(Local(e.position));
}

void Tile3dTapArea::OnDrag(engine::PointerEventData& e) {
    if (auto* b = broadcaster.Get()) b->PointerMove(Local(e.position));
}

// --- The scene ---------------------------------------------------------------------------------------

namespace {
constexpr const char* kBackgroundTemplate = "UI/Tile3D/Tile3DBackground";
constexpr const char* kEliminatingTemplate = "Effect/Eliminating";
}  // namespace

// The root's children are drawn in the order they are made, so the background has to come before
// World. The components are joined by handing each its game, and the listeners are added last,
// when the parts they reach exist.
void BuildTile3dScene() {
    engine::GameObject* root = engine::GameObject::Create("TileScene");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Over the word game's canvases, under the pages.
    canvas->sortingOrder = -1;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::RectTransform>();
    // The background and the scene's pictures come from their template.
    engine::GameObject* background = ResourcesManager::Instance()->Instantiate(kBackgroundTemplate, root);
    if (!background) {
        Log::Error(std::string("Tile3D: no template ") + kBackgroundTemplate);
        // A plain background takes the template's place, so the tap area still has an object to
        // sit on and the build goes on. It carries no Tile3dPictures, hence the null tests on
        // pictures.
        background = engine::GameObject::Create("Background", root);
        background->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        background->AddComponent<engine::Image>();
    }
    Tile3dPictures* pictures = background->GetComponent<Tile3dPictures>();
    auto* tapArea = background->AddComponent<Tile3dTapArea>();
    engine::GameObject* worldObject = engine::GameObject::Create("World", root);
    worldObject->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* barObject = engine::GameObject::Create("eliminateBg", worldObject);
    barObject->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 80});
    auto* barImage = barObject->AddComponent<engine::Image>();
    if (pictures) barImage->LoadSprite(pictures->bar);
    barImage->SetType(engine::Image::Type::Sliced);
    barImage->SetColor({0.62f, 0.42f, 0.24f, 1});
    barImage->SetRaycastTarget(false);
    // Holds the tile objects themselves, while their pictures live under World; the view pairs the
    // two in each LateUpdate.
    engine::GameObject* ground = engine::GameObject::Create("ground", root);
    auto* game = root->AddComponent<Tile3DGame>();
    game->ground = ground;
    auto* broadcaster = root->AddComponent<ClickerTile3dBroadcaster>();
    broadcaster->game = game;
    auto* adapter = root->AddComponent<Tile3dSceneAdapter>();
    // Set before Frame, which writes the camera and the bar's width through it.
    adapter->game = game;
    adapter->Frame(kCanvasWidth, kCanvasHeight);
    auto* view = root->AddComponent<Tile3dView>();
    view->game = game;
    view->world = worldObject;
    if (engine::GameObject* burst = ResourcesManager::Instance()->Instantiate(kEliminatingTemplate, worldObject)) {
        if (auto* particles = burst->GetComponentInChildren<engine::ParticleSystem>(true)) {
            // Keeps the effect quiet until the view sees an elimination, even if the template
            // would start by itself.
            particles->Stop(true, true);
            view->eliminatingEffect = particles;
        }
    } else {
        Log::Error(std::string("Tile3D: no template ") + kEliminatingTemplate);
    }
    view->bar = barObject;
    view->pictures = pictures;
    tapArea->broadcaster = broadcaster;
    tapArea->world = worldObject;
    // The game hears the broadcaster's notices for as long as it lives.
    engine::Handle<Tile3DGame> handle = game;
    // The lists are static but the game belongs to the scene, so the listeners hold a handle,
    // which gives null once the game is gone, instead of the bare pointer. The broadcaster's
    // OnDestroy empties the lists.
    ClickerTile3dBroadcaster::OnMouseUpListner.Add(game, [handle](engine::GameObject* t) {
        if (Tile3DGame* g = handle.Get()) g->OnTileRelease(t);
    });
    ClickerTile3dBroadcaster::OnMouseHoldDownListner.Add(game, [handle](engine::GameObject* t) {
        if (Tile3DGame* g = handle.Get()) g->OnTileHold(t);
    });
    ClickerTile3dBroadcaster::OnMouseLeaveListner.Add(game, [handle](engine::GameObject* t) {
        if (Tile3DGame* g = handle.Get()) g->OnTileLeave(t);
    });
}

}  // namespace lexora::tile3d
