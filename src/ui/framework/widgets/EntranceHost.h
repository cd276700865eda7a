// A home-page host node taken over by a feature's entrance: the entrance's view is made from its template
// under the host once (found again by name afterwards), the host's placeholder label hides, its image
// takes the touches and its button (added when missing) is handed back for the entrance's click.
#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lexora {

struct EntranceHostParts {
    engine::GameObject* view = nullptr;
    engine::Button* button = nullptr;
};

EntranceHostParts AdoptEntranceHost(engine::GameObject* host, const std::string& templatePath, const std::string& viewName);

}  // namespace lexora
