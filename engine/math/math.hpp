#pragma once
// Everything in the maths facility in one include: vectors, quaternions,
// matrices, colours, rects, rays, bounds, curves, gradients, Mathf and Random.

#include "engine/math/animation_curve.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/color32.hpp"
#include "engine/math/gradient.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/random.hpp"
#include "engine/math/random_generator.hpp"
#include "engine/math/ray.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector2_int.hpp"
#include "engine/math/vector3.hpp"
#include "engine/math/vector3_int.hpp"
#include "engine/math/vector4.hpp"
