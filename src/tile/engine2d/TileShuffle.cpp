/*
 * Shuffles the board and recall tiles by trading places, not faces, and animates the trade. Run
 * collects the tiles, Snapshot copies their places into ShuffleExchange, three tween phases play
 * with DoChange between the second and third, and ActionEnd writes the result back to the page,
 * saves and charges. The shared key is the index in allBlocks: polars[k] and originalPos[k] hold
 * the place that tile k will take, so allBlocks must not change during a run. Until ActionEnd the
 * page's lists and the tiles' records stay as they were.
 */
#include "tile/engine2d/TileShuffle.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/tween/Tweens.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "ui/framework/pages/InputLockManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// --- The exchange ---

int ShuffleExchange::Draw(int min, int max) { return engine::Random::Range(*random_, min, max); }

void ShuffleExchange::Log(const std::string& line) {
    logLines.push_back(line);
    engine::Debug::LogDebug(line);
}

bool ShuffleExchange::Exchanged(int k) const { return Contains(exchangedIndex, k); }

void ShuffleExchange::Clear() {
    polars.clear();
    originalPos.clear();
    coupleSolutionIndex.clear();
    coupleCard.clear();
    singleCard.clear();
    moveUpIndex.clear();
    exchangedIndex.clear();
    activeLayerIndex.clear();
    recallAreaIndex.clear();
    sortedPolars.clear();
    logLines.clear();
}

// Pairs are found between neighbours, so equal faces must lie side by side: 4, 4, 7 gives the pair
// 4 and the single 7, while 4, 7, 4 gives three singles. A face already paired is skipped, so 4,
// 4, 4 lists 4 once. In mode 2 the first free board face counts as a single, which gives an empty
// hand a face to work with.
void ShuffleExchange::SetCardGroup(const std::vector<int>& handFaces, int mode, const int* firstFreeBoardFace) {
    for (size_t i = 0; i < handFaces.size(); ++i) {
        const int f = handFaces[i];
        if (Contains(coupleCard, f)) continue;
        if (i + 1 < handFaces.size()) {
            if (handFaces[i + 1] == f) {
                coupleCard.push_back(f);
            } else {
                singleCard.push_back(f);
            }
        } else {
            singleCard.push_back(f);
        }
    }
    if (mode == 2 && firstFreeBoardFace) singleCard.push_back(*firstFreeBoardFace);
}

// The two lists grow together and share the key. SetCardGroup has to run first, because
// FindSolution compares the new place with the pairs found there.
void ShuffleExchange::AddPlace(Polar polar, engine::Vec2 position) {
    polars.push_back(std::move(polar));
    originalPos.push_back(position);
    FindSolution(static_cast<int>(polars.size()) - 1);
}

void ShuffleExchange::FindSolution(int k) {
    const Polar& p = polars[k];
    const int face = p.cardData.showCard;
    if (!Contains(coupleCard, face)) return;
    // A tile counts as a match for a hand pair only when it is active or is the uncovered tile of
    // a recall column.
    if (!p.isActive && !(p.targetCol != -1 && p.posData.presets.empty())) return;
    auto it = std::find_if(coupleSolutionIndex.begin(), coupleSolutionIndex.end(), [face](const auto& e) { return e.first == face; });
    if (it == coupleSolutionIndex.end()) {
        coupleSolutionIndex.emplace_back(face, std::vector<int>{k});
    } else {
        it->second.push_back(k);
    }
}

// The order matters: the first two steps put chosen tiles on open places and list them in
// exchangedIndex, and the last one mixes the rest and leaves the listed ones alone.
void ShuffleExchange::DoChange(int mode, int eliminateCount, bool handEmpty) {
    moveUpIndex.clear();
    exchangedIndex.clear();
    ProtectExistentCouple();
    ExchangeByProbability(mode, eliminateCount, handEmpty);
    ExchangeByCard(mode);
}

void ShuffleExchange::ProtectExistentCouple() {
    Log("=====keeping the patterns that can be matched=====");
    if (coupleSolutionIndex.empty()) {
        Log("no pattern can be matched");
        return;
    }
    // One tile is drawn for each paired face that has a reachable match, so a match for that face
    // stays in reach after the shuffle.
    for (const auto& [face, keys] : coupleSolutionIndex) moveUpIndex.push_back(keys[static_cast<size_t>(Draw(0, static_cast<int>(keys.size())))]);
    SetExchangeableTable();
    ExchangeToRecallArea();
    ExchangeToActiveLayer();
}

