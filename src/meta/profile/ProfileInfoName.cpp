// Players' names and heads drawn for the other folders: the info page's header, the rank lists' rows.
#include "engine/GameObject.h"
#include "meta/profile/HeadViews.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileAccount.h"
#include "meta/profile/ProfileService.h"

namespace lexora {

// The widget may sit on the node itself or below it, and the node's own one wins. A node without a
// name widget is left as it is.
void ProfileService::ShowOwnName(engine::GameObject* node) {
    if (!node) return;
    UINickName* name = node->GetComponent<UINickName>();
    if (!name) name = node->GetComponentInChildren<UINickName>(true);
    if (name) name->SetSelfName();
}

// Goes through the account's fallbacks, so a player without a name is shown by user id.
std::string ProfileService::OwnName() { return ProfileAccount::LocalName(); }

void ProfileService::SetPreferName(const std::string& name) { ProfileAccount::SetPreferName(name); }

// Finds the widget as the name functions do, but never makes one, unlike RefreshHead. Icon and
// frame are set together, so that a reused row does not keep the previous player's frame.
void ProfileService::ShowPlayerHead(engine::GameObject* node, int headIconId, int frameId) {
    if (!node) return;
    UIHeadIconAndFrame* head = node->GetComponent<UIHeadIconAndFrame>();
    if (!head) head = node->GetComponentInChildren<UIHeadIconAndFrame>(true);
    if (!head) return;
    head->SetHeadIcon(headIconId);
    head->SetHeadFrame(frameId);
}

// Takes no ids: the widget finds the player's own icon and frame itself.
void ProfileService::ShowOwnHead(engine::GameObject* node) {
    if (!node) return;
    UIHeadIconAndFrame* head = node->GetComponent<UIHeadIconAndFrame>();
    if (!head) head = node->GetComponentInChildren<UIHeadIconAndFrame>(true);
    if (!head) return;
    head->SetSelfHeadIcon();
    head->SetSelfHeadFrame();
}

void ProfileService::ShowPlayerName(engine::GameObject* node, const std::string& userId, const std::string& shownName) {
    if (!node) return;
    UINickName* name = node->GetComponent<UINickName>();
    if (!name) name = node->GetComponentInChildren<UINickName>(true);
    // The user id goes along with the text because the name's effect belongs to the player, not to
    // the name.
    if (name) name->SetOtherName(userId, shownName);
}

}  // namespace lexora
