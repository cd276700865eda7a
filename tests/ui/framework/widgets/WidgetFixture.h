// A fresh engine with a UI canvas for widget tests, and small helpers to build nodes.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

// Runs frames of 1/60 s until the predicate holds (at most limit frames); the number of frames run.
template <class P>
int RunFramesUntil(engine::Engine& engine, P predicate, int limit = 2000) {
    int n = 0;
    while (!predicate() && n < limit) {
        engine.RunFrames(1);
        ++n;
    }
    return n;
}

// A component that only hosts routines.
class RoutineHost : public engine::Component {};

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        RegisterWidgetComponents();
        canvasObject = engine::CreateUINode("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        host = canvasObject->AddComponent<RoutineHost>();
    }
    // A UI node under the parent (the canvas when null) with the given size.
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent = nullptr, engine::Vec2 size = {100, 100}) {
        engine::GameObject* go = engine::CreateUINode(name, parent ? parent : canvasObject);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        return go;
    }
    engine::Text* TextNode(const std::string& name, engine::GameObject* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::Text>();
    }
    // Runs frames until the predicate holds (at most limit frames); the number of frames run.
    template <class P>
    int FramesUntil(P predicate, int limit = 2000) {
        return RunFramesUntil(Eng(), predicate, limit);
    }

    engine::GameObject* canvasObject = nullptr;
    RoutineHost* host = nullptr;
};

}  // namespace lexora::testing
