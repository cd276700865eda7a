// The sign-in choice ("UISignInChoice") behind the home page's Facebook button once a Facebook account
// is bound: logs out of Facebook while signed in, else signs in; the page closes either way.
#pragma once

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class UISignInChoice : public PageBase {
public:
    static constexpr const char* kPageName = "UISignInChoice";
    static constexpr int kLogOutText = 70068;
    static constexpr int kLogInText = 70266;

    void OnBeginOpen(bool pIsBack) override;
    // Without network only the no-network tip.
    void OnclickFacebookButton();
    void OnclickIOSButton() {}

    engine::Handle<engine::Text> FacebookLoginButtonText;
    engine::Handle<engine::GameObject> IOSLoginButton;
    engine::Handle<engine::Text> IOSLoginButtonText;

    LEXORA_FIELDS(UISignInChoice, FacebookLoginButtonText, IOSLoginButton, IOSLoginButtonText);
};

}  // namespace lexora
