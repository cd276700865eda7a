#include "app/helpers/IConfigDatabase.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

class EmptyConfigDatabase final : public IConfigDatabase {
public:
    std::vector<ConstantRow> ConstantConfigs() override { return {}; }
    std::vector<FunctionRow> FunctionConfigs() override { return {}; }
    std::optional<std::string> LanguageText(int) override { return std::nullopt; }
    std::optional<std::string> LevelName(int) override { return std::nullopt; }
    std::optional<int> LevelNumber(int) override { return std::nullopt; }
    std::optional<int> ItemType(int) override { return std::nullopt; }
};

std::shared_ptr<IConfigDatabase>& Installed() {
    static std::shared_ptr<IConfigDatabase> database;
    // The installed tables go with the one reset (the archive installs its own when it loads).
    static const bool listed = (Registrations::AddReset([] { Installed() = nullptr; }), WatchState("ConfigDatabase", database), true);
    (void)listed;
    return database;
}

}  // namespace

void ConfigDatabase::Install(std::shared_ptr<IConfigDatabase> database) { Installed() = std::move(database); }

IConfigDatabase& ConfigDatabase::Current() {
    static EmptyConfigDatabase empty;
    IConfigDatabase* db = Installed().get();
    return db ? *db : empty;
}

}  // namespace lexora
