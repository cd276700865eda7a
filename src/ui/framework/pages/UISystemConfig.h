// The row of a page in the configuration table UISystemConfig: its template, its place in the page
// stack (full page or pop-up, history, cache, queue priority), its top-bar buttons and its background
// mask. A page is added to the game by a template and one row.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class UISystemConfig : public SyncBase {
    LEXORA_SYNC_RECORD(UISystemConfig)
public:
    UISystemConfig() = default;
    UISystemConfig(std::string Name, std::string Path, bool CloseOtherPage, bool CanBack, int32_t Priority,
                   int32_t openSound, std::string mainUIButton, float MaskAlpha, bool NeedCache, int32_t LevelID,
                   std::string Path_DE, std::string Path_French);

    std::string Name;           // page name; the page object takes it as its name
    std::string Path;           // template path
    bool CloseOtherPage = false;  // a full page: opening it closes every open page
    bool CanBack = false;       // saved in history when a full page covers it
    int32_t Priority = 0;       // default priority as a queued pop-up; lower opens first
    int32_t openSound = 0;      // carried only
    std::string mainUIButton;   // top-bar flags "setting&back&shop&map&info&cup"; empty: bar untouched
    float MaskAlpha = 0;        // below 0: no background mask; else the mask's shown opacity
    bool NeedCache = false;     // kept after closing and reused
    int32_t LevelID = 0;        // read by a few features for their own rows
    std::string Path_DE;
    std::string Path_French;

    // "UISystemConfig : Name = ..., Path = ..., ..., Path_French = ...".
    std::string ToString() const { return ColumnsText(); }
};

LEXORA_SYNC_COLUMNS(UISystemConfig, SyncColumn::Of(0, "Name", &UISystemConfig::Name),
                    SyncColumn::Of(1, "Path", &UISystemConfig::Path),
                    SyncColumn::Of(2, "CloseOtherPage", &UISystemConfig::CloseOtherPage),
                    SyncColumn::Of(3, "CanBack", &UISystemConfig::CanBack),
                    SyncColumn::Of(4, "Priority", &UISystemConfig::Priority),
                    SyncColumn::Of(5, "openSound", &UISystemConfig::openSound),
                    SyncColumn::Of(6, "mainUIButton", &UISystemConfig::mainUIButton),
                    SyncColumn::Of(7, "MaskAlpha", &UISystemConfig::MaskAlpha),
                    SyncColumn::Of(8, "NeedCache", &UISystemConfig::NeedCache),
                    SyncColumn::Of(9, "LevelID", &UISystemConfig::LevelID),
                    SyncColumn::Of(10, "Path_DE", &UISystemConfig::Path_DE),
                    SyncColumn::Of(11, "Path_French", &UISystemConfig::Path_French))

enum class UISystemConfigEnum : int {
    Name = 0, Path, CloseOtherPage, CanBack, Priority, openSound, mainUIButton, MaskAlpha, NeedCache, LevelID,
    Path_DE, Path_French,
};

}  // namespace lexora
