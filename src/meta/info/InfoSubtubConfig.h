// One possible tab of the info page: the function it shows (EventID), when it is offered, its priority
// among running features, its label and the template of its sub-page.
// layer: plain record
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class InfoSubtubConfig : public SyncBase {
    LEXORA_SYNC_RECORD(InfoSubtubConfig)
public:
    InfoSubtubConfig() = default;
    InfoSubtubConfig(int32_t InID, int32_t InEventID, int32_t InAlwaysShow, int32_t InShowToggle, int32_t InPrivateShow,
                     int32_t InToggleNameID, std::string InPrefabPath)
        : ID(InID),
          EventID(InEventID),
          AlwaysShow(InAlwaysShow),
          ShowToggle(InShowToggle),
          PrivateShow(InPrivateShow),
          ToggleNameID(InToggleNameID),
          PrefabPath(std::move(InPrefabPath)) {}
    std::string ToString() const;

    int32_t ID = 0;            // key and tab order; only rows above 0 are read
    int32_t EventID = 0;       // the function id: picks the data class and the unlock level
    int32_t AlwaysShow = 0;    // 1: always offered, locked or not
    int32_t ShowToggle = 0;    // 1: offered once unlocked and with something to show
    int32_t PrivateShow = 0;   // the lowest running one opens first
    int32_t ToggleNameID = 0;  // the label's text id
    std::string PrefabPath;    // the sub-page's template
};
LEXORA_SYNC_COLUMNS(InfoSubtubConfig, SyncColumn::Of(0, "ID", &InfoSubtubConfig::ID), SyncColumn::Of(1, "EventID", &InfoSubtubConfig::EventID),
                    SyncColumn::Of(2, "AlwaysShow", &InfoSubtubConfig::AlwaysShow),
                    SyncColumn::Of(3, "ShowToggle", &InfoSubtubConfig::ShowToggle),
                    SyncColumn::Of(4, "PrivateShow", &InfoSubtubConfig::PrivateShow),
                    SyncColumn::Of(5, "ToggleNameID", &InfoSubtubConfig::ToggleNameID),
                    SyncColumn::Of(6, "PrefabPath", &InfoSubtubConfig::PrefabPath))

}  // namespace lexora
