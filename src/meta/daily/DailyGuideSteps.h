// The steps of the first daily level's tutorial as a state machine on the stored step (1 to 5): what
// each happening does to the step, and which tip the page shows. Steps only move forward.
#pragma once

namespace lexora {

class DailyGuideSteps {
public:
    explicit DailyGuideSteps(int storedStep = 1) : step_(storedStep) {}
    int Step() const { return step_; }
    bool Finished() const { return finished_; }

    // A bonus word at step 1: step 2 (shown once its magnifier sweep has ended).
    bool OnBonusWord();
    // Continue on tip 2: step 3.
    bool OnContinue();
    // An answer found at step 3 or before: step 4 (shown once the answer has flown to the list).
    bool OnAnswer();
    // Tip 4 closed: step 5, nothing shown until a sweep marks an answer letter.
    bool OnCloseTip4();
    // A magnifier sweep ended; at step 5 one that marked an answer letter shows tip 5 and finishes.
    bool OnSweepEnded(bool markedAnswerLetter);
    // The tip shown when the page opens at the stored step (0: none).
    int TipOnOpen() const { return step_ >= 1 && step_ <= 4 ? step_ : 0; }

private:
    int step_;
    bool finished_ = false;
};

}  // namespace lexora
