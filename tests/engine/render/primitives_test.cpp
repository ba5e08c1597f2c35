/*
 * Checks the geometry of the built-in shapes, the sharing of their meshes and the objects made
 * from them. One table-driven test walks the triangles of each listed shape to find its extent and
 * to see which way faces and normals point. The others follow a mesh from the shared instance
 * GetMesh returns, through a runtime reset, to the components of a created object.
 */
#include "engine/render/primitives.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/bounds.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class PrimitivesTest : public testing_support::EngineTest {};

// A shape and the exact box its vertices must span. The plane's box has no height, as it lies at y
// = 0.
struct ShapeCase {
    PrimitiveType type;
    Vector3 min;
    Vector3 max;
};

// A front face that points inwards is culled, so the shape would show its
// inside; normals that disagree with the faces light it wrongly.
TEST_F(PrimitivesTest, EveryShapeIsClosedAroundItsSizeWithItsFacesAndNormalsOutwards) {
    const ShapeCase cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const ShapeCase& c : cases) {
        const Mesh& mesh = Primitives::GetMesh(c.type);
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(mesh.name, std::string(ToString(c.type)));
        // Fatal, because the extent below starts from the first vertex.
        ASSERT_FALSE(mesh.vertices.empty());
        // Normals and texture coordinates run parallel to the vertices and are looked up by the
        // same index.
        ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
        ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
        ASSERT_EQ(mesh.triangles.size() % 3, 0u);
        EXPECT_EQ(mesh.subMeshCount(), 1);

        Vector3 low = mesh.vertices[0];
        Vector3 high = mesh.vertices[0];
        for (const Vector3& v : mesh.vertices) {
            low = Vector3::Min(low, v);
            high = Vector3::Max(high, v);
        }
        EXPECT_TRUE(low == c.min) << low.x << ", " << low.y << ", " << low.z;
        EXPECT_TRUE(high == c.max) << high.x << ", " << high.y << ", " << high.z;
        for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        for (const Vector2& t : mesh.uv) {
            EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1);
        }

        // Bad triangles are counted and checked once per shape, so one wrong winding gives a
        // single failure instead of hundreds.
        int inwards = 0;
        int against = 0;
        const auto vertexCount = static_cast<int>(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const int a = mesh.triangles[i], b = mesh.triangles[i + 1], d = mesh.triangles[i + 2];
            // The indexes are checked before they are used; a bad one ends the test instead of
            // reading past the vertices.
            ASSERT_TRUE(a >= 0 && b >= 0 && d >= 0 && a < vertexCount && b < vertexCount &&
                        d < vertexCount);
            const Vector3 pa = mesh.vertices[static_cast<std::size_t>(a)];
            // The order of the corners decides the direction of this product. With a at the
            // origin, b = (0, 0, 1) and d = (1, 0, 0) it is (0, 1, 0), a face that looks up;
            // swapping b and d turns it down.
            const Vector3 face = Vector3::Cross(mesh.vertices[static_cast<std::size_t>(b)] - pa,
                                                mesh.vertices[static_cast<std::size_t>(d)] - pa);
            // Outwards from the centre, or up for the flat plane.
            const Vector3 centroid = (pa + mesh.vertices[static_cast<std::size_t>(b)] +
                                      mesh.vertices[static_cast<std::size_t>(d)]) /
                                     3.0f;
            // The solid shapes are convex and centred on the origin, so the way from the origin to
            // a triangle's middle leads outwards. On the plane that vector lies in the surface and
            // its product with the face would be 0.
            const Vector3 out = c.type == PrimitiveType::Plane ? Vector3::up : centroid;
            // Zero counts as wrong too, which also catches a triangle without area, whose cross
            // product is zero.
            if (Vector3::Dot(face, out) <= 0) ++inwards;
            // Compares the face with the normal of its first corner. On a curved shape the two are
            // not parallel, so just the sign is checked.
            if (Vector3::Dot(face, mesh.normals[static_cast<std::size_t>(a)]) <= 0) ++against;
        }
        EXPECT_EQ(inwards, 0);
        EXPECT_EQ(against, 0);
    }
}

TEST_F(PrimitivesTest, MeshesAreMadeOnceAndAgainAfterAReset) {
    Mesh& first = Primitives::GetMesh(PrimitiveType::Sphere);
    // The same address both times: callers share one mesh, so a change made through one reference
    // shows in the others.
    EXPECT_EQ(&Primitives::GetMesh(PrimitiveType::Sphere), &first);
    const Ref<Mesh> kept(first);
    // The reset destroys the mesh, so the reference first must not be used after this. The Ref
    // tells that it is gone, and the next GetMesh builds a new one.
    Runtime::ResetAll();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Primitives::GetMesh(PrimitiveType::Sphere).vertices.empty());
}

TEST_F(PrimitivesTest, APrimitiveObjectDrawsItsShapeWithTheDefaultMaterial) {
    GameObject& object = Primitives::Create(PrimitiveType::Capsule);
    EXPECT_EQ(object.name, "Capsule");
    // Compared by address: the object refers to the shared mesh and not to a copy of it. The same
    // goes for the material below.
    EXPECT_EQ(object.GetComponent<MeshFilter>()->sharedMesh.Get(),
              &Primitives::GetMesh(PrimitiveType::Capsule));
    const auto& materials = object.GetComponent<MeshRenderer>()->sharedMaterials;
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].Get(), &Primitives::DefaultMaterial());
    EXPECT_EQ(Primitives::DefaultMaterial().name, "Default-Material");
    EXPECT_TRUE(Primitives::DefaultMaterial().color == Color::white);
    EXPECT_FALSE(Primitives::DefaultMaterial().transparent);
}

}  // namespace
}  // namespace engine
