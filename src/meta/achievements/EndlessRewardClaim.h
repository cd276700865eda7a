// Paying an endless task's stage outside its list page (the master tasks on the home and level-complete
// pages, the login task on the sign-in gift page), and the wait for a badge pop-up to close.
#pragma once

#include <string>

#include "app/core/ListenerLifetime.h"
#include "meta/achievements/AchivimentTask.h"

namespace lexora {

class PageBase;

// Pays the task's next stage (AchivimentManager::DoReward: the claim and its medal in one commit) and
// writes its claim row; the medal id paid, or -1 when nothing was due.
int PayEndlessStage(AchivimentEndlessTask* task);

// Hears the close of "UIBadgeShow" (and, when asked, of "GameReward") for as long as it lives.
class BadgeCloseWait : public ListenerLifetime {
public:
    explicit BadgeCloseWait(bool orRewardPage = false);
    ~BadgeCloseWait();
    BadgeCloseWait(const BadgeCloseWait&) = delete;
    BadgeCloseWait& operator=(const BadgeCloseWait&) = delete;
    bool closed = false;

private:
    void OnPageClosed(const std::string& name, PageBase*);
    bool orRewardPage_;
};

}  // namespace lexora
