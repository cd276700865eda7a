/*
 * Keeps the copied text and the composed mails in one process-wide State that the methods reach
 * through Shared, and logs each hand-over with its text escaped.
 */
#include "platform/SystemShare.h"

#include <stdexcept>

#include "engine/Debug.h"

namespace platform {

namespace {

struct State {
    std::string clipboard;
    std::vector<MailDraft> mails;
};

// Built at the first call, so it is ready even when another static object's start-up code asks for
// it.
State& Shared() {
    static State state;
    return state;
}

}  // namespace

void SystemShare::CopyToClipboard(const std::string& text) {
    Shared().clipboard = text;
    engine::Debug::Log("Clipboard: " + engine::Debug::Escape(text));
}

const std::string& SystemShare::Clipboard() { return Shared().clipboard; }

void SystemShare::ComposeMail(const MailDraft& draft) {
    // Thrown before the draft is stored, so a failed composition adds nothing to ComposedMails.
    if (composerFails) throw std::runtime_error("no activity handles the send intent");
    Shared().mails.push_back(draft);
    std::string to;
    for (const std::string& r : draft.recipients) to += (to.empty() ? "" : ",") + r;
    engine::Debug::Log("ComposeMail: to " + engine::Debug::Escape(to) + ", subject " + engine::Debug::Escape(draft.subject));
}

const std::vector<MailDraft>& SystemShare::ComposedMails() { return Shared().mails; }

void SystemShare::Reset() {
    Shared() = State();
    composerFails = false;
}

}  // namespace platform
