/*
 * Turns anchors in the text into coloured words that open an address when clicked. Building the
 * mesh runs GetOutputText, which strips the anchors and records a vertex range for each link, and
 * then SetClickAreas, which turns those ranges into rectangles. A click is converted to local
 * coordinates and compared with the rectangles in ClickAt, and IsSafeAddress decides whether the
 * address is opened. The link records are rebuilt with each mesh, while the list of allowed hosts
 * is shared by all texts.
 */
#include "ui/framework/widgets/HrefText.h"

#include <cctype>

#include "app/core/Log.h"
#include "engine/Application.h"
#include "engine/ui/RectTransform.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {
// The list is created on first use. The registration sits in the initializer of a static, so it
// runs once however often this function is called.
std::vector<std::string>& AllowedHosts() {
    static std::vector<std::string> hosts;
    // The hosts a test allowed go with the one reset.
    static const bool listed = (Registrations::AddReset([] { AllowedHosts().clear(); }), WatchState("HrefText allowed hosts", hosts), true);
    (void)listed;
    return hosts;
}
}  // namespace

// Counts the lead byte of each UTF-8 sequence: an "a", an accented letter of two bytes and an
// emoji of four give 1 + 1 + 2 = 4.
int Utf16Length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += c >= 0xF0 ? 2 : 1;            // beyond the basic plane: a surrogate pair
    }
    return n;
}

// Replaces the whole list. IsSafeAddress lowers the address but compares these entries as given,
// so they match only when written in lower case.
void HrefText::SetAllowedHosts(std::vector<std::string> hosts) { AllowedHosts() = std::move(hosts); }

namespace {

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// One anchor "<a href=ADDRESS>TEXT</a>" starting at or after from: the address has no '>', line
// break or blank; the text runs to the first "</a>" and may hold line breaks.
struct Anchor {
    size_t begin = 0, end = 0;  // of the whole anchor
    std::string address, text;
};

// Returns the next well-formed anchor, skipping openers that do not qualify; when none is left it
// returns false and leaves out untouched.
bool FindAnchor(const std::string& s, size_t from, Anchor* out) {
    static const std::string kOpen = "<a href=", kClose = "</a>";
    for (size_t p = s.find(kOpen, from); p != std::string::npos; p = s.find(kOpen, p + 1)) {
        size_t q = p + kOpen.size();
        size_t a = q;
        while (a < s.size() && s[a] != '>' && !std::isspace(static_cast<unsigned char>(s[a]))) ++a;
        // An empty address, one ended by a blank, or one that reaches the end of the text
        // disqualifies this opener, and the search goes on one character later.
        if (a == q || a >= s.size() || s[a] != '>') continue;
        size_t close = s.find(kClose, a + 1);
        if (close == std::string::npos) continue;
        out->begin = p;
        out->end = close + kClose.size();
        out->address = s.substr(q, a - q);
        out->text = s.substr(a + 1, close - a - 1);
        return true;
    }
    return false;
}

}  // namespace

