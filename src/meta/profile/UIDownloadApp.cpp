#include "meta/profile/UIDownloadApp.h"

#include <stdexcept>

#include "app/core/Log.h"
#include "app/helpers/ConfigData.h"
#include "engine/Application.h"

namespace lexora {

void UIDownloadApp::OnButtonClicked() {
    // Written as an exception, so that the log sends it as an exception report.
    Log::Exception(std::runtime_error("UIDownloadApp Show, click to open GoogleStoreURL"));
    engine::Application::OpenURL(ConfigData::GoogleStoreURL());
}

}  // namespace lexora
