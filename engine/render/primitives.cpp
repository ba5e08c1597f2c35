/*
 * Builds the basic shapes in code and files each mesh, with one plain material, among the assets
 * under a fixed name, so later calls find it again instead of building it twice. The shape
 * functions pass points and triangles to Builder, which settles the winding from the normals.
 * Round shapes start as a profile of points that Revolve turns around the y axis. Create joins a
 * shared mesh and the shared material into a new object.
 */
#include "engine/render/primitives.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

namespace {

constexpr std::string_view kDefaultMaterial = "Default-Material";

// Adds to the mesh it was given, which must outlive it. The position, normal and uv lists grow
// together, so an index returned by Vertex fits all three.
class Builder {
public:
    explicit Builder(Mesh& mesh) : mesh_(mesh) {}

    int Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uv.push_back(uv);
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }

    int VertexCount() const { return static_cast<int>(mesh_.vertices.size()); }

    // Winds the triangle so that its front faces the way its normals point:
    // every shape here is convex or flat, so that is always outwards. A
    // triangle without area (at a pole) is left out.
    void Triangle(int a, int b, int c) {
        const auto& v = mesh_.vertices;
        const Vector3 face = Vector3::Cross(v[Index(b)] - v[Index(a)], v[Index(c)] - v[Index(a)]);
        // The cross product is twice the triangle's area long. The test uses a small threshold
        // because the cosine at a pole may come out close to zero rather than exactly zero.
        if (face.SqrMagnitude() < 1e-12f) return;
        const auto& n = mesh_.normals;
        const Vector3 normal = n[Index(a)] + n[Index(b)] + n[Index(c)];
        // Points (0,0,0), (0,0,1), (1,0,1) give a face of (0,1,0), which agrees with normals
        // pointing up, so the order stays; with the last two exchanged the face points down and
        // they are swapped back.
        if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    }

    // The corners must follow the outline, in either direction, since the quad is cut along a to
    // c. Where two neighbouring corners meet at a pole, one half has no area and the other is
    // kept.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    Mesh& mesh_;
};

void BuildCube(Mesh& mesh) {
    Builder builder(mesh);
    struct Face {
        Vector3 normal, u, v;
    };
    // The u and v of a face are its edge directions, both at right angles to the normal. Faces
    // share no vertices, so each keeps its flat normal: 24 vertices for 12 triangles.
    constexpr std::array kFaces{
        Face{Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        Face{Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        Face{Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        Face{Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
        Face{Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        Face{Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
    };
    for (const Face& f : kFaces) {
        const Vector3 centre = f.normal * 0.5f;
        // Here s and t run from 0 to 1 across the face and double as texture coordinates: on the
        // +x face, (0, 0) lands at (0.5, -0.5, -0.5).
        const auto corner = [&](float s, float t) {
            return builder.Vertex(centre + f.u * (s - 0.5f) + f.v * (t - 0.5f), f.normal,
                                  Vector2(s, t));
        };
        // C++ leaves the order of these four calls open. Each returns its own index, so only the
        // numbering of the vertices depends on it.
        builder.Quad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }
}

void BuildPlane(Mesh& mesh) {
    Builder builder(mesh);
    constexpr int kCells = 10;
    constexpr float kSize = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float s = static_cast<float>(x) / kCells;
            const float t = static_cast<float>(z) / kCells;
            builder.Vertex({(s - 0.5f) * kSize, 0, (t - 0.5f) * kSize}, Vector3::up, {s, t});
        }
    }
    // Ten cells need eleven vertices a row: the cell at x 2, z 3 starts at 35 and uses 35, 46, 47
    // and 36.
    constexpr int kRow = kCells + 1;
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int at = z * kRow + x;
            builder.Quad(at, at + kRow, at + kRow + 1, at + 1);
        }
}

// One point of a profile turned around the y axis: its distance from the
// axis, its height and its normal in the profile's plane.
struct ProfilePoint {
    float radius, y, normalRadius, normalY;
};

// Shared by the curved sides and the cylinder's caps, so that their rims meet at the same points.
constexpr int kSegments = 24;

// Turns a profile (from the bottom up) around the y axis; the seam column is
// doubled so that texture coordinates wrap once.
void Revolve(Builder& builder, const std::vector<ProfilePoint>& profile) {
    // Indices count from here, so a profile can be added to a mesh that already has vertices.
    const int first = builder.VertexCount();
    const int rowLength = kSegments + 1;
    // A profile needs at least two points, because the vertical texture coordinate divides by
    // count - 1. That coordinate follows the point's place in the list, not its height.
    const auto count = static_cast<int>(profile.size());
    for (int i = 0; i < count; ++i) {
        const ProfilePoint& p = profile[static_cast<std::size_t>(i)];
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = Mathf::PI * 2.0f * static_cast<float>(j) / kSegments;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            builder.Vertex({p.radius * c, p.y, p.radius * s},
                           Vector3(p.normalRadius * c, p.normalY, p.normalRadius * s).Normalized(),
                           {static_cast<float>(j) / kSegments,
                            static_cast<float>(i) / static_cast<float>(count - 1)});
        }
    }
    for (int i = 0; i + 1 < count; ++i)
        for (int j = 0; j < kSegments; ++j) {
            // Each row holds 25 vertices, so for a mesh that was empty, row 2 and column 3 give
            // 53, joined with 78, 79 and 54.
            const int at = first + i * rowLength + j;
            builder.Quad(at, at + rowLength, at + rowLength + 1, at + 1);
        }
}

// A half circle of the given radius around a centre height, from one end
// angle to the other (radians from the equator, -pi/2 the bottom pole).
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to,
            int steps) {
    // Both ends are included, so 16 steps add 17 points.
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        profile.push_back({radius * c, centreY + radius * s, c, s});
    }
}

