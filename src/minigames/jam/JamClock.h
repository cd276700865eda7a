// The package's delayed calls (the slide to the next map, the tray's undo cool-down, the shuffle lock,
// the twins partner's start): each runs once its delay has passed on the clock the driver advances every
// frame, in the order due (then in the order asked).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lexora::jam {

class JamClock {
public:
    using Token = uint64_t;
    Token After(double seconds, std::function<void()> fn);
    void Cancel(Token token);
    void CancelAll() { calls_.clear(); }
    // Moves time on and runs the calls that fell due (calls they add run when they fall due too).
    void Advance(double seconds);
    double Now() const { return now_; }
    size_t Pending() const { return calls_.size(); }

private:
    struct Call {
        double due;
        Token token;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    double now_ = 0;
    Token next_ = 0;
};

}  // namespace lexora::jam
