/*
 * Turns lines of text into pointer input, frames and queries on an engine. Run reads the lines and
 * Execute splits each into words, checks the arguments and acts, trying the built-in commands
 * before the table that AddCommand fills. Input commands inject an event and then call Frames, the
 * one place here that steps the engine or, while paused, only moves the virtual clock. A handler
 * from the table can play further lines through RunLine, which reaches the current driver through
 * the static running_, so Execute must stay re-entrant.
 */
#include "engine/driver/ScriptDriver.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cmath>
#include <iostream>
#include <exception>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenBounds.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The usage messages for tap and swipe spell out 720 x 1280, so they must change together with
// these two constants.
constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;
// The fixed step handed to the engine and the clock. It doesn't follow real time, so the same
// script advances virtual time by the same amounts on a fast or a slow machine.
constexpr float kFrame = 1.0f / 60.0f;

// The words of a line, split at blanks; a word in double quotes keeps its blanks ("Scroll View"), with \"
// and \\ for a quote and a backslash inside. False for a quote left open.
bool Split(const std::string& line, std::vector<std::string>* out) {
    // On a false return the list may already hold the words before the open quote, so the caller
    // must not use it then.
    out->clear();
    size_t i = 0;
    const auto blank = [&](size_t at) { return line[at] == ' ' || line[at] == '\t'; };
    while (true) {
        while (i < line.size() && blank(i)) ++i;
        // Tested after the blanks are skipped, so trailing blanks don't add an empty word at the
        // end.
        if (i == line.size()) return true;
        std::string word;
        // Quotes may open in the middle of a word: Root/"Scroll View"/Item is one word, and ""
        // alone gives an empty word. Outside quotes a backslash is an ordinary character.
        while (i < line.size() && !blank(i)) {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            for (++i;; ++i) {
                if (i == line.size()) return false;
                if (line[i] == '"') break;
                // Steps over the backslash only before a quote or another backslash; before
                // anything else it stays in the word, so "a\b" keeps all three characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                word += line[i];
            }
            // Steps past the closing quote. The word goes on if no blank follows.
            ++i;
        }
        out->push_back(std::move(word));
    }
}

