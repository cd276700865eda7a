// The Pebblix game's own toast: a message on a bar that grows with its text, shown for its duration,
// then hidden over the hide animation's second, then the next waiting message. The Lua game calls it
// through the script table Toast (Toast.ShowMessage(message, seconds)); the game's own code does not.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {
class LuaEnv;
}

namespace lexora::pebblix {

struct ToastInfo {
    ToastInfo(std::string pMessage, float pDuration) : message(std::move(pMessage)), duration(pDuration) {}
    std::string message;
    float duration = 0;
};

class Toast : public MonoSingleton<Toast> {
public:
    static constexpr float SCREEN_BACKGROUND_XSPACE = 100;
    static constexpr float BACKGROUND_TEXT_XSPACE = 200;
    static constexpr float BACKGROUND_TEXT_YSPACE = 30;
    static constexpr float HIDE_ANIMATION_DURATION = 1;

    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::RectTransform> backgroundTransform;

    // Puts the script table Toast into a new environment.
    static void InstallBinding(LuaEnv& env);

    void Awake() override;
    // Dropped when it equals the message on screen or the oldest waiting one; otherwise queued.
    void ShowMessage(const std::string& pMessage, float pDuration);
    void ShowToast();
    void HideToast();
    // The bar: the text's width plus the padding, held within the screen's width less its margins.
    void SetToastSize();

    float mScreenWidth = 1000;
    const std::optional<ToastInfo>& Showing() const { return mShowingToastInfo; }
    const std::deque<ToastInfo>& Waiting() const { return mToastInfoQueue; }
    // The "show" parameter of the bar's animation.
    bool Shown() const { return show_; }

private:
    engine::Routine ShowRoutine();

    std::optional<ToastInfo> mShowingToastInfo;
    std::deque<ToastInfo> mToastInfoQueue;
    bool show_ = false;
};

}  // namespace lexora::pebblix
