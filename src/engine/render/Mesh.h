// Meshes: vertex positions and triangle indices, shared by mesh filters; combining meshes with their
// transforms. Nothing is drawn; the data is kept for the code that merges and measures them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    // With 16-bit indices a mesh holds at most 65535 vertices.
    IndexFormat indexFormat = IndexFormat::UInt16;

    struct CombineInstance {
        std::shared_ptr<Mesh> mesh;
        Mat4 transform;
    };
    // All meshes in one sub-mesh, each vertex moved by its instance's transform. Returns false (and
    // leaves the mesh empty) when 16-bit indices cannot hold the vertices.
    bool CombineMeshes(const std::vector<CombineInstance>& combine);
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::string TypeName() const override { return "MeshFilter"; }
};

}  // namespace engine