// Brings up tiles that help finish a set from the hand. With eliminateCount 3, a drawn pair asks
// for 1 tile and a drawn single for 2; singles are used only when there is no pair. An empty hand
// in mode 0 has nothing to help and goes straight on to the general exchange.
void ShuffleExchange::ExchangeByProbability(int mode, int eliminateCount, bool handEmpty) {
    if (handEmpty && mode == 0) return;
    if (coupleCard.empty() && singleCard.empty()) {
        Log("shuffle no hand tile to keep");
        return;
    }
    int face = 0;
    int n = 0;
    if (!coupleCard.empty()) {
        face = coupleCard[static_cast<size_t>(Draw(0, static_cast<int>(coupleCard.size())))];
        n = eliminateCount - 2;
    } else {
        face = singleCard[static_cast<size_t>(Draw(0, static_cast<int>(singleCard.size())))];
        n = eliminateCount - 1;
    }
    std::vector<int> keys;
    for (size_t k = 0; k < polars.size(); ++k) {
        if (polars[k].cardData.showCard == face) keys.push_back(static_cast<int>(k));
    }
    for (int i = 0; i < n && !keys.empty(); ++i) {
        const int r = Draw(0, static_cast<int>(keys.size()));
        moveUpIndex.push_back(keys[static_cast<size_t>(r)]);
        // A drawn key leaves the list so that it cannot be drawn twice; fewer keys than wanted
        // simply end the loop.
        keys.erase(keys.begin() + r);
    }
    SetExchangeableTable();
    ExchangeToRecallArea();
    ExchangeToActiveLayer();
    ExchangeToFixedActiveLayerChildren();
}

// Groups trade places only with groups of equal size, so each tile finds a partner. In mode 0 a
// group is one face: if nothing was moved before, the layout keeps its pattern and the faces
// change roles, so where the 3s lay the 8s may lie. In other modes each tile is a group of its
// own, and all the remaining tiles form one run.
void ShuffleExchange::ExchangeByCard(int mode) {
    Log("shuffle exchanging patterns");
    sortedPolars.clear();
    for (size_t k = 0; k < polars.size(); ++k) {
        const int key = static_cast<int>(k);
        if (Exchanged(key)) {
            Log("shuffle skipping the kept patterns");
            continue;
        }
        const SortedPolar entry{polars[k].cardData.showCard, key};
        if (mode == 0) {
            auto group = std::find_if(sortedPolars.begin(), sortedPolars.end(),
                                      [&entry](const std::vector<SortedPolar>& g) { return g.front().showCard == entry.showCard; });
            if (group != sortedPolars.end()) {
                group->push_back(entry);
                continue;
            }
        }
        sortedPolars.push_back({entry});
    }
    std::sort(sortedPolars.begin(), sortedPolars.end(),
              [](const std::vector<SortedPolar>& a, const std::vector<SortedPolar>& b) { return a.size() < b.size(); });
    int runNumber = 0;
    for (size_t start = 0; start < sortedPolars.size();) {
        size_t end = start + 1;
        while (end < sortedPolars.size() && sortedPolars[end].size() == sortedPolars[start].size()) ++end;
        ++runNumber;
        const int n = static_cast<int>(end - start);
        if (n == 1) {
            Log("shuffle group " + std::to_string(runNumber) + ": not exchanged");
        } else if (n == 2) {
            ExchangeGroup(sortedPolars[start], sortedPolars[start + 1]);
            std::swap(sortedPolars[start], sortedPolars[start + 1]);
        } else {
            // n - 2 swaps: the group at run position n - 2 gets no swap of its own.
            for (int i = 0; i <= n - 3; ++i) {
                // j is always beyond i, so group i really trades with another one. Swapping the
                // list entries as well keeps run position p tied to the places it began with;
                // position i is then settled and later draws cannot touch it. With n = 4, i takes
                // 0 and 1, and j comes from 1 to 3 and then from 2 to 3.
                const int j = Draw(i + 1, n);
                ExchangeGroup(sortedPolars[start + i], sortedPolars[start + j]);
                std::swap(sortedPolars[start + i], sortedPolars[start + j]);
            }
        }
        start = end;
    }
}

