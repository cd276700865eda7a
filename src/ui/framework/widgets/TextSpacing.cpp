#include "ui/framework/widgets/TextSpacing.h"

#include <string>
#include <vector>

#include "app/core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/HrefText.h"

namespace lexora {

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.currentVertCount() == 0) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        Log::Error("Missing Text component");
        return;
    }
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    std::vector<std::string> parts;
    const std::string& value = text->text();
    size_t from = 0;
    while (true) {
        size_t nl = value.find('\n', from);
        parts.push_back(value.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    std::vector<Line> lines;
    for (size_t i = 0; i < parts.size(); ++i) {
        int start = i == 0 ? 0 : lines.back().EndVertexIndex() + 1;
        int length = Utf16Length(parts[i]);
        bool lastOfSeveral = parts.size() >= 2 && i == parts.size() - 1;
        lines.emplace_back(start, lastOfSeveral ? length : length + 1);
    }
    const int size = static_cast<int>(stream.size());
    for (const Line& line : lines) {
        for (int v = line.StartVertexIndex() + 6; v <= line.EndVertexIndex() && v < size; ++v) {
            engine::UIVertex& vertex = stream[static_cast<size_t>(v)];
            vertex.position.x += _textSpacing * static_cast<float>((v - line.StartVertexIndex()) / 6);
            const int character = v / 6, corner = v % 6;
            if (corner == 3 || corner == 5) continue;  // repeats of corners 2 and 0
            const int quadVertex = 4 * character + (corner == 4 ? 3 : corner);
            if (quadVertex < vh.currentVertCount()) vh.SetUIVertex(vertex, quadVertex);
        }
    }
}

}  // namespace lexora
