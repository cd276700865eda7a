/*
 * Turns a festival's configuration row into the parameters the game works with, and those into
 * JSON and back. A row goes through FromRow into the base struct, and the BingoGameInfo
 * constructor then parses its raw texts into numbers. ToJson writes either form; FromJson reads
 * the base part, from which the constructor can derive the bingo part again.
 */
#include "events/festival/FestivalGameInfo.h"

#include "app/helpers/CommonMethod.h"

namespace lexora {

// type is written on success alone, so after an unknown text the caller's value stays as it was.
bool ParseFestivalGameType(const std::string& text, FestivalGameType& type) {
    if (text == "Bingo" || text == "0") {
        type = FestivalGameType::Bingo;
        return true;
    }
    return false;
}

FestivalGameInfo FestivalGameInfo::FromRow(const FestivalOpenConfig& row) {
    FestivalGameInfo info;
    info.FestivalId = row.Id;
    ParseFestivalGameType(row.eventType, info.EventType);
    info.EventTokenId = row.eventTokenId;
    info.ProductOrderID = row.productOrderID;
    info.ProgressGroupId = row.progressGroupId;
    info.Param1 = row.param1;
    info.Param2 = row.param2;
    return info;
}

BingoGameInfo::BingoGameInfo(const FestivalGameInfo& base) : FestivalGameInfo(base) {
    // An empty text skips the parser and leaves ProductOrderIDs empty.
    if (!ProductOrderID.empty()) ProductOrderIDs = CommonMethod::TryParseListInt(ProductOrderID, ',');
    BingoRewardGroupId = CommonMethod::TryParseInt(Param1);
    BoardOrderGroupId = CommonMethod::TryParseInt(Param2);
}

nlohmann::ordered_json ToJson(const FestivalGameInfo& info) {
    nlohmann::ordered_json j;
    j["FestivalId"] = info.FestivalId;
    j["EventType"] = static_cast<int>(info.EventType);
    j["EventTokenId"] = info.EventTokenId;
    j["ProductOrderID"] = info.ProductOrderID;
    j["ProgressGroupId"] = info.ProgressGroupId;
    j["Param1"] = info.Param1;
    j["Param2"] = info.Param2;
    return j;
}

nlohmann::ordered_json ToJson(const BingoGameInfo& info) {
    // The cast picks the base overload; without it this function would call itself without end.
    nlohmann::ordered_json j = ToJson(static_cast<const FestivalGameInfo&>(info));
    j["ProductOrderIDs"] = info.ProductOrderIDs;
    j["BingoRewardGroupId"] = info.BingoRewardGroupId;
    j["BoardOrderGroupId"] = info.BoardOrderGroupId;
    return j;
}

bool FromJson(const nlohmann::json& entry, FestivalGameInfo& info) {
    if (!entry.is_object()) return false;
    auto id = entry.find("FestivalId");
    // A whole number is required: 5 passes, 5.0 or "5" does not. Both refusals come before info is
    // reset, so a failed call leaves it untouched.
    if (id == entry.end() || !id->is_number_integer()) return false;
    info = FestivalGameInfo();
    info.FestivalId = id->get<int>();
    // A missing key or a value of another type reads as 0, and as empty text in the lambda below,
    // so the entry is still accepted.
    auto number = [&entry](const char* key) {
        auto it = entry.find(key);
        return it != entry.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    auto text = [&entry](const char* key) {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    info.EventType = FestivalGameType::Bingo;
    info.EventTokenId = number("EventTokenId");
    info.ProductOrderID = text("ProductOrderID");
    info.ProgressGroupId = number("ProgressGroupId");
    info.Param1 = text("Param1");
    info.Param2 = text("Param2");
    return true;
}

}  // namespace lexora
