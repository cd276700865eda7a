// A "get reward" report record for the table "getreward_new": the source, the scene and one counter per
// kind of item granted. A record becomes due when it records an item (or a tile-game prop); only a due
// record is posted by BQAnalyReport::PutGetreward_new.
#pragma once

#include <map>
#include <string>

#include "app/items/PropFrom.h"

namespace lexora {

class BQGetRewardReportData {
public:
    // Source = the name of from ("Mining-{0:D3}-{1:D3}" for Mining), replaced by customSource when it is
    // not empty.
    explicit BQGetRewardReportData(PropFrom from, const std::string& customSource = "", const std::string& sceneName = "");

    // Records one item by its kind, replacing the previous value of the same counter.
    void AddProp(int id, int count);

    bool IsDue() const { return due_; }
    const std::string& Source() const { return source_; }
    const std::string& SceneName() const { return sceneName_; }
    // Counter name -> value text ("getCoin" -> "5").
    const std::map<std::string, std::string>& Fields() const { return fields_; }

private:
    std::string source_;
    std::string sceneName_;
    std::map<std::string, std::string> fields_;
    bool due_ = false;
};

}  // namespace lexora
