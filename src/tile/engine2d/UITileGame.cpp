#include "tile/engine2d/UITileGame.h"

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tile/TileGameDataModule.h"
#include "tile/TileGameManager.h"
#include "tile/TileLevelParams.h"
#include "tile/engine2d/BaseBlock.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// "3", "level 3" or "board 30051".
struct Opening {
    std::optional<int> level;
    std::optional<int> board;
};

std::optional<int> Number(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Opening ReadParam(const PageParam& param) {
    Opening opening;
    if (const auto* words = param.As<std::vector<std::string>>()) {
        if (words->size() == 1) opening.level = Number((*words)[0]);
        if (words->size() == 2 && (*words)[0] == "level") opening.level = Number((*words)[1]);
        if (words->size() == 2 && (*words)[0] == "board") opening.board = Number((*words)[1]);
    } else if (const int* level = param.As<int>()) {
        opening.level = *level;
    } else if (const auto* entered = param.As<UiTileGameParam>()) {
        opening.level = entered->level;  // the hub's level entry
    }
    return opening;
}

}  // namespace

std::optional<int> UITileGame::LevelChessboard(int levelIndex) {
    // A level of the week: the board the hub draws for it (the one its entry and report rows name).
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (hub && hub->GetLevelConfig(levelIndex)) {
        const int board = hub->GetLevelChessboard(levelIndex);
        return board > 0 ? std::optional<int>(board) : std::nullopt;
    }
    // Outside a week (the driver opening a level by hand): the row's first board.
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate || levelIndex < 1 || !data->ConfigSQLite3Operate->TableExists("Tile_LevelConfig")) {
        return std::nullopt;
    }
    auto rows = data->ConfigSQLite3Operate->SelectObject("Chessboard", "Tile_LevelConfig", {"Id"}, {">"}, {Value(0)}, {});
    if (!rows || static_cast<size_t>(levelIndex) > rows->size() || (*rows)[levelIndex - 1].empty()) return std::nullopt;
    std::string chessboard = ValueText((*rows)[levelIndex - 1][0]);
    chessboard = chessboard.substr(0, chessboard.find(','));
    chessboard = chessboard.substr(0, chessboard.find('&'));
    return Number(chessboard);
}

void UITileGame::ShowTitle(const std::string& text) {
    if (engine::Text* title = titleText.Get()) title->SetText(text);
}

void UITileGame::ClearBoard() {
    for (BaseBlock* b : blocks) {
        if (b) engine::DestroyImmediate(b->gameObject());
    }
    blocks.clear();
    builder_.reset();
}

void UITileGame::OnBeginOpen(bool pIsBack) {
    ClearBoard();
    const Opening opening = ReadParam(pageParam);
    std::optional<int> boardId = opening.board;
    if (!boardId && opening.level) boardId = LevelChessboard(*opening.level);
    if (!boardId) {
        Log::Error("UITileGameMain: no board for the parameter " + pageParam.ToJson());
        ShowTitle("No board");
        return;
    }
    std::shared_ptr<const DataAsset> layout = TileGameDataModule::Instance()->LoadLevelAsset(*boardId);
    if (!layout) {
        Log::Error("UITileGameMain: the board " + std::to_string(*boardId) + " is in neither board set");
        ShowTitle("Board " + std::to_string(*boardId) + " is missing");
        return;
    }
    if (engine::GameObject* screen = screenRoot.Get()) {
        const engine::RectTransform* page = engine::RectTransform::Of(gameObject());
        const float k = page && page->Width() > 0 ? page->Width() / BlockCreate::REFERENCE_RESOLUTION_X : 1.0f;
        screen->SetLocalScale({k, k, 1});
    }
    host_ = TileBoardHost();
    host_.showRoot = showRoot.Get();
    host_.blocks = &blocks;
    builder_ = std::make_unique<BlockCreate>(&host_, layout, 0, 0, 0, &save_);
    const bool restore = pIsBack && TileBoardSave::SavedLayoutId() == *boardId;
    if (!restore && TileBoardSave::SavedLayoutId() != -1) save_.Discard();
    builder_->Init(!restore, pIsBack, false);
    builder_->DoAction(false);
    boardCenterPos = host_.boardCenterPos;
    TileBoardSave::SetLayoutId(*boardId);
    builder_->SaveBlockDataArchive();
    ShowTitle((opening.level ? "Level " + std::to_string(*opening.level) + " - " : std::string()) + "Board " +
              std::to_string(*boardId) + " - " + std::to_string(blocks.size()) + " tiles");
}

void UITileGame::OnClosed() {
    ClearBoard();
    PageBase::OnClosed();
}

void UITileGame::Back() {
    Close();
    PageManager::Instance()->BackToHomeUI();
}

}  // namespace lexora
