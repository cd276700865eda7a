// Configuration row of a themed text: the text id and its colour under each theme.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ThemeTextColorConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ThemeTextColorConfig)
public:
    static constexpr int kThemes = 19;
    int32_t Id = 0;
    int32_t Describeid = 0;  // text id
    std::array<std::string, kThemes> Theme{};  // Theme1 .. Theme19
};

inline std::vector<SyncColumn> ThemeTextColorConfig::SyncColumns() {
    std::vector<SyncColumn> c = {SyncColumn::Of(0, "Id", &ThemeTextColorConfig::Id),
                                 SyncColumn::Of(1, "Describeid", &ThemeTextColorConfig::Describeid)};
    for (int i = 0; i < kThemes; ++i) {
        c.push_back(SyncColumn::With<ThemeTextColorConfig, std::string>(
            2 + i, "Theme" + std::to_string(i + 1), [i](ThemeTextColorConfig& r) -> std::string& { return r.Theme[i]; }));
    }
    return c;
}

}  // namespace lexora
