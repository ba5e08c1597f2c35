#pragma once
// What the 3D pass of one frame draws, as data: built by one walk of the
// loaded scenes for a camera, then handed to the front end. It holds the
// camera's view and projection, the sky, the light, and batches of instances:
// each batch is one sub-mesh drawn with one material at every placement in
// its run of `instances()`.
//
// A mesh renderer is drawn when it is enabled, its object is active in the
// hierarchy, its object's layer is in the camera's culling mask, and its
// mesh filter holds a mesh; each sub-mesh with the material of its index, if
// that material is there. Opaque batches come first, grouped by material and
// mesh; transparent ones follow, farthest first, so they blend over what
// lies behind them.
//
// Building reads the scene and changes nothing in it. The lists are kept
// from one build to the next, so a steady frame allocates nothing. What the
// list points at lives only until the scene changes: hand it on in the frame
// it was built.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Camera;
class GameObject;
class Material;
class Mesh;

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    int firstInstance = 0;
    int instanceCount = 0;
    bool transparent = false;
};

class SceneDrawList {
public:
    // Without a camera only the sky is drawn.
    void Build(const Camera* camera);

    bool hasCamera() const { return hasCamera_; }
    // World to view, in the front end's convention: x right, y up, looking down -z.
    const Matrix4x4& view() const { return view_; }
    // View to clip space, depth from -1 at the near plane to 1 at the far one.
    const Matrix4x4& projection() const { return projection_; }

    Color skyColor() const { return skyColor_; }
    Color ambientLight() const { return ambient_; }
    // Towards the light, in world space; zero when no light shines.
    Vector3 lightDirection() const { return lightDirection_; }
    // The light's colour times its intensity; black when no light shines.
    Color lightColor() const { return lightColor_; }

    std::span<const DrawBatch> batches() const { return batches_; }
    // The placement of every instance, batch by batch.
    std::span<const Matrix4x4> instances() const { return instances_; }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        int subMesh;
        bool transparent;
        // Distance along the view, for drawing transparent items far to near.
        float depth;
        // Walk order, so that sorting is total without a stable sort (which allocates).
        uint32_t order;
        Matrix4x4 localToWorld;
    };

    void Walk(const GameObject& object, uint32_t cullingMask);

    bool hasCamera_ = false;
    Matrix4x4 view_ = Matrix4x4::identity;
    Matrix4x4 projection_ = Matrix4x4::identity;
    Color skyColor_;
    Color ambient_;
    Vector3 lightDirection_;
    Color lightColor_;
    Vector3 cameraPosition_;
    Vector3 cameraForward_;

    std::vector<Item> items_;
    std::vector<DrawBatch> batches_;
    std::vector<Matrix4x4> instances_;
};

}  // namespace engine
