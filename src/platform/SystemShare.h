// The phone's ways out of the game that the settings and the rating prompt use: the system clipboard and
// the e-mail composer (a send intent of type "message/rfc822" with recipients, subject and body; the
// system lets the player pick the mail application). Web and store addresses open through the engine's
// OpenURL. This platform has neither a clipboard service nor a mail application: both keep what was
// handed to them, so the log and the tests see what a phone would do; nothing runs a command.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct MailDraft {
    std::string contentType;  // "message/rfc822"
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
};

class SystemShare {
public:
    static void CopyToClipboard(const std::string& text);
    // The clipboard's text ("" before any copy).
    static const std::string& Clipboard();

    // Hands the draft to the composer. Throws std::runtime_error when the composer is scripted to fail
    // (a phone without a mail application).
    static void ComposeMail(const MailDraft& draft);
    // Every draft handed over, in order.
    static const std::vector<MailDraft>& ComposedMails();
    // The next compositions fail while set.
    static inline bool composerFails = false;

    static void Reset();
};

}  // namespace platform
