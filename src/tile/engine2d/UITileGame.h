// The 2D tile play page ("UITileGameMain"): the board of the level, laid out, ordered and shown.
//
// Until the rules and props join it, the page shows the built board alone. It opens with the level
// index as its parameter (the hub's level entry, or the driver's "open UITileGameMain 1"; "board N"
// opens a board id). A level of the week plays the board the hub draws for it; outside a week the
// level's layout id is the first entry of the shipped table row's Chessboard. Coming
// back from the page history with the layout saved, it rebuilds the board from the save; otherwise it
// lays the board out anew and saves it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TileBoardSave.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UITileGame : public PageBase {
public:
    static constexpr const char* PageKey = "UITileGameMain";

    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    // Back to where the page was opened from.
    void Back();

    // The layout id of the 1-based level: the hub's board while the week holds the level, else the
    // shipped level table's; none without a table or row.
    static std::optional<int> LevelChessboard(int levelIndex);

    BlockCreate* Builder() const { return builder_.get(); }
    const std::vector<BaseBlock*>& Blocks() const { return blocks; }

    // Set on the template: the node scaled from the board's 1080 x 1920 reference screen to the page,
    // and under it the board root.
    engine::Handle<engine::GameObject> screenRoot;
    engine::Handle<engine::GameObject> showRoot;
    engine::Handle<engine::Text> titleText;

    std::vector<BaseBlock*> blocks;
    engine::Vec2 boardCenterPos;

private:
    void ClearBoard();
    void ShowTitle(const std::string& text);

    TileBoardHost host_;
    TileBoardSave save_;
    std::unique_ptr<BlockCreate> builder_;
};

}  // namespace lexora
