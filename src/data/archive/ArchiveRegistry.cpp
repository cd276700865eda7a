/*
 * Keeps three lists of callbacks in one static object and hands them out by reference, in the
 * order they were added; it runs none of them itself.
 */
#include "data/archive/ArchiveRegistry.h"

#include "app/core/Registrations.h"

namespace lexora {

namespace {
struct Entries {
    std::vector<ArchiveRegistry::Table> tables;
    std::vector<std::function<void(SQLite3Operate&)>> firstRun;
    std::vector<std::function<void()>> downloads;
};
Entries& All() {
    static Entries registrations;
    // Set once, at the first use, so that Clear is put on the reset list a single time however
    // often the lists are asked for.
    static const bool listed = (Registrations::AddReset(&ArchiveRegistry::Clear), true);
    (void)listed;
    return registrations;
}
}  // namespace

void ArchiveRegistry::RegisterTable(Table table) { All().tables.push_back(std::move(table)); }

void ArchiveRegistry::RegisterFirstRunTable(std::function<void(SQLite3Operate&)> create) {
    All().firstRun.push_back(std::move(create));
}

void ArchiveRegistry::RegisterStartDownload(std::function<void()> download) { All().downloads.push_back(std::move(download)); }

const std::vector<ArchiveRegistry::Table>& ArchiveRegistry::Tables() { return All().tables; }

const std::vector<std::function<void(SQLite3Operate&)>>& ArchiveRegistry::FirstRunTables() { return All().firstRun; }

const std::vector<std::function<void()>>& ArchiveRegistry::StartDownloads() { return All().downloads; }

// The object stays; its lists become empty.
void ArchiveRegistry::Clear() { All() = Entries(); }

}  // namespace lexora