void BuildSphere(Mesh& mesh) {
    Builder builder(mesh);
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0, -Mathf::PI / 2, Mathf::PI / 2, 16);
    Revolve(builder, profile);
}

void BuildCapsule(Mesh& mesh) {
    Builder builder(mesh);
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, -0.5f, -Mathf::PI / 2, 0, 8);
    // The lower arc ends at height -0.5 and this one starts at 0.5, both with radius 0.5 and level
    // normals, so Revolve joins them into the straight wall. The whole shape runs from -1 to 1.
    AddArc(profile, 0.5f, 0.5f, 0, Mathf::PI / 2, 8);
    Revolve(builder, profile);
}

void BuildCylinder(Mesh& mesh) {
    Builder builder(mesh);
    Revolve(builder, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
    // Flat caps with their own normals, so the edge stays sharp.
    for (const float y : {-1.0f, 1.0f}) {
        const Vector3 normal(0, y, 0);
        const int centre = builder.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        for (int j = 0; j < kSegments; ++j) {
            const float a0 = Mathf::PI * 2.0f * static_cast<float>(j) / kSegments;
            const float a1 = Mathf::PI * 2.0f * static_cast<float>(j + 1) / kSegments;
            const auto rim = [&](float angle) {
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                return builder.Vertex({0.5f * c, y, 0.5f * s}, normal,
                                      {0.5f + 0.5f * c, 0.5f + 0.5f * s});
            };
            // Both caps can use the same order of points, because Triangle turns the winding to
            // suit the cap's normal.
            builder.Triangle(centre, rim(a0), rim(a1));
        }
    }
}

// The mesh is named with the same text GetMesh searches for; a different name here would make each
// call build another. Assets takes ownership, and the caller gets a reference to the stored mesh.
Mesh& MakeMesh(PrimitiveType type) {
    auto mesh = std::make_unique<Mesh>(std::string(ToString(type)));
    switch (type) {
        case PrimitiveType::Sphere:
            BuildSphere(*mesh);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(*mesh);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*mesh);
            break;
        case PrimitiveType::Cube:
            BuildCube(*mesh);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*mesh);
            break;
    }
    return *Assets::Add(std::move(mesh));
}

}  // namespace

// These texts are also the asset names and the names of created objects, so changing one changes
// what GetMesh looks up.
std::string_view ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
    }
    return "Unknown";
}

Mesh& Primitives::GetMesh(PrimitiveType type) {
    if (Mesh* made = Assets::Find<Mesh>(ToString(type))) return *made;
    return MakeMesh(type);
}

Material& Primitives::DefaultMaterial() {
    if (Material* made = Assets::Find<Material>(kDefaultMaterial)) return *made;
    // Only the name is given, so the material keeps its defaults: white, opaque and without a
    // texture.
    return *Assets::Add(std::make_unique<Material>(std::string(kDefaultMaterial)));
}

GameObject& Primitives::Create(PrimitiveType type, GameObject* parent) {
    GameObject& object = GameObject::Create(std::string(ToString(type)), parent);
    object.AddComponent<MeshFilter>().sharedMesh = &GetMesh(type);
    // One material is enough, as these meshes have no sub-meshes and count as a single one. Mesh
    // and material are shared, so a change made to either through one object shows on the others
    // that use it.
    object.AddComponent<MeshRenderer>().sharedMaterials = {&DefaultMaterial()};
    return object;
}

}  // namespace engine
