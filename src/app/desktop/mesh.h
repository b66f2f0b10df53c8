#pragma once
// Indexed triangles on the GPU: position and normal per vertex.

#include <cstdint>
#include <vector>

#include "app/desktop/gl.h"
#include "platform/core/math.h"

namespace app {

struct MeshVertex {
    vt::Vec3 position;
    vt::Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

class Mesh {
public:
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void Draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace app
