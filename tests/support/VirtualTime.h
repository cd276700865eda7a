// Moving a test's virtual time without racing its real loopback peers.
//
// A request's time-out counts in frame time, so frames run while a reply is still on its way can pass it
// on a loaded machine: the client gives up (and maybe tries again) on a reply that was coming. Here every
// frame runs only once the results that other threads owe the frame loop (the replies of requests in
// flight) have arrived, so time passes a time-out only after its reply arrived or when the test declared
// that reply withheld (a peer told to hold it, or never to send it).
#pragma once

#include <cstddef>
#include <functional>

namespace engine {
class Engine;
}

namespace lexora::testing {

class VirtualTime {
public:
    explicit VirtualTime(engine::Engine& engine) : engine_(engine) {}

    // The replies the peers were told not to send yet: frames run without waiting for them.
    void Withhold(size_t replies) { withheld_ = replies; }
    // Other work a frame would poll for (a worker thread's jobs): waited for before each frame too.
    void AlsoWaitFor(std::function<void()> wait) { alsoWait_ = std::move(wait); }
    // Waits, in real time and running no frame, until no more than the withheld replies are still owed,
    // handling what arrives as the next frame would at its start; a test failure (and false) after 20 s.
    bool Settle();
    // Runs the frames of dt seconds each, each once the replies on their way arrived.
    void Advance(int frames, float dt = 1.0f / 60.0f);
    // As Advance, until the predicate holds (checked before each frame); false, with a test failure,
    // when it still does not after maxFrames.
    bool Until(const std::function<bool()>& done, float dt = 1.0f / 60.0f, int maxFrames = 600);

private:
    engine::Engine& engine_;
    size_t withheld_ = 0;
    std::function<void()> alsoWait_;
};

}  // namespace lexora::testing
