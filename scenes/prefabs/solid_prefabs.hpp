#pragma once
// Plain solid shapes for the test scenes: a collider with a primitive visual
// of the same size, in a plain colour, and the daylight the scenes are lit by.
// Materials are shared per colour, so a scene of many walls makes a handful.

#include <string>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"

namespace engine {
class GameObject;
}

namespace Gorlanveil::SolidPrefabs {

// The colours the test scenes tell their solids apart by.
inline constexpr engine::Color kGround{0.36f, 0.52f, 0.30f};
inline constexpr engine::Color kWall{0.62f, 0.60f, 0.56f};
inline constexpr engine::Color kBrick{0.70f, 0.42f, 0.34f};
inline constexpr engine::Color kSlope{0.78f, 0.68f, 0.48f};
inline constexpr engine::Color kWood{0.55f, 0.36f, 0.20f};
inline constexpr engine::Color kDarkWood{0.35f, 0.22f, 0.12f};
inline constexpr engine::Color kMetal{0.25f, 0.26f, 0.28f};
inline constexpr engine::Color kPad{0.25f, 0.45f, 0.85f};
inline constexpr engine::Color kPortal{0.55f, 0.30f, 0.70f};
inline constexpr engine::Color kLamp{0.95f, 0.85f, 0.45f};
inline constexpr engine::Color kItem{0.90f, 0.80f, 0.35f};
inline constexpr engine::Color kSky{0.53f, 0.72f, 0.90f};

// The opaque material of that colour, made the first time it is asked for.
engine::Material& PlainMaterial(engine::Color color);

// A new object at the pose with a box collider of the size and a cube visual
// matching it.
engine::GameObject& Box(std::string name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::GameObject* parent = nullptr,
                        engine::Quaternion rotation = engine::Quaternion::identity);

// A visual child ("Visual") of the object: a cube of the size, or an upright
// cylinder of the diameter and height, centred at the local point. The object
// keeps whatever collider it has.
engine::GameObject& AddBoxVisual(engine::GameObject& object, engine::Vector3 size,
                                 engine::Vector3 center, engine::Color color);
engine::GameObject& AddCylinderVisual(engine::GameObject& object, float diameter, float height,
                                      engine::Vector3 center, engine::Color color);
engine::GameObject& AddSphereVisual(engine::GameObject& object, float diameter,
                                    engine::Vector3 center, engine::Color color);

// A sun slanting down from behind the left shoulder of a player facing +Z, a
// light blue sky and a soft ambient light. Returns the sun's object.
engine::GameObject& AddDaylight();

// The main camera of a scene without a player: at the position, looking at
// the target.
engine::GameObject& AddOverviewCamera(engine::Vector3 position, engine::Vector3 target);

}  // namespace Gorlanveil::SolidPrefabs