bool HrefText::IsSafeAddress(const std::string& address) {
    std::string lower = address;
    // Scheme and host are compared without regard to case; ClickAt opens the address as it was
    // written.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t i;
    if (lower.rfind("https://", 0) == 0) {
        i = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        i = 7;
    } else {
        return false;
    }
    // Host: dot-separated labels of letters, digits and inner hyphens.
    const size_t hostStart = i;
    while (true) {
        size_t label = i;
        while (i < lower.size() && (IsAlnum(lower[i]) || lower[i] == '-')) ++i;
        // Refuses an empty label, as in "a..b" or after a trailing dot, and a label that begins or
        // ends with a hyphen.
        if (i == label || lower[label] == '-' || lower[i - 1] == '-') return false;
        if (i < lower.size() && lower[i] == '.') {
            ++i;
            continue;
        }
        break;
    }
    const std::string host = lower.substr(hostStart, i - hostStart);
    if (i < lower.size() && lower[i] == ':') {
        size_t digits = ++i;
        while (i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i]))) ++i;
        // A colon must be followed by one to five digits.
        if (i == digits || i - digits > 5) return false;
    }
    if (i < lower.size()) {
        // Only a path, query or fragment may follow the host and port. A form such as "name@host"
        // stops at the "@" and is refused, so the name in front cannot pass for the host.
        if (lower[i] != '/' && lower[i] != '?' && lower[i] != '#') return false;
        for (; i < lower.size(); ++i) {
            // Accepts visible ASCII only. Bytes above 0x7E fail whether char is signed or not: as
            // negative values they are below 0x21.
            if (lower[i] < 0x21 || lower[i] > 0x7E) return false;
        }
    }
    const auto& hosts = AllowedHosts();
    if (hosts.empty()) return true;
    for (const std::string& allowed : hosts) {
        if (host == allowed) return true;
        if (host.size() > allowed.size() && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
            host[host.size() - allowed.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

std::string HrefText::GetOutputText() {
    // Each call starts the records afresh, so the click areas are gone until SetClickAreas runs
    // again.
    mHrefInfos.clear();
    std::string out;
    int outLength = 0;  // in UTF-16 units
    size_t last = 0;
    const std::string& source = text();
    Anchor anchor;
    while (FindAnchor(source, last, &anchor)) {
        std::string before = source.substr(last, anchor.begin - last);
        out += before;
        outLength += Utf16Length(before);
        out += "<color=blue>";
        // The length of the opening tag just added; it counts because vertex indices include the
        // tags. The 8 further down is the closing tag.
        outLength += 12;
        HrefInfo info;
        // For "Hi " followed by a link "go", the link text starts at 3 + 12 = 15, so its vertices
        // run from 60 to (15 + 2) * 4 - 1 = 67.
        info.startIndex = outLength * 4;
        info.endIndex = (outLength + Utf16Length(anchor.text)) * 4 - 1;
        info.content = anchor.address;
        mHrefInfos.push_back(std::move(info));
        out += anchor.text;
        outLength += Utf16Length(anchor.text);
        out += "</color>";
        outLength += 8;
        last = anchor.end;
    }
    out += source.substr(last);
    return out;
}

void HrefText::SetClickAreas(const engine::VertexHelper& mesh) {
    const int count = mesh.currentVertCount();
    engine::UIVertex v;
    for (HrefInfo& info : mHrefInfos) {
        info.clickAreas.clear();
        // A link whose vertices lie beyond the mesh gets no area and cannot be clicked.
        if (info.startIndex >= count) continue;
        mesh.PopulateUIVertex(v, info.startIndex);
        float x0 = v.position.x, x1 = v.position.x, y0 = v.position.y, y1 = v.position.y;
        for (int i = info.startIndex + 1; i <= info.endIndex && i < count; ++i) {
            mesh.PopulateUIVertex(v, i);
            // A vertex left of the current box is taken as the start of a new line: after a box
            // beginning at x 180, a vertex at 0 closes that box and opens another.
            if (v.position.x < x0) {
                info.clickAreas.emplace_back(x0, y0, x1 - x0, y1 - y0);
                x0 = x1 = v.position.x;
                y0 = y1 = v.position.y;
            } else {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
        }
        info.clickAreas.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
}

void HrefText::OnPopulateMesh(engine::VertexHelper& vh) {
    // The text must be produced first, since it records the vertex ranges, and the mesh must be
    // filled before the areas are measured from it.
    PopulateTextMesh(GetOutputText(), vh);
    SetClickAreas(vh);
}

void HrefText::OnPointerClick(engine::PointerEventData& e) {
    engine::Vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), e.position, e.pressEventCamera(),
                                                                          &local)) {
        return;
    }
    ClickAt(local);
}

bool HrefText::ClickAt(engine::Vec2 localPoint) {
    GetMesh();  // the areas belong to the current mesh
    for (const HrefInfo& info : mHrefInfos) {
        for (const engine::Rect& area : info.clickAreas) {
            bool inside = localPoint.x >= area.xMin() && localPoint.x <= area.xMax() && localPoint.y >= area.yMin() &&
                          localPoint.y <= area.yMax();
            if (!inside) continue;
            if (IsSafeAddress(info.content)) {
                engine::Application::OpenURL(info.content);
            } else {
                Log::Error("HrefText: refused to open the address " + info.content);
            }
            // A refused address also ends the search and reports the click as handled; false means
            // no area was hit.
            return true;
        }
    }
    return false;
}

}  // namespace lexora
