// A configuration row of a level theme: its kind, unlock level, art names and colours (HTML colour
// texts).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ThemeConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ThemeConfig)
public:
    ThemeConfig() = default;
    ThemeConfig(int32_t id, std::string mapIcon, int32_t unlockLevel)
        : Id(id), UnlockLevel(unlockLevel), MapIcon(std::move(mapIcon)) {}

    int32_t Id = 0;
    int32_t ThemeType = 0;  // 0 common (main-level progress), 1 daily, 2 endless
    std::string BgTop;
    std::string BgBottom;
    std::string CloseBtn;
    std::string CharColor;
    std::string SelectCellBg;
    int32_t UnlockLevel = 0;  // common themes: the main level whose completion unlocks the theme
    std::string MapIcon;      // sprite name under "UI/Theme/MapBg/"
    std::string BgName;       // template name under "UI/Theme/Bg/" and "UI/Theme/BgEffect/"
    int32_t ThemeName = 0;    // text id of the display name
    std::string BtnTop;
    std::string BtnBottom;
    std::string WordTop;
    std::string WordBottom;
    std::string AnswerTop;
    std::string AnswerBottom;
    std::string Cell;
    std::string CellSelected;
    std::string Hint3;
};
LEXORA_SYNC_COLUMNS(ThemeConfig, SyncColumn::Of(0, "Id", &ThemeConfig::Id),
                    SyncColumn::Of(1, "ThemeType", &ThemeConfig::ThemeType),
                    SyncColumn::Of(2, "BgTop", &ThemeConfig::BgTop),
                    SyncColumn::Of(3, "BgBottom", &ThemeConfig::BgBottom),
                    SyncColumn::Of(4, "CloseBtn", &ThemeConfig::CloseBtn),
                    SyncColumn::Of(5, "CharColor", &ThemeConfig::CharColor),
                    SyncColumn::Of(6, "SelectCellBg", &ThemeConfig::SelectCellBg),
                    SyncColumn::Of(7, "UnlockLevel", &ThemeConfig::UnlockLevel),
                    SyncColumn::Of(8, "MapIcon", &ThemeConfig::MapIcon),
                    SyncColumn::Of(9, "BgName", &ThemeConfig::BgName),
                    SyncColumn::Of(10, "ThemeName", &ThemeConfig::ThemeName),
                    SyncColumn::Of(11, "BtnTop", &ThemeConfig::BtnTop),
                    SyncColumn::Of(12, "BtnBottom", &ThemeConfig::BtnBottom),
                    SyncColumn::Of(13, "WordTop", &ThemeConfig::WordTop),
                    SyncColumn::Of(14, "WordBottom", &ThemeConfig::WordBottom),
                    SyncColumn::Of(15, "AnswerTop", &ThemeConfig::AnswerTop),
                    SyncColumn::Of(16, "AnswerBottom", &ThemeConfig::AnswerBottom),
                    SyncColumn::Of(17, "Cell", &ThemeConfig::Cell),
                    SyncColumn::Of(18, "CellSelected", &ThemeConfig::CellSelected),
                    SyncColumn::Of(19, "Hint3", &ThemeConfig::Hint3))

// The columns of a theme row in their order; colour-bound views name the column they draw.
enum class ThemeConfigEnum {
    Id = 0,
    ThemeType = 1,
    BgTop = 2,
    BgBottom = 3,
    CloseBtn = 4,
    CharColor = 5,
    SelectCellBg = 6,
    UnlockLevel = 7,
    MapIcon = 8,
    BgName = 9,
    ThemeName = 10,
    BtnTop = 11,
    BtnBottom = 12,
    WordTop = 13,
    WordBottom = 14,
    AnswerTop = 15,
    AnswerBottom = 16,
    Cell = 17,
    CellSelected = 18,
    Hint3 = 19,
};
inline constexpr int kThemeConfigColumns = 20;

// The colour text of a colour column; none for the other columns (id, kind, unlock level, names).
inline const std::string* ThemeColorColumn(const ThemeConfig& row, ThemeConfigEnum column) {
    switch (column) {
        case ThemeConfigEnum::BgTop: return &row.BgTop;
        case ThemeConfigEnum::BgBottom: return &row.BgBottom;
        case ThemeConfigEnum::CloseBtn: return &row.CloseBtn;
        case ThemeConfigEnum::CharColor: return &row.CharColor;
        case ThemeConfigEnum::SelectCellBg: return &row.SelectCellBg;
        case ThemeConfigEnum::BtnTop: return &row.BtnTop;
        case ThemeConfigEnum::BtnBottom: return &row.BtnBottom;
        case ThemeConfigEnum::WordTop: return &row.WordTop;
        case ThemeConfigEnum::WordBottom: return &row.WordBottom;
        case ThemeConfigEnum::AnswerTop: return &row.AnswerTop;
        case ThemeConfigEnum::AnswerBottom: return &row.AnswerBottom;
        case ThemeConfigEnum::Cell: return &row.Cell;
        case ThemeConfigEnum::CellSelected: return &row.CellSelected;
        case ThemeConfigEnum::Hint3: return &row.Hint3;
        default: return nullptr;
    }
}

}  // namespace lexora
