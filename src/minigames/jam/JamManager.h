// The jam puzzle's driver, the package's singleton: started by the tile activity with a chain of maps,
// it loads each map into the scene "Jam", places the camera, the floor and the tray, keeps the game
// state and decides when a map is won or lost and when the chain is done. Items call it for every step
// of a move (their way out, the tray queue, the triple check, the field check); the play page calls it
// for the three props and for continuing a lost map. It reaches the host only through the callback
// bundle; its scene references are weak handles, dropped when the scene goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "minigames/jam/Board.h"
#include "minigames/jam/JamClock.h"
#include "minigames/jam/JamGrid.h"
#include "minigames/jam/JamMap.h"
#include "minigames/jam/Singleton.h"
#include "minigames/jam/TerrainPool.h"
#include "tile/TileEnginesApi.h"

namespace lexora::jam {

// Where the camera and the tray stand for a map.
struct CameraPlacement {
    engine::Vec3 position;
    float pitch = 0;  // degrees downwards about the horizontal axis
    float fieldOfView = 0;
    engine::Vec3 trayPosition;
};

class JamManager : public Singleton<JamManager> {
    friend class SingletonFactory;

public:
    static constexpr float FieldOfView = 70;
    static constexpr float GameFiledOfView = 10.5f;

    void OnInit() override;
    void RegisterJamTriggerEvents(std::shared_ptr<JamTriggerEvents> bundle) { jamTriggerEvents_ = std::move(bundle); }
    const std::shared_ptr<JamTriggerEvents>& TriggerEvents() const { return jamTriggerEvents_; }
    // The scene's anchors and its camera (the object tagged "JamCamera"; none: maps are built but stay in
    // Start).
    void SetTransform(engine::GameObject* levelParent, engine::GameObject* buildParent, engine::GameObject* gameParent);
    // The scene is going: every scene reference and the floor and tray go with it.
    void OnSceneUnloaded();

    // Steps exchange.
    void UpdateStepsExchangeIndex(int levelId, int threshold);
    // Picks the entry of this load; false when the text is not well formed (nothing is picked).
    bool RefreshCurStepExchangeConfig(const std::string& stepsExchange);
    int ExchangeIndex() const { return exchangeIndex_; }
    const std::string& CurExchangeConfStr() const { return curExchangeConfStr_; }

    // Game flow. StartGame and LoadLevel are false when the map cannot be loaded (logged once); the map
    // then ends and the load-failure handler runs.
    bool StartGame(const std::vector<int>& levels);
    bool LoadLevel(int mapId);
    void EndGame(bool success);
    void PlaceItem(VirusItem* item);
    // The route out of the cell: none unless the game is playing (taps during a map's slide-in or after
    // its end move nothing) or when an immovable blocker covers the cell.
    std::optional<std::vector<int>> StartNavigation(int tileIndex);
    bool HasRoute(int tileIndex);
    void DetectMatch();
    void DetectGameState() { IsFinished(); }
    bool IsFinished();
    bool ContinueGame();
    void Replay();
    void StartNewGame();
    void ExitGame();
    void UnloadScene();
    void PlaySoundAction(const std::string& sound);
    // The per-frame step: the delayed calls fall due, the slide moves, the tray places.
    void Update(float deltaTime);

    // Props.
    bool Shuffle();
    bool Replace();
    bool Undo();
    int PutGridItemsBackInGridSpots();

    // Blockers.
    void DoTwinsBlocker(int index, SourceType sourceType);
    bool HideTwinsBlocker(int index);
    void DoIceBlocker();

