// The 3D tile scene "Tile" as the window and the driver see it. There is no 3D renderer: each tile is
// drawn as a picture of its card at its position projected through the scene camera, nearer over
// farther, with the collect bar's slot strip in front of the pile. Pointer input goes through
// ClickerTile3dBroadcaster, which casts a ray from the camera through the pointer against the tiles'
// layer and tells the game which tile was released, held or left, so a tap at a tile's drawn position
// picks it. Tile3dSceneAdapter sizes the camera and the slot strip for the screen and moves the camera
// back while a banner shows on screens that are not very tall.
#pragma once

#include <vector>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "engine/assets/BoundFields.h"

namespace lexora::tile3d {

class ClickerTile3dBroadcaster : public engine::Component {
public:
    static inline CallbackList<engine::GameObject*> OnMouseUpListner, OnMouseHoldDownListner, OnMouseLeaveListner;
    static inline engine::Handle<engine::GameObject> lastSelected;

    engine::Handle<Tile3DGame> game;

    // Pointer state from the scene's tap area (screen pixels from the screen's centre, y up).
    void PointerDown(engine::Vec2 p);
    void PointerMove(engine::Vec2 p);
    void PointerUp(engine::Vec2 p);
    // The tile object a ray through the screen point hits, or none.
    engine::GameObject* Pick(engine::Vec2 p) const;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ClickerTile3dBroadcaster"; }

private:
    bool held_ = false;
    bool released_ = false;
    engine::Vec2 position_;
};

class Tile3dSceneAdapter : public engine::Component {
public:
    static inline Tile3dSceneAdapter* Instance = nullptr;
    static inline CallbackList<> sceneMoveEvent;

    float DesignScreenWidthInUnit = kDesignScreenWidthInUnit;
    float cameraAngleX = 50;
    // The slot strip sprite's size in pixels.
    float spriteWidth = 600, spriteHeight = 110;
    bool mCanShowBanner = false;
    Framing framing;
    engine::Vec3 slotScale{1, 1, 1};
    engine::Handle<Tile3DGame> game;

    // Frames the camera for a screen of W x H pixels (the game's 720 x 1280 screen when it starts).
    void Frame(float screenWidth, float screenHeight);
    void AdapterBanner();
    // The slot strip's rectangle in screen pixels (x, y of its lower left corner, from the screen's
    // centre, y up; width; height).
    engine::Vec4 GetCollectSlotsScreenRect() const;
    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "Tile3dSceneAdapter"; }

private:
    void OnBannerSettingsChanged();
    bool listening_ = false;
};

// The pictures of the 3D tile scene, named by its background template ("UI/Tile3D/Tile3DBackground"):
// a tile's body (its card's icon drawn on it), the outline of a held tile, the collect bar.
class Tile3dPictures : public engine::Component {
public:
    std::string tile, outline, bar;
    std::string TypeName() const override { return "Tile3dPictures"; }

    LEXORA_FIELDS(Tile3dPictures, tile, outline, bar);
};

class Tile3dView : public engine::Component {
public:
    engine::Handle<Tile3DGame> game;
    engine::Handle<engine::GameObject> world, bar;
    engine::Handle<Tile3dPictures> pictures;
    // The particle burst played where three tiles vanish ("Effect/Eliminating", stopped until then).
    engine::Handle<engine::ParticleSystem> eliminatingEffect;

    void LateUpdate() override;
    std::string TypeName() const override { return "Tile3dView"; }
    // The screen point (720 x 1280 canvas, y down) where a tile is drawn.
    engine::Vec2 CanvasPoint(const TileEntity* tile) const;

private:
    engine::GameObject* PictureOf(TileEntity* tile);
    struct Picture {
        engine::Handle<TileEntity> tile;
        engine::Handle<engine::GameObject> picture;
    };
    std::vector<Picture> pictures_;
    int eliminationsShown_ = 0;
};

class Tile3dTapArea : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
public:
    engine::Handle<ClickerTile3dBroadcaster> broadcaster;
    engine::Handle<engine::GameObject> world;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    std::string TypeName() const override { return "Tile3dTapArea"; }

private:
    engine::Vec2 Local(engine::Vec2 screen) const;
};

// Builds the scene "Tile": its canvas under the pages, the tap area, the drawn world and bar, and the
// game with its camera, broadcaster and framing on the root.
void BuildTile3dScene();

}  // namespace lexora::tile3d
