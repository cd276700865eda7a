// A text with clickable links: anchors "<a href=ADDRESS>text</a>" (the address without '>', line breaks
// or blanks; the text up to the first "</a>", line breaks allowed) are shown as blue text, and a click
// inside a link's area opens its address.
//
// Link indices count 4 mesh vertices per character of the shown string (UTF-16 units, tags included),
// which is the engine text's mesh contract. Addresses come from language texts that can be downloaded,
// so only well-formed http and https addresses are opened (optionally only on allowed hosts); anything
// else is logged and ignored.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace lexora {

struct HrefInfo {
    int startIndex = 0;  // first vertex of the link text
    int endIndex = 0;    // last vertex
    std::string content;  // the address
    std::vector<engine::Rect> clickAreas;  // in the text's local space, one per line of the link
};

class HrefText : public engine::Text, public engine::IPointerClickHandler {
public:
    // The shown string: every anchor replaced by its link text in "<color=blue>...</color>"; records
    // the links.
    std::string GetOutputText();
    // Gives each link one area per line it runs over, from the built mesh.
    void SetClickAreas(const engine::VertexHelper& mesh);
    void OnPointerClick(engine::PointerEventData& e) override;
    // Opens the first link whose area contains the local point; false when none does.
    bool ClickAt(engine::Vec2 localPoint);

    const std::vector<HrefInfo>& Links() const { return mHrefInfos; }

    // Whether an address may be opened: http or https with a plain host name, on an allowed host
    // when a list is set.
    static bool IsSafeAddress(const std::string& address);
    // Hosts (and their subdomains) links may open; empty: any host.
    static void SetAllowedHosts(std::vector<std::string> hosts);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<HrefInfo> mHrefInfos;
};

// Length of a UTF-8 text in UTF-16 units, as the text mesh counts characters.
int Utf16Length(std::string_view text);

}  // namespace lexora
