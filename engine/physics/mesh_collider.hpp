#pragma once
// A collider made of a mesh's triangles. Without a body it is the exact
// triangle surface (hit from either side); on a Rigidbody it is the convex
// hull of the mesh's vertices, as a moving triangle soup collides with
// nothing reliably. Without a mesh, or with a mesh without triangles, it
// collides with nothing and is hit by no query.

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    Mesh* sharedMesh() const { return sharedMesh_.Get(); }
    // Takes the mesh's geometry as it is now; set it again after changing the mesh.
    void SetSharedMesh(Mesh* mesh);

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;

protected:
    Vector3 LocalCenter() const override { return Vector3::zero; }
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const override;

private:
    void TakeGeometry();

    Ref<Mesh> sharedMesh_;
    // A copy of the mesh's geometry, so the shape never reads a mesh that changed or died.
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    // Built with the shape, which refers to it; never copied.
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace engine
