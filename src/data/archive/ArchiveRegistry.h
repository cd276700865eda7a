// What the data manager does for the features: the archive tables they own, made by the archive
// upgrade in registration order (each made when missing, older tables given their new columns, default
// rows written), the tables of a first run, and the downloads it starts at start-up. The features
// register from the composition root; a feature that is not part of the game has no tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora {

class DataManager;
class SQLite3Operate;

class ArchiveRegistry {
public:
    struct Table {
        std::string name;
        // Makes or upgrades the table in the open archive (and loads what the feature keeps of it).
        std::function<void(SQLite3Operate& archive, DataManager& data)> upgrade;
        // Forgets what the feature loaded when the data manager goes.
        std::function<void()> reset;
    };

    // Appends a table to the upgrade order.
    static void RegisterTable(Table table);
    // A table the first run makes inside its transaction, after the player's records.
    static void RegisterFirstRunTable(std::function<void(SQLite3Operate& archive)> create);
    // A download started when the databases are opened.
    static void RegisterStartDownload(std::function<void()> download);

    static const std::vector<Table>& Tables();
    static const std::vector<std::function<void(SQLite3Operate&)>>& FirstRunTables();
    static const std::vector<std::function<void()>>& StartDownloads();
    static void Clear();
};

}  // namespace lexora
