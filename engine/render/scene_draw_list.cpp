/*
 * Turns the scenes into sorted, instanced draw data for one camera. Build takes the sky and light
 * first, then the camera's matrices, position and forward, which Walk needs to measure depth. Walk
 * descends each object tree and adds one item per drawable sub-mesh. Build then sorts the items
 * and folds equal neighbours into batches, whose ranges index a parallel list of matrices.
 */
#include "engine/render/scene_draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera/camera.hpp"
#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

// Our world has x right, y up and z forward; the front end looks down -z.
Matrix4x4 ViewOf(const Camera& camera) {
    const Transform& t = camera.transform();
    // Unit scale keeps a scaled camera object from stretching what it sees.
    Matrix4x4 view = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).Inverse();
    // Negating the z row flips forward: a point 5 units ahead has z = 5 before this and -5 in the
    // view.
    for (int column = 0; column < 4; ++column) view(2, column) = -view(2, column);
    return view;
}

Matrix4x4 ProjectionOf(const Camera& camera) {
    // The same lens limits the camera's own mappings keep to.
    const float degrees =
        std::isnan(camera.fieldOfView) ? 1e-5f : Mathf::Clamp(camera.fieldOfView, 1e-5f, 179.0f);
    // A 90 degree field gives 1 / tan 45 = 1; a narrower one gives more and so magnifies.
    const float f = 1.0f / Mathf::Tan(degrees * 0.5f * Mathf::Deg2Rad);
    const float nearPlane = Mathf::Max(camera.nearClipPlane, 1e-4f);
    // Keeps far beyond near, since the depth terms below divide by their difference.
    const float farPlane = Mathf::Max(camera.farClipPlane, nearPlane * 1.001f);
    Matrix4x4 p = Matrix4x4::zero;
    p(0, 0) = f / camera.aspect();
    p(1, 1) = f;
    // With near 1 and far 3 the two depth terms are -2 and -3: z = -1 gives (2 - 3) / 1 = -1, and
    // z = -3 gives (6 - 3) / 3 = 1.
    p(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    p(3, 2) = -1.0f;
    return p;
}

}  // namespace

void SceneDrawList::Build(const Camera* camera) {
    items_.clear();
    batches_.clear();
    instances_.clear();
    skyColor_ = RenderSettings::skyColor();
    ambient_ = RenderSettings::ambientLight;
    if (const Light* light = Light::directional()) {
        lightDirection_ = -light->transform().forward();
        lightColor_ = light->color * light->intensity;
        lightColor_.a = 1;
    } else {
        lightDirection_ = Vector3::zero;
        lightColor_ = Color::black;
    }
    hasCamera_ = camera != nullptr;
    // The matrices keep their earlier values here, so callers must ask hasCamera first.
    if (camera == nullptr) return;

    view_ = ViewOf(*camera);
    projection_ = ProjectionOf(*camera);
    cameraPosition_ = camera->transform().position();
    cameraForward_ = camera->transform().forward();
    const uint32_t mask = camera->cullingMask.value;
    for (const Scene* scene :
         {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
        for (int i = 0; i < scene->rootCount(); ++i) Walk(scene->GetRoot(i), mask);

    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else {
            // std::less gives unrelated pointers a consistent order, which plain < does not
            // promise.
            if (a.material != b.material) return std::less<>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        }
        return a.order < b.order;
    });

    for (const Item& item : items_) {
        // Only neighbours merge. Items of one mesh with materials A, A, B give a batch of 2 from
        // instance 0 and one of 1 from instance 2; equal transparent items with another between
        // them in depth stay apart.
        const bool extends = !batches_.empty() && batches_.back().mesh == item.mesh &&
                             batches_.back().material == item.material &&
                             batches_.back().subMesh == item.subMesh &&
                             batches_.back().transparent == item.transparent;
        if (extends) {
            ++batches_.back().instanceCount;
        } else {
            batches_.push_back({.mesh = item.mesh,
                                .material = item.material,
                                .subMesh = item.subMesh,
                                .firstInstance = static_cast<int>(instances_.size()),
                                .instanceCount = 1,
                                .transparent = item.transparent});
        }
        instances_.push_back(item.localToWorld);
    }
}

void SceneDrawList::Walk(const GameObject& object, uint32_t cullingMask) {
    // Returning here skips the children too, so testing activeSelf at each level amounts to active
    // in the hierarchy.
    if (!object.activeSelf()) return;
    // The range test comes first because shifting a 32-bit value by a negative amount, or by 32 or
    // more, is undefined. Mask 5 shows layers 0 and 2 but not 1.
    const bool seen =
        object.layer >= 0 && object.layer < 32 && (cullingMask >> object.layer & 1u) != 0;
    const MeshFilter* filter = nullptr;
    const MeshRenderer* renderer = nullptr;
    if (seen) {
        for (int i = 0; i < object.componentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            if (filter == nullptr) filter = dynamic_cast<const MeshFilter*>(&component);
            if (renderer == nullptr) renderer = dynamic_cast<const MeshRenderer*>(&component);
        }
    }
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh.Get() : nullptr;
    if (renderer != nullptr && renderer->enabled() && mesh != nullptr) {
        const Transform& t = object.transform();
        const Matrix4x4 localToWorld = t.localToWorldMatrix();
        // Measured to the object's position, not to the mesh's middle, and shared by all its
        // sub-meshes.
        const float depth = Vector3::Dot(t.position() - cameraPosition_, cameraForward_);
        const int subMeshes = mesh->subMeshCount();
        const auto materials = static_cast<int>(renderer->sharedMaterials.size());
        for (int s = 0; s < subMeshes && s < materials; ++s) {
            const Material* material = renderer->sharedMaterials[static_cast<std::size_t>(s)].Get();
            if (material == nullptr || mesh->GetSubMesh(s).indexCount <= 0) continue;
            items_.push_back({.mesh = mesh,
                              .material = material,
                              .subMesh = s,
                              .transparent = material->transparent,
                              .depth = depth,
                              .order = static_cast<uint32_t>(items_.size()),
                              .localToWorld = localToWorld});
        }
    }
    // Children are visited even when this object's layer is masked out, since each is tested by
    // its own layer.
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), cullingMask);
}

}  // namespace engine
