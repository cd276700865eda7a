// The rows that the constants, the text lookup and the common helpers read from the configuration
// databases. The data layer implements this over its open databases (rows are cached there) and installs
// it with ConfigDatabase::Install at start-up; until something is installed every lookup finds nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

class IConfigDatabase {
public:
    // A row of ConstantConfig (shared configuration database).
    struct ConstantRow {
        int Id = 0;
        std::string Value;
    };
    // A row of FunctionConfig (shared configuration database).
    struct FunctionRow {
        int ID = 0;
        int Level = 0;
        int InHomepage = 0;
        int A = 0;
        int B = 0;
        std::string note;
    };

    virtual ~IConfigDatabase() = default;
    // Every ConstantConfig row with Id > 0, in table order.
    virtual std::vector<ConstantRow> ConstantConfigs() = 0;
    // Every FunctionConfig row with ID > 0, in table order.
    virtual std::vector<FunctionRow> FunctionConfigs() = 0;
    // The English column of the LanguageConfig row with this id, as stored (escapes not decoded).
    virtual std::optional<std::string> LanguageText(int id) = 0;
    // The English column of the LevelNameConfig row with this level id (level configuration database).
    virtual std::optional<std::string> LevelName(int levelId) = 0;
    // The LevelId column (the number shown to the player) of the LevelConfig row with this id.
    virtual std::optional<int> LevelNumber(int levelId) = 0;
    // The Type column of the ItemConfig row with this item id.
    virtual std::optional<int> ItemType(int itemId) = 0;
};

class ConfigDatabase {
public:
    // Installs the implementation (nullptr: back to finding nothing).
    static void Install(std::shared_ptr<IConfigDatabase> database);
    // The installed implementation, or one that finds nothing. Never null.
    static IConfigDatabase& Current();
};

}  // namespace lexora