// Must be rebuilt before each round, since swaps move the open places to other keys. One key can
// stand in both lists, when a recall tile is active and uncovered.
void ShuffleExchange::SetExchangeableTable() {
    activeLayerIndex.clear();
    recallAreaIndex.clear();
    for (size_t k = 0; k < polars.size(); ++k) {
        const int key = static_cast<int>(k);
        if (!Exchanged(key) && polars[k].isActive) activeLayerIndex.push_back(key);
        if (!Exchanged(key) && polars[k].targetCol != -1 && polars[k].posData.presets.empty()) recallAreaIndex.push_back(key);
    }
}

// Both lists are cleared of the key, because a tile left in the other one could be drawn again and
// lose the place it was just given.
void ShuffleExchange::Retire(int key) {
    recallAreaIndex.erase(std::remove(recallAreaIndex.begin(), recallAreaIndex.end(), key), recallAreaIndex.end());
    activeLayerIndex.erase(std::remove(activeLayerIndex.begin(), activeLayerIndex.end(), key), activeLayerIndex.end());
}

// Hands uncovered recall places to the waiting tiles, first come first served, with the place
// drawn at random. The moved tile is fixed through exchangedIndex; the tile it displaced takes its
// old place and may still be exchanged later. Tiles that find no place here stay in moveUpIndex
// for the active layer. A tile may draw its own place, which just fixes it there.
void ShuffleExchange::ExchangeToRecallArea() {
    const size_t m = std::min(recallAreaIndex.size(), moveUpIndex.size());
    for (size_t i = 0; i < m && !recallAreaIndex.empty() && !moveUpIndex.empty(); ++i) {
        const int r = Draw(0, static_cast<int>(recallAreaIndex.size()));
        const int target = recallAreaIndex[static_cast<size_t>(r)];
        const int moved = moveUpIndex[0];
        DoExchange(target, moved);
        exchangedIndex.push_back(moved);
        recallAreaIndex.erase(recallAreaIndex.begin() + r);
        moveUpIndex.erase(moveUpIndex.begin());
        Retire(target);
        Retire(moved);
    }
}

void ShuffleExchange::ExchangeToActiveLayer() {
    const size_t m = std::min(activeLayerIndex.size(), moveUpIndex.size());
    for (size_t i = 0; i < m && !activeLayerIndex.empty() && !moveUpIndex.empty(); ++i) {
        const int r = Draw(0, static_cast<int>(activeLayerIndex.size()));
        const int target = activeLayerIndex[static_cast<size_t>(r)];
        const int moved = moveUpIndex[0];
        DoExchange(target, moved);
        exchangedIndex.push_back(moved);
        activeLayerIndex.erase(activeLayerIndex.begin() + r);
        moveUpIndex.erase(moveUpIndex.begin());
        Retire(target);
        Retire(moved);
    }
}

// Serves tiles for which no open place was left. From the first one whose place is on the board it
// takes the tiles directly below and picks the one on the highest floor; on floors 2, 4, 4 that is
// the first 4.
void ShuffleExchange::ExchangeToFixedActiveLayerChildren() {
    if (moveUpIndex.empty()) return;
    auto boardKey = std::find_if(moveUpIndex.begin(), moveUpIndex.end(), [this](int k) { return polars[k].targetCol == -1; });
    if (boardKey == moveUpIndex.end()) return;
    const std::vector<std::pair<int, int>>& below = polars[*boardKey].below;
    if (below.empty()) return;
    const std::pair<int, int>* highest = &below.front();
    for (const auto& b : below) {
        if (b.second > highest->second) highest = &b;
    }
    const int origin = highest->first;
    for (size_t k = 0; k < polars.size(); ++k) {
        // Earlier swaps have moved the entries between keys, so the place is looked up by origin,
        // the key it had at the snapshot, and not by position.
        if (polars[k].origin != origin) continue;
        DoExchange(static_cast<int>(k), moveUpIndex[0]);
        Log("shuffle open tiles exchanged with covered ones: 1");
    }
}

void ShuffleExchange::ExchangeGroup(const std::vector<SortedPolar>& a, const std::vector<SortedPolar>& b) {
    // Tiles trade one to one in list order: keys 0, 4, 7 against 1, 2, 9 swap 0 with 1, 4 with 2
    // and 7 with 9.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) DoExchange(a[i].polarKey, b[i].polarKey);
}

