// The automation driver: runs the engine on virtual time from a script of one command a line.
//
//   frames N                   run N frames of 1/60 s
//   wait SECONDS               run frames of 1/60 s until that much time has passed
//   tap X Y                    pointer down at (X, Y), one frame, pointer up, one frame
//   swipe X1 Y1 X2 Y2 STEPS [hold]
//                              pointer down at the start, one frame; STEPS moves, one frame each;
//                              pointer up at the end, one frame (with hold the finger stays down)
//   release                    lifts the finger a swipe ... hold left down, one frame
//   press PATH                 a tap at the centre of the node at PATH ("Root/Panel/Button")
//   dump [PATH]                the UI tree (below PATH) as one JSON object a line: path, active, rect
//                              [x, y, width, height], text, interactable, sprite (null when not apt),
//                              alpha (the opacity its canvas groups give it), clip, the part of
//                              rect the masks above the node let be drawn, when they cut it, and
//                              color ("#RRGGBBAA") for a node with an image or a text
//   screenshot FILE.png        draws the UI into a PNG of the screen's size
//   placeholders [MIN-SIDE]    what the screen draws now as unfinished pictures, as one JSON line
//                              {"placeholders": [{path, sprite, rect, color}]}: images whose picture
//                              is not packaged (sprite names it), and images without a picture drawn
//                              as plain rectangles of at least MIN-SIDE (16) pixels each way, neither
//                              nearly transparent nor a dark veil (UIRenderer::Placeholders)
//   prefs                      the player preferences as one JSON object
//   random SEED                seeds the shared random generator (laid collectibles, draws), so a
//                              run that follows draws the same numbers each time
//   clock ISO-8601             sets the device clock: "2026-03-01T10:00:00Z"; an offset such as
//                              "+02:00" also sets the local time zone; no suffix means UTC
//   pause / resume             the application goes to the background / comes back; while paused,
//                              frames and wait move the clocks without running frames
//   settle [SECONDS]           waits, in real time and at most SECONDS (10 by default), for the work
//                              handed to other threads (HTTP requests) to come back, running one frame
//                              each time results arrive so that they are handled; no frames run while
//                              it only waits, so virtual time moves only as the results come in
//   quit                       ends the script
// Further commands are those the game adds (AddCommand).
// Coordinates (tap, swipe, dump) are in the 720 x 1280 reference space with the origin at the top-left
// corner, y down, scaled to the screen; a tap or swipe point off that screen is refused. A clock whose
// offset moves it past the calendar's edge is refused; the clock stops at the edge when frames run on.
// Words are split at blanks; a word in double quotes keeps its blanks (press "Root/Scroll View/Item"),
// with \" and \\ inside for a quote and a backslash. Blank lines and lines starting with '#' are skipped.
// A command that fails prints "lexora: script line N: ..." to standard error and the run continues; the
// status is then 1. dump and prefs write to standard output.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

class ScriptDriver {
public:
    ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // A command the game adds: it gets the words after the command's name and answers an error
    // message, empty on success. Adding a name again replaces its handler.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    static void AddCommand(const std::string& name, Command handler);
    // Runs a command the game added, as a script line would; its error message, empty on success.
    static std::string RunCommand(const std::string& name, const std::vector<std::string>& args);
    // Runs a script line on the driver that runs now, from inside a game command: input it plays (a
    // swipe, a wait) goes through the same path as a script line's. False when no driver runs or the
    // line failed (its message is written as the line's).
    static bool RunLine(const std::string& line);

    // Runs one line; false when it failed (the message is written).
    bool Execute(const std::string& line, int lineNumber);
    // Runs every line until the end or quit; 0 when every command succeeded, else 1.
    int Run(std::istream& in);
    bool Finished() const { return finished_; }

    // Conversions between the reference space (720 x 1280, origin top-left) and screen pixels (origin
    // bottom-left).
    static Vec2 ReferenceToScreen(Vec2 reference);
    static Rect ScreenToReference(Rect screen);
    // The node at a full path from a scene root, inactive ones included; nullptr when none.
    static GameObject* FindPath(const std::string& path);
    // The node's rectangle on the screen in pixels; false when it has no RectTransform.
    static bool ScreenRect(GameObject* go, Rect* out);

private:
    void Frames(int n);
    void Tap(Vec2 reference);
    void Dump(GameObject* go, std::ostream& out);
    // False when the results did not all come back within the seconds.
    bool Settle(float seconds);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    bool finished_ = false;
    bool paused_ = false;
    bool held_ = false;
    Vec2 heldAt_;
    int lineNumber_ = 0;  // of the line running now, for the lines a game command runs
    static ScriptDriver* running_;
};

}  // namespace engine
