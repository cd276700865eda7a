// A fresh engine with empty singletons and event bus, and an in-memory configuration database.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/IConfigDatabase.h"
#include "data/archive/DataManager.h"
#include "support/EngineFixture.h"

namespace lexora::testing {

// Answers configuration queries from its public containers, which a test fills directly through
// the fixture's db. Nothing is cached here, so a row added between two calls shows in the second
// one, and the two row lists are handed out as copies.
class FakeConfigDatabase : public IConfigDatabase {
public:
    std::vector<ConstantRow> ConstantConfigs() override { return constants; }
    std::vector<FunctionRow> FunctionConfigs() override { return functions; }
    std::optional<std::string> LanguageText(int id) override { return Find(texts, id); }
    std::optional<std::string> LevelName(int levelId) override { return Find(levelNames, levelId); }
    std::optional<int> LevelNumber(int levelId) override { return Find(levelNumbers, levelId); }
    std::optional<int> ItemType(int itemId) override { return Find(itemTypes, itemId); }

    std::vector<ConstantRow> constants;
    std::vector<FunctionRow> functions;
    std::map<int, std::string> texts;
    std::map<int, std::string> levelNames;
    std::map<int, int> levelNumbers;
    std::map<int, int> itemTypes;

private:
    // Gives nullopt for an id without an entry, so a missing text differs from an empty one and a
    // missing number from 0.
    template <class V>
    static std::optional<V> Find(const std::map<int, V>& m, int id) {
        auto it = m.find(id);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
};

class HelpersTest : public EngineTest {
protected:
    HelpersTest() : db(std::make_shared<FakeConfigDatabase>()) {
        DataManager::Instance()->Init();
        ConfigDatabase::Install(db);  // after the data manager, which installs the real databases
    }
    // The same object that was passed to Install, kept so a test can fill it after construction.
    std::shared_ptr<FakeConfigDatabase> db;
};

}  // namespace lexora::testing
