/*
 * Hands out one 64-digit secret per folder, reading two files and repairing the copy that does not
 * hold it. Get reads both copies before it writes anything, then takes one of three ways: a good
 * first copy wins, a good second copy stands in for a bad first one, and a fresh secret is made
 * when neither is good. Writes go through Keep, so both files have the same form: the digits and
 * one line feed. Nothing is remembered between calls; each call reads the disk again.
 */
#include "platform/InstallationSecret.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"

namespace platform {

namespace {

// Capitals are refused because MakeSecret writes lower case only; a trailing carriage return makes
// the length 65 and fails as well.
bool IsSecret(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Eight 32-bit words give eight digits each, 64 in all. The lowest four bits go first, so the word
// 0x1234abcd adds "dcba4321".
std::string MakeSecret() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;  // the system's entropy source
    std::string out;
    for (int i = 0; i < 8; ++i) {
        uint32_t word = device();
        for (int j = 0; j < 8; ++j) {
            out += kHex[word & 15];
            word >>= 4;
        }
    }
    return out;
}

// One of the two files as found: its secret, or what is wrong with it.
struct Kept {
    enum class State { Good, Missing, Empty, Damaged };
    State state = State::Missing;
    std::string secret;

    std::string Describe() const {
        switch (state) {
            case State::Good: return "holds the secret";
            case State::Missing: return "is missing";
            case State::Empty: return "is empty";
            case State::Damaged: return "is damaged";
        }
        return "";
    }
};

Kept Read(const std::string& path) {
    std::error_code ec;
    // A check that itself fails is not taken for a missing file: it goes on to the read, so Get
    // does not mistake it for a first start.
    if (!std::filesystem::exists(path, ec) && !ec) return {};
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return {Kept::State::Empty, ""};
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // Only the first line counts, without its line feed. A file that cannot be opened leaves the
    // text empty and ends as Damaged.
    if (in) std::getline(in, text);
    if (IsSecret(text)) return {Kept::State::Good, text};
    return {Kept::State::Damaged, ""};
}

bool Keep(const std::string& path, const std::string& secret, std::string* error) {
    return engine::AtomicFile::Write(path, secret + "\n", error, 0600);
}

}  // namespace

std::string InstallationSecret::Get(const std::string& folder) {
    const std::string dir = folder.empty() ? engine::Application::PersistentDataPath() : folder;
    const std::string path = dir + "/" + kFileName, backupPath = dir + "/" + kBackupFileName;
    const Kept first = Read(path), second = Read(backupPath);
    std::string error;

    if (first.state == Kept::State::Good) {
        if (second.state == Kept::State::Good && second.secret == first.secret) return first.secret;
        // A second copy that is missing (the first start of a version that kept none) is simply written; one
        // that is damaged or holds another secret is said in the log.
        const std::string was = second.state == Kept::State::Good ? "holds another secret" : second.Describe();
        // A failed write here is only logged, since the first file still holds the secret and the
        // next call tries again.
        if (!Keep(backupPath, first.secret, &error)) {
            engine::Debug::LogError(std::string("InstallationSecret: the second copy ") + kBackupFileName + " " + was +
                                    " and could not be written: " + error);
        } else if (second.state != Kept::State::Missing) {
            engine::Debug::LogWarning(std::string("InstallationSecret: the second copy ") + kBackupFileName + " " + was +
                                      "; it was written again from " + kFileName);
        }
        return first.secret;
    }

    const std::string lost = std::string("InstallationSecret: the installation secret ") + kFileName + " " + first.Describe();
    // The second secret is returned even when the first file cannot be rewritten, so the
    // installation keeps its identity.
    if (second.state == Kept::State::Good) {
        if (!Keep(path, second.secret, &error)) {
            engine::LogErrorOnTerminal(lost + "; its second copy " + kBackupFileName + " is used, but the file could not be written again: " +
                                         error);
        } else {
            engine::LogErrorOnTerminal(lost + "; it was restored from its second copy " + kBackupFileName);
        }
        return second.secret;
    }

    const std::string secret = MakeSecret();
    // The secret must be on disk before it is given out: one that was not kept would be different
    // at the next call, so the caller gets "" instead.
    if (!Keep(path, secret, &error)) {
        engine::LogErrorOnTerminal(lost + " and its second copy " + second.Describe() + "; no new secret could be kept: " + error);
        return "";
    }
    if (!Keep(backupPath, secret, &error)) {
        engine::Debug::LogError(std::string("InstallationSecret: the second copy ") + kBackupFileName + " could not be written: " + error);
    }
    // Only two missing files count as a first start; one missing and one damaged is already
    // reported as a loss.
    if (first.state == Kept::State::Missing && second.state == Kept::State::Missing) {
        engine::Debug::Log("InstallationSecret: a new installation secret was made");
    } else {
        engine::LogErrorOnTerminal(lost + " and its second copy " + second.Describe() +
                                     "; a new secret was made, which the game server and the cloud do not know");
    }
    return secret;
}

}  // namespace platform
