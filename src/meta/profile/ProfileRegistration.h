// The profile feature's part of the game: the themes (the theme catalogue, theme items, themed texts), the
// launch screen's retry page, the head icons, head frames and name effects with their item kinds, the head
// views, the profile page and the head frame shop.
#pragma once

#include <string>

namespace lexora {

void RegisterProfile();
// Puts back what RegisterProfile set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterProfile();
// The start-up tasks "NickNameManager.Init", "HeadIconManager.Init" and "HeadFrameManager.Init".
void InitNickNameManager();
void InitHeadIconManager();
void InitHeadFrameManager();
// The start-up task "AppRecommendManager.Init"; it also applies the settings' stored notification switch.
void InitAppRecommend();
// The settings page with its help pop-up, the account deletion, the rating prompt and the app
// recommendation: their page components and the driver's "settings" command (from RegisterProfile).
void RegisterSettings();
// The driver's "settings state" line.
std::string SettingsStateText();
// The driver's "profile state" line: the open profile or shop page and the avatar and frame states.
std::string ProfileStateText();

}  // namespace lexora
