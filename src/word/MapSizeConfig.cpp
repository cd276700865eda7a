/*
 * Fits a grid to the screen: the cell scale is the smaller of what height and width allow, and
 * cell sizes and centre positions follow from it.
 */
#include "word/MapSizeConfig.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "engine/Application.h"

namespace lexora {

ScreenFacts ScreenFacts::Current() {
    ScreenFacts f;
    f.width = engine::Screen::Width();
    f.height = engine::Screen::Height();
    f.notched = false;
    // The board makes room for a banner while the adverts may show one.
    f.bannerShown = AdvertsApi::Current().CanShowBanner();
    return f;
}

float MapSizeConfig::GetCellScale(int columns, int rows) { return GetCellScale(columns, rows, ScreenFacts::Current()); }

float MapSizeConfig::GetCellScale(int columns, int rows, const ScreenFacts& screen) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const float a = static_cast<float>(screen.width) / 1080.0f;
    const float b = static_cast<float>(screen.height) / 1920.0f;
    // The side with more room grows beyond the 1080 x 1920 reference: a 1080 x 2400 screen gives a
    // = 1 and b = 1.25, so the reference becomes 2400 high and stays 1080 wide.
    const float referenceHeight = a < b ? 1920.0f * b / a : 1920.0f;
    const float referenceWidth = b < a ? 1080.0f * a / b : 1080.0f;
    float reserved = screen.notched ? 882.0f : MAP_BORDER_HEIGHT;
    if (screen.bannerShown) reserved += 150.0f;
    const float freeHeight = (referenceHeight - reserved) / 1.5f;
    const float freeWidth = (referenceWidth - MAP_BORDER_WIDTH) / 1.5f;
    // On a 1080 x 1920 screen without notch or banner, 10 rows get 833 / 10 = 83 units, a scale of
    // about 0.90; 8 columns get 87.5 cut to 87, about 0.89, which wins.
    const float byHeight = static_cast<float>(static_cast<int>(freeHeight) / rows) / 92.0f;
    const float byWidth = static_cast<float>(static_cast<int>(freeWidth / static_cast<float>(columns))) / 98.0f;
    return std::min(byHeight, byWidth);
}

MapSizeConfig::MapSizeConfig(int columns, int rows) : MapSizeConfig(columns, rows, ScreenFacts::Current()) {}

MapSizeConfig::MapSizeConfig(int columns, int rows, const ScreenFacts& screen) {
    CellScale = GetCellScale(columns, rows, screen);
    CellWidth = 98.0f * CellScale;
    CellHeight = 92.0f * CellScale;
    const float half = static_cast<float>(columns) / 2.0f;
    // Columns are centred on 0 while rows start there: 4 columns sit at -1.5, -0.5, 0.5 and 1.5
    // widths, the first row at half a height.
    for (int i = 0; i < columns; ++i) ColumnPosArray.push_back(CellWidth * (static_cast<float>(i) + 0.5f - half));
    for (int j = 0; j < rows; ++j) RowPosArray.push_back(CellHeight * (static_cast<float>(j) + 0.5f));
}

}  // namespace lexora
