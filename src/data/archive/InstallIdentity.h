// The preferences that identify the installation: the install time ("InstallApkTimeNew"), the install
// tick of the local clock ("InstallAppLocalTick") and the device id (from which the A/B group comes).
// They are kept in the archive's key-value table as well, so a lost or unreadable preferences file does
// not turn the player into a new installation: another install day, another device id, another group.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace lexora {

class DataManager;

class InstallIdentity {
public:
    static const std::vector<std::string>& Keys();
    // Before anything reads them (the application's creation): every key the preferences lack is taken
    // from the archive, or from its backup when the archive cannot be read, with one line naming them.
    // Also reads the local clock's offset from UTC that the archive recorded at its first run.
    static void RestoreFromArchive();
    // Writes the preferences' values of the keys into the archive's key-value table where they differ.
    static void SaveToArchive(DataManager& data);
    // The offset of the install's time zone from UTC ("LocalTimeOffsetHoursToUTC" of the archive, read by
    // RestoreFromArchive); none when the archive did not record it.
    static std::optional<engine::TimeSpan> InstallOffset() { return installOffset_; }
    // The offset forgotten (the play state's reset: the next start reads it again).
    static void ForgetOffset() { installOffset_.reset(); }

private:
    static inline std::optional<engine::TimeSpan> installOffset_;
};

}  // namespace lexora
