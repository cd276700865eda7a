/*
 * Binds the script's pointer functions and passes each pointer event on to the matching one
 * through CallWithEvent. BindFunctions fills the three references and Release drops them.
 */
#include "framework/script/LuaInputBehaviour.h"

#include "app/core/Log.h"
#include "engine/GameObject.h"
#include "framework/script/UIDragBehaviour.h"

namespace lexora {

std::optional<std::string> LuaInputBehaviour::ScriptSource() {
    // Without a script asset there is no source, and nullopt keeps that apart from an empty text.
    if (!script) return std::nullopt;
    return script->Text();
}

void LuaInputBehaviour::ReportBindError(const std::string& error) {
    Log::Error(ChunkName() + " Initialize:" + error);
}

void LuaInputBehaviour::BindFunctions() {
    onPointerDown = ObjectFunction("pointerDown");
    onPointerUp = ObjectFunction("pointerUp");
    onDrag = ObjectFunction("drag");
}

// The three references are dropped before the base Release runs.
void LuaInputBehaviour::Release() {
    onPointerDown.Reset();
    onPointerUp.Reset();
    onDrag.Reset();
    LuaBehaviour::Release();
}

void LuaInputBehaviour::OnPointerDown(engine::PointerEventData& e) {
    CallWithEvent(onPointerDown, e);
}

void LuaInputBehaviour::OnPointerUp(engine::PointerEventData& e) {
    CallWithEvent(onPointerUp, e);
}

void LuaInputBehaviour::OnDrag(engine::PointerEventData& e) {
    CallWithEvent(onDrag, e);
}

}  // namespace lexora