// A place moves whole, with its angle, column, covers and card record, so after a swap
// polars[k].cardData tells which card lay there at the snapshot, not what tile k shows. Both lists
// must be swapped together, or the spin and the straight glides would end at different points.
void ShuffleExchange::DoExchange(int a, int b) {
    std::swap(polars[static_cast<size_t>(a)], polars[static_cast<size_t>(b)]);
    std::swap(originalPos[static_cast<size_t>(a)], originalPos[static_cast<size_t>(b)]);
}

// --- The prop ---

Shuffle::Shuffle(UITileGame& page, std::vector<BaseBlock*>& blocks_, std::mt19937& random)
    : uiTileGame(page), blocks(blocks_), exchange_(random) {}

// The tween callbacks hold this object, so a running tween has to be killed before it goes.
Shuffle::~Shuffle() { Cancel(); }

// The phases join without a jump: 1 turns from a to a + 2, 2 goes on to a + 7, and 3 starts at a +
// 0.7168, which is a + 7 less one full turn. It ends at a plus a full turn, exactly on the place's
// own angle.
float Shuffle::PhaseAngle(int phase, float a, float t) {
    switch (phase) {
        case 1: return a + 2 * t;
        case 2: return a + 2 + 5 * t;
        default: return (a + 6.2831855f) * t + (a + 0.7168145f) * (1 - t);
    }
}

void Shuffle::DoAction() { Run(true); }

void Shuffle::DoActionFree() { Run(false); }

void Shuffle::Cancel() {
    if (!running_) return;
    tween_.Kill();
    tween_ = engine::Tween();
    running_ = false;
    if (locked_) {
        // The flag is cleared with the unlock, so a lock taken by this run is given back once.
        locked_ = false;
        if (InputLockManager* lock = InputLockManager::CurrentInstance()) lock->UnLock();
    }
    exchange_.Clear();
    allBlocks.clear();
}

void Shuffle::Run(bool paid) {
    if (running_) return;
    running_ = true;
    paid_ = paid;
    PropRoot* panel = uiTileGame.propRoot.Get();
    if (paid) {
        engine::Debug::LogDebug("========shuffle start=========");
        if (engine::Button* button = panel ? panel->shuffleBtn.Get() : nullptr) button->SetInteractable(false);
        AudioManager::Instance()->PlaySound(AudioName::Tile_Prop_Shuffle);
    }
    GetAllBlocks();
    Snapshot();
    if (TileGameManager::levelDataTest) {
        exchange_.DoChange(uiTileGame.PlayMode(), uiTileGame.eliminateCount, uiTileGame.displaySelectBlocks.empty());
        for (size_t k = 0; k < allBlocks.size(); ++k) {
            const Polar& p = exchange_.polars[k];
            PlaceTile(static_cast<int>(k), {centre_.x + std::cos(p.startA) * p.startL, centre_.y + std::sin(p.startA) * p.startL});
        }
        ActionEnd();
        return;
    }
    StartPhase(1);
}

// Recall tiles come first, by column from the bottom up, then the board tiles; the position in
// this list becomes the tile's key for the whole run.
void Shuffle::GetAllBlocks() {
    allBlocks.clear();
    for (int column = 0; column < 5; ++column) {
        auto it = uiTileGame.useProp1Blocks.find(column);
        if (it == uiTileGame.useProp1Blocks.end()) continue;
        for (BaseBlock* b : it->second) allBlocks.push_back(b);
    }
    for (BaseBlock* b : blocks) allBlocks.push_back(b);
}

void Shuffle::Snapshot() {
    exchange_.Clear();
    centre_ = uiTileGame.GetBoardCenterPos();
    std::vector<int> hand;
    for (BaseBlock* b : uiTileGame.displaySelectBlocks) hand.push_back(b->cardData.showCard);
    int firstFree = 0;
    bool anyFree = false;
    for (BaseBlock* b : blocks) {
        if (b->IsActive()) {
            firstFree = b->cardData.showCard;
            anyFree = true;
            break;
        }
    }
    // Has to come before the first AddPlace, which already looks for matches to these faces.
    exchange_.SetCardGroup(hand, uiTileGame.PlayMode(), anyFree ? &firstFree : nullptr);
    if (InputLockManager* lock = InputLockManager::Instance()) {
        lock->Lock();
        locked_ = true;
    }
    std::unordered_map<const BaseBlock*, int> keyOf;
    for (size_t k = 0; k < allBlocks.size(); ++k) keyOf[allBlocks[k]] = static_cast<int>(k);
    engine::GameObject* root = uiTileGame.showRoot.Get();
    for (size_t k = 0; k < allBlocks.size(); ++k) {
        BaseBlock* t = allBlocks[k];
        const auto [column, index] = BlockUtil::IsInUseProp1Area(uiTileGame.useProp1Blocks, t);
        engine::Vec3 p = t->gameObject()->LocalPosition();
        // Recall tiles hang under another parent, so their position is converted to the board
        // root's space; centre, distance and angle are then comparable for both kinds of tile.
        if (column != -1 && index != -1 && root) p = root->InverseTransformPoint(t->gameObject()->Position());
        Polar polar;
        const float dx = p.x - centre_.x;
        const float dy = p.y - centre_.y;
        // A tile 3 right of the centre and 4 above it gets distance 5 and angle 0.927, and 5 times
        // cosine and sine of that angle gives 3 and 4 back.
        polar.startL = std::sqrt(dx * dx + dy * dy);
        polar.startA = std::atan2(dy, dx);
        polar.posData = t->posData.CloneData();
        polar.cardData = t->cardData.CloneData();
        polar.isActive = t->IsActive();
        polar.targetCol = column;
        polar.targetIndex = index;
        polar.origin = static_cast<int>(k);
        for (BaseBlock* child : t->posData.children) {
            // Tiles below that take no part in the shuffle have no key and are left out.
            auto it = keyOf.find(child);
            if (it != keyOf.end()) polar.below.emplace_back(it->second, child->posData.floor);
        }
        exchange_.AddPlace(std::move(polar), {p.x, p.y});
    }
}

void Shuffle::StartPhase(int phase) {
    float duration = phase == 1 ? uiTileGame.shuffleStart : phase == 2 ? uiTileGame.shuffleStartSpeedUp : uiTileGame.shuffleHoming;
    // In Flip mode the tiles only wait at the centre in this phase, so it takes no time.
    if (phase == 2 && IsPlayMode(uiTileGame.PlayMode(), TilePlayMode::Flip)) duration = 0;
    tween_ = engine::Tweens::Float(0, 1, duration, [this, phase](float t) { Phase(phase, t); });
    tween_.OnComplete([this, phase] {
        // Cleared before the next phase starts; done afterwards it would drop the new tween, and
        // Cancel could no longer stop it.
        tween_ = engine::Tween();
        if (!running_) return;
        if (phase == 1) return StartPhase(2);
        if (phase == 2) {
            // The trade happens here because it cannot be seen: in the triple game the tiles swap
            // points of the same fast ring, in the others they all lie at the centre.
            exchange_.DoChange(uiTileGame.PlayMode(), uiTileGame.eliminateCount, uiTileGame.displaySelectBlocks.empty());
            return StartPhase(3);
        }
        if (locked_) {
            locked_ = false;
            if (InputLockManager* lock = InputLockManager::CurrentInstance()) lock->UnLock();
        }
        ActionEnd();
    });
}

void Shuffle::Phase(int phase, float t) {
    if (!running_) return;
    const bool triple = IsPlayMode(uiTileGame.PlayMode(), TilePlayMode::Triple);
    const float s = std::clamp(t, 0.0f, 1.0f);
    for (size_t k = 0; k < allBlocks.size(); ++k) {
        const Polar& p = exchange_.polars[k];
        if (triple) {
            const float angle = PhaseAngle(phase, p.startA, t);
            PlaceTile(static_cast<int>(k), {centre_.x + std::cos(angle) * p.startL, centre_.y + std::sin(angle) * p.startL});
            continue;
        }
        // Outside the triple game phase 1 draws the tiles to the centre, phase 2 leaves them
        // there, and phase 3 sends each to originalPos, which by then is its new place.
        const engine::Vec2 o = exchange_.originalPos[k];
        if (phase == 1) PlaceTile(static_cast<int>(k), {o.x + s * (centre_.x - o.x), o.y + s * (centre_.y - o.y)});
        if (phase == 3) PlaceTile(static_cast<int>(k), {centre_.x + s * (o.x - centre_.x), centre_.y + s * (o.y - centre_.y)});
    }
}

void Shuffle::PlaceTile(int key, engine::Vec2 boardPoint) {
    BaseBlock* tile = allBlocks[static_cast<size_t>(key)];
    engine::GameObject* go = tile->gameObject();
    engine::GameObject* root = uiTileGame.showRoot.Get();
    engine::Vec3 local{boardPoint.x, boardPoint.y, 0};
    // The point is given in the board root's space; for a tile under another parent it goes
    // through world space into that parent's space.
    if (root && go->Parent() && go->Parent() != root) {
        local = go->Parent()->InverseTransformPoint(root->TransformPoint(local));
        local.z = 0;
    }
    go->SetLocalPosition(local);
}

