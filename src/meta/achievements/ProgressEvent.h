// The payload of E_AchivimentProgress: a task's progress rose (raised by the achievement manager, heard by
// the play page and the top bar).
// layer: plain record
#pragma once

#include <string>

namespace lexora {

enum class EffectType { None = 0, FlyStar = 1, ShakeMedal = 2 };

class ProgressEvent {
public:
    ProgressEvent() = default;
    ProgressEvent(int taskId, std::string titleId, float curProgress, bool isToastProgress, std::string trigerWord, EffectType effect)
        : taskId(taskId),
          titleId(std::move(titleId)),
          curProgress(curProgress),
          isToastProgress(isToastProgress),
          trigerWord(std::move(trigerWord)),
          effect(effect) {}

    int taskId = 0;
    std::string titleId;  // the task's title text id
    float curProgress = 0;
    bool isToastProgress = false;
    std::string trigerWord;  // the word that caused it, may be empty
    EffectType effect = EffectType::None;
};

}  // namespace lexora
