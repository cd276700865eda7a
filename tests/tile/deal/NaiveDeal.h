// The deal generator written the plain way, node lists and linear searches, step by step as the
// generator is described: the tests deal with it and with StrictGenerateNew and require equal results.
// It takes the same decisions where the description leaves room (insertion-ordered sets, cards cleared
// by Init, the step limit as a failed deal, no follow-up of a double deal from a hand of fewer than two).
#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tile/deal/HardConfig.h"
#include "tile/deal/Node.h"
#include "tile/deal/StrictGenerateNew.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal::naive {

using List = std::vector<Node*>;

// Compares addresses, so a tile and its copy in Select_Nodes count as different nodes.
inline bool Has(const List& l, const Node* n) {
    for (const Node* x : l) {
        if (x == n) return true;
    }
    return false;
}
// Removes the first match and keeps the order of the rest, which matters because the random picks
// index into these lists. A node that is absent is ignored, so callers drop from Ori_Nodes and
// Open_Nodes without asking which one holds it.
inline void Drop(List& l, const Node* n) {
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] == n) {
            l.erase(l.begin() + static_cast<long>(i));
            return;
        }
    }
}
// Together with Has this makes a vector act as an insertion-ordered set, so equal seeds walk equal
// lists.
inline void Put(List& l, Node* n) {
    if (!Has(l, n)) l.push_back(n);
}

// Deals cards in triples by taking tiles off the layout. A picked tile first sends everything
// lying on it into the hand; hand tiles have left the layout but carry no card yet, and later
// triples use them up. OnRandom and OnRefresh both run Init, which builds the cover links, and
// then DoRandom, which picks a triple per step. Every random draw belongs to the result: adding,
// dropping or reordering one changes all the picks after it.
class NaiveDeal {
public:
    // In a position x is the cell id, y the floor, and z equal to 1 marks a face-up tile. The
    // nodes are held by unique_ptr, so the raw pointers in the lists stay valid while owned_
    // grows.
    NaiveDeal(const std::vector<DealPosition>& positions, std::vector<int> rows, DealRandom random)
        : hardCurve(std::move(rows)), random_(random) {
        for (size_t i = 0; i < positions.size(); ++i) {
            owned_.push_back(std::make_unique<Node>(positions[i].z == 1, positions[i].x, positions[i].y, static_cast<int>(i)));
            L_Nodes.push_back(owned_.back().get());
        }
    }

    std::vector<int> hardCurve;
    // L_Nodes keeps the input order, which is also the order of the returned cards. Ori_Nodes
    // holds free face-up tiles known when the current chunk began, Open_Nodes those uncovered
    // since, and Deck_Nodes the free deck tiles. RecordNodes lists tiles in the order they got
    // their card, three per triple.
    List L_Nodes, Select_Nodes, Ori_Nodes, Open_Nodes, Hand_Nodes, Deck_Nodes, RecordNodes;
    // RecordHards keeps the table row a triple was really dealt from and RecordOffsetHard the row
    // the curve asked for. Both grow by one per triple, as RecordHardCongfig does, and Mod14
    // relies on that count.
    std::vector<int> RecordHards, RecordOffsetHard, RecordHandNums;
    std::vector<HardQuad> RecordHardCongfig;
    // StackCount and DeckCount are the face-up and deck tiles still on the layout; hand tiles are
    // in neither. M_Card is the number the current triple receives.
    int NodeMaxDeep = 0, ChunkId = 0, SelectId = 0, M_Card = 1, StackCount = 0, DeckCount = 0, AllBlockCount = 0;
    float deckPer = 0;
    bool fellBack = false;

    // Returns one card per tile in input order. With m14 above 0 the triple numbers are folded
    // into faces 1 to m14; otherwise each triple keeps its own number.
    std::vector<int> OnRandom(int seed, int m14) {
        random_.Seed(static_cast<uint32_t>(seed));
        M_Card = 1;
        Init();
        const bool ok = DoRandom();
        fellBack = !ok;
        // A failed deal keeps the triples already dealt and numbers the remaining tiles three at a
        // time in input order. M_Card already points past the last finished triple, so no number
        // is used twice.
        if (!ok) {
            List group;
            for (Node* n : L_Nodes) {
                if (n->Card != 0) continue;
                SetCard(n);
                group.push_back(n);
                if (group.size() == 3) CloseGroup(group);
            }
            // A last group of one or two tiles is closed as well, but Mod14 then throws, because
            // its records no longer make three tiles per triple.
            if (!group.empty()) CloseGroup(group);
        }
        if (m14 > 0) Mod14(m14);
        std::vector<int> out;
        for (Node* n : L_Nodes) out.push_back(n->Card);
        return out;
    }

