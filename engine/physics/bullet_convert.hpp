#pragma once
// Engine-internal, for this folder's .cpp files only (it includes Bullet):
// conversions between our math types and Bullet's. Both are single precision
// and use the same quaternion and cross-product conventions, so the values
// carry over unchanged.

#include <btBulletDynamicsCommon.h>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w()).Normalized();
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine
