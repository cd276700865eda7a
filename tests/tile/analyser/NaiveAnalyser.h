// The difficulty analyser in its plain form, for the tests and the benchmark to compare against: node
// objects with their cover lists, a copy of the board and the hand for every candidate tried, every
// triple of the level rated by walking the lists, visibility by scanning the board. Slow and direct;
// the analyser must give the same lists bit for bit.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tile/deal/AIHard2.h"
#include "tile/deal/Node.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal::naive {

using Nodes = std::vector<Node*>;
using Owned = std::vector<std::unique_ptr<Node>>;
using Triple = std::array<int, 3>;

// Compares by _Test_Index and not by pointer, because the search works on copied nodes: a card and
// its copy are different objects with the same index.
inline bool HasIndex(const Nodes& list, int idx) {
    return std::any_of(list.begin(), list.end(), [idx](const Node* n) { return n->_Test_Index == idx; });
}
inline bool HasInt(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
// Throws when no node in the list has the index, so callers may use the result without a null
// check.
inline Node* ByIndex(const Nodes& list, int idx) {
    // Board lists keep the input order, so the card's index is its place; other lists are walked.
    if (idx >= 0 && static_cast<size_t>(idx) < list.size() && list[static_cast<size_t>(idx)]->_Test_Index == idx) {
        return list[static_cast<size_t>(idx)];
    }
    for (Node* n : list) {
        if (n->_Test_Index == idx) return n;
    }
    throw std::runtime_error("no node " + std::to_string(idx));
}
// The returned pointers do not own the nodes; they are good only while the owning list lives.
inline Nodes Ptrs(const Owned& owned) {
    Nodes out;
    for (const auto& n : owned) out.push_back(n.get());
    return out;
}

// Whether a card is hidden, given which of the nine points around it a higher card lies on.
template <typename Up>
bool HiddenByRules(const Up& up) {
    // A card straight above hides alone. Otherwise the higher cards must close the card off
    // together: two on opposite sides, one on a side plus the two corners across from it, or all
    // four corners. With cards only at (0, 1) and (-1, -1) the card still shows; one more at (1,
    // -1) hides it.
    return up(0, 0) || (up(0, 1) && up(0, -1)) || (up(-1, 0) && up(1, 0)) || (up(0, 1) && up(-1, -1) && up(1, -1)) ||
           (up(0, -1) && up(-1, 1) && up(1, 1)) || (up(-1, 0) && up(1, 1) && up(1, -1)) || (up(1, 0) && up(-1, 1) && up(-1, -1)) ||
           (up(-1, -1) && up(-1, 1) && up(1, -1) && up(1, 1));
}

// Searches depth first for an order in which the whole board can be matched away in triples, and
// rates each triple taken. The constructor builds the nodes and their cover links, startCalcula
// lists the same-kind triples and starts DFS, and DFS rates those that fit the hand, tries them in
// HardComparer's order and steps back from dead ends. The path taken so far stands in
// recordSolveResult, which is turned into the result at the end. startCalcula changes the nodes
// and fills the record, so an object serves one run.
class NaiveAIHard2 {
public:
    // Used as a stack: a candidate is pushed before the search goes deeper and cut off again when
    // it fails. What is left when the search ends is the path reported.
    std::vector<ListIndexToHard> recordSolveResult;
    // Counts the candidates given up; DFS measures its budget against it.
    int BACKTIME = 0;
    // Set both when the board is solved and when the budget runs out. It makes every open DFS call
    // return without cutting its records, so a search out of budget leaves a partial path.
    bool DFSEND = false;
    // Adds up the count for the first candidate of each DFS call only, including calls whose path
    // is later given up.
    int64_t visualErrors = 0;
    // The search changes copies only, so the cover lists here stay complete while it runs;
    // GetVisualErrorNum relies on that.
    Owned OriSolveNode;
    int NodeNum = 0;

    explicit NaiveAIHard2(const AnalyserInputs& in) : in_(in) {
        for (size_t i = 0; i < in.nodes.size(); ++i) {
            // The place in the input becomes the card's index. Hands, removed lists and triples
            // all name cards by it, and it never changes, even when a card is moved.
            auto node = std::make_unique<Node>(in.nodes[i].isLook, in.nodes[i].posId, in.nodes[i].deep, static_cast<int>(i));
            node->Card = in.nodes[i].card;
            node->XY = {TileUtils::IdToV2(node->PosId).x, TileUtils::IdToV2(node->PosId).y};
            OriSolveNode.push_back(std::move(node));
            ++NodeNum;
        }
        RemakePreset(Ptrs(OriSolveNode));
        // Replaces the kinds from the nodes, starting at the first card; at() throws if there are
        // more entries than nodes.
        for (size_t i = 0; i < in.oldCard.size(); ++i) OriSolveNode.at(i)->Card = in.oldCard[i];
        // Both lists must have exactly these sizes, or the moving of hidden cards, the recolouring
        // and the Magic cards are all left out.
        usingWinNum_ = in.winNum.size() == 3 && in.colorAndMagicInfo.size() == 2;
        if (usingWinNum_) {
            for (float v : in.colorAndMagicInfo[1]) Magic.push_back(static_cast<int>(v));
        }
    }

    // Builds the links from positions and floors: Presets holds the cards lying over a card,
    // Children those lying under it. For two colliding cards with Deep 2 and Deep 1, the first
    // becomes a preset of the second and the second a child of the first.
    static void RemakePreset(const Nodes& list) {
        for (Node* n : list) {
            n->Presets.clear();
            n->Children.clear();
        }
        for (Node* a : list) {
            for (Node* b : list) {
                if (a == b || !TileUtils::Collide(a->PosId, b->PosId)) continue;
                if (b->Deep < a->Deep) {
                    a->AddChild(b);
                    b->AddPreset(a);
                } else {
                    a->AddPreset(b);
                    b->AddChild(a);
                }
            }
        }
        // Adds the covers of covers, so Presets ends up with every card that has to go first, not
        // just those touching. If A lies on B and B on C, C gets A too, even where A and C do not
        // collide. The lists grow while they are walked, so the loops go by index and read size()
        // again each time.
        for (Node* n : list) {
            for (size_t k = 0; k < n->Presets.size(); ++k) {
                Node* p = n->Presets[k];
                for (size_t q = 0; q < p->Presets.size(); ++q) {
                    Node* pq = p->Presets[q];
                    n->AddPreset(pq);
                    pq->AddChild(n);
                }
            }
        }
    }

    // Takes the topmost not-look card of each position out of the layout and deals these cards
    // onto five piles in a row three below the lowest y of the board. Cards deeper in the same
    // position stay where they are.
    void DealNotLookCard() {
        if (in_.winNum.empty()) return;
        int minY = 100;
        for (const auto& n : OriSolveNode) minY = std::min(minY, n->XY.y);
        std::map<int, Node*> kept;
        for (const auto& n : OriSolveNode) {
            if (n->IsLook) continue;
            auto at = kept.find(n->PosId);
            if (at == kept.end()) {
                kept[n->PosId] = n.get();
            } else if (n->Deep > at->second->Deep) {
                at->second = n.get();
            }
        }
        // Sets the dealing order: position ids above 30000 first, from high to low, then the
        // others from low to high. The ids are the old positions, which are also the keys of kept,
        // so the cards are still found after the order is made.
        std::vector<int> ids;
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (it->first > 30000) ids.push_back(it->first);
        }
        for (const auto& [id, node] : kept) {
            if (id <= 30000) ids.push_back(id);
        }
        std::vector<Node*> piles[5];
        // Deals round robin: with seven cards, piles 0 and 1 get two and the other three get one.
        for (size_t k = 0; k < ids.size(); ++k) piles[k % 5].push_back(kept[ids[k]]);
        const int xs[5] = {-5, -3, -1, 1, 3};
        for (int k = 0; k < 5; ++k) {
            for (Node* n : piles[k]) {
                n->XY = {xs[k], minY - 3};
                n->PosId = TileUtils::V2ToId(n->XY.x, n->XY.y);
                n->IsLook = true;
                // A moved card no longer lies over its old neighbours, so it must leave their
                // cover lists, or they would stay blocked by a card that is now elsewhere.
                for (Node* child : n->Children) child->RemovePreset(n);
                n->Children.clear();
            }
            // In a pile of two the second card lies on the first and has to go before it.
            if (piles[k].size() == 2) {
                piles[k][0]->AddPreset(piles[k][1]);
                piles[k][1]->AddChild(piles[k][0]);
            }
        }
    }

    // Gives all listed cards one new kind, one above the highest in use: with kinds up to 13 they
    // become 14. The highest is found before any card is changed, so they all get the same number.
    // Needs colorAndMagicInfo to be filled, which usingWinNum_ vouches for.
    void DealColoringCard() {
        int c = -1;
        for (const auto& n : OriSolveNode) c = std::max(c, n->Card);
        for (float v : in_.colorAndMagicInfo[0]) ByIndex(Ptrs(OriSolveNode), static_cast<int>(v))->Card = c + 1;
    }

    AnalyserResult startCalcula() {
        // Has to come before the triples are listed, since recolouring changes which cards match.
        // Moving the cards also changes the covers the search copies.
        if (usingWinNum_) {
            DealNotLookCard();
            DealColoringCard();
        }
        // Lists every three cards of one kind, indexes ascending. This order decides between
        // equally hard candidates later, because the sorts are stable.
        std::vector<Triple> triples;
        for (int b = 0; b < NodeNum; ++b) {
            for (int i = b + 1; i < NodeNum; ++i) {
                for (int j = i + 1; j < NodeNum; ++j) {
                    if (OriSolveNode[b]->Card == OriSolveNode[i]->Card && OriSolveNode[i]->Card == OriSolveNode[j]->Card) {
                        triples.push_back({b, i, j});
                    }
                }
            }
        }
        DFS(triples, {}, Ptrs(OriSolveNode), {}, {}, NodeNum / 3);
        std::vector<float> hards = RevisedRecordSolveResult();
        AnalyserResult result;
        for (size_t k = 0; k < recordSolveResult.size(); ++k) {
            result.hards.push_back(RoundHard(hards[k]));
            result.hands.push_back(recordSolveResult[k].hand);
            for (int idx : recordSolveResult[k].indexs) result.order.push_back(idx);
        }
        // Averages are given only for a complete path, one record for each triple: 90 cards need
        // 30 records. A path cut short by the budget leaves them unset. Records added by
        // MagicPicks count as zeros here.
        if (recordSolveResult.size() == static_cast<size_t>(NodeNum / 3)) {
            auto avg = [this](float ListIndexToHard::*field) {
                float sum = 0;
                for (const auto& r : recordSolveResult) sum += r.*field;
                return sum / static_cast<float>(recordSolveResult.size());
            };
            result.averages = {avg(&ListIndexToHard::aveBlockCover), avg(&ListIndexToHard::avgLayerCover),
                               avg(&ListIndexToHard::avegPassNum), avg(&ListIndexToHard::messageNum), avg(&ListIndexToHard::modNum)};
        }
        return result;
    }

    // The measures, public for the tests' own fixtures.
    std::vector<float> GetThreeNodeHard(const std::vector<int>& removed, std::vector<int> testIndexs, const Nodes& board,
                                        const Nodes& hand, float mod) const {
        Nodes three;
        for (int idx : testIndexs) three.push_back(ByIndex(board, idx));
        const int a = HandNeed(hand, three, removed);
        if (a > 7) return {100000, 0, 0, 0, 0, 0};
        // Layers, highest index first; each card's covers not in an earlier layer, reversed, then itself.
        std::sort(testIndexs.begin(), testIndexs.end(), std::greater<int>());
        // Collects the triple and all its covers, each once. testIndexs is sorted for this, while
        // three keeps the order the caller gave.
        std::vector<int> entries;
        for (int t : testIndexs) {
            std::vector<int> layer;
            for (const Node* p : ByIndex(board, t)->Presets) {
                if (!HasInt(entries, p->_Test_Index)) layer.push_back(p->_Test_Index);
            }
            std::reverse(layer.begin(), layer.end());
            layer.push_back(t);
            for (int e : layer) {
                if (!HasInt(entries, e)) entries.push_back(e);  // a card counts once
            }
        }
        // Without a level the hand and the matched cards are gathered here, so that they neither
        // hide other cards nor count as hidden; with a level its flags do the same.
        Nodes excluded;
        if (!level_) {
            excluded = hand;
            for (Node* n : board) {
                if (HasInt(removed, n->_Test_Index)) excluded.push_back(n);
            }
        }
        auto isThree = [&](int idx) { return HasInt(testIndexs, idx); };
        // C counts the covers that still have to be taken into the hand, H the cards of the triple
        // that cannot be seen.
        int C = 0, H = 0;
        for (int e : entries) {
            if (!isThree(e) && !InHand(hand, e)) ++C;
        }
        std::vector<bool> hiddenOf;
        for (Node* t : three) {
            const bool hidden = level_ ? HiddenOnLevel(t, board) : GetSomeNodeVisableNum({t}, board, excluded) == 0;
            hiddenOf.push_back(hidden);
            if (hidden) ++H;
        }
        // The 0.001 keeps the product d above zero when nothing is in the way, so that the other
        // factors still tell free triples apart. With C = 2 and H = 1 this is 3.001 / 3, about
        // 1.0003.
        const float blockCover = (0.001f + static_cast<float>(C) + static_cast<float>(H)) / 3.0f;
        // L becomes the largest number of different floors among the inactive cards at or over one
        // card of the triple. One is added, so it is at least 1 and can be divided by.
        int L = 0;
        for (Node* t : three) {
            // The entries in the card's cover list, and the card itself: distinct layers of the covered ones.
            std::vector<int> depths;
            for (int e : entries) {
                if (e != t->_Test_Index && !HasIndex(t->Presets, e)) continue;
                const Node* n = ByIndex(board, e);
                if (!n->IsActive() && !HasInt(depths, n->Deep)) depths.push_back(n->Deep);
            }
            L = std::max(L, static_cast<int>(depths.size()));
        }
        L += 1;
        int coveredEntries = 0, passEntries = 0;
        for (int e : entries) {
            if (!ByIndex(board, e)->IsActive()) ++coveredEntries;
            if (!(InHand(hand, e) && !isThree(e))) ++passEntries;
        }
        // For three free cards without covers, L is 1, layerCover 0.001 and passNum 3.1.
        const float layerCover = (0.001f + static_cast<float>(coveredEntries)) / static_cast<float>(L);
        const float passNum = (0.1f + static_cast<float>(passEntries)) / static_cast<float>(L);
        // Starts with every entry counted as known, then strikes out each hidden card of the
        // triple along with its covers that are neither in the hand nor in the triple.
        std::vector<char> informative(entries.size(), 1);  // by place in entries
        auto mark = [&](int idx) {
            auto at = std::find(entries.begin(), entries.end(), idx);
            if (at != entries.end()) informative[static_cast<size_t>(at - entries.begin())] = 0;
        };
        for (size_t k = 0; k < three.size(); ++k) {
            if (!hiddenOf[k]) continue;
            mark(three[k]->_Test_Index);
            for (const Node* p : three[k]->Presets) {
                const int idx = p->_Test_Index;
                if (!InHand(hand, idx) && !isThree(idx)) mark(idx);
            }
        }
        int still = 0;
        for (char on : informative) still += on;
        // Grows as fewer entries stay known: 5 entries with 2 known give 2.5, and with none known
        // the divisor 0.5 gives 10. Without the 0.5 that case would divide by zero.
        const float message = static_cast<float>(entries.size()) / (still == 0 ? 0.5f : static_cast<float>(still));
        // An active special card in the triple scales the eighth value to a hundredth; the first
        // value, d, stays as it is.
        float special = 1.0f;
        if (in_.specialMode == 2) {
            for (const Node* t : three) {
                if (HasInt(in_.specials, t->_Test_Index) && t->IsActive()) special = 0.01f;
            }
        }
        // Looks for an active special card outside the triple that is neither matched nor in the
        // hand. If there are several, the last in board order is kept.
        int boom = -1;
        if (in_.specialMode == 2) {
            for (const Node* n : board) {
                const int idx = n->_Test_Index;
                if (!Removed(removed, idx) && !InHand(hand, idx) && HasInt(in_.specials, idx) && !isThree(idx) && n->IsActive()) boom = idx;
            }
        }
        // More covers, less known and a larger mod make a triple harder, more cards to pass per
        // floor make it easier. For three free cards this is (0.001 / 3) * 1 * mod / 3.1, about
        // 0.0001 * mod.
        const float d = blockCover * message * mod / passNum;
        return {d, blockCover, layerCover, passNum, message, mod, static_cast<float>(a), special * d, static_cast<float>(boom)};
    }

    // The visibility count of one card with the level's hand and matched cards excluded, 0 or 1.
    bool HiddenOnLevel(const Node* t, const Nodes& board) const {
        // The answer can be kept per card because hand and matched cards do not change while one
        // level is rated. Needs level_ to be set.
        signed char& memo = level_->hidden[static_cast<size_t>(t->_Test_Index)];
        if (memo < 0) memo = ScanHidden(t, board) ? 1 : 0;
        return memo == 1;
    }
    bool ScanHidden(const Node* t, const Nodes& board) const {
        // Cards matched or in the hand are off the board and count as not hidden.
        if (level_->removed[static_cast<size_t>(t->_Test_Index)] || level_->hand[static_cast<size_t>(t->_Test_Index)]) return false;
        const TileCell c = TileUtils::IdToV2(t->PosId);
        auto up = [&](int dx, int dy) {
            for (const Node* n : board) {
                const size_t idx = static_cast<size_t>(n->_Test_Index);
                if (level_->removed[idx] || level_->hand[idx] || n == t || n->Deep <= t->Deep) continue;
                const TileCell p = TileUtils::IdToV2(n->PosId);
                if (p.x == c.x + dx && p.y == c.y + dy) return true;
            }
            return false;
        };
        return HiddenByRules(up);
    }

    // Counts the slots needed to take the triple: the hand, the covers not yet in it, and three
    // for the triple, less the cards of the triple already counted. With two cards in the hand,
    // one of them in the triple, and one new cover: 2 + 1 - 1 + 3 = 5.
    int HandNeed(const Nodes& hand, const Nodes& removeNodes, const std::vector<int>& removed) const {
        if (!level_) return GetHandNodeNumTest(hand, removeNodes, removed);
        std::vector<int> added;
        int count = static_cast<int>(hand.size());
        for (const Node* n : removeNodes) {
            for (const Node* p : n->Presets) {
                const int idx = p->_Test_Index;
                if (!level_->removed[static_cast<size_t>(idx)] && !level_->hand[static_cast<size_t>(idx)] && !HasInt(added, idx)) {
                    added.push_back(idx);
                    ++count;
                }
            }
        }
        // A card of the triple that is in the hand or covers another of the three was counted
        // above and is counted again in the 3, so it is taken off once.
        for (const Node* n : removeNodes) {
            const int idx = n->_Test_Index;
            count -= (level_->hand[static_cast<size_t>(idx)] || HasInt(added, idx)) ? 1 : 0;
        }
        return 3 + count;
    }

    // The same count as HandNeed, built as a real list of indexes for calls made without a level.
    static int GetHandNodeNumTest(const Nodes& hand, const Nodes& removeNodes, const std::vector<int>& removed) {
        std::vector<int> s;
        for (const Node* h : hand) s.push_back(h->_Test_Index);
        for (const Node* n : removeNodes) {
            for (const Node* p : n->Presets) {
                if (!HasInt(removed, p->_Test_Index) && !HasInt(s, p->_Test_Index)) s.push_back(p->_Test_Index);
            }
        }
        for (const Node* n : removeNodes) {
            auto at = std::find(s.begin(), s.end(), n->_Test_Index);
            if (at != s.end()) s.erase(at);
        }
        return 3 + static_cast<int>(s.size());
    }

    // Gives how many of the test cards can be seen. Excluded cards hide nothing, and a test card
    // that is itself excluded counts as seen.
    static int GetSomeNodeVisableNum(const Nodes& test, const Nodes& board, const Nodes& excluded) {
        int count = static_cast<int>(test.size());
        struct Point {
            TileCell at;
            int deep;
            int idx;
        };
        std::vector<Point> points;
        for (const Node* n : board) {
            if (!HasIndex(excluded, n->_Test_Index)) points.push_back({TileUtils::IdToV2(n->PosId), n->Deep, n->_Test_Index});
        }
        for (const Node* t : test) {
            if (HasIndex(excluded, t->_Test_Index)) continue;
            const TileCell c = TileUtils::IdToV2(t->PosId);
            auto up = [&](int dx, int dy) {
                for (const Point& p : points) {
                    if (p.idx != t->_Test_Index && p.deep > t->Deep && p.at.x == c.x + dx && p.at.y == c.y + dy) return true;
                }
                return false;
            };
            const bool hidden = HiddenByRules(up);
            if (hidden) --count;
        }
        return count;
    }

    // Counts hidden cards that stand in the way of triples which look ready to take: all three
    // cards are in the hand or in sight, yet some cover is not. A card is counted again for every
    // such triple it blocks. Must run before the candidate is removed, as it judges the board the
    // choice is made on.
    int GetVisualErrorNum(const std::vector<Triple>& triples, const Nodes& board, const std::vector<int>& removed, const Nodes& hand) const {
        int total = 0;
        // The hand and the matched cards are excluded; each card's visibility is scanned once per call.
        std::vector<char> excluded(board.size(), 0);
        for (const Node* h : hand) excluded[static_cast<size_t>(h->_Test_Index)] = 1;
        for (int idx : removed) excluded[static_cast<size_t>(idx)] = 1;
        std::vector<signed char> memo(board.size(), -1);
        auto hidden = [&](const Node* t) {
            signed char& m = memo[static_cast<size_t>(t->_Test_Index)];
            if (m < 0) {
                const TileCell c = TileUtils::IdToV2(t->PosId);
                auto up = [&](int dx, int dy) {
                    for (const Node* n : board) {
                        if (excluded[static_cast<size_t>(n->_Test_Index)] || n == t || n->Deep <= t->Deep) continue;
                        const TileCell p = TileUtils::IdToV2(n->PosId);
                        if (p.x == c.x + dx && p.y == c.y + dy) return true;
                    }
                    return false;
                };
                m = (!excluded[static_cast<size_t>(t->_Test_Index)] && HiddenByRules(up)) ? 1 : 0;
            }
            return m == 1;
        };
        for (const Triple& tr : triples) {
            Nodes three;
            for (int idx : tr) three.push_back(ByIndex(board, idx));
            bool notLook = false;
            // A not-look card that is still covered rules the triple out.
            for (const Node* n : three) notLook = notLook || (!n->IsLook && !n->IsActive());
            if (notLook) continue;
            std::vector<int> s;
            for (const Node* h : hand) s.push_back(h->_Test_Index);
            for (int idx : tr) {
                // Reads the covers from the original nodes, whose lists are never shortened during
                // the search, so matched cards have to be filtered out here.
                for (const Node* p : OriSolveNode[static_cast<size_t>(idx)]->Presets) {
                    if (!HasInt(removed, p->_Test_Index) && !HasInt(s, p->_Test_Index)) s.push_back(p->_Test_Index);
                }
            }
            for (int idx : tr) {
                auto at = std::find(s.begin(), s.end(), idx);
                if (at != s.end()) s.erase(at);
            }
            // The limit is 9 slots here, wider than the 7 used for candidates, so triples that
            // could not be taken at once are counted too.
            if (3 + static_cast<int>(s.size()) > 9) continue;
            int v = 0;
            for (Node* n : three) v += (HasIndex(hand, n->_Test_Index) || !hidden(n)) ? 1 : 0;
            if (v != 3) continue;
            // Gathers the triple and its covers without repeats, so that a cover shared by two of
            // its cards counts once for this triple.
            std::vector<int> tp(tr.begin(), tr.end());
            for (int idx : tr) {
                for (const Node* p : OriSolveNode[static_cast<size_t>(idx)]->Presets) {
                    if (!HasInt(removed, p->_Test_Index) && !HasInt(tp, p->_Test_Index)) tp.push_back(p->_Test_Index);
                }
            }
            for (int idx : tp) {
                Node* n = ByIndex(board, idx);
                if (!HasInt(removed, idx) && !HasIndex(hand, idx) && hidden(n)) ++total;
            }
        }
        return total;
    }

private:
    // Membership of the level being rated (the matched cards and the hand), so the rating loop does not
    // walk the lists for every cover; the same answers as walking them.
    struct Level {
        std::vector<char> removed, hand;
        mutable std::vector<signed char> hidden;  // per card: -1 not yet scanned, else the answer
        mutable std::vector<int> mark;            // per card: the stamp of the last slot-need count that took it
        mutable int stamp = 0;
    };
    // The slot need of a triple of the level without building lists (the same count as HandNeed).
    int QuickNeed(const Triple& t, const Nodes& board, int handSize) const {
        // A new stamp for each triple makes all older marks invalid without clearing the array.
        // The first stamp is 1, so the initial zeros never match.
        const int stamp = ++level_->stamp;
        int count = handSize;
        for (int idx : t) {
            // Takes the board by place, so the board must be in index order.
            for (const Node* p : board[static_cast<size_t>(idx)]->Presets) {
                const size_t q = static_cast<size_t>(p->_Test_Index);
                if (level_->removed[q] || level_->hand[q] || level_->mark[q] == stamp) continue;
                level_->mark[q] = stamp;
                ++count;
            }
        }
        for (int idx : t) {
            const size_t q = static_cast<size_t>(idx);
            count -= (level_->hand[q] || level_->mark[q] == stamp) ? 1 : 0;
        }
        return 3 + count;
    }
    // Set only while DFS rates its triples. When null, the helpers walk the lists they are given,
    // which lets the measures be called directly from outside.
    const Level* level_ = nullptr;
    bool Removed(const std::vector<int>& removed, int idx) const {
        return level_ ? level_->removed[static_cast<size_t>(idx)] != 0 : HasInt(removed, idx);
    }
    bool InHand(const Nodes& hand, int idx) const { return level_ ? level_->hand[static_cast<size_t>(idx)] != 0 : HasIndex(hand, idx); }

    // Picks the factor by how many kinds are left among the cards not yet matched, the hand
    // included: under 4, under 8, under 12, or more. Nine kinds give paras[2].
    float RefreshMod(const std::vector<int>& removed, const Nodes& board) const {
        std::set<int> kinds;
        for (const Node* n : board) {
            if (!HasInt(removed, n->_Test_Index)) kinds.insert(n->Card);
        }
        const int k = static_cast<int>(kinds.size());
        return k < 4 ? in_.paras[0] : (k < 8 ? in_.paras[1] : (k < 12 ? in_.paras[2] : in_.paras[3]));
    }

    // Makes a triple of three active cards easier when at least four active, unpicked cards of its
    // kind lie on the board. With four, a hardness of 0.6 becomes 0.15; with three it stays. The
    // list is no longer in order afterwards and has to be sorted again.
    void Sort2(std::vector<ListIndexToHard>& cands, const Nodes& board, const std::vector<int>& picks) const {
        std::vector<char> picked(board.size(), 0);
        for (int idx : picks) picked[static_cast<size_t>(idx)] = 1;
        for (ListIndexToHard& c : cands) {
            bool allFree = true;
            for (int idx : c.indexs) allFree = allFree && ByIndex(board, idx)->IsActive();
            if (!allFree) continue;
            const int kind = ByIndex(board, c.indexs[0])->Card;
            int n = 0;
            for (const Node* b : board) {
                if (!picked[static_cast<size_t>(b->_Test_Index)] && b->IsActive() && b->Card == kind) ++n;
            }
            if (n >= 4) c.hard /= static_cast<float>(n);
        }
    }

    // Takes the triple r off the board: its covers move into the hand, and cards taken or matched
    // stop blocking others. The covers must be collected first, because the next loops strip them
    // from the lists they are read from.
    void RemoveNode(const Nodes& board, const Nodes& r, Nodes& hand, std::vector<int>& removed, int step) const {
        for (const Node* n : r) {
            for (Node* p : n->Presets) {
                if (!HasInt(removed, p->_Test_Index) && !HasIndex(hand, p->_Test_Index)) hand.push_back(p);
            }
        }
        for (Node* b : board) {
            for (const Node* h : hand) b->RemovePresetByIndex(h->_Test_Index);
        }
        for (Node* h : hand) h->Presets.clear();
        for (Node* b : board) {
            for (const Node* n : r) b->RemovePresetByIndex(n->_Test_Index);
        }
        for (const Node* n : r) {
            const int idx = n->_Test_Index;
            hand.erase(std::remove_if(hand.begin(), hand.end(), [idx](const Node* h) { return h->_Test_Index == idx; }), hand.end());
            removed.push_back(idx);
        }
        // Step counts down from NodeNum / 3, so shieldPos 1 means the first triple; with 30
        // triples, shieldPos 3 acts at step 28, the third. Up to two cards at the front of the
        // hand then leave it. They are not added to removed, so triples with them stay possible.
        if (NodeNum / 3 + 1 - in_.shieldPos == step) {
            const size_t leave = std::min<size_t>(2, hand.size());
            for (size_t k = 0; k < leave; ++k) {
                hand[k]->Presets.clear();
                hand[k]->Children.clear();
            }
            hand.erase(hand.begin(), hand.begin() + static_cast<long>(leave));
        }
    }

    // Drops every triple that has a matched card. The rest keep their order, on which ties in the
    // later sorts depend.
    static void RemovePossibleSolve(std::vector<Triple>& triples, const std::vector<int>& removed) {
        triples.erase(std::remove_if(triples.begin(), triples.end(),
                                     [&](const Triple& t) { return HasInt(removed, t[0]) || HasInt(removed, t[1]) || HasInt(removed, t[2]); }),
                      triples.end());
    }

    // Up to two partners of the first card: hand cards of its kind, then board cards layer by layer from the top.
    static Nodes HandGetOther2(const Node* first, const Nodes& hand, const Nodes& board, const std::vector<int>& removed) {
        // May return fewer than two cards; the caller has to check.
        Nodes found;
        for (Node* h : hand) {
            if (h->_Test_Index != first->_Test_Index && h->Card == first->Card) found.push_back(h);
        }
        std::map<int, Nodes> floors;
        for (Node* b : board) {
            if (b->Card == first->Card && !HasInt(removed, b->_Test_Index) && b->_Test_Index != first->_Test_Index &&
                !HasIndex(hand, b->_Test_Index)) {
                floors[b->Deep].push_back(b);
            }
        }
        for (auto it = floors.rbegin(); it != floors.rend(); ++it) {
            for (Node* b : it->second) found.push_back(b);
        }
        if (found.size() > 2) found.resize(2);
        return found;
    }

    // Removes further triples after a candidate holding m Magic cards, without regard to covers or
    // slots. One triple is taken for each Magic card, and a Magic card among those taken earns
    // another: with m = 1 and none met on the way, one triple goes. Stops early when the board is
    // used up or no first card or partners are found. Returns the number of records added, which
    // the caller needs to undo them.
    int MagicPicks(int m, const Nodes& board, Nodes& hand, std::vector<int>& removed, std::vector<int>& picks, int& s,
                   std::vector<Triple>& triples) {
        int counter = m - 1;
        int added = 0;
        while (true) {
            if (removed.size() >= board.size()) break;
            const Node* first = nullptr;
            const bool noHand = hand.empty();
            if (noHand) {
                int best = INT_MIN;
                for (const Node* b : board) {
                    if (HasInt(removed, b->_Test_Index) || HasInt(Magic, b->_Test_Index)) continue;
                    // The comparison takes equals too, so among the highest cards the last one
                    // wins.
                    if (b->Deep >= best) {
                        best = b->Deep;
                        first = b;
                    }
                }
                if (!first) break;
            } else {
                first = hand[0];
            }
            Nodes partners = HandGetOther2(first, hand, board, removed);
            if (partners.size() < 2) break;
            // Each triple taken here is one less for the search; s belongs to the caller, which
            // passes it on to the next DFS call.
            s -= 1;
            // The order of the three goes into the record and from there into the reported order.
            std::vector<int> pick = noHand ? std::vector<int>{first->_Test_Index, partners[0]->_Test_Index, partners[1]->_Test_Index}
                                           : std::vector<int>{partners[0]->_Test_Index, partners[1]->_Test_Index, first->_Test_Index};
            for (int idx : pick) {
                if (HasInt(Magic, idx)) ++counter;
                hand.erase(std::remove_if(hand.begin(), hand.end(), [idx](const Node* h) { return h->_Test_Index == idx; }), hand.end());
            }
            for (int idx : pick) {
                removed.push_back(idx);
                picks.push_back(idx);
            }
            // Unlinks the card both ways, so that the cards under it become free and its covers no
            // longer list it.
            for (int idx : pick) {
                Node* x = ByIndex(board, idx);
                for (Node* p : x->Presets) p->RemoveChild(x);
                for (Node* c : x->Children) c->RemovePresetByIndex(idx);
                x->Presets.clear();
                x->Children.clear();
            }
            RemovePossibleSolve(triples, picks);
            // These triples are recorded with no hardness, and with -1 for no special card, as
            // GetThreeNodeHard gives it.
            std::vector<float> zeros(9, 0.0f);
            zeros[8] = -1;
            recordSolveResult.emplace_back(pick, zeros);
            ++added;
            if (!(counter-- > 0)) break;
        }
        return added;
    }

    // Takes s more triples. Returning with DFSEND set means the search is over; returning without
    // it means a dead end, with records and triples as the caller left them, so that it can try
    // its next candidate.
    void DFS(std::vector<Triple>& triples, const std::vector<int>& picks, const Nodes& board, const Nodes& hand,
             const std::vector<int>& removed, int s) {
        // An exitPara of -1 means no limit. The product is formed in 64 bits so that it cannot
        // overflow an int.
        if (in_.exitPara != -1 && static_cast<int64_t>(BACKTIME) >= static_cast<int64_t>(in_.exitPara) * in_.budgetUnit) {
            DFSEND = true;
            return;
        }
        if (s == 0) {
            DFSEND = true;
            return;
        }
        const float mod = RefreshMod(removed, board);
        std::vector<ListIndexToHard> cands;
        Level level{std::vector<char>(static_cast<size_t>(NodeNum), 0), std::vector<char>(static_cast<size_t>(NodeNum), 0),
                    std::vector<signed char>(static_cast<size_t>(NodeNum), -1), std::vector<int>(static_cast<size_t>(NodeNum), 0)};
        for (int idx : removed) level.removed[static_cast<size_t>(idx)] = 1;
        for (const Node* h : hand) level.hand[static_cast<size_t>(h->_Test_Index)] = 1;
        level_ = &level;
        for (const Triple& t : triples) {
            if (QuickNeed(t, board, static_cast<int>(hand.size())) > 7) continue;  // rated 100000: drops out
            std::vector<float> hards = GetThreeNodeHard(removed, {t[0], t[1], t[2]}, board, hand, mod);
            if (hards[0] < 99999) cands.emplace_back(std::vector<int>{t[0], t[1], t[2]}, hards);
        }
        // Must be reset before the deeper call and before level goes out of scope: the pointer
        // leads to a local, and its flags fit only this hand.
        level_ = nullptr;
        std::stable_sort(cands.begin(), cands.end(), HardComparer());
        Sort2(cands, board, picks);
        // Sorted a second time because Sort2 changed some values.
        std::stable_sort(cands.begin(), cands.end(), HardComparer());
        if (cands.empty()) return;
        for (size_t k = 0; k < cands.size(); ++k) {
            const ListIndexToHard& c = cands[k];
            std::vector<int> removed2 = picks;
            // Each candidate gets its own copies, so a failed one leaves the board and the hand as
            // they were for the next. The owning lists must live through the deeper call, which
            // uses plain pointers into them.
            Owned boardOwned = Node::CopyBlocks(board);
            Nodes board2 = Ptrs(boardOwned);
            Owned handOwned = Node::CopyBlocks(hand);
            Nodes hand2 = Ptrs(handOwned);
            recordSolveResult.push_back(c);
            std::vector<int> picks2 = picks;
            for (int idx : c.indexs) picks2.push_back(idx);
            int e = 0;
            if (in_.calcuVisualError) {
                e = GetVisualErrorNum(triples, board2, removed2, hand2);
                // The count for later candidates still weighs on their own hardness but is not
                // added to the total.
                if (k == 0) visualErrors += e;
            }
            Nodes r;
            for (int idx : c.indexs) r.push_back(ByIndex(board2, idx));
            RemoveNode(board2, r, hand2, removed2, s);
            // Three hidden cards make it 1.3 times as hard. Has to be done before MagicPicks
            // appends records, while back() is still this candidate.
            if (e != 0) recordSolveResult.back().hard = static_cast<float>(recordSolveResult.back().hard * (e * 0.1 + 1));
            // The list of triples is shared by all depths, unlike the board and the hand, so it is
            // saved here and put back if the candidate fails.
            std::vector<Triple> saved = triples;
            RemovePossibleSolve(triples, picks2);
            int sNext = s;
            int added = 1;
            int m = 0;
            for (int idx : c.indexs) m += HasInt(Magic, idx) ? 1 : 0;
            if (m > 0) added += MagicPicks(m, board2, hand2, removed2, picks2, sNext, triples);
            DFS(triples, picks2, board2, hand2, removed2, sNext - 1);
            if (DFSEND) return;
            // A failed deeper call has already cut its own records, so the last ones are this
            // candidate's and those MagicPicks added after it.
            recordSolveResult.resize(recordSolveResult.size() - static_cast<size_t>(added));
            triples = saved;
            ++BACKTIME;
        }
    }

    // Gives the final hardness of each record. It starts again from recordOriHard, so the changes
    // made by Sort2 and by the hidden card count steer or mark the search only and do not reach
    // the result.
    std::vector<float> RevisedRecordSolveResult() {
        std::vector<float> hards;
        for (ListIndexToHard& r : recordSolveResult) {
            r.hard = r.recordOriHard;
            hards.push_back(r.hard);
        }
        std::vector<int> seen;
        for (size_t p = 0; p < recordSolveResult.size(); ++p) {
            const int bomb = recordSolveResult[p].isBoomActive;
            if (bomb == -1 || HasInt(seen, bomb)) continue;
            seen.push_back(bomb);
            // The nine records after the first sighting of a special card become 1.5 times as
            // hard: seen first at record 4, it affects records 5 to 13. Later sightings of the
            // same card do nothing, but different cards add up, so a record in reach of two gets
            // 2.25.
            for (size_t q = p + 1; q <= p + 9 && q < recordSolveResult.size(); ++q) {
                recordSolveResult[q].hard *= 1.5f;
                hards[q] = recordSolveResult[q].hard;
            }
        }
        return hards;
    }

    AnalyserInputs in_;
    bool usingWinNum_ = false;
    // Indexes of the cards that set off MagicPicks; empty unless usingWinNum_ is set.
    std::vector<int> Magic;
};

}  // namespace lexora::deal::naive
