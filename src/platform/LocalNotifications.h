// Local notifications of the phone: a notification scheduled after a delay, and its cancellation. This
// platform shows none; it keeps what was asked, so the log and the tests see what a phone would show.
#pragma once

#include <string>
#include <vector>

#include "platform/NativeBridge.h"

namespace platform {

class LocalNotifications {
public:
    struct Scheduled {
        double delaySeconds = 0;
        int id = 0;
        std::string title;
        std::string text;
        NotifyID kind = NotifyID::Unknown;
    };

    // Schedules the notification (one of an id replaces the one before) and logs it.
    static void Schedule(double delaySeconds, int id, const std::string& title, const std::string& text, NotifyID kind);
    // Takes the notification of the id back (nothing when none is scheduled).
    static void Cancel(int id);
    // The player's switch: while off nothing is scheduled, and switching off takes back what is.
    static void SetEnabled(bool on);
    static bool Enabled() { return enabled; }

    // What is scheduled now, in the order it was asked; every request so far (cancelled ones too).
    static const std::vector<Scheduled>& Pending();
    static const std::vector<Scheduled>& History();
    static void Reset();

private:
    static inline bool enabled = true;
};

}  // namespace platform