    // Lays the given cards out again, one per tile, so cards needs as many entries as there are
    // tiles. The random stream continues from where it stands, as nothing is seeded here.
    std::vector<int> OnRefresh(const std::vector<int>& cards) {
        std::vector<int> values, counts;
        for (int c : cards) {
            bool found = false;
            for (size_t k = 0; k < values.size(); ++k) {
                if (values[k] == c) {
                    ++counts[k];
                    found = true;
                }
            }
            if (!found) {
                values.push_back(c);
                counts.push_back(1);
            }
        }
        // F gets one entry per whole triple of a value, in a random order, and L the cards left
        // over. For 5,5,5,5,7,7,7 F holds one 5 and one 7, and L holds a single 5.
        std::vector<int> F;
        for (size_t k = 0; k < values.size(); ++k) {
            for (int t = 0; t < counts[k] / 3; ++t) F.insert(F.begin() + random_.Range(0, static_cast<int>(F.size())), values[k]);
        }
        Init();
        // The leftover cards go first, each to a free tile, with card number 0 as their mark.
        // Depth 1 means nothing lies on the tile, so the hand stays empty. DoRandom then finds
        // only whole triples and numbers them from 1.
        M_Card = 0;
        std::vector<int> L;
        for (size_t k = 0; k < values.size(); ++k) {
            for (int t = 0; t < counts[k] % 3; ++t) {
                L.insert(L.begin(), values[k]);
                List free = GetNodes(1, true);
                if (free.empty()) throw std::runtime_error("no free tile");
                StackCard(free[0], 0);
                FirstReset();
            }
        }
        M_Card = 1;
        const bool ok = DoRandom();
        fellBack = !ok;
        std::vector<int> out;
        if (ok) {
            size_t next = 0;
            // Triple number k takes the value F[k - 1]; a tile marked 0 takes the next leftover
            // card.
            for (Node* n : L_Nodes) out.push_back(n->Card != 0 ? F.at(static_cast<size_t>(std::abs(n->Card)) - 1) : L.at(next++));
        } else {
            // When the deal fails, its partial result is ignored and all the cards are drawn
            // without replacement, one draw per tile. Moving the last card into the gap avoids
            // shifting the rest.
            std::vector<int> rest = cards;
            while (!rest.empty()) {
                const int at = random_.Range(0, static_cast<int>(rest.size()));
                out.push_back(rest[static_cast<size_t>(at)]);
                rest[static_cast<size_t>(at)] = rest.back();
                rest.pop_back();
            }
        }
        return out;
    }

    // The phases, public for the benchmark.
    void CloseGroup(List& group) {
        // The filler triples get zero records so that the three lists stay as long as the number
        // of triples.
        RecordOffsetHard.push_back(0);
        RecordHards.push_back(0);
        RecordHardCongfig.push_back({0, 0, 0, 0});
        ++M_Card;
        group.clear();
    }

