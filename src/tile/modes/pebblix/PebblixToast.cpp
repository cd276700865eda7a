/*
 * Shows script messages one after another on a bar sized to its text. A script call goes through
 * ScriptShowMessage to ShowMessage, which queues the text and calls ShowToast; that starts
 * ShowRoutine when the toast is idle and active. The routine ends by calling ShowToast again,
 * which carries the queue on until it is empty.
 */
#include "tile/modes/pebblix/PebblixToast.h"

#include <lua.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/script/LuaEnv.h"

namespace lexora::pebblix {

namespace {

int ScriptShowMessage(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    // Two seconds when the script leaves the duration out or passes nil.
    const float duration = static_cast<float>(luaL_optnumber(L, 2, 2));
    if (Toast* toast = Toast::CurrentInstance(); toast && message) toast->ShowMessage(message, duration);
    return 0;
}

}  // namespace

void Toast::InstallBinding(LuaEnv& env) {
    lua_State* L = env.State();
    lua_newtable(L);
    lua_pushcfunction(L, ScriptShowMessage);
    lua_setfield(L, -2, "ShowMessage");
    lua_setglobal(L, "Toast");
}

void Toast::Awake() {
    MonoSingleton<Toast>::Awake();
    engine::RectTransform* own = engine::RectTransform::Of(gameObject());
    mScreenWidth = own ? own->Width() : 1000;
    HideToast();
}

void Toast::ShowMessage(const std::string& pMessage, float pDuration) {
    if (mShowingToastInfo && mShowingToastInfo->message == pMessage) return;
    // Just the front is compared: with A and B waiting, a second B is queued again.
    if (!mToastInfoQueue.empty() && mToastInfoQueue.front().message == pMessage) return;
    mToastInfoQueue.emplace_back(pMessage, pDuration);
    ShowToast();
}

void Toast::ShowToast() {
    if (mToastInfoQueue.empty() || mShowingToastInfo) return;
    // While inactive the message stays queued; a later ShowToast call picks it up.
    if (!gameObject()->ActiveInHierarchy()) return;
    StartRoutine(ShowRoutine());
}

void Toast::HideToast() {
    if (engine::Text* text = messageText.Get()) text->SetText("");
    if (engine::RectTransform* bar = backgroundTransform.Get()) bar->gameObject()->SetActive(false);
}

void Toast::SetToastSize() {
    engine::Text* text = messageText.Get();
    engine::RectTransform* bar = backgroundTransform.Get();
    if (!text || !bar) return;
    float w = text->preferredWidth();
    // On a 1000 wide screen a 900 wide text needs 1200, so it is cut to 700 and the bar is 900
    // wide; a 600 wide text keeps its width.
    if (mScreenWidth < w + BACKGROUND_TEXT_XSPACE + SCREEN_BACKGROUND_XSPACE) {
        w = mScreenWidth - SCREEN_BACKGROUND_XSPACE - BACKGROUND_TEXT_XSPACE;
    }
    bar->SetSizeDelta({w + BACKGROUND_TEXT_XSPACE, BACKGROUND_TEXT_YSPACE});
    // The width goes in first because the wrapped height depends on it.
    if (engine::RectTransform* textRect = engine::RectTransform::Of(text->gameObject())) textRect->SetSizeDelta({w, 0});
    const float h = text->preferredHeight();
    if (engine::RectTransform* textRect = engine::RectTransform::Of(text->gameObject())) textRect->SetSizeDelta({w, h});
    bar->SetSizeDelta({w + BACKGROUND_TEXT_XSPACE, h + BACKGROUND_TEXT_YSPACE});
}

engine::Routine Toast::ShowRoutine() {
    mShowingToastInfo = mToastInfoQueue.front();
    mToastInfoQueue.pop_front();
    if (engine::RectTransform* bar = backgroundTransform.Get()) bar->gameObject()->SetActive(true);
    if (engine::Text* text = messageText.Get()) text->SetText(mShowingToastInfo->message);
    SetToastSize();
    show_ = true;
    co_await engine::WaitSeconds(mShowingToastInfo->duration);
    show_ = false;
    co_await engine::WaitSeconds(HIDE_ANIMATION_DURATION);
    // Cleared before ShowToast, which returns at once while a message is set and would leave the
    // queue standing.
    mShowingToastInfo.reset();
    HideToast();
    ShowToast();
}

}  // namespace lexora::pebblix
