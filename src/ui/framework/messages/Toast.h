// Short messages over whatever is on screen, one after another, each for its duration plus one second
// of hiding, on game time; they take no input.
//
// A request equal to the toast showing, or to the next one queued, is ignored; an equal text further
// back in the queue is queued again.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lexora {

class ToastInfo {
public:
    ToastInfo(std::string pMessage, float pDuration) : message(std::move(pMessage)), duration(pDuration) {}
    std::string message;
    float duration;
};

class Toast : public MonoSingleton<Toast> {
public:
    static constexpr float SCREEN_BACKGROUND_XSPACE = 100;
    static constexpr float BACKGROUND_TEXT_XSPACE = 200;
    static constexpr float BACKGROUND_TEXT_YSPACE = 30;
    static constexpr float HIDE_ANIMATION_DURATION = 1.0f;

    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::RectTransform> backgroundTransform;
    // Plays the show and hide animation through its boolean "show".
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnEnable() override;

    // Asks for a toast of pDuration seconds (2.5 as a rule).
    void ShowMessage(const std::string& pMessage, float pDuration = 2.5f);
    // Starts the queue's head when nothing shows.
    void ShowToast();
    // Empties the text and hides the background.
    void HideToast();
    // Sizes the background to the current text.
    void SetToastSize();

    const std::optional<ToastInfo>& Showing() const { return mShowingToastInfo; }
    const std::deque<ToastInfo>& Queued() const { return mToastInfoQueue; }
    float ScreenWidth() const { return mScreenWidth; }
    // The boolean "show" given to the animator: true while a toast shows, false while it hides.
    bool ShowParameter() const { return mShowParameter; }

private:
    engine::Routine ShowToastTask();
    void SetShow(bool show);

    float mScreenWidth = 1000;
    std::optional<ToastInfo> mShowingToastInfo;
    std::deque<ToastInfo> mToastInfoQueue;
    engine::RoutineHandle mTask;
    bool mShowParameter = false;

    LEXORA_FIELDS(Toast, messageText, backgroundTransform, animator);
};

}  // namespace lexora
