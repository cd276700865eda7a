// One tile position of a layout as the deal generator's reference form and the difficulty tools see it:
// its cell, layer, whether it lies face up, its card, and its place in the cover graph (Presets: the
// nodes lying on it; Children: the nodes it lies on). Nodes of one layout refer to each other by
// pointer; whoever builds them owns them.
//
// AddPreset keeps both sides of an edge; RemovePreset and RemoveChild change one side only. Value counts
// 1 plus the presets of the same card. ActivePresets is kept in insertion order (it is only ever asked
// for membership and shared members, never iterated for a result).
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace lexora::deal {

struct Float2 {
    float x = 0, y = 0;
};
struct Float4 {
    float x = 0, y = 0, z = 0, w = 0;
};
struct Int2 {
    int x = 0, y = 0;
};

class Node {
public:
    Node() = default;
    Node(bool isLook, int posId, int deep, int index) : IsLook(isLook), PosId(posId), Deep(deep), _Test_Index(index) {}
    // A copy of the scalar fields (no links, no chunk or select number, no colouring fields).
    explicit Node(const Node& nodeB, bool /*copyTag*/)
        : IsLook(nodeB.IsLook), PosId(nodeB.PosId), Card(nodeB.Card), Deep(nodeB.Deep), Value(nodeB.Value), _Test_Index(nodeB._Test_Index) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    bool IsLook = false;
    int PosId = 0;
    int Card = 0;
    int Deep = 0;
    float Value = 0;
    int ChunkId = 0;
    int SelectId = 0;
    std::vector<Node*> Presets;
    std::vector<Node*> Children;
    std::vector<Node*> ActivePresets;
    std::vector<Node*> CardNodes;
    int _Test_Index = 0;
    Float2 OtherNodeId;
    Float4 HardConfig;
    Int2 XY;

    void SetCard(int card) { Card = card; }
    void AddActivePreset(Node* preset);
    void RemoveActivePreset(Node* preset);
    void AddPreset(Node* preset);
    void AddChild(Node* child);
    void RemovePreset(Node* preset);
    void RemovePresetByIndex(int removeIndex);
    void RemoveChild(Node* child);
    bool IsActive() const { return Presets.empty(); }
    void Reset();
    bool HasActivePreset(const Node* n) const;

    // Copies of the nodes with the links among them (links to nodes outside the list are dropped). The
    // copies are owned by the returned list.
    static std::vector<std::unique_ptr<Node>> CopyBlocks(const std::vector<Node*>& blocks);
};

// Orders nodes by layer, ascending.
struct NodeSortByDeepComparer {
    int Compare(const Node& a, const Node& b) const { return a.Deep < b.Deep ? -1 : (a.Deep > b.Deep ? 1 : 0); }
    bool operator()(const Node* a, const Node* b) const { return a->Deep < b->Deep; }
};

}  // namespace lexora::deal
