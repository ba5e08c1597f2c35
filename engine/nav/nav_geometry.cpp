/*
 * Turns a scene's still solids into one list of world-space triangles for the navigation bake.
 * FromScene picks the colliders and mesh sources that count, and each is broken down into a box, a
 * capsule or its mesh's own triangles. Built shapes get their winding from AddOutward, which needs
 * a point inside the solid, while meshes keep the winding they came with, turned over if their
 * transform mirrors. Both routes end in AddTriangle, which refuses corners that aren't finite and
 * keeps vertices, indices and bounds in step.
 */
#include "engine/nav/nav_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/log/log.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/nav/nav_mesh_source.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/capsule_math.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// Round shapes as polyhedra: fine enough for cells a sixth of a metre wide.
constexpr int kSegments = 12;
// Counts the rings from next to a pole up to the equator, 30 degrees apart. A sphere gets 5 rings
// and 120 triangles; a capsule has a second equator, so 6 rings and 144 triangles.
constexpr int kRingsPerHalf = 3;
// Physics keeps shapes at least this thick.
constexpr float kThinnest = 1e-4f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Gone by the end of the frame, so not part of the scene that stays.
bool Going(const Component& component) {
    // An ancestor marked for destruction takes its children along, so the whole chain of parents
    // is checked and not just the component's own object.
    for (const Transform* t = &component.transform(); t != nullptr; t = t->parent())
        if (t->gameObject().IsDestroying()) return true;
    return component.IsDestroying();
}

// Sizes and scales may be negative; a solid's extent depends on their magnitude alone.
Vector3 Magnitudes(Vector3 v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

// Any unit vector at right angles to the given unit vector.
Vector3 Perpendicular(Vector3 w) {
    // Crossing with a nearly parallel vector would leave almost nothing to normalize, so a w
    // within about 26 degrees of vertical is crossed with right instead of up.
    const Vector3 other = Mathf::Abs(w.y) < 0.9f ? Vector3::up : Vector3::right;
    return Vector3::Cross(w, other).Normalized();
}

// The mesh's valid triangles through toWorld; a broken one is reported.
template <class ToWorld>
void AddMesh(NavGeometry& geometry, const Mesh& mesh, ToWorld toWorld, bool mirrored,
             const Object* context) {
    const auto count = static_cast<long long>(mesh.vertices.size());
    bool broken = mesh.triangles.size() % 3 != 0;
    // Writing i + 2 < size avoids subtracting from an unsigned size, which would wrap round for an
    // empty mesh. With 7 indices the loop takes two triangles and leaves the seventh, which the
    // remainder test has already marked as broken.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i];
        const int b = mesh.triangles[i + 1];
        const int c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            // Only noted here, so a mesh with many bad triangles is reported once, after its good
            // ones have been added.
            broken = true;
            continue;
        }
        const Vector3 pa = toWorld(mesh.vertices[static_cast<std::size_t>(a)]);
        const Vector3 pb = toWorld(mesh.vertices[static_cast<std::size_t>(b)]);
        const Vector3 pc = toWorld(mesh.vertices[static_cast<std::size_t>(c)]);
        // A mirroring transform turns the winding over with the faces.
        if (mirrored) {
            geometry.AddTriangle(pa, pc, pb);
        } else {
            geometry.AddTriangle(pa, pb, pc);
        }
    }
    if (broken)
        Log::Error("Mesh '" + mesh.name +
                       "' has triangles that are incomplete or name missing vertices; the "
                       "navigation mesh leaves them out",
                   context);
}

