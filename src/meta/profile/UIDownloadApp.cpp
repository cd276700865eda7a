#include "meta/profile/UIDownloadApp.h"

#include <stdexcept>

#include "app/core/Log.h"
#include "engine/Application.h"

namespace lexora {

void UIDownloadApp::OnButtonClicked() {
    Log::Exception(std::runtime_error("UIDownloadApp: retry download requested"));
    engine::Application::OpenURL("https://play.google.com/store/apps/details?id=com.lexora.word");
}

}  // namespace lexora
