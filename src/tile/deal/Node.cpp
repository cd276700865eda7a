/*
 * Maintains the cover graph between nodes as lists of plain pointers, searched linearly and kept
 * in insertion order. Linking updates both nodes and the same-card count, while unlinking leaves
 * the other node to the caller.
 */
#include "tile/deal/Node.h"

#include <algorithm>
#include <map>

namespace lexora::deal {

namespace {

bool Contains(const std::vector<Node*>& list, const Node* n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// Removing one match is enough because the Add methods refuse duplicates; an absent node is
// ignored.
void Erase(std::vector<Node*>& list, const Node* n) {
    auto at = std::find(list.begin(), list.end(), n);
    if (at != list.end()) list.erase(at);
}

}  // namespace

void Node::AddActivePreset(Node* preset) {
    if (!Contains(ActivePresets, preset)) ActivePresets.push_back(preset);
}

void Node::RemoveActivePreset(Node* preset) { Erase(ActivePresets, preset); }

bool Node::HasActivePreset(const Node* n) const { return Contains(ActivePresets, n); }

void Node::AddPreset(Node* preset) {
    if (Contains(Presets, preset)) return;
    Presets.push_back(preset);
    preset->AddChild(this);
    // Both cards must be set before linking. After Reset, two presets of the same card bring Value
    // from 1 to 3.
    if (preset->Card == Card) {
        Value += 1;
        CardNodes.push_back(preset);
    }
}

void Node::AddChild(Node* child) {
    if (!Contains(Children, child)) Children.push_back(child);
}

void Node::RemovePreset(Node* preset) {
    if (!Contains(Presets, preset)) return;
    Erase(Presets, preset);
    Erase(ActivePresets, preset);
    // Undoes AddPreset's count, so neither card may have changed since the link was made.
    if (preset->Card == Card) {
        Value -= 1;
        Erase(CardNodes, preset);
    }
}

void Node::RemovePresetByIndex(int removeIndex) {
    // Matching by index instead of pointer also works on copies, which keep their source's
    // _Test_Index.
    auto at = std::find_if(Presets.begin(), Presets.end(), [removeIndex](const Node* p) { return p->_Test_Index == removeIndex; });
    if (at != Presets.end()) Presets.erase(at);
}

void Node::RemoveChild(Node* child) { Erase(Children, child); }

void Node::Reset() {
    Presets.clear();
    ActivePresets.clear();
    Children.clear();
    CardNodes.clear();
    // The node itself heads its same-card list, in step with Value starting at 1.
    CardNodes.push_back(this);
    ChunkId = 0;
    SelectId = 0;
    Value = 1;
}

std::vector<std::unique_ptr<Node>> Node::CopyBlocks(const std::vector<Node*>& blocks) {
    std::vector<std::unique_ptr<Node>> copies;
    std::map<const Node*, Node*> copyOf;  // looked up only, never iterated
    for (const Node* source : blocks) {
        copies.push_back(std::make_unique<Node>(*source, true));
        copyOf[source] = copies.back().get();
    }
    // A second pass, since a link may point to a node later in the list. Links are pushed
    // directly: Value came with the copy, and AddPreset would count the same cards again.
    for (size_t i = 0; i < blocks.size(); ++i) {
        Node* copy = copies[i].get();
        for (const Node* child : blocks[i]->Children) {
            auto at = copyOf.find(child);
            if (at != copyOf.end()) copy->Children.push_back(at->second);
        }
        for (const Node* preset : blocks[i]->Presets) {
            auto at = copyOf.find(preset);
            if (at != copyOf.end()) copy->Presets.push_back(at->second);
        }
    }
    return copies;
}

}  // namespace lexora::deal