// The opacity the canvas groups on and above the node give it (0: drawn invisible).
float GroupAlpha(const GameObject* go) {
    // Walks from the node to its root, multiplying as it goes: a group of 0.5 under another of 0.5
    // gives 0.25.
    float alpha = 1;
    for (const GameObject* o = go; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group has no effect at all, so its ignoreParentGroups doesn't stop the
            // walk either.
            if (!g->Enabled()) continue;
            alpha *= g->alpha;
            // This group's own alpha still counts; whatever lies above it doesn't. With this flag
            // on the inner group of the 0.5 under 0.5 example the result is 0.5.
            if (g->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

// The whole word must be the number, so "5px" is refused. from_chars also reads "inf" and "nan",
// which is why the finite check is needed before any arithmetic on the result.
bool Number(const std::string& s, float* out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(*out);
}

// The upper bound lets callers cast the result to int without loss, also where long is 64 bits
// wide.
bool Count(const std::string& s, long* out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size() && *out >= 0 && *out <= INT_MAX;
}

// Whether a point of the reference space lies on the screen.
bool OnScreen(float x, float y) { return x >= 0 && x < kReferenceWidth && y >= 0 && y < kReferenceHeight; }

// "YYYY-MM-DD[T ]HH:MM[:SS[.fff]][Z|+HH:MM|-HH:MM]": the UTC instant and, when given, the offset.
// *outside is set when the reading is well formed but its UTC instant leaves the calendar.
bool ParseIso(const std::string& s, DateTime* utc, bool* hasOffset, TimeSpan* offset, bool* outside) {
    // Seconds and milliseconds start at zero because the text may leave them out; the other parts
    // are set by num or the function returns early.
    int y, mo, d, h, mi, sec = 0, ms = 0;
    size_t i = 0;
    // Reads exactly the given number of digits and moves i only when all of them are there, so "3"
    // doesn't pass for a two-digit month.
    auto num = [&](int digits, int* out) {
        if (i + static_cast<size_t>(digits) > s.size()) return false;
        int v = 0;
        for (int k = 0; k < digits; ++k) {
            char c = s[i + static_cast<size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        i += static_cast<size_t>(digits);
        *out = v;
        return true;
    };
    // Consumes the character if it comes next and otherwise leaves i alone, which lets it serve
    // for required and optional separators alike.
    auto lit = [&](char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    if (!num(4, &y) || !lit('-') || !num(2, &mo) || !lit('-') || !num(2, &d)) return false;
    if (!(lit('T') || lit(' '))) return false;
    if (!num(2, &h) || !lit(':') || !num(2, &mi)) return false;
    // A colon after the minutes commits to seconds, and a point after the seconds to at least one
    // digit of a fraction.
    if (lit(':')) {
        if (!num(2, &sec)) return false;
        if (lit('.')) {
            int digits = 0, frac = 0;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                // Digits past the third are read but dropped, so the fraction is cut and not
                // rounded: ".1239" gives 123 ms.
                if (digits < 3) frac = frac * 10 + (s[i] - '0');
                ++digits;
                ++i;
            }
            if (digits == 0) return false;
            // Pads short fractions to milliseconds: ".5" is read as 5 and becomes 500.
            for (int k = digits; k < 3; ++k) frac *= 10;
            ms = frac;
        }
    }
    *hasOffset = false;
    *offset = TimeSpan();
    if (lit('Z')) {
        *hasOffset = true;
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // The sign applies to hours and minutes together, so "-02:30" is -150 minutes. The colon
        // and the minutes are optional: "+02" and "+0230" are read too.
        int sign = s[i] == '-' ? -1 : 1;
        ++i;
        int oh, om = 0;
        if (!num(2, &oh)) return false;
        lit(':');
        if (i < s.size() && !num(2, &om)) return false;
        *hasOffset = true;
        *offset = TimeSpan::FromMinutes(sign * (oh * 60 + om));
    }
    // Text left over after the offset fails the reading, and the fields are checked before a
    // DateTime is built from them.
    if (i != s.size() || !DateTime::IsValid(y, mo, d, h, mi, sec, ms)) return false;
    DateTime reading(y, mo, d, h, mi, sec, ms, DateTimeKind::Utc);
    // An offset ahead of UTC is subtracted: 10:00+02:30 is 07:30 UTC. The range is tested on the
    // raw ticks, before they become a DateTime.
    const int64_t ticks = reading.Ticks() - offset->ticks;
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        *outside = true;
        return false;
    }
    *utc = DateTime(ticks, DateTimeKind::Utc);
    return true;
}

// Built on first use, so AddCommand also works from static initialisers in other source files,
// whatever order they run in. The table is shared by every driver and outlives each of them.
std::map<std::string, ScriptDriver::Command>& Commands() {
    static std::map<std::string, ScriptDriver::Command> commands;
    return commands;
}

}  // namespace

// An empty handler can be stored, but the lookups treat it as no command, so adding one takes a
// command out of use.
void ScriptDriver::AddCommand(const std::string& name, Command handler) { Commands()[name] = std::move(handler); }

// Looks in the added commands only; the built-in ones are known to Execute alone. This needs no
// driver to exist.
std::string ScriptDriver::RunCommand(const std::string& name, const std::vector<std::string>& args) {
    auto it = Commands().find(name);
    if (it == Commands().end() || !it->second) return "unknown command '" + name + "'";
    // A game command that throws (an argument that is not a number, say) fails its line; the run goes on.
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return std::string("failed: ") + e.what();
    }
}

ScriptDriver* ScriptDriver::running_ = nullptr;

// The driver made last becomes the one RunLine uses. The streams and the engine are held by
// reference and must outlive the driver.
ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
    running_ = this;
}

ScriptDriver::~ScriptDriver() {
    // Cleared only if it still points here, so destroying an older driver doesn't cut off a newer
    // one.
    if (running_ == this) running_ = nullptr;
}

// The line runs to its end, frames included, before this returns to the handler. A failure is
// reported under the number of the outer line but doesn't by itself change the status of Run: that
// depends on the message the handler returns. After a quit, further lines are refused.
bool ScriptDriver::RunLine(const std::string& line) {
    return running_ && !running_->finished_ && running_->Execute(line, running_->lineNumber_);
}

// Scales each axis by itself and flips y. On a 1440 x 2560 screen the point (100, 200) becomes
// (200, 2560 - 400) = (200, 2160).
Vec2 ScriptDriver::ReferenceToScreen(Vec2 r) {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {r.x * w / kReferenceWidth, h - r.y * h / kReferenceHeight};
}

Rect ScriptDriver::ScreenToReference(Rect s) {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Guards the divisions below; with no screen size the result is an empty rectangle.
    if (w <= 0 || h <= 0) return {};
    float kx = kReferenceWidth / w, ky = kReferenceHeight / h;
    // The top edge in screen pixels is yMax, so the new y is measured from there. On a 1440 x 2560
    // screen, x 200, y 2100, width 100, height 60 becomes x 100, y 200, width 50, height 30.
    return {s.x * kx, (h - s.yMax()) * ky, s.width * kx, s.height * ky};
}

GameObject* ScriptDriver::FindPath(const std::string& path) {
    // The part before the first slash must equal a root's name; the remainder goes to FindChild as
    // one path.
    std::string first = path, rest;
    size_t slash = path.find('/');
    if (slash != std::string::npos) {
        first = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() != first) continue;
            if (rest.empty()) return root;
            // Root names can repeat, within a scene or across scenes. When the rest isn't found
            // under one root the search moves on to the next of that name, and the first full
            // match wins.
            if (GameObject* found = root->FindChild(rest)) return found;
        }
    }
    return nullptr;
}

