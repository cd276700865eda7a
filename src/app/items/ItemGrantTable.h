// Who owns which items. The item grant (CommonMethod.AddItem) routes every reward by its kind; the
// features that own a kind register their grant handler here from the composition root, and so do
// the feature lookups the grant needs (the frame or head icon of a chip, the card packs' gain ids, the
// "get reward" report). Theme ids are asked of the ThemeCatalog. Whether the card event collects is the feature gate
// CardEventCollecting. A kind nobody registered is not granted: its feature is not part of the game,
// and the grant logs that.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/items/ItemGrant.h"
#include "app/items/ItemType.h"
#include "app/items/PropFrom.h"

namespace lexora {

// A "get reward" report record: items are added one by one and the record is put once.
class RewardReport {
public:
    virtual ~RewardReport() = default;
    virtual void AddProp(int id, int count) = 0;
    virtual void Put() = 0;
};

class ItemGrantTable {
public:
    using Handler = std::function<void(const ItemGrant&)>;
    using ReportFactory =
        std::function<std::unique_ptr<RewardReport>(PropFrom from, const std::string& customFrom, const std::string& scene)>;

    // The handler of a kind (a later registration replaces an earlier one).
    static void RegisterKind(ItemType kind, Handler handler);
    // The handler of one item id, asked before the report and the kind lookup (the free wheel spins).
    static void RegisterId(int itemId, Handler handler);
    // The frame whose chip task uses a chip id, and the head icon of a chip id; 0 while nobody answers.
    static void SetFrameOfChip(std::function<int(int chipId)> lookup);
    static void SetHeadIconOfChip(std::function<int(int chipId)> lookup);
    // A new gain id for the card packs of one reward; 0 while nobody answers.
    static void SetGainIdSource(std::function<int(bool forceGetCard)> source);
    // Why packs of a card-pack item cannot be made now ("" when they can); asked before anything of a
    // list is granted. Nothing is refused while nobody answers.
    static void SetCardPackRefusal(std::function<std::string(int itemId)> check);
    // Makes the report records; no record (and no row) while nobody answers.
    static void SetReportFactory(ReportFactory factory);

    static const Handler* KindHandler(ItemType kind);
    static const Handler* IdHandler(int itemId);
    static int FrameOfChip(int chipId);
    static int HeadIconOfChip(int chipId);
    static int NewGainId(bool forceGetCard);
    static std::string CardPackRefusal(int itemId);
    static std::unique_ptr<RewardReport> MakeReport(PropFrom from, const std::string& customFrom, const std::string& scene);

    // Forgets every registration.
    static void Clear();
};

}  // namespace lexora
