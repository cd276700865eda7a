// The profile feature's part of the game: the themes (the theme catalogue, theme items, themed texts), the
// launch screen's retry page, the head icons, head frames and name effects with their item kinds, the head
// views, the profile page and the head frame shop.
#pragma once

#include <string>

namespace lexora {

void RegisterProfile();
// The start-up tasks "NickNameManager.Init", "HeadIconManager.Init" and "HeadFrameManager.Init".
void InitNickNameManager();
void InitHeadIconManager();
void InitHeadFrameManager();
// The driver's "profile state" line: the open profile or shop page and the avatar and frame states.
std::string ProfileStateText();

}  // namespace lexora