bool ScriptDriver::ScreenRect(GameObject* go, Rect* out) { return ScreenBounds(go, out); }

void ScriptDriver::Frames(int n) {
    // Stops early once the application asks to quit, so fewer than n frames may run.
    for (int i = 0; i < n && !engine_.QuitRequested(); ++i) {
        if (paused_) {
            // While paused only time passes: 60 frames move a virtual clock by one second with no
            // Step. Without a virtual clock nothing happens.
            if (VirtualClock* v = engine_.Virtual()) v->Advance(kFrame);
        } else {
            engine_.Step(kFrame);
        }
    }
}

bool ScriptDriver::Settle(float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    // A requested quit ends the wait as a success, even with results outstanding.
    while (!engine_.QuitRequested()) {
        const bool queued = MainThread::Pending() > 0;
        // Done only when nothing is queued for the main thread and nothing more is expected. This
        // is tested before the deadline, so "settle 0" succeeds when there is nothing to wait for.
        if (!queued && MainThread::Expected() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // While paused no frame runs, so queued results wait for the resume.
        if (queued && !paused_) {
            // One frame lets the main thread take the queued results. That work may start more, so
            // both counts are read again on the next round.
            Frames(1);
        } else {
            // A real sleep that gives the other threads time to finish without spinning and leaves
            // virtual time untouched.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

// Down and up each get a frame of their own, so per-frame code sees the pointer held before it is
// lifted. Two frames in all.
void ScriptDriver::Tap(Vec2 reference) {
    Vec2 p = ReferenceToScreen(reference);
    EventSystem& events = EventSystem::Current();
    events.InjectPointerDown(p);
    Frames(1);
    events.InjectPointerUp(p);
    Frames(1);
}

// Writes the node first and then its children, depth first, one line for each. The ordered JSON
// type keeps the keys in the order they are set here.
void ScriptDriver::Dump(GameObject* go, std::ostream& out) {
    nlohmann::ordered_json j;
    j["path"] = go->GetPath();
    j["active"] = go->ActiveInHierarchy();
    Rect r;
    if (ScreenRect(go, &r)) {
        Rect ref = ScreenToReference(r);
        auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
        j["rect"] = {round2(ref.x), round2(ref.y), round2(ref.width), round2(ref.height)};
        Rect seen;
        // The clip key appears only when the masks change the rectangle. The comparison uses the
        // unrounded pixels of both, before any scaling.
        if (VisibleScreenBounds(go, &seen) && (seen.x != r.x || seen.y != r.y || seen.width != r.width || seen.height != r.height)) {
            Rect v = ScreenToReference(seen);
            j["clip"] = {round2(v.x), round2(v.y), round2(v.width), round2(v.height)};
        }
    } else {
        j["rect"] = nullptr;
    }
    auto* text = go->GetComponent<Text>();
    // A default-constructed JSON value is null, so the key is present in every line even when the
    // node has no text. The two keys below work the same way.
    j["text"] = text ? nlohmann::ordered_json(text->text()) : nlohmann::ordered_json();
    auto* sel = go->GetComponent<Selectable>();
    j["interactable"] = sel ? nlohmann::ordered_json(sel->IsInteractable()) : nlohmann::ordered_json();
    auto* image = go->GetComponent<Image>();
    j["sprite"] = image && !image->spriteName().empty() ? nlohmann::ordered_json(image->spriteName()) : nlohmann::ordered_json();
    j["alpha"] = std::round(GroupAlpha(go) * 100.0f) / 100.0f;
    // A filled image (a progress bar) also tells how much of it is drawn.
    if (image && image->type() == Image::Type::Filled) j["fill"] = std::round(image->fillAmount() * 1000.0f) / 1000.0f;
    // A drawn node also tells its colour (of its image or text), "#RRGGBBAA".
    if (auto* graphic = go->GetComponent<Graphic>()) {
        const Color32 c = Color32::From(graphic->color());
        // Ten bytes hold the '#', eight hex digits and the terminating zero.
        char hex[10];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
        j["color"] = hex;
    }
    out << j.dump() << '\n';
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        // Children that are no longer alive are left out together with everything below them.
        if (child->IsAlive()) Dump(child, out);
    }
}

// Returns true for success and for lines with nothing to run. Built-in names are compared first,
// then the added commands; a name found in neither fails.
bool ScriptDriver::Execute(const std::string& raw, int lineNumber) {
    std::string line = raw;
    // getline leaves the carriage return of a CRLF file in place; kept, it would stick to the last
    // word and make "frames 5" fail as a number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Always returns false, so a command can report its error and leave in one statement. The
    // flush makes the message appear before the next command runs.
    auto fail = [&](const std::string& message) {
        err_ << "lexora: script line " << lineNumber << ": " << message << '\n';
        err_.flush();
        return false;
    };
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> words;
    if (!Split(line, &words)) return fail("a quoted word is not closed");
    // There is at least one word here: blank lines returned above, and even a bare "" yields an
    // empty one.
    const std::string& cmd = words[0];
    // Counts the words after the command. It comes first in the conditions below because it guards
    // the indexing of words that follows.
    auto argc = [&](size_t n) { return words.size() == n + 1; };
    if (cmd == "frames") {
        long n;
        if (!argc(1) || !Count(words[1], &n)) return fail("usage: frames N (a whole number of frames)");
        Frames(static_cast<int>(n));
        return true;
    }
    if (cmd == "wait") {
        float s;
        // The limit keeps the frame count well inside int, as converting a float outside the range
        // of int is undefined.
        if (!argc(1) || !Number(words[1], &s) || s < 0 || s / kFrame > static_cast<float>(INT_MAX / 2)) {
            return fail("usage: wait SECONDS (a non-negative number)");
        }
        // Rounds up to whole frames: 0.51 s is about 30.6 frames and runs 31. The small deduction
        // absorbs float error, so that 0.1 s, which may divide to slightly over 6, doesn't run a
        // seventh frame.
        Frames(static_cast<int>(std::ceil(s / kFrame - 1e-4f)));
        return true;
    }
    if (cmd == "tap") {
        float x, y;
        if (!argc(2) || !Number(words[1], &x) || !Number(words[2], &y)) return fail("usage: tap X Y");
        if (!OnScreen(x, y)) return fail("usage: tap X Y (a point of the 720 x 1280 screen)");
        Tap({x, y});
        return true;
    }
    if (cmd == "swipe") {
        float x1, y1, x2, y2;
        long steps;
        // Six arguments are accepted only when the last one is the word hold; otherwise there must
        // be exactly five.
        bool hold = argc(6) && words[6] == "hold";
        if (!(argc(5) || hold) || !Number(words[1], &x1) || !Number(words[2], &y1) || !Number(words[3], &x2) ||
            !Number(words[4], &y2) || !Count(words[5], &steps) || steps < 1) {
            return fail("usage: swipe X1 Y1 X2 Y2 STEPS [hold] (STEPS at least 1)");
        }
        if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) {
            return fail("usage: swipe X1 Y1 X2 Y2 STEPS (both points on the 720 x 1280 screen)");
        }
        EventSystem& events = EventSystem::Current();
        events.InjectPointerDown(ReferenceToScreen({x1, y1}));
        Frames(1);
        for (long i = 1; i <= steps; ++i) {
            // Starts at 1/STEPS and ends at 1, as the pointer is already down at the start. From x
            // 100 to 300 in 4 steps the moves go to 150, 200, 250 and 300. With the down and up
            // frames that makes 6 frames.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            events.InjectPointerMove(ReferenceToScreen({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}));
            Frames(1);
        }
        if (hold) {
            held_ = true;
            // Kept in reference units, so release converts it with the screen size of that moment.
            heldAt_ = {x2, y2};
            return true;
        }
        events.InjectPointerUp(ReferenceToScreen({x2, y2}));
        Frames(1);
        return true;
    }
    if (cmd == "release") {
        // Without a held finger there is nothing to lift, so a second release in a row is refused
        // too.
        if (!argc(0) || !held_) return fail("usage: release (after a swipe ... hold)");
        held_ = false;
        EventSystem::Current().InjectPointerUp(ReferenceToScreen(heldAt_));
        Frames(1);
        return true;
    }
    if (cmd == "press") {
        if (!argc(1)) return fail("usage: press PATH");
        // The checks run from existence to activity to rectangle, so each failure gets its own
        // message.
        GameObject* go = FindPath(words[1]);
        if (!go) return fail("press: no node at path '" + words[1] + "'");
        if (!go->ActiveInHierarchy()) return fail("press: the node '" + words[1] + "' is not active");
        Rect r;
        if (!ScreenRect(go, &r)) return fail("press: the node '" + words[1] + "' has no rectangle");
        Rect ref = ScreenToReference(r);
        // The tap goes by position alone: the node is not told about it directly, and what
        // receives the press is decided by the event system at that point.
        Tap(ref.Center());
        return true;
    }
    if (cmd == "dump") {
        if (words.size() > 2) return fail("usage: dump [PATH]");
        if (words.size() == 2) {
            GameObject* go = FindPath(words[1]);
            if (!go) return fail("dump: no node at path '" + words[1] + "'");
            Dump(go, out_);
        } else {
            for (Scene* scene : SceneManager::LoadedScenes()) {
                // Without a path every root of every loaded scene is written, inactive ones
                // included.
                for (GameObject* root : scene->GetRootGameObjects()) Dump(root, out_);
            }
        }
        out_.flush();
        return true;
    }
    if (cmd == "screenshot") {
        if (!argc(1)) return fail("usage: screenshot FILE.png");
        std::string error;
        if (!UIRenderer::SaveScreenshot(words[1], &error)) {
            return fail("usage: screenshot FILE.png (cannot write '" + words[1] + "': " + error + ")");
        }
        // No frame is run for this, so the picture shows the state that the previous commands
        // left.
        return true;
    }
    if (cmd == "placeholders") {
        // The unfinished pictures the screen draws now, as one JSON line.
        float minSide = 16;
        if (words.size() > 2 || (words.size() == 2 && !(std::istringstream(words[1]) >> minSide))) {
            return fail("usage: placeholders [MIN-SIDE]");
        }
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const UIRenderer::PlaceholderDraw& p : UIRenderer::Placeholders(minSide)) {
            const Rect ref = ScreenToReference({p.x, p.y, p.width, p.height});
            auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
            const Color32 c = Color32::From(p.color);
            char hex[10];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
            // In nlohmann's initializer lists, a list made up of pairs that each begin with a
            // string becomes an object, while the four plain numbers of rect become an array.
            list.push_back({{"path", p.object ? p.object->GetPath() : std::string()},
                            {"sprite", p.sprite},
                            {"rect", {round1(ref.x), round1(ref.y), round1(ref.width), round1(ref.height)}},
                            {"color", hex}});
        }
        out_ << nlohmann::ordered_json{{"placeholders", list}}.dump() << '\n';
        out_.flush();
        return true;
    }
    if (cmd == "random") {
        long seed = 0;
        if (!argc(1) || !Count(words[1], &seed)) return fail("usage: random SEED (a whole number from 0)");
        // Count has limited the seed to 0 through INT_MAX, so the cast loses nothing.
        Random::InitState(static_cast<uint32_t>(seed));
        return true;
    }
    if (cmd == "prefs") {
        if (!argc(0)) return fail("usage: prefs");
        out_ << engine_.Prefs().ToJson() << '\n';
        out_.flush();
        return true;
    }
    if (cmd == "clock") {
        DateTime utc;
        bool hasOffset;
        TimeSpan offset;
        bool outside = false;
        // The date must be a single word; the form with a blank between date and time needs double
        // quotes around it.
        if (!argc(1) || !ParseIso(words[1], &utc, &hasOffset, &offset, &outside)) {
            if (outside) return fail("usage: clock YYYY-MM-DDTHH:MM:SS[Z|+HH:MM] (with its offset the time leaves the calendar)");
            return fail("usage: clock YYYY-MM-DDTHH:MM:SS[Z|+HH:MM]");
        }
        VirtualClock* v = engine_.Virtual();
        // Checked before anything is set, as only a virtual clock can be moved.
        if (!v) return fail("clock: the device clock is not virtual in this run");
        v->SetUtcNow(utc);
        // A trailing Z also counts as an offset but names only UTC, so like a missing suffix it
        // leaves the local zone as it was. "2026-03-01T10:00:00+02:00" sets 08:00 UTC and a local
        // offset of two hours.
        if (hasOffset && words[1].back() != 'Z') v->SetLocalOffset(offset);
        return true;
    }
    if (cmd == "type") {
        // Typed text for the field that takes it (the words joined by spaces), as the window delivers it.
        if (words.size() < 2) return fail("usage: type TEXT");
        // Words are joined with single spaces, so runs of blanks shrink to one unless the text is
        // quoted.
        std::string text = words[1];
        for (size_t i = 2; i < words.size(); ++i) text += " " + words[i];
        // Tested before injecting, so that text with no field to take it fails the line.
        if (!EventSystem::Current().HasTextTarget()) return fail("type: no text field takes typed text now");
        EventSystem::Current().InjectText(text);
        Frames(1);
        return true;
    }
    if (cmd == "key") {
        if (!argc(1) || (words[1] != "backspace" && words[1] != "return")) return fail("usage: key backspace|return");
        EventSystem::Current().InjectTextKey(words[1] == "backspace" ? TextKey::Backspace : TextKey::Return);
        Frames(1);
        return true;
    }
    if (cmd == "pause") {
        if (!argc(0)) return fail("usage: pause");
        // Entering the background comes first and runs no frame; from then on Frames only moves
        // the clock until resume.
        engine_.EnterBackground();
        paused_ = true;
        return true;
    }
    if (cmd == "resume") {
        if (!argc(0)) return fail("usage: resume");
        engine_.ReturnToForeground();
        paused_ = false;
        return true;
    }
    if (cmd == "settle") {
        // This default is repeated as text in the failure message below; the two must stay equal.
        float s = 10;
        if (words.size() > 2 || (words.size() == 2 && (!Number(words[1], &s) || s < 0))) {
            return fail("usage: settle [SECONDS] (a non-negative number)");
        }
        if (!Settle(s)) {
            return fail("settle: " + std::to_string(MainThread::Expected()) + " results still outstanding after " +
                        (words.size() == 2 ? words[1] : std::string("10")) + " s");
        }
        return true;
    }
    if (cmd == "quit") {
        if (!argc(0)) return fail("usage: quit");
        // The line itself succeeds. Run checks the flag before it reads again, so later lines are
        // not consumed.
        finished_ = true;
        return true;
    }
    // Reached only when no built-in command matched, so an added command named like a built-in one
    // can't be called from a script, only through RunCommand.
    if (auto it = Commands().find(cmd); it != Commands().end() && it->second) {
        std::string error = RunCommand(cmd, std::vector<std::string>(words.begin() + 1, words.end()));
        if (!error.empty()) return fail(cmd + ": " + error);
        return true;
    }
    return fail("unknown command '" + cmd + "'");
}

int ScriptDriver::Run(std::istream& in) {
    std::string line;
    int number = 0;
    bool ok = true;
    // The flags are tested before getline, so after a quit the driver doesn't block on a pipe or
    // terminal waiting for another line.
    while (!finished_ && !engine_.QuitRequested() && std::getline(in, line)) {
        ++number;
        // Stored for RunLine, so lines played by a handler are reported under the script line that
        // called it.
        lineNumber_ = number;
        // Execute has to stand on the left: with ok first, the short circuit would skip every line
        // after the first failure.
        ok = Execute(line, number) && ok;
        // A command run between frames (a game's own) saves its preference writes as a frame would.
        engine_.Prefs().Save();
        // A caller that reads the dumps while it writes the script sees each command's output at once.
        out_.flush();
    }
    return ok ? 0 : 1;
}

}  // namespace engine
