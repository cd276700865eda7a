/*
 * Moves the guide's step forward on events; each handler returns true only if it changed the
 * state.
 */
#include "meta/daily/DailyGuideSteps.h"

namespace lexora {

bool DailyGuideSteps::OnBonusWord() {
    if (step_ != 1) return false;
    step_ = 2;
    return true;
}

bool DailyGuideSteps::OnContinue() {
    if (step_ != 2) return false;
    step_ = 3;
    return true;
}

bool DailyGuideSteps::OnAnswer() {
    // An answer is accepted at any step up to 3, so step 1 can jump straight to 4.
    if (step_ > 3) return false;
    step_ = 4;
    return true;
}

bool DailyGuideSteps::OnCloseTip4() {
    if (step_ != 4) return false;
    step_ = 5;
    return true;
}

bool DailyGuideSteps::OnSweepEnded(bool markedAnswerLetter) {
    if (step_ != 5 || !markedAnswerLetter || finished_) return false;
    finished_ = true;
    return true;
}

}  // namespace lexora
