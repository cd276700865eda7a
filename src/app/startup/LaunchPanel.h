// The panels of the launch screen that start-up opens and waits on: the notice box, the tracking
// panel and the retry page. Each is a component of its own feature on the launch screen's template;
// start-up finds them under the screen's canvas by these base types.
#pragma once

#include <string>

#include "engine/Component.h"

namespace lexora {

class LaunchPanel : public engine::Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsOpen() const = 0;
};

// The notice box: the update notice (which stays open) or an announcement.
class LaunchNotice : public LaunchPanel {
public:
    virtual void ShowUpdateAppNotice() = 0;
    virtual void ShowAnnouncement(const std::string& text) = 0;
};

}  // namespace lexora
