/*
 * Builds the shapes as vertex and index lists on the CPU, ready for a Mesh to upload. Each builder
 * adds vertices with outward normals and joins them through AddTriangle, which picks the winding
 * from those normals. Builders therefore need not care about corner direction, but the normals
 * must be right before a triangle is added.
 */
#include "app/desktop/primitive_meshes.h"

namespace app {
namespace {

using vt::Vec3;

constexpr int kSegments = 24;
constexpr int kRings = 12;

// Indices are 16 bits wide, so a mesh can hold at most 65536 vertices; the sphere, the largest
// here, has 13 * 25 = 325.
uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so that, seen from the side its vertex normals point to, it runs clockwise on a
// left-handed screen: cross(b - a, c - a) along the normals. Slivers at the poles are dropped.
void AddTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    Vec3 face = vt::Cross(pb - pa, pc - pa);
    // Where a sphere quad touches a pole two of its corners coincide, so one of its two triangles
    // has no area and no usable direction.
    if (face.SqrLength() < 1e-12f) return;
    Vec3 normals = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (vt::Dot(face, normals) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow one another around the edge, either way round, since the split runs
// along the diagonal from a to c.
void AddQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// A flat square face: centre, normal and the two half-edge vectors.
void AddFace(MeshData& m, Vec3 center, Vec3 normal, Vec3 u, Vec3 v) {
    uint16_t a = AddVertex(m, center - u - v, normal), b = AddVertex(m, center + u - v, normal);
    uint16_t c = AddVertex(m, center + u + v, normal), d = AddVertex(m, center - u + v, normal);
    AddQuad(m, a, b, c, d);
}

// Segment kSegments comes back to the angle of segment 0, which closes the circle.
Vec3 Around(int segment, float radius, float y) {
    float a = 2 * vt::kPi * static_cast<float>(segment) / kSegments;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

}  // namespace

MeshData UnitBox() {
    MeshData m;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int i = 0; i < 3; ++i) {
        // The other two axes span the face: for i = 0 the normal is x, u half of y and v half of
        // z.
        Vec3 n = axes[i], u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
        AddFace(m, n * 0.5f, n, u, v);
        AddFace(m, n * -0.5f, -n, u, v);
    }
    return m;
}

MeshData UnitSphere() {
    MeshData m;
    for (int ring = 0; ring <= kRings; ++ring) {
        float polar = vt::kPi * static_cast<float>(ring) / kRings;
        // One column more than there are segments: the last repeats the first position, so a row
        // is 25 vertices and quads at the seam need no wrapping.
        for (int s = 0; s <= kSegments; ++s) {
            Vec3 n = Around(s, std::sin(polar), -std::cos(polar));
            AddVertex(m, n * 0.5f, n);
        }
    }
    const int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            auto at = [&](int r, int k) { return static_cast<uint16_t>(r * row + k); };
            AddQuad(m, at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s));
        }
    }
    return m;
}

MeshData UnitCylinder() {
    MeshData m;
    for (int s = 0; s < kSegments; ++s) {
        Vec3 n0 = Around(s, 1, 0), n1 = Around(s + 1, 1, 0);
        // The side has its own vertices, apart from the caps, because normals at the rim point
        // outward here and along y there.
        uint16_t a = AddVertex(m, Around(s, 0.5f, -0.5f), n0),
                 b = AddVertex(m, Around(s + 1, 0.5f, -0.5f), n1);
        uint16_t c = AddVertex(m, Around(s + 1, 0.5f, 0.5f), n1), d = AddVertex(m, Around(s, 0.5f, 0.5f), n0);
        AddQuad(m, a, b, c, d);
    }
    for (float y : {-0.5f, 0.5f}) {
        Vec3 n{0, y * 2, 0};
        uint16_t center = AddVertex(m, {0, y, 0}, n);
        for (int s = 0; s < kSegments; ++s) {
            uint16_t a = AddVertex(m, Around(s, 0.5f, y), n), b = AddVertex(m, Around(s + 1, 0.5f, y), n);
            AddTriangle(m, center, a, b);
        }
    }
    return m;
}

MeshData UnitPlane() {
    MeshData m;
    AddFace(m, Vec3::Zero(), Vec3::Up(), {0.5f, 0, 0}, {0, 0, 0.5f});
    return m;
}

MeshData UnitQuad() {
    MeshData m;
    // The quad faces -z, toward a viewer who looks along +z.
    AddFace(m, Vec3::Zero(), -Vec3::Forward(), {0.5f, 0, 0}, {0, 0.5f, 0});
    return m;
}

}  // namespace app
