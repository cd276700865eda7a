// The play page around a board set up by the board tests' fixture: its answer items, the end of each
// answer's display (E_AnswerFlyAndShowFinish) with the game time it came at, and the scripted answers of
// the features riding on the level, put back after each test.
#pragma once

#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "engine/Time.h"
#include "word/BoardFixture.h"
#include "word/ScriptedFeatures.h"
#include "word/ui/TextBgAdapter.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {

class PlayPageTest : public BoardTest {
protected:
    struct Finish {
        std::string answer;
        bool allFound;
        double at;  // game time
    };

    PlayPageTest() {
        onFinish_ = Callback<std::string, bool>::Make([this](const std::string& answer, bool all) {
            finishes.push_back({answer, all, engine::Time::GameTime()});
        });
        EventDispatcher::AddEventListener(EventKey::E_AnswerFlyAndShowFinish, onFinish_);
    }

    TextBgAdapter* Item(const std::string& answer) const { return Page()->AnswerList()->GetAnswerItem(answer); }
    // Every letter of the answer's item shows.
    bool Shown(const std::string& answer) const {
        const TextBgAdapter* item = Item(answer);
        if (!item || item->HoleCount() == 0) return false;
        for (int i = 0; i < item->HoleCount(); ++i) {
            if (!item->LetterShown(i)) return false;
        }
        return true;
    }
    // A swipe whose finger comes up now; the game time of that frame (the word check's).
    double SwipeNow(int fromColumn, int fromRow, int toColumn, int toRow) {
        Drag(fromColumn, fromRow, toColumn, toRow);
        Release();
        return engine::Time::GameTime();
    }
    // Runs frames until the game time has passed the moment.
    void RunUntil(double at) {
        while (engine::Time::GameTime() < at - 1e-6) Frames(1);
    }

    std::vector<Finish> finishes;

private:
    Callback<std::string, bool> onFinish_;
};

}  // namespace lexora::testing
