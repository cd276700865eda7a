// Fuzzes what the analytics queues read back at start: the report relay's pending file (first byte
// even) and the purchase queue's cells kept in the preferences (odd). The relay opens whatever the file
// holds and keeps at most its bound; every row and cell it kept must write and read back unchanged.
#include <cstdint>
#include <string>

#include "analytics/PurchaseBQReportManager.h"
#include "analytics/ReportRow.h"
#include "analytics/TransitCustomEvent.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;

void Relay(std::string_view text) {
    fuzz::WriteFile(engine::Application::PersistentDataPath() + "/" + TransitCustomEvent::PendingFileName, text);
    TransitCustomEvent* relay = TransitCustomEvent::Instance();
    Check(relay->PendingCount() <= static_cast<size_t>(TransitCustomEvent::DefaultMaxPending), "the relay holds more than its bound");
    engine::DestroyImmediate(relay->gameObject());
    // The engine frees what was destroyed at the end of a frame.
    fuzz::StartEngine().RunFrames(1);

    // A row read from the file is the row it writes.
    if (std::optional<ReportRow> row = ReportRow::Parse(std::string(text))) {
        std::optional<ReportRow> again = ReportRow::Parse(row->ToJson());
        Check(again.has_value(), "a written report row does not read back");
        Check(again->ToJson() == row->ToJson() && again->Table() == row->Table(), "a report row reads back differently");
    }
}

void PurchaseQueue(std::string_view text) {
    // As the start-up task loads the queue (and posts its waiting rows, which go nowhere here).
    UPlayerPrefs::SetString(PurchaseBQReportManager::PrefsKey, std::string(text));
    PurchaseBQReportManager* queue = PurchaseBQReportManager::Instance();
    queue->InitData();
    Check(queue->PurchaseBQReportArchiveCacheData().has_value(), "a stored queue read as none");
    const std::vector<PurchaseInfoCell> cells = queue->PurchaseBQReportArchiveCacheData()->taskList;
    for (const PurchaseInfoCell& cell : cells) {
        nlohmann::ordered_json written = cell;
        PurchaseInfoCell back = written.get<PurchaseInfoCell>();
        Check(nlohmann::ordered_json(back) == written, "a purchase cell reads back differently");
    }
    // What it keeps is what the next start reads.
    queue->SavePurchaseBQReportArchiveCacheData();
    queue->InitData();
    Check(queue->PurchaseBQReportArchiveCacheData()->taskList.size() == cells.size(), "a saved purchase queue lost cells");
    if (std::optional<engine::DateTime> time = ParsePurchaseTime(std::string(text))) {
        std::optional<engine::DateTime> again = ParsePurchaseTime(PurchaseTimeText(*time));
        Check(again && again->Ticks() == time->Ticks(), "a purchase time reads back differently");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    if (in.selector % 2 == 0) {
        Relay(in.rest);
    } else {
        PurchaseQueue(in.rest);
    }
    return 0;
}