    // Rebuilds all state except M_Card, which the callers set, and the random stream. It has to
    // run before each deal, because dealing takes the cover links of L_Nodes apart.
    void Init() {
        Select_Nodes.clear();
        copies_.clear();
        NodeMaxDeep = 0;
        for (size_t i = 0; i < L_Nodes.size(); ++i) {
            Node* n = L_Nodes[i];
            n->Card = 0;
            NodeMaxDeep = std::max(NodeMaxDeep, n->Deep);
            n->Reset();
            n->_Test_Index = static_cast<int>(i);
            // The copies get the same links but dealing never unlinks them, so Mod14 can still
            // measure the full layout after L_Nodes has been emptied.
            copies_.push_back(std::make_unique<Node>(*n, true));
            Select_Nodes.push_back(copies_.back().get());
        }
        // Links each overlapping pair, the tile on the higher floor becoming a preset of the lower
        // one. The loops meet a pair in both orders, yet a preset may be listed only once, since
        // the dealing subtracts one tile from the counts per entry.
        const size_t n = L_Nodes.size();
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                if (i == j || !TileUtils::Collide(L_Nodes[i]->PosId, L_Nodes[j]->PosId)) continue;
                if (L_Nodes[i]->Deep > L_Nodes[j]->Deep) {
                    L_Nodes[j]->AddPreset(L_Nodes[i]);
                    Select_Nodes[j]->AddPreset(Select_Nodes[i]);
                } else {
                    L_Nodes[i]->AddPreset(L_Nodes[j]);
                    Select_Nodes[i]->AddPreset(Select_Nodes[j]);
                }
            }
        }
        for (List* nodes : {&L_Nodes, &Select_Nodes}) {
            for (Node* node : *nodes) {
                // Closes the links transitively: if A lies on B and B on C, then C also gets A,
                // even where A and C do not overlap. The list grows during the walk, so it is
                // walked by index and the new entries are followed too.
                for (size_t pos = 0; pos < node->Presets.size(); ++pos) {
                    const List above = node->Presets[pos]->Presets;
                    for (Node* q : above) node->AddPreset(q);
                }
            }
        }
        Open_Nodes.clear();
        Ori_Nodes.clear();
        Deck_Nodes.clear();
        Hand_Nodes.clear();
        RecordNodes.clear();
        RecordHandNums.clear();
        RecordHards.clear();
        RecordOffsetHard.clear();
        RecordHardCongfig.clear();
        ChunkId = SelectId = DeckCount = 0;
        for (Node* node : L_Nodes) {
            if (node->IsActive()) {
                // The active presets of a tile are the free tiles on it, or the tile itself once
                // it is free. Share uses them to see whether two picks would lift the same tiles.
                node->AddActivePreset(node);
                for (Node* c : node->Children) c->AddActivePreset(node);
                Put(node->IsLook ? Ori_Nodes : Deck_Nodes, node);
            }
            if (!node->IsLook) ++DeckCount;
        }
        StackCount = static_cast<int>(n) - DeckCount;
        // The starting ratio of deck to face-up tiles, which DeckDeepNum uses as the pace for the
        // deck.
        deckPer = StackCount == 0 ? 0.0f : static_cast<float>(DeckCount) / static_cast<float>(StackCount);
    }

    // The number of tiles that leave the layout when this one is picked: itself and everything on
    // it. A free tile has depth 1.
    int Depth(const Node* n) const { return 1 + static_cast<int>(n->Presets.size()); }
    // How far the deck lags behind the starting ratio. With 20 deck and 40 face-up tiles the ratio
    // is 0.5 and the value 0; after six face-up tiles have gone it is 20 - 0.5 * 34 = 3.
    float DeckDeepNum() const { return static_cast<float>(DeckCount) - deckPer * static_cast<float>(StackCount); }

    // Collects the tiles of depth d among the set and everything under it. Looking one link down
    // is enough, because Children already reaches the lower floors through the closure made in
    // Init.
    List GetStackDeepNodes(int d, const List& set) const {
        List out;
        for (Node* f : set) {
            if (Depth(f) == d && !Has(out, f)) out.push_back(f);
            for (Node* c : f->Children) {
                if (Depth(c) == d && !Has(out, c)) out.push_back(c);
            }
        }
        return out;
    }

    // Lists the tiles a table entry can pick. A positive d asks for a face-up tile of that depth,
    // a negative one for a deck tile of depth -d, and 0 gives nothing. reTry loosens the limits
    // once no row could be dealt under them.
    List GetNodes(int d, bool reTry) const {
        if (d < 0) {
            // A deck pick of depth 3 needs a lag of at least 3. A retry adds 10 to the lag, and
            // with four tiles or fewer left the limit is dropped.
            if ((reTry ? 10.0f : 0.0f) + DeckDeepNum() >= static_cast<float>(-d) || StackCount + DeckCount <= 4) return GetStackDeepNodes(-d, Deck_Nodes);
            return {};
        }
        if (d == 0) return {};
        // While the hand holds tiles, only those uncovered in this chunk are offered, which keeps
        // the dealing near the place it has started to dig.
        if (!Hand_Nodes.empty() && !reTry) return GetStackDeepNodes(d, Open_Nodes);
        // The two lists are joined without removing repeats: a covered tile reached from both
        // appears twice and is twice as likely to be drawn.
        List out = GetStackDeepNodes(d, Ori_Nodes);
        const List open = GetStackDeepNodes(d, Open_Nodes);
        out.insert(out.end(), open.begin(), open.end());
        if (d == 1 && reTry) {
            const List deck = GetStackDeepNodes(1, Deck_Nodes);
            out.insert(out.end(), deck.begin(), deck.end());
        }
        return out;
    }

    void Hand_Nodes_Add(Node* n) {
        n->ChunkId = ChunkId;
        n->SelectId = SelectId++;
        Hand_Nodes.push_back(n);
    }
    void SetCard(Node* n) {
        n->Card = M_Card;
        n->ChunkId = ChunkId;
        // Zero counts as not numbered yet, so a tile that comes from the hand with another number
        // keeps it.
        if (n->SelectId == 0) n->SelectId = SelectId++;
        RecordNodes.push_back(n);
        // The hand size is noted after the callers have taken the tile out of the hand, so it does
        // not include this tile.
        RecordHandNums.push_back(static_cast<int>(Hand_Nodes.size()));
    }
    // The tile also enters the active presets of everything under it, so that later picks see it
    // as a free tile shared between them.
    void Open_Nodes_Add(Node* n) {
        Put(Open_Nodes, n);
        n->AddActivePreset(n);
        for (Node* c : n->Children) c->AddActivePreset(n);
    }
    // Gives the current card to a random hand tile. The hand must not be empty.
    void TakeHand() {
        const int r = random_.Range(0, static_cast<int>(Hand_Nodes.size()));
        Node* n = Hand_Nodes.at(static_cast<size_t>(r));
        Hand_Nodes.erase(Hand_Nodes.begin() + r);
        SetCard(n);
    }
    // Gives the current card to up to num of the tiles the present pick has lifted, which stand
    // from h0 on; older hand tiles are left alone. With num 2 it completes a triple only if at
    // least two tiles lay on the pick, a depth of 3 or more.
    void Along(size_t h0, int num) {
        for (int k = 0; k < num; ++k) {
            const int left = static_cast<int>(Hand_Nodes.size() - h0);
            if (left == 0) break;
            const int r = random_.Range(0, left);
            Node* n = Hand_Nodes[h0 + static_cast<size_t>(r)];
            Hand_Nodes.erase(Hand_Nodes.begin() + static_cast<long>(h0) + r);
            SetCard(n);
        }
    }
    // Takes node off the layout with the current card, together with num of the tiles on it; the
    // others on it stay in the hand. A tile already dealt or lifted throws, since the counts would
    // otherwise drop twice for it.
    void StackCard(Node* node, int num) {
        if (Has(RecordNodes, node) || Has(Hand_Nodes, node)) throw std::runtime_error("picked a tile off the layout");
        if (node->IsLook) {
            SetLooKCard(node, num);
        } else {
            SetDeckCard(node, num);
        }
    }
    void SetLooKCard(Node* node, int num) {
        const size_t h0 = Hand_Nodes.size();
        for (Node* p : node->Presets) {
            Hand_Nodes_Add(p);
            --StackCount;
            Drop(Ori_Nodes, p);
            Drop(Open_Nodes, p);
        }
        --StackCount;
        SetCard(node);
        Drop(Ori_Nodes, node);
        Drop(Open_Nodes, node);
        Along(h0, num);
        for (Node* p : node->Presets) {
            // node has to leave p's children first. Otherwise the loop below would remove p from
            // node->Presets while that list is being walked.
            p->RemoveChild(node);
            for (Node* c : p->Children) {
                c->RemovePreset(p);
                // A child of p may itself have been lifted or dealt in this step, so being free is
                // not enough to open it.
                if (c->IsActive() && !Has(Hand_Nodes, c) && !Has(RecordNodes, c) && !Has(Open_Nodes, c)) Open_Nodes_Add(c);
            }
        }
        for (Node* c : node->Children) {
            c->RemovePreset(node);
            if (c->IsActive() && !Has(Open_Nodes, c)) Open_Nodes_Add(c);
        }
    }
    void SetDeckCard(Node* node, int num) {
        const size_t h0 = Hand_Nodes.size();
        for (Node* p : node->Presets) {
            Drop(Deck_Nodes, p);
            Hand_Nodes_Add(p);
            --DeckCount;
        }
        --DeckCount;
        Drop(Deck_Nodes, node);
        SetCard(node);
        Along(h0, num);
        // Only the links are cut here. In a single stack whatever lies under a lifted tile is
        // another lifted tile, node, or a tile below node, and the last loop looks at those below.
        for (Node* p : node->Presets) {
            p->RemoveChild(node);
            for (Node* c : p->Children) c->RemovePreset(p);
        }
        for (Node* c : node->Children) {
            c->RemovePreset(node);
            // A freed deck tile goes straight to Deck_Nodes; the deck has no separate list for
            // tiles uncovered in the current chunk.
            if (c->IsActive() && !Has(Hand_Nodes, c) && !Has(Deck_Nodes, c) && !Has(RecordNodes, c)) {
                Put(Deck_Nodes, c);
                c->AddActivePreset(c);
                for (Node* ch : c->Children) ch->AddActivePreset(c);
            }
        }
    }
    // Ends a chunk: what was uncovered during it joins the tiles open to the next one.
    void FirstReset() {
        for (Node* n : Open_Nodes) Put(Ori_Nodes, n);
        Open_Nodes.clear();
    }
    // Two tiles with a free tile in common would lift it twice. The test also catches the same
    // tile drawn twice and one pick lying on the other, as the free tiles above the upper one lie
    // on the lower one too.
    static bool Share(const Node* a, const Node* b) {
        for (const Node* x : a->ActivePresets) {
            if (b->HasActivePreset(x)) return true;
        }
        return false;
    }
    // Draws one tile per list until no two of them share a free tile, giving up after 100 rounds.
    // The lists must not be empty. On failure the draws are spent, but the layout is unchanged.
    bool Choose(const std::vector<List>& lists, List& chosen) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            chosen.clear();
            for (const List& l : lists) chosen.push_back(l[static_cast<size_t>(random_.Range(0, static_cast<int>(l.size())))]);
            bool apart = true;
            for (size_t a = 0; a < chosen.size(); ++a) {
                for (size_t b = a + 1; b < chosen.size(); ++b) {
                    if (Share(chosen[a], chosen[b])) apart = false;
                }
            }
            if (apart) return true;
        }
        return false;
    }

    // One pick makes the whole triple: the tile and two of those lying on it.
    bool DealCard1(int row, int hand, bool reTry) {
        const auto& entries = HardConfig::Hard1()[static_cast<size_t>(row)];
        if (entries.empty()) return false;
        // The hand may reach seven tiles while a triple is taken. With three in hand the room is
        // 4, so depth 4 fits and depth 5 is skipped.
        const int room = 7 - hand;
        List all;
        std::vector<int> depth;
        for (int d : entries) {
            if (std::abs(d) > room) continue;
            // The tiles of all fitting entries go into one list, so the draw is even over list
            // places and not over entries. depth remembers which entry each place came from.
            for (Node* n : GetNodes(d, reTry)) {
                all.push_back(n);
                depth.push_back(d);
            }
        }
        if (all.empty()) return false;
        const int pick = random_.Range(0, static_cast<int>(all.size()));
        StackCard(all[static_cast<size_t>(pick)], 2);
        RecordHardCongfig.push_back({static_cast<float>(depth[static_cast<size_t>(pick)]), 0, 0, 0});
        return true;
    }

    // A triple from two sources. An entry (x, y) is dealt either as a pick of depth x with one
    // tile from on it plus a hand tile standing in for y = 1, or as two picks, the first bringing
    // one tile along.
    bool DealCard2(int row, int hand, bool reTry) {
        const auto& entries = HardConfig::Hard2()[static_cast<size_t>(row)];
        const int room = 7 - hand;
        const int count = static_cast<int>(entries.size());
        const int start = random_.Range(0, count);
        // The entries are walked in a circle from a random start: with five of them and start 3
        // the order is 3, 4, 0, 1, 2.
        for (int e = 0; e < count; ++e) {
            const HardPair en = entries[static_cast<size_t>((start + e) % count)];
            // Drawn for each entry visited, even when neither form fits, so the number of draws
            // follows the entries tried.
            const int first = random_.Range(0, 2);
            for (int v = 0; v < 2; ++v) {
                bool done = false;
                if ((first + v) % 2 == 0) {
                    if (hand >= 1 && en.y == 1 && std::abs(en.x) <= room) {
                        // The list is made before TakeHand: taking the last hand tile would empty
                        // the hand and make GetNodes offer the older tiles as well.
                        const List a = GetNodes(en.x, reTry);
                        if (!a.empty()) {
                            TakeHand();
                            StackCard(a[static_cast<size_t>(random_.Range(0, static_cast<int>(a.size())))], 1);
                            done = true;
                        }
                    }
                } else if (std::abs(en.x) + std::abs(en.y) <= room) {
                    const List a = GetNodes(en.x, reTry), b = GetNodes(en.y, reTry);
                    List chosen;
                    if (!a.empty() && !b.empty() && Choose({a, b}, chosen)) {
                        StackCard(chosen[0], 1);
                        StackCard(chosen[1], 0);
                        done = true;
                    }
                }
                if (done) {
                    RecordHardCongfig.push_back({static_cast<float>(en.x), static_cast<float>(en.y), 0, 0});
                    return true;
                }
            }
        }
        return false;
    }

    // A triple from three sources, each giving one tile. The four forms take one, two, three or no
    // tiles from the hand, in a random circular order; an entry part of 1 is what a hand tile can
    // stand in for.
    bool DealCard3(int row, int hand, bool reTry) {
        const auto& entries = HardConfig::Hard3()[static_cast<size_t>(row)];
        const int room = 7 - hand;
        const int count = static_cast<int>(entries.size());
        const int start = random_.Range(0, count);
        for (int e = 0; e < count; ++e) {
            const HardTriple en = entries[static_cast<size_t>((start + e) % count)];
            const int first = random_.Range(0, 4);
            for (int v = 0; v < 4; ++v) {
                bool done = false;
                const int kind = (first + v) % 4;
                if (kind == 0) {
                    if (hand >= 1 && en.z == 1 && std::abs(en.x) + std::abs(en.y) <= room) {
                        const List a = GetNodes(en.x, reTry), b = GetNodes(en.y, reTry);
                        List chosen;
                        if (!a.empty() && !b.empty() && Choose({a, b}, chosen)) {
                            TakeHand();
                            StackCard(chosen[0], 0);
                            StackCard(chosen[1], 0);
                            done = true;
                        }
                    }
                } else if (kind == 1) {
                    if (en.z == 1 && hand >= 2 && en.y == 1 && std::abs(en.x) <= room) {
                        const List a = GetNodes(en.x, reTry);
                        if (!a.empty()) {
                            TakeHand();
                            TakeHand();
                            StackCard(a[static_cast<size_t>(random_.Range(0, static_cast<int>(a.size())))], 0);
                            done = true;
                        }
                    }
                } else if (kind == 2) {
                    // Three hand tiles make a triple only near the end, with at most nine tiles on
                    // the layout. No room is needed because the hand only shrinks.
                    if (en.x == 1 && en.y == 1 && en.z == 1 && hand >= 3 && StackCount + DeckCount <= 9) {
                        TakeHand();
                        TakeHand();
                        TakeHand();
                        done = true;
                    }
                } else if (std::abs(en.x) + std::abs(en.y) + std::abs(en.z) <= room) {
                    const List a = GetNodes(en.x, reTry), b = GetNodes(en.y, reTry), c = GetNodes(en.z, reTry);
                    List chosen;
                    // Choose runs, and draws, only when every list has a tile. The picks are kept
                    // apart so that the first StackCard cannot lift the second or third.
                    if (!a.empty() && !b.empty() && !c.empty() && Choose({a, b, c}, chosen)) {
                        StackCard(chosen[0], 0);
                        StackCard(chosen[1], 0);
                        StackCard(chosen[2], 0);
                        done = true;
                    }
                }
                if (done) {
                    RecordHardCongfig.push_back({static_cast<float>(en.x), static_cast<float>(en.y), static_cast<float>(en.z), 0});
                    return true;
                }
            }
        }
        return false;
    }

    // Deals one triple and, if possible, a second one at once from two hand tiles and a pick of
    // depth w. Returns true also when only the first was dealt. Retries do not use it.
    bool DealCardDouble(int row, int hand, bool reTry) {
        const auto& entries = HardConfig::HardDouble()[static_cast<size_t>(row)];
        if (reTry || entries.empty()) return false;
        const int room = 7 - hand;
        std::vector<HardQuad> cands;
        for (const HardQuad& q : entries) {
            const int x = static_cast<int>(q.x), y = static_cast<int>(q.y), z = static_cast<int>(q.z);
            // An entry with y and z at 0 that fails here cannot pass the next two tests either,
            // because GetNodes(0) is empty. This filter draws nothing.
            if (y == 0 && z == 0 && std::abs(x) <= room && !GetNodes(x, false).empty()) {
                cands.push_back(q);
            } else if (z == 0 && std::abs(x) + std::abs(y) <= room && !GetNodes(x, false).empty() && !GetNodes(y, false).empty()) {
                cands.push_back(q);
            } else if (std::abs(x) + std::abs(y) + std::abs(z) <= room && !GetNodes(x, false).empty() && !GetNodes(y, false).empty() &&
                       !GetNodes(z, false).empty()) {
                cands.push_back(q);
            }
        }
        if (cands.empty()) return false;
        const int count = static_cast<int>(cands.size());
        const int start = random_.Range(0, count);
        for (int k = 0; k < count; ++k) {
            const HardQuad q = cands[static_cast<size_t>((start + k) % count)];
            const int x = static_cast<int>(q.x), y = static_cast<int>(q.y), z = static_cast<int>(q.z);
            bool done = false;
            List chosen;
            if (y == 0 && z == 0) {
                // The lists are made afresh but match those of the filter, since a failed Choose
                // lays no card.
                const List a = GetNodes(x, false);
                StackCard(a[static_cast<size_t>(random_.Range(0, static_cast<int>(a.size())))], 2);
                done = true;
            } else if (z == 0) {
                if (Choose({GetNodes(x, false), GetNodes(y, false)}, chosen)) {
                    StackCard(chosen[0], 1);
                    StackCard(chosen[1], 0);
                    done = true;
                }
            } else if (Choose({GetNodes(x, false), GetNodes(y, false), GetNodes(z, false)}, chosen)) {
                StackCard(chosen[0], 0);
                StackCard(chosen[1], 0);
                StackCard(chosen[2], 0);
                done = true;
            }
            if (!done) continue;
            RecordHardCongfig.push_back(q);
            // This list is made after the first triple, so it sees the tiles just uncovered. The
            // looser limits apply, and the room is not checked for this pick.
            const List d = GetNodes(static_cast<int>(q.w), true);
            if (d.empty() || Hand_Nodes.size() < 2) return true;
            // The second triple needs its own number and its own records. The caller adds the row
            // records of the first triple and moves M_Card on once more.
            ++M_Card;
            TakeHand();
            TakeHand();
            StackCard(d[static_cast<size_t>(random_.Range(0, static_cast<int>(d.size())))], 0);
            RecordOffsetHard.push_back(row);
            RecordHards.push_back(row);
            RecordHardCongfig.push_back({0, 0, 0, 0});
            return true;
        }
        return false;
    }

    // Deals one step from one table row. False means that no card was laid, although random draws
    // may have been spent, so DoRandom can go on to another row.
    bool DealCard(int row, bool reTry) {
        const int hand = static_cast<int>(Hand_Nodes.size());
        if (DealCardDouble(row, hand, reTry)) return true;
        const int first = random_.Range(0, 3);
        for (int k = 0; k < 3; ++k) {
            const int s = (first + k) % 3;
            if (s == 0 && DealCard1(row, hand, reTry)) return true;
            if (s == 1 && DealCard2(row, hand, reTry)) return true;
            if (s == 2 && DealCard3(row, hand, reTry)) return true;
        }
        return false;
    }

    // The curve gives one row per triple dealt so far. Of 60 tiles with 50 on the layout and 4 in
    // hand, 6 are dealt, so entry 2 is read; a double therefore moves on by two entries. A curve
    // with too few entries throws.
    int GetHardNum() const {
        const int index = (AllBlockCount - StackCount - DeckCount - static_cast<int>(Hand_Nodes.size())) / 3;
        return hardCurve.at(static_cast<size_t>(index));
    }

    bool DoRandom() {
        // Counted here and not in Init, so the leftover tiles OnRefresh has already placed do not
        // shift the curve.
        AllBlockCount = DeckCount + StackCount;
        const int R = 10;
        const int opening = GetHardNum();
        // The opening tries a double only. If none fits, the loop deals the first triple from the
        // same curve entry.
        if (DealCardDouble(opening, 0, false)) {
            RecordHards.push_back(opening);
            RecordOffsetHard.push_back(opening);
            ++M_Card;
        }
        int steps = 0;
        // The limit counts steps, and a step that deals a double counts once.
        while ((StackCount + DeckCount > 0 || !Hand_Nodes.empty()) && steps < 1000) {
            const int want = GetHardNum();
            int used = want;
            bool ok = DealCard(want, false);
            // Looks for the nearest row that works, the lower one first: for 4 the order is 3, 5,
            // 2, 6, 1, 7, 0, 8, 9.
            for (int t = 1; t < R && !ok; ++t) {
                if (want - t >= 0 && DealCard(want - t, false)) {
                    used = want - t;
                    ok = true;
                } else if (want + t < R && DealCard(want + t, false)) {
                    used = want + t;
                    ok = true;
                }
            }
            // Only when all ten rows have failed does the same search run again with the looser
            // limits.
            if (!ok) ok = DealCard(want, true);
            for (int t = 1; t < R && !ok; ++t) {
                if (want - t >= 0 && DealCard(want - t, true)) {
                    used = want - t;
                    ok = true;
                } else if (want + t < R && DealCard(want + t, true)) {
                    used = want + t;
                    ok = true;
                }
            }
            if (!ok) return false;
            RecordOffsetHard.push_back(want);
            RecordHards.push_back(used);
            ++M_Card;
            ++steps;
            // An empty hand closes the chunk, and the next step may start anywhere on the layout.
            if (Hand_Nodes.empty()) {
                ++ChunkId;
                FirstReset();
            }
        }
        return StackCount + DeckCount == 0 && Hand_Nodes.empty();
    }

    // Estimates how many tiles have to move to reach x, from the tiles lying on it. A negative
    // result says that y itself lies on x, and its size is then the whole distance of the pair.
    // With two tiles on the floor right above x, y being one of them, it is -3.
    int Measure(const Node* x, const Node* y, int c) const {
        int k = 0;
        for (const Node* p : x->Presets) {
            if (p->Deep == x->Deep + 1) ++k;
        }
        if (x->Deep == NodeMaxDeep) return 1;
        if (Has(x->Presets, y)) return -(1 + k);
        for (const Node* p : x->Presets) {
            if (p->Card <= c) return 1 + k;
        }
        int above = 0;
        for (const Node* p : x->Presets) {
            if (p->Deep >= x->Deep + 1 && p->Deep <= NodeMaxDeep) ++above;
        }
        return 1 + above;
    }

    // Turns triple numbers into m faces. It needs every tile recorded exactly once in consecutive
    // threes with one record per triple, and throws otherwise.
    void Mod14(int m) {
        const size_t N = RecordNodes.size();
        const size_t T = RecordHards.size();
        if (N != L_Nodes.size() || 3 * T != N) throw std::runtime_error("colouring cannot finish");
        for (size_t t = 0; t < T; ++t) {
            Node* r0 = RecordNodes[3 * t];
            Node* r1 = RecordNodes[3 * t + 1];
            Node* r2 = RecordNodes[3 * t + 2];
            for (Node* r : {r0, r1, r2}) r->HardConfig = {RecordHardCongfig[t].x, RecordHardCongfig[t].y, RecordHardCongfig[t].z, RecordHardCongfig[t].w};
            r0->OtherNodeId = {static_cast<float>(r1->_Test_Index), static_cast<float>(r2->_Test_Index)};
            r1->OtherNodeId = {static_cast<float>(r0->_Test_Index), static_cast<float>(r2->_Test_Index)};
            r2->OtherNodeId = {static_cast<float>(r1->_Test_Index), static_cast<float>(r0->_Test_Index)};
        }
        std::vector<std::vector<int>> close(N, std::vector<int>(N, 0));
        for (size_t i = 0; i < N; ++i) {
            for (size_t j = i + 1; j < N; ++j) {
                const int ci = L_Nodes[i]->Card, cj = L_Nodes[j]->Card;
                // The tiles of one triple keep distance 0. This relies on Card still being the
                // triple's own number, so the whole table is filled before any face is written.
                if (ci == cj) continue;
                const int c = std::min(ci, cj) - 1;
                const int b = Measure(Select_Nodes[i], Select_Nodes[j], c);
                const int d = Measure(Select_Nodes[j], Select_Nodes[i], c);
                // When one tile lies on the other, that side's value alone counts; otherwise both
                // are added. So -3 and 2 give 3, while 3 and 2 give 5.
                const int v = b < 0 ? -b : (d < 0 ? -d : b + d);
                close[i][j] = close[j][i] = v;
            }
        }
        std::vector<std::vector<int>> dist(T, std::vector<int>(T, 1111));
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (size_t l = 0; l < T; ++l) {
            for (size_t k = 0; k < T; ++k) {
                if (l == k) {
                    dist[l][k] = -1;
                    continue;
                }
                // The distance of two triples is the cheapest way to mix them: one tile of either
                // with two of the other, the two distances added less 1. Distances 3 and 4 give 6.
                // The two loops cover both directions, so the table is symmetric.
                int best = 1111;
                for (int a = 0; a < 3; ++a) {
                    const size_t ia = static_cast<size_t>(RecordNodes[3 * l + static_cast<size_t>(a)]->_Test_Index);
                    for (const auto& pq : pairs) {
                        const size_t p = static_cast<size_t>(RecordNodes[3 * k + static_cast<size_t>(pq[0])]->_Test_Index);
                        const size_t q = static_cast<size_t>(RecordNodes[3 * k + static_cast<size_t>(pq[1])]->_Test_Index);
                        best = std::min(best, close[ia][p] + close[ia][q] - 1);
                    }
                }
                for (int r = 0; r < 3; ++r) {
                    const size_t ir = static_cast<size_t>(RecordNodes[3 * k + static_cast<size_t>(r)]->_Test_Index);
                    for (const auto& pq : pairs) {
                        const size_t p = static_cast<size_t>(RecordNodes[3 * l + static_cast<size_t>(pq[0])]->_Test_Index);
                        const size_t q = static_cast<size_t>(RecordNodes[3 * l + static_cast<size_t>(pq[1])]->_Test_Index);
                        best = std::min(best, close[ir][p] + close[ir][q] - 1);
                    }
                }
                dist[l][k] = best;
            }
        }
        std::vector<int> face(T, -1);
        for (size_t t = 0; t < T; ++t) {
            // Each triple starts from its number modulo m and tries the faces upwards in a circle.
            // With m = 14, number 15 starts at 1 and ends at 0.
            const int s = RecordNodes[3 * t]->Card % m;
            int chosen = s;
            if (t > 0) {
                chosen = -1;
                for (int j = 0; j < m && chosen < 0; ++j) {
                    const int cand = (s + j) % m;
                    bool rejected = false;
                    for (size_t u = 0; u < t; ++u) {
                        // A face is refused if an earlier triple wearing it is at distance 8 or
                        // more, so triples sharing a face stay within 7 of each other unless no
                        // face fits.
                        if (face[u] == cand && dist[t][u] >= 8) {
                            rejected = true;
                            break;
                        }
                    }
                    if (!rejected) chosen = cand;
                }
                // With every face refused, the starting face is used after all.
                if (chosen < 0) chosen = s;
            }
            face[t] = chosen;
            for (size_t k = 0; k < 3; ++k) RecordNodes[3 * t + k]->Card = chosen;
        }
        // The faces are 0 to m - 1 up to here; the returned cards run from 1 to m.
        for (Node* n : RecordNodes) n->Card = n->Card % m + 1;
    }

    // The generator's own stream, advanced by each draw. OnRandom seeds it again, so equal seeds
    // on the same layout and curve repeat the deal.
    DealRandom random_;
    std::vector<std::unique_ptr<Node>> owned_;
    // Owns the nodes Select_Nodes points to. Init replaces them, so pointers taken from
    // Select_Nodes do not outlive the next deal.
    std::vector<std::unique_ptr<Node>> copies_;
};

}  // namespace lexora::deal::naive
