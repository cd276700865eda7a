// Screen geometry of a grid: the cell scale for a grid size and the centre of each column and row.
#pragma once

#include <functional>
#include <vector>

namespace lexora {

// What the cell scale depends on besides the grid size.
struct ScreenFacts {
    int width = 1080;
    int height = 1920;
    bool notched = false;     // a notched screen reserves more height
    bool bannerShown = false; // a banner advert reserves 150 more
    // The engine's screen, no notch, and the banner as the advert layer reports it.
    static ScreenFacts Current();
};

class MapSizeConfig {
public:
    static constexpr float MAP_BORDER_HEIGHT = 670;
    static constexpr float MAP_BORDER_WIDTH = 30;

    MapSizeConfig(int columns, int rows);
    MapSizeConfig(int columns, int rows, const ScreenFacts& screen);

    static float GetCellScale(int columns, int rows);
    static float GetCellScale(int columns, int rows, const ScreenFacts& screen);

    float CellScale = 1;
    float CellWidth = 98;
    float CellHeight = 92;
    std::vector<float> ColumnPosArray;
    std::vector<float> RowPosArray;
};

}  // namespace lexora