// Rebuilds a collider's shape in world space by its concrete type; a type without a branch here
// adds nothing.
void AddCollider(NavGeometry& geometry, const Collider& collider) {
    const Transform& t = collider.transform();
    const Vector3 scale = Magnitudes(t.lossyScale());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 half = Vector3::Scale(Magnitudes(box->size()), scale) * 0.5f;
        // A box with no thickness would have its centre in the plane of its large faces, and
        // AddOutward couldn't tell their outer side. The minimum keeps the centre inside.
        half = Vector3::Max(half, {kThinnest, kThinnest, kThinnest});
        geometry.AddBox(t.TransformPoint(box->center()), t.rotation(), half);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scale, so the largest axis decides: radius 0.5 at
        // scale (1, 2, 3) becomes 1.5.
        const float largest = std::max({scale.x, scale.y, scale.z});
        const float radius = std::max(Mathf::Abs(sphere->radius()) * largest, kThinnest);
        const Vector3 middle = t.TransformPoint(sphere->center());
        // Equal end points make AddCapsule build a sphere.
        geometry.AddCapsule(middle, middle, radius);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        // Sized as the collider sizes itself: its axis scale stretches the
        // height, the larger of the others the radius.
        const int direction = capsule->direction();
        const std::array<float, 3> s{scale.x, scale.y, scale.z};
        const auto along = s[static_cast<std::size_t>(direction)];
        // Stepping 1 and 2 on, modulo 3, gives the other two axes: for direction 1 they are 2 and
        // 0. direction has to be 0, 1 or 2, as it indexes the array.
        const float across = std::max(s[static_cast<std::size_t>((direction + 1) % 3)],
                                      s[static_cast<std::size_t>((direction + 2) % 3)]);
        const float radius = std::max(Mathf::Abs(capsule->radius()) * across, kThinnest);
        // Half the distance between the cap centres, since height includes both caps: height 2
        // with radius 0.5 leaves 0.5. A height under twice the radius gives 0, and the capsule
        // becomes a sphere.
        const float half = std::max(0.0f, Mathf::Abs(capsule->height()) * along * 0.5f - radius);
        const Vector3 axis = direction == 0   ? Vector3::right
                             : direction == 1 ? Vector3::up
                                              : Vector3::forward;
        const Vector3 middle = t.TransformPoint(capsule->center());
        const Vector3 offset = t.rotation() * axis * half;
        geometry.AddCapsule(middle - offset, middle + offset, radius);
    } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        const Mesh* mesh = meshCollider->sharedMesh();
        if (mesh == nullptr) return;
        // Placed as physics places it: turned and scaled by magnitude, never mirrored.
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        AddMesh(
            geometry, *mesh,
            [&](Vector3 v) { return position + rotation * Vector3::Scale(v, scale); }, false,
            &collider);
    }
}

}  // namespace

// Walks each root's whole hierarchy, colliders first and mesh sources after. An object with both a
// collider and a source contributes both.
NavGeometry NavGeometry::FromScene(const Scene& scene) {
    NavGeometry geometry;
    for (const GameObject* root : scene.GetRootGameObjects()) {
        for (const Collider* collider : root->GetComponentsInChildren<Collider>()) {
            if (!collider->enabled() || collider->isTrigger() || Going(*collider)) continue;
            // Characters and bodies move, so baking them in would leave a hole wherever they
            // happened to stand. A character controller is itself a Collider and needs its own
            // test.
            if (dynamic_cast<const CharacterController*>(collider) != nullptr) continue;
            if (collider->attachedRigidbody() != nullptr) continue;
            AddCollider(geometry, *collider);
        }
        for (const NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>()) {
            const Mesh* mesh = source->sharedMesh.Get();
            if (mesh == nullptr || Going(*source)) continue;
            const Matrix4x4 toWorld = source->transform().localToWorldMatrix();
            const Vector3 x = toWorld.MultiplyVector(Vector3::right);
            const Vector3 y = toWorld.MultiplyVector(Vector3::up);
            const Vector3 z = toWorld.MultiplyVector(Vector3::forward);
            // The triple product of the transformed axes is negative when the transform mirrors.
            // Scale (-1, 1, 1) gives x × y = (0, 0, -1), whose dot with z is -1; two negative axes
            // cancel out.
            const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
            AddMesh(
                geometry, *mesh, [&](Vector3 v) { return toWorld.MultiplyPoint3x4(v); }, mirrored,
                source);
        }
    }
    return geometry;
}

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Tested before anything is written, so a refused triangle leaves no stray vertices or indices
    // and can't spoil the bounds.
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    // The first triangle starts the bounds at its own corner; growing the default ones would pull
    // in a place that has no geometry.
    if (triangles.empty()) bounds_ = Bounds(a, Vector3::zero);
    for (const Vector3 v : {a, b, c}) {
        bounds_.Encapsulate(v);
        // The index is taken before the vertex is appended, so it names the one about to be added.
        // Corners aren't shared between triangles: the second triangle gets indices 3, 4 and 5.
        triangles.push_back(static_cast<int>(vertices.size() / 3));
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
}

// Swaps two corners when the face looks towards inside. With a at the origin, b forward and c
// right, the cross product points up, so the order stays if inside lies below. inside must be off
// the triangle's plane, or the given order is kept as it is.
void NavGeometry::AddOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    const Vector3 face = Vector3::Cross(b - a, c - a);
    const Vector3 middle = (a + b + c) * (1.0f / 3.0f);
    if (Vector3::Dot(face, middle - inside) < 0) {
        AddTriangle(a, c, b);
    } else {
        AddTriangle(a, b, c);
    }
}

