/*
 * Bridges the advert library and the game's main thread. Awake installs a receiver that queues
 * each library message for AdEvents::OnMessage, Update advances the library and then mirrors its
 * showing state in a cover panel, and OnDestroy takes both the receiver and the panel away.
 */
#include "ads/AdEventsHost.h"

#include "ads/AdEvents.h"
#include "app/time/MainThreadExecuteHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AdLibrary.h"

namespace lexora {

void AdEventsHost::Awake() {
    MonoSingleton<AdEventsHost>::Awake();
    // The library's messages come for the whole run, across scene loads.
    engine::DontDestroyOnLoad(gameObject());
    // The lambda holds nothing of this object. The inner one copies method and json, because it
    // runs later, when the references passed in may no longer be valid.
    platform::AdLibrary::SetReceiver([](const std::string& method, const std::string& json) {
        MainThreadExecuteHelper::Instance()->RunningOnMainThread([method, json] { AdEvents::OnMessage(method, json); });
    });
}

void AdEventsHost::OnDestroy() {
    platform::AdLibrary::SetReceiver(nullptr);
    // The panel is created without a parent and kept across scene loads, so it has to be destroyed
    // separately from the host.
    if (engine::GameObject* panel = panel_.Get()) engine::Destroy(panel);
}

void AdEventsHost::Update() {
    // Unscaled time keeps an advert running while the game's time scale is 0. Advancing first lets
    // the panel follow the state reached in this same frame.
    platform::AdLibrary::Advance(engine::Time::UnscaledDeltaTime());
    ShowPanel(platform::AdLibrary::Showing());
}

void AdEventsHost::ShowPanel(bool shown) {
    engine::GameObject* panel = panel_.Get();
    // Nothing is built until the first advert shows; later calls reuse the panel through the
    // handle.
    if (!panel && !shown) return;
    if (!panel) {
        panel = engine::CreateUINode("AdvertPanel");
        engine::DontDestroyOnLoad(panel);
        engine::Canvas* canvas = panel->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 32000;
        engine::GameObject* back = engine::CreateUINode("Background", panel);
        back->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        back->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 1});
        engine::GameObject* label = engine::CreateUINode("Label", panel);
        label->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        engine::Text* text = label->AddComponent<engine::Text>();
        text->SetFontSize(64);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor({1, 1, 1, 1});
        text->SetText("Advert");
        panel_ = panel;
    }
    // Runs on each frame, so the active flag is touched only when it changes.
    if (panel->ActiveSelf() != shown) panel->SetActive(shown);
}

}  // namespace lexora
