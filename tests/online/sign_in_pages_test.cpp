// The sign-in pages behind the home page's Facebook button, on the packaged templates: the progress-sync
// reminder closes only on a token; the sign-in choice logs in or out and closes either way, and does
// nothing but the no-network tip without network.
#include <gtest/gtest.h>

#include "app/core/ReportSink.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "app/helpers/LocalLanguage.h"
#include "home/HomeFixture.h"
#include "online/AccountService.h"
#include "online/FbManager.h"
#include "online/OnlineFixture.h"
#include "online/UISignInChoice.h"
#include "online/UISyncUserBaseConnectFB.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "platform/SocialSdk.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/UGUIUtility.h"

using namespace lexora;
using lexora::testing::EventsSeen;
using platform::SocialSdk;

namespace {

class SignInPagesTest : public lexora::testing::HomeTest {
protected:
    SignInPagesTest() : events(std::make_shared<EventsSeen>()) {
        ReportSink::Install(events);
    }
    // A new device for the tests that follow (the network back), whatever this one left.
    ~SignInPagesTest() override { platform::ResetDevice(); }

    static void Click(PageBase* page, const char* path) {
        auto* button = UGUIUtility::FindComponent<engine::Button>(page->gameObject(), path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }
    template <class Page>
    Page* Opened(const char* name) {
        for (int i = 0; i < 120; ++i) {
            if (manager->CheckPageIsOpen(name)) break;
            Frames(1);
        }
        Frames(30);
        Page* page = manager->CheckPageIsOpen(name) ? engine::FindObjectOfType<Page>() : nullptr;
        EXPECT_NE(page, nullptr) << name;
        return page;
    }
    bool ClosesWithin(const char* name, int frames = 60) {
        for (int i = 0; i < frames && manager->CheckPageIsOpen(name); ++i) Frames(1);
        return !manager->CheckPageIsOpen(name);
    }
    static void LoginAnswers(SocialSdk::Script::Login outcome) {
        SocialSdk::Configured().login = outcome;
        SocialSdk::Configured().token = {"tok", "fb-1", engine::DateTime(2030, 1, 1).Ticks(), 0};
    }

    std::shared_ptr<EventsSeen> events;
};

TEST_F(SignInPagesTest, TheReminderClosesOnlyOnAToken) {
    UIHomePage* home = OpenedHome();
    home->OnSignInClick();
    auto* page = Opened<UISyncUserBaseConnectFB>("ProgressSync_Connect");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->AppleConnectBtn->ActiveSelf());
    EXPECT_TRUE(page->FacebookConnectBtn->ActiveSelf());
    EXPECT_EQ(events->names, std::vector<std::string>{"synchronize_remind_popup"});

    // A failed and a cancelled sign-in leave it open and tell the player in a toast: the root's own,
    // drawn over the pages.
    Toast* toast = Toast::CurrentInstance();
    ASSERT_TRUE(toast && toast->messageText) << "the root carries the toast";
    EXPECT_EQ(toast->gameObject()->Parent(), root);
    for (auto outcome : {SocialSdk::Script::Login::Fail, SocialSdk::Script::Login::Cancel}) {
        LoginAnswers(outcome);
        Click(page, "Panel/Connects/FacebookConnect");
        EXPECT_FALSE(ClosesWithin("ProgressSync_Connect", 30));
        EXPECT_EQ(Toast::Instance(), toast);
        EXPECT_EQ(toast->messageText->text(), LocalLanguage::Instance()->Item(UISyncUserBaseConnectFB::kSignInFailedText));
        EXPECT_TRUE(toast->messageText->gameObject()->ActiveInHierarchy());
        Frames(300);  // the toast has gone before the next try
    }
    // The Apple button is not offered: it asks for nothing.
    const size_t logins = SocialSdk::Asked().loginPermissions.size();
    Click(page, "Panel/Connects/AppleConnect");
    Frames(5);
    EXPECT_EQ(SocialSdk::Asked().loginPermissions.size(), logins);

    LoginAnswers(SocialSdk::Script::Login::Succeed);
    Click(page, "Panel/Connects/FacebookConnect");
    EXPECT_TRUE(ClosesWithin("ProgressSync_Connect"));
    EXPECT_EQ(DataManager::Instance()->GetString("FbId", ""), "fb-1");
    EXPECT_EQ(std::count(events->names.begin(), events->names.end(), "synchronize_remind_connect"), 4);

    // The close button (signed in now, the home page's button leads to the sign-in choice instead).
    manager->OpenUI("ProgressSync_Connect");
    page = Opened<UISyncUserBaseConnectFB>("ProgressSync_Connect");
    ASSERT_NE(page, nullptr);
    Click(page, "Panel/Close");
    EXPECT_TRUE(ClosesWithin("ProgressSync_Connect"));
}

TEST_F(SignInPagesTest, TheChoiceLogsInOrOutAndClosesEitherWay) {
    struct FbBoundAccount : AccountService {
        bool IsFbHadLogin() override { return true; }
    };
    AccountApi::Install(std::make_shared<FbBoundAccount>());
    UIHomePage* home = OpenedHome();

    // Without network: only the tip.
    platform::Reachability::notReachable = true;
    home->OnSignInClick();
    auto* page = Opened<UISignInChoice>("UISignInChoice");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FacebookLoginButtonText->text(), "Log in with Facebook");
    EXPECT_FALSE(page->IOSLoginButton->ActiveSelf());
    page->OnclickFacebookButton();
    Frames(5);
    EXPECT_TRUE(manager->CheckPageIsOpen("UIWindowTips"));
    EXPECT_TRUE(manager->CheckPageIsOpen("UISignInChoice"));
    EXPECT_TRUE(SocialSdk::Asked().loginPermissions.empty());
    platform::Reachability::notReachable = false;

    // Not signed in: a sign-in, and the page closes whatever it gives.
    LoginAnswers(SocialSdk::Script::Login::Fail);
    page->OnclickFacebookButton();
    EXPECT_TRUE(ClosesWithin("UISignInChoice"));
    EXPECT_EQ(SocialSdk::Asked().loginPermissions.size(), 1u);

    LoginAnswers(SocialSdk::Script::Login::Succeed);
    FbManager::Instance()->Login([](const FbManager::Token&) {});
    Frames(5);
    ASSERT_TRUE(FbManager::Instance()->IsFbLogin());

    // Signed in: the label says log out, and the button logs out and closes.
    home->OnSignInClick();
    page = Opened<UISignInChoice>("UISignInChoice");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FacebookLoginButtonText->text(), "Log out");
    page->OnclickFacebookButton();
    EXPECT_TRUE(ClosesWithin("UISignInChoice"));
    EXPECT_FALSE(FbManager::Instance()->IsFbLogin());
    EXPECT_EQ(DataManager::Instance()->GetString("FbId", "x"), "");
    EXPECT_NE(std::find(events->names.begin(), events->names.end(), "disconnectFB_user"), events->names.end());
}

}  // namespace