    // Queries.
    int LevelIndex() const { return levelIndex_; }
    JamGrid* JamGridMono() const;
    Board* GetBoard() const { return board_.get(); }
    GameState State() const { return gameState_; }
    bool InGame() const { return gameState_ == GameState::Playing; }
    const std::vector<int>& LevelMaps() const { return levelMaps_; }
    engine::Vec3 TileIndexToPosition(int index) const;
    // Where tray place (or holding cell) k stands: a row centred on the tray's position.
    engine::Vec3 SlotPosition(int k) const;
    // The figure a tap on the cell reaches (a spawner's standing figure on its fed cell too).
    VirusItem* FigureAt(int index) const;
    TerrainTile* GetTerrainTile(int index) const;
    TileItem* GetTileItem(int index) const;
    TerrainTile* GetNeighborTerrainTile(int index, Direction direction) const;
    // The colour of item colour index 0 to 9 ("BundleResources/Materials/virus<n>", n = index + 1, read
    // as a "RRGGBB" text); white when it is not packaged.
    engine::Color GetMaterial(int index);
    static engine::Color ParseColor(const std::string& color);
    std::vector<int> BoardPlaceColorInfo() const { return board_ ? board_->GetPlaceColorInfo() : std::vector<int>{}; }
    bool CanReplace() const { return board_ && board_->CanReplace(); }
    int GetPurgeCount() const { return board_ ? board_->PurgeCount : 0; }
    int GetReplaceCount() const { return board_ ? board_->ReplaceCount() : 0; }
    int GetHandCardCount() const { return board_ ? board_->HandCount() : 0; }
    int GetHandCardColorCount() const { return board_ ? board_->HandColorCount() : 0; }
    int GetBeforeHandCardCount() const { return beforeHandCardNum_; }
    int GetBeforeHandCardColorCount() const { return beforeColorNum_; }
    std::string GetGridElementInfo() const;
    int GetGridItemCount() const;
    int GetGridGroupCount() const;
    // The camera and tray placement of the current map (also applied to the camera object).
    const CameraPlacement& Camera() const { return camera_; }
    // The screen the field of view is fitted to (the application's screen unless set).
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    static CameraPlacement PlaceCamera(float offsetX, float rowCount, int screenWidth, int screenHeight);

    TerrainPool& Pool() { return *pool_; }
    JamClock& Clock() { return *clock_; }
    // The random source of the colour deal and the shuffle (nullptr: the engine's shared generator).
    void SetRandom(std::mt19937* random) { random_ = random; }
    // Runs when a map of the chain cannot be loaded (its data is malformed or missing), with the reason.
    void SetLoadFailedHandler(std::function<void(const std::string&)> handler) { loadFailed_ = std::move(handler); }

private:
    JamManager() = default;
    void SetState(GameState state) { gameState_ = state; }
    void LoadFailed(int mapId, const std::string& why);
    void Record();
    // Destroys the map objects under the level anchor (last first), their grids at once.
    void DestroyMaps();

    std::shared_ptr<JamTriggerEvents> jamTriggerEvents_;
    engine::Handle<engine::GameObject> mainCamera_, levelParent_, buildParent_, gameParent_, floor_;
    engine::Handle<JamMap> map_;
    std::vector<engine::Color> materials_;
    bool materialsLoaded_ = false;
    int levelIndex_ = 1;
    std::vector<int> levelMaps_;
    std::unique_ptr<Board> board_;
    std::shared_ptr<TerrainPool> pool_ = std::make_shared<TerrainPool>();
    int beforeColorNum_ = 0, beforeHandCardNum_ = 0;
    GameState gameState_ = GameState::Start;
    int lastLevelId_ = -1, lastLevelIdPlayTimes_ = 0, exchangeIndex_ = 0;
    std::string curExchangeConfStr_;
    CameraPlacement camera_;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::shared_ptr<JamClock> clock_ = std::make_shared<JamClock>();
    JamClock::Token slideEnd_ = 0;
    std::mt19937* random_ = nullptr;
    std::function<void(const std::string&)> loadFailed_;
    // The slide to the next map: from, to, time left.
    struct Slide {
        engine::Vec3 from, to;
        float elapsed = 0;
        bool running = false;
    } slide_;
};

}  // namespace lexora::jam