void NavGeometry::AddBox(Vector3 center, Quaternion rotation, Vector3 halfSize) {
    std::array<Vector3, 8> corner;
    for (std::size_t i = 0; i < corner.size(); ++i) {
        // The bits of i choose the sides, 1 for x, 2 for y and 4 for z: corner 5 is +x, -y, +z.
        // The face table relies on this numbering.
        const Vector3 local{(i & 1) != 0 ? halfSize.x : -halfSize.x,
                            (i & 2) != 0 ? halfSize.y : -halfSize.y,
                            (i & 4) != 0 ? halfSize.z : -halfSize.z};
        corner[i] = center + rotation * local;
    }
    // Each face as four corners around it.
    constexpr std::array<std::array<std::size_t, 4>, 6> kFaces{{
        {0, 1, 3, 2},  // -z
        {4, 5, 7, 6},  // +z
        {0, 1, 5, 4},  // -y
        {2, 3, 7, 6},  // +y
        {0, 2, 6, 4},  // -x
        {1, 3, 7, 5},  // +x
    }};
    // Two triangles per face, split along the diagonal from its first corner to its third. The
    // table needn't wind its faces alike, because AddOutward compares each with the centre.
    for (const auto& f : kFaces) {
        AddOutward(corner[f[0]], corner[f[1]], corner[f[2]], center);
        AddOutward(corner[f[0]], corner[f[2]], corner[f[3]], center);
    }
}

void NavGeometry::AddCapsule(Vector3 a, Vector3 b, float radius) {
    const Vector3 along = b - a;
    // Coinciding ends give no direction; a sphere can take any axis, so up will do.
    const Vector3 w = along.SqrMagnitude() > 0 ? along.Normalized() : Vector3::up;
    const Vector3 u = Perpendicular(w);
    const Vector3 v = Vector3::Cross(w, u);
    // Rings from the pole below a to the pole above b, each as kSegments points.
    std::vector<std::array<Vector3, kSegments>> rings;
    // Latitude is the angle from the equator, negative towards the pole below a. u, v and w are
    // unit vectors at right angles, which keeps each ring point exactly radius from middle, apart
    // from rounding.
    const auto addRing = [&](Vector3 middle, float latitude) {
        std::array<Vector3, kSegments> ring;
        const float across = radius * std::cos(latitude);
        const float up = radius * std::sin(latitude);
        for (int i = 0; i < kSegments; ++i) {
            const float turn = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
            ring[static_cast<std::size_t>(i)] =
                middle + w * up + (u * std::cos(turn) + v * std::sin(turn)) * across;
        }
        rings.push_back(ring);
    };
    const float quarter = 0.5f * Mathf::PI;
    // Latitudes -60, -30 and 0 degrees around a. It starts at 1 because the pole is a single
    // point, joined to the first ring below.
    for (int k = 1; k <= kRingsPerHalf; ++k)
        addRing(a, -quarter + quarter * static_cast<float>(k) / kRingsPerHalf);
    // The second equator makes the straight side of the capsule. For a sphere it would repeat a's
    // ring and yield triangles without area. The comparison is approximate, so ends within about
    // 1e-5 count as one.
    if (b != a) addRing(b, 0.0f);
    // Latitudes 30 and 60 degrees around b, stopping short of the pole.
    for (int k = 1; k < kRingsPerHalf; ++k)
        addRing(b, quarter * static_cast<float>(k) / kRingsPerHalf);

    const Vector3 bottom = a - w * radius;
    const Vector3 top = b + w * radius;
    // A capsule is longer than its caps, so the reference point follows the triangle: the point of
    // the segment nearest its middle lies within the solid, straight inward from that face.
    const auto inside = [&](Vector3 p, Vector3 q, Vector3 r) {
        return ClosestOnSegment(a, b, (p + q + r) * (1.0f / 3.0f));
    };
    for (std::size_t i = 0; i < kSegments; ++i) {
        // The last segment joins back to the first and closes the ring.
        const std::size_t next = (i + 1) % kSegments;
        const auto& first = rings.front();
        const auto& last = rings.back();
        AddOutward(bottom, first[i], first[next], a);
        AddOutward(top, last[next], last[i], b);
        // Joins neighbouring rings with a quad per segment, cut into two triangles along p to s.
        for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
            const Vector3 p = rings[r][i];
            const Vector3 q = rings[r][next];
            const Vector3 s = rings[r + 1][next];
            const Vector3 t = rings[r + 1][i];
            AddOutward(p, q, s, inside(p, q, s));
            AddOutward(p, s, t, inside(p, s, t));
        }
    }
}

}  // namespace engine
