#include "ui/framework/widgets/HrefText.h"

#include <regex>

#include "app/core/Log.h"
#include "engine/Application.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

namespace {
std::vector<std::string>& AllowedHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}
}  // namespace

int Utf16Length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += c >= 0xF0 ? 2 : 1;            // beyond the basic plane: a surrogate pair
    }
    return n;
}

void HrefText::SetAllowedHosts(std::vector<std::string> hosts) { AllowedHosts() = std::move(hosts); }

bool HrefText::IsSafeAddress(const std::string& address) {
    static const std::regex kAddress(R"(^https?://([A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)(?::[0-9]{1,5})?(?:[/?#][\x21-\x7E]*)?$)",
                                     std::regex::icase);
    std::smatch m;
    if (!std::regex_match(address, m, kAddress)) return false;
    const auto& hosts = AllowedHosts();
    if (hosts.empty()) return true;
    std::string host = m[1].str();
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
    static const std::regex kHref(HREF_PATTERN);
    mHrefInfos.clear();
    std::string out;
    int outLength = 0;  // in UTF-16 units
    size_t last = 0;
    const std::string& source = text();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kHref); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::string before = source.substr(last, static_cast<size_t>(m.position(0)) - last);
        out += before;
        outLength += Utf16Length(before);
        out += "<color=blue>";
        outLength += 12;
        HrefInfo info;
        const std::string linkText = m[2].str();
        info.startIndex = outLength * 4;
        info.endIndex = (outLength + Utf16Length(linkText)) * 4 - 1;
        info.content = m[1].str();
        mHrefInfos.push_back(std::move(info));
        out += linkText;
        outLength += Utf16Length(linkText);
        out += "</color>";
        outLength += 8;
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    out += source.substr(last);
    return out;
}

void HrefText::SetClickAreas(const engine::VertexHelper& mesh) {
    const int count = mesh.currentVertCount();
    engine::UIVertex v;
    for (HrefInfo& info : mHrefInfos) {
        info.clickAreas.clear();
        if (info.startIndex >= count) continue;
        mesh.PopulateUIVertex(v, info.startIndex);
        float x0 = v.position.x, x1 = v.position.x, y0 = v.position.y, y1 = v.position.y;
        for (int i = info.startIndex + 1; i <= info.endIndex && i < count; ++i) {
            mesh.PopulateUIVertex(v, i);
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
            return true;
        }
    }
    return false;
}

}  // namespace lexora
