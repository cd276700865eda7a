// Turns a finished start-up into a running game: preloads the root screens, creates the page root and
// the game root, and sends the player into the first level or to the home page. Carries the version
// code and name, forwards the server clock with the player's local offset, and reloads the game scene
// through "Empty" after a pause of at least OfflineTime minutes of server time.
#pragma once

#include <memory>

#include "engine/assets/Template.h"

#include <functional>
#include <optional>
#include <string>

#include "app/core/MonoSingleton.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"

namespace lexora {

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr const char* uiRoot = "UI/Root/UIRoot";
    static constexpr const char* root = "UI/Root/Root";
    static constexpr const char* uiHomePage = "UI/HomePage/UIHomePage";
    static constexpr const char* uiGameMenu = "UI/Game/UIGameMenu";

    static engine::DateTime Zero() { return engine::DateTime(1970, 1, 1); }
    // Minutes away after which a resume reloads the game.
    static inline float OfflineTime = 5;

    // Reads the version and the offline time.
    void Init();
    // Preloads the root screens and the first page.
    void LoadAync();
    void LoadAsyncTask(const std::string& path, std::function<void(std::shared_ptr<engine::Template>)> callback);
    bool IsLoadComplete() const { return asyncLoadTaskCount < 1; }
    // Enters the game: the page root, the game root, then the first level or the home page.
    void StartGame();

    static bool ServerTimeSyncSuccess();
    static int64_t SevertimeStamp();
    static engine::DateTime ServerTime();
    static int64_t ServerSeconds();
    // ServerTime plus OffsetTimeSpanFromUTC.
    engine::DateTime LocalTimeConvertFromServerTime();
    // The stored "hh:mm" offset, else the measured one clamped to -12 h .. +14 h; cached.
    engine::TimeSpan OffsetTimeSpanFromUTC();

    void OnApplicationPause(bool paused) override;

    engine::DateTime mApplicationPasueTime;
    bool IsDebug = false;
    int VersionCode = 0;
    std::string VersionName;
    bool IsAlreadyEnterGame = false;
    int asyncLoadTaskCount = 0;
    bool IsResuming() const { return resuming_; }
    engine::GameObject* UIRootObject() const;

private:
    engine::Routine OnPauseFalseTask();

    std::optional<engine::TimeSpan> offsetTimeSpanFromUTC;
    bool resuming_ = false;
    engine::Handle<engine::GameObject> uiRootObject_;
};

}  // namespace lexora
