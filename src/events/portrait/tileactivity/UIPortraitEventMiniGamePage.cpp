// The play button of the tile activity's portrait page.
#include "events/portrait/PortraitViews.h"
#include "tile/TileApi.h"

namespace lexora {

void UIPortraitEventMiniGamePage::OnClickLevelButton() {
    if (param_.btnIsBack) {
        Close();
        return;
    }
    // With every level done the tile activity shows its all-finished page over the start page.
    TileApi& tile = TileApi::Current();
    if (tile.AllLevelFinished()) Close();
    tile.EnterLevel(tile.CurLevelIndex(), true);
}

}  // namespace lexora
