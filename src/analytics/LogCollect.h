// The on-screen log console, a debugging aid: the latest errors and exceptions with their stack traces
// in a scroll box over the game. It works only on a scene object that carries it and draws only while
// both switches are on (isDebug is off and nothing in the game turns it on).
#pragma once

#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "engine/Debug.h"

namespace lexora {

class LogCollect : public MonoSingleton<LogCollect> {
public:
    static constexpr size_t MaxLines = 21;

    // What one drawing pass put on screen: the box's size and its text.
    struct Drawn {
        float width = 0, height = 0;
        float scrollX = 0, scrollY = 0;
        std::string text;
    };

    static inline std::vector<std::string> mLines;
    static inline bool isDebug = false;
    static inline bool isDebugShow = true;

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override { OnGUI(); }

    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // Adds one line: the objects' texts joined with ", "; the oldest line goes past 21.
    static void Log(const std::vector<std::string>& objs);
    // The drawing pass; nothing is drawn (and the last drawing is cleared) unless a message arrived and
    // both switches are on.
    void OnGUI();

    bool ShowGUI() const { return showGUI_; }
    const Drawn* LastDrawn() const { return drawn_ ? &last_ : nullptr; }

private:
    int hook_ = 0;
    bool showGUI_ = false;
    float scrollX_ = 0, scrollY_ = 0;
    bool drawn_ = false;
    Drawn last_;
};

}  // namespace lexora
