/*
 * Turns a mesh into a Bullet shape and answers bounds and closest-point questions about it.
 * SetSharedMesh copies the vertices and the valid triangles, and BuildShape makes a convex hull or
 * a triangle surface from that copy. The surface reads the copied arrays in place, so they must
 * not change while it exists. The two questions don't use the shape: they take the copy to world
 * space with the transform as it is at the call.
 */
#include "engine/physics/mesh_collider.hpp"

#include <algorithm>
#include <limits>

#include "engine/log/log.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads the vertices in place");

namespace {

// The hull of a moving mesh is inflated by its margin; keep that small.
constexpr float kHullMargin = 0.01f;

// Closest point of triangle abc to p (regions of the triangle, after Ericson).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 / (d1 - d3) is the share of ab at which p projects: with a (0,0,0), b (4,0,0), c (0,4,0)
    // and p (1,-2,0), d1 is 4 and d3 is -12, so 4/16 gives (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the triangle. For p (1,1,5) over the same triangle va, vb and vc are 128,
    // 64 and 64, so b and c weigh 0.25 each and the result is (1,1,0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

MeshCollider::MeshCollider() = default;

// triangles_ stays null, since the source's one points into the source's own vectors.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other),
      sharedMesh_(other.sharedMesh_),
      vertices_(other.vertices_),
      indices_(other.indices_) {}

// The arrays die right after this body and before the base destructor runs, so leaving the call to
// the base would be too late.
MeshCollider::~MeshCollider() {
    // The shape refers to the triangle arrays: it must go first.
    PhysicsWorld::Destroyed(*this);
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    Reshape([&] {
        sharedMesh_ = mesh;
        TakeGeometry();
    });
}

// With 4 vertices and the indices 0,1,2, 0,2,7, 1 just 0,1,2 is kept: 7 names no vertex and the
// last 1 is incomplete. One error is logged, however many triangles are dropped.
void MeshCollider::TakeGeometry() {
    vertices_.clear();
    indices_.clear();
    const Mesh* mesh = sharedMesh_.Get();
    if (mesh == nullptr) return;
    vertices_ = mesh->vertices;
    const auto count = static_cast<long long>(vertices_.size());
    bool broken = mesh->triangles.size() % 3 != 0;
    for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const int a = mesh->triangles[i];
        const int b = mesh->triangles[i + 1];
        const int c = mesh->triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            broken = true;
            continue;
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    if (broken)
        Log::Error("Mesh '" + mesh->name +
                       "' has triangles that are incomplete or name missing vertices; its "
                       "collider leaves them out",
                   this);
}

// A null result keeps the collider out of the world. The previous shape must be gone by now, as
// the reset frees what it refers to.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale, bool forBody) const {
    triangles_.reset();
    if (indices_.empty()) return nullptr;
    const btVector3 scaling(Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z));
    if (forBody) {
        auto hull = std::make_unique<btConvexHullShape>(
            &vertices_[0].x, static_cast<int>(vertices_.size()), static_cast<int>(sizeof(Vector3)));
        hull->setMargin(kHullMargin);
        hull->setLocalScaling(scaling);
        return hull;
    }
    // Bullet only reads these arrays; its interface takes them as writable.
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), const_cast<int*>(indices_.data()),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices_.size()),
        const_cast<float*>(&vertices_[0].x), static_cast<int>(sizeof(Vector3)));
    auto surface = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
    // The scale is stored with triangles_, so vertices_ stays in mesh units.
    surface->setLocalScaling(scaling);
    return surface;
}

Bounds MeshCollider::bounds() const {
    const Transform& t = transform();
    if (vertices_.empty()) return Bounds(t.position(), Vector3::zero);
    const Matrix4x4 toWorld = t.localToWorldMatrix();
    // Starting from a real vertex keeps the world origin out of the box.
    Bounds box(toWorld.MultiplyPoint3x4(vertices_.front()), Vector3::zero);
    for (const Vector3& v : vertices_) box.Encapsulate(toWorld.MultiplyPoint3x4(v));
    return box;
}

// The result lies on the triangles even when the position is enclosed by them, and even when the
// shape in use is the hull. Corners go to world space first, because an uneven scale can change
// which point is nearest.
Vector3 MeshCollider::ClosestPoint(Vector3 position) const {
    if (indices_.empty()) return transform().position();
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    Vector3 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const Vector3 a =
            toWorld.MultiplyPoint3x4(vertices_[static_cast<std::size_t>(indices_[i])]);
        const Vector3 b =
            toWorld.MultiplyPoint3x4(vertices_[static_cast<std::size_t>(indices_[i + 1])]);
        const Vector3 c =
            toWorld.MultiplyPoint3x4(vertices_[static_cast<std::size_t>(indices_[i + 2])]);
        const Vector3 on = ClosestOnTriangle(position, a, b, c);
        const float distance = (on - position).SqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = on;
        }
    }
    return best;
}

}  // namespace engine
