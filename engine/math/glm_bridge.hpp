#pragma once
// Internal to engine/math: moves our value types in and out of glm. Only the
// math .cpp files include it, so no other code ever sees glm.

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/math/matrix4x4.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine::glm_bridge {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

// glm's quaternion constructor takes w first.
inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Both store columns one after the other, so the floats copy straight across.
inline glm::mat4 ToGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.m.data());
}
inline Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 result;
    const float* values = glm::value_ptr(g);
    for (std::size_t i = 0; i < result.m.size(); ++i) result.m[i] = values[i];
    return result;
}

}  // namespace engine::glm_bridge
