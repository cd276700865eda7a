/*
 * Gathers error and exception texts in a static line list and rebuilds the box's text from it on
 * each drawing pass. Start subscribes HandleLog, which feeds Log, and OnGUI composes the drawing.
 */
#include "analytics/LogCollect.h"

#include "engine/Application.h"

namespace lexora {

void LogCollect::Start() {
    hook_ = engine::Debug::Subscribe([this](const std::string& condition, const std::string& trace,
                                            engine::LogType type) { HandleLog(condition, trace, type); });
}

void LogCollect::OnDestroy() {
    // The subscribed lambda holds this, so it must be removed before the object goes; 0 means no
    // subscription.
    if (hook_) engine::Debug::Unsubscribe(hook_);
    hook_ = 0;
    MonoSingleton<LogCollect>::OnDestroy();
}

void LogCollect::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    showGUI_ = true;
    Log({logString});
    Log({stackTrace});
}

void LogCollect::Log(const std::vector<std::string>& objs) {
    std::string line;
    for (size_t i = 0; i < objs.size(); ++i) line += (i ? ", " : "") + objs[i];
    // Makes room before adding: at 21 lines, 21 > 20 drops the oldest, so the list never passes
    // 21.
    if (mLines.size() > MaxLines - 1) mLines.erase(mLines.begin());
    mLines.push_back(std::move(line));
}

void LogCollect::OnGUI() {
    drawn_ = false;
    if (!showGUI_ || !isDebug || !isDebugShow) return;
    last_.text.clear();
    for (const std::string& line : mLines) last_.text += line + "\n";
    last_.width = static_cast<float>(engine::Screen::Width() - 400);
    last_.height = 300;
    last_.scrollX = scrollX_;
    last_.scrollY = scrollY_;
    drawn_ = true;
}

}  // namespace lexora