void Shuffle::ActionEnd() {
    PropRoot* panel = uiTileGame.propRoot.Get();
    BlockCreate* builder = uiTileGame.Builder();
    engine::GameObject* root = uiTileGame.showRoot.Get();
    engine::GameObject* recallArea = panel && panel->trans_useRecallPropArea.Get() ? panel->trans_useRecallPropArea.Get()->gameObject() : nullptr;
    auto& recall = uiTileGame.useProp1Blocks;
    // Covers are rebuilt from the new places.
    for (auto& [column, tiles] : recall) {
        for (BaseBlock* b : tiles) b->posData.Reset();
    }
    for (BaseBlock* b : blocks) b->posData.Reset();
    for (size_t k = 0; k < allBlocks.size(); ++k) {
        BaseBlock* tile = allBlocks[k];
        const Polar& place = exchange_.polars[k];
        // Parent and scale follow the new place, not the old one. They are set before the second
        // loop, because PlaceTile converts its point for the parent the tile has at that moment.
        if (place.targetCol == -1) {
            if (root) tile->gameObject()->SetParent(root, true);
            const float scale = builder ? builder->blockScaleInBoard : 1;
            tile->SetLocalScale(scale, scale);
        } else {
            if (recallArea) tile->gameObject()->SetParent(recallArea, true);
            tile->SetLocalScale(BaseBlock::recallScale, BaseBlock::recallScale);
        }
    }
    for (size_t k = 0; k < allBlocks.size(); ++k) {
        BaseBlock* tile = allBlocks[k];
        const Polar& place = exchange_.polars[k];
        if (place.targetCol != -1) {
            std::vector<BaseBlock*>& column = recall[place.targetCol];
            // The slot is overwritten, not inserted. Trades only permute places, so each slot has
            // one taker and the columns keep their heights; a tile may stand in two slots until
            // the loop ends.
            if (static_cast<size_t>(place.targetIndex) < column.size()) column[static_cast<size_t>(place.targetIndex)] = tile;
            // Needed for a tile that came from the board; the branch below does the reverse for
            // one that leaves a column.
            blocks.erase(std::remove(blocks.begin(), blocks.end(), tile), blocks.end());
            tile->posData.SetBaseData(place.posData);
            PlaceTile(static_cast<int>(k), exchange_.originalPos[k]);
        } else {
            if (std::find(blocks.begin(), blocks.end(), tile) == blocks.end()) blocks.push_back(tile);
            if (builder) {
                builder->ResetCreateBlocksSortItemData(place.posData, tile);
                tile->SetPosition(builder->blockScaleInBoard);
            } else {
                PlaceTile(static_cast<int>(k), exchange_.originalPos[k]);
            }
        }
    }
    if (builder) builder->SortBlocks(blocks);
    // The columns must be complete by now, since the covers are built from neighbours in them;
    // SetBlockMask comes later so that it finds the new covers.
    BlockUtil::AddUseProp1BlocksPresent(recall);
    for (auto& [column, tiles] : recall) {
        // Going up each column puts a higher tile after the one it covers.
        for (BaseBlock* b : tiles) b->gameObject()->SetAsLastSibling();
    }
    if (builder) builder->BlockSortOrder();
    uiTileGame.SetBlockMask();
    if (engine::Button* button = panel ? panel->shuffleBtn.Get() : nullptr) button->SetInteractable(true);
    // Clear also wipes the log, so the lines are carried over it and stay readable until the next
    // run.
    std::vector<std::string> logs = std::move(exchange_.logLines);
    exchange_.Clear();
    exchange_.logLines = std::move(logs);
    allBlocks.clear();
    running_ = false;
    // Saved with the shuffled places first, then charged: a kill in between never charges a prop
    // without its effect.
    uiTileGame.SaveArchive();
    if (paid_) {
        TilePropManager::Instance()->UseProp(PropRoot::kShuffle, 1);
        AnalyticsApi::Current().PutTileHintConsume(PropRoot::kShuffle);
    }
    // Comes after the charge so that the buttons refresh on the new count.
    if (panel) panel->RefreshPropBtn();
}

}  // namespace lexora
