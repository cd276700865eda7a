/*
 * Joins several meshes into one by appending their transformed vertices and shifting their
 * indices; instances without a mesh are skipped.
 */
#include "engine/render/Mesh.h"

namespace engine {

bool Mesh::CombineMeshes(const std::vector<CombineInstance>& combine) {
    vertices.clear();
    triangles.clear();
    size_t total = 0;
    for (const CombineInstance& c : combine) total += c.mesh ? c.mesh->vertices.size() : 0;
    if (indexFormat == IndexFormat::UInt16 && total > 65535) return false;
    for (const CombineInstance& c : combine) {
        if (!c.mesh) continue;
        // Indices count from their own mesh's first vertex: after a mesh of 4 vertices, the next
        // one's index 0 becomes 4.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (const Vec3& v : c.mesh->vertices) vertices.push_back(c.transform.MultiplyPoint(v));
        for (uint32_t i : c.mesh->triangles) triangles.push_back(base + i);
    }
    return true;
}

}  // namespace engine
