// The queries the game runs every frame against a scene of 500 colliders:
// 1,000 ray casts and 100 character moves, beside the simplest loops that do
// the same job without a physics engine (every ray against every collider's
// box, and one ray-box test per ray).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/math/bounds.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/time/time.hpp"

namespace {

using engine::Vector3;

// Includes the floor: the loop in Build starts at 1 and adds 499 rocks.
constexpr int kColliders = 500;
constexpr int kRays = 1000;
constexpr int kMovers = 100;
constexpr float kArea = 100.0f;
constexpr float kReach = 20.0f;
// The movers are on their own layer, which the rays leave out.
constexpr engine::LayerMask kScenery =
    engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Of(8);

// A fixed sequence, so every run measures the same scene.
class Sequence {
public:
    // Advances the state modulo 2^64 and keeps its top 24 bits, as the low bits of such a
    // generator repeat after short periods. A float holds 24 bits exactly, so dividing by 2^24
    // gives a value from 0 up to, but not including, 1.
    float Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    // Every Sequence starts from this same state, so two of them produce the same numbers in the
    // same order.
    std::uint64_t state_ = 20240611;
};

// The direction isn't normalised. Its horizontal part has length 1 and its y lies between -0.2 and
// 0.1, so its length is at most about 1.02. RayBox measures distance in multiples of it.
struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// The boxes are copies taken once the scene has settled. The movers are borrowed pointers to
// components of the game objects, so they mustn't be used after ResetAll.
struct Scene {
    std::vector<engine::Bounds> boxes;
    std::vector<Ray> rays;
    std::vector<engine::CharacterController*> movers;
};

// Builds the same scene for each benchmark. The draws come from one sequence, so adding, removing
// or reordering one changes everything placed after it.
Scene Build() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Scene scene;
    Sequence random;
    engine::GameObject& floor = engine::GameObject::Create("floor");
    // With a height of 1 and its centre at -0.5, the floor has its top at y = 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({kArea, 1, kArea});
    for (int i = 1; i < kColliders; ++i) {
        engine::GameObject& rock = engine::GameObject::Create("rock");
        // The braces matter: the values in a braced list are evaluated left to right, which fixes
        // which draw becomes x, y and z.
        rock.transform().SetPosition({random.Between(-kArea / 2, kArea / 2), random.Between(0, 2),
                                      random.Between(-kArea / 2, kArea / 2)});
        rock.transform().SetEulerAngles({0, random.Between(0, 360), 0});
        const float size = random.Between(0.5f, 3);
        // Over i = 1 to 499 this makes 166 boxes, 167 spheres and 166 capsules.
        switch (i % 3) {
            case 0:
                rock.AddComponent<engine::BoxCollider>().SetSize({size, size, size});
                break;
            case 1:
                rock.AddComponent<engine::SphereCollider>().SetRadius(size / 2);
                break;
            default:
                rock.AddComponent<engine::CapsuleCollider>().SetRadius(size / 3);
                break;
        }
    }
    for (int i = 0; i < kMovers; ++i) {
        engine::GameObject& walker = engine::GameObject::Create("walker");
        walker.layer = 8;
        walker.transform().SetPosition(
            {random.Between(-kArea / 2, kArea / 2), 5, random.Between(-kArea / 2, kArea / 2)});
        auto& mover = walker.AddComponent<engine::CharacterController>();
        mover.SetCenter({0, 1, 0});
        scene.movers.push_back(&mover);
    }
    for (int i = 0; i < kRays; ++i) {
        const float angle = random.Between(0, 6.2831853f);
        // The cosine and sine of one angle spread the rays evenly around the vertical axis, and
        // the small y tilts them slightly, more often down than up.
        scene.rays.push_back({{random.Between(-kArea / 2, kArea / 2), random.Between(0.2f, 2.5f),
                               random.Between(-kArea / 2, kArea / 2)},
                              {std::cos(angle), random.Between(-0.2f, 0.1f), std::sin(angle)}});
    }
    // The scene settles: the movers land, everything is in place.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(engine::Time::kFixedDeltaTime);
    // The walkers start at y = 5, so a drop of 10 brings them onto whatever lies below even if the
    // frames didn't.
    for (engine::CharacterController* mover : scene.movers) mover->Move({0, -10, 0});
    // Skips the layer that kScenery leaves out, so the baselines test the same scenery as the ray
    // casts. These are axis-aligned boxes: a cube of side 1 turned by 45 degrees gets one about
    // 1.41 wide, so a baseline can count a hit where the real shape is missed.
    for (const engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>())
        if (collider->gameObject().layer != 8) scene.boxes.push_back(collider->bounds());
    return scene;
}

// Returns the number of hits so that the callers have a result to keep alive, which stops the
// casts from being optimised away.
int CastRays(const Scene& scene) {
    int hits = 0;
    engine::RaycastHit hit;
    for (const Ray& ray : scene.rays)
        hits += engine::Physics::Raycast(ray.origin, ray.direction, hit, kReach, kScenery) ? 1 : 0;
    return hits;
}

void MoveAll(const Scene& scene, int frame) {
    const float angle = static_cast<float>(frame) * 0.05f;
    for (std::size_t i = 0; i < scene.movers.size(); ++i) {
        const float heading = angle + static_cast<float>(i);
        scene.movers[i]->Move({std::cos(heading) * 0.08f, -0.1f, std::sin(heading) * 0.08f});
    }
}

// Only the queries are timed: no engine frame runs inside the loop. The movers go first, and the
// rays ignore their layer.
void BM_PhysicsFrame(benchmark::State& state) {
    const Scene scene = Build();
    int frame = 0;
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        MoveAll(scene, frame++);
        benchmark::DoNotOptimize(CastRays(scene));
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_Raycasts(benchmark::State& state) {
    const Scene scene = Build();
    for (auto _ : state) benchmark::DoNotOptimize(CastRays(scene));
    // Counts single rays, so the reported rate is rays per second, comparable with both baselines.
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

void BM_CharacterMoves(benchmark::State& state) {
    const Scene scene = Build();
    int frame = 0;
    for (auto _ : state) MoveAll(scene, frame++);
    state.SetItemsProcessed(state.iterations() * kMovers);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_CharacterMoves)->Unit(benchmark::kMicrosecond);

// A fixed step of the scene with bodies resting and movers standing in
// triggers: the contact bookkeeping of a steady step allocates nothing.
void BM_SteadyPhysicsStep(benchmark::State& state) {
    const Scene scene = Build();
    // A new sequence repeats the draws Build began with, so the balls' places are fixed from run
    // to run as well.
    Sequence random;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& ball = engine::GameObject::Create("ball");
        ball.transform().SetPosition(
            {random.Between(-kArea / 2, kArea / 2), 4, random.Between(-kArea / 2, kArea / 2)});
        ball.AddComponent<engine::SphereCollider>();
        ball.AddComponent<engine::Rigidbody>();
    }
    for (engine::CharacterController* mover : scene.movers) {
        engine::GameObject& zone = engine::GameObject::Create("zone");
        // The zone is put where its mover already stands and neither is moved by this benchmark
        // afterwards, so the overlap lasts.
        zone.transform().SetPosition(mover->transform().position());
        auto& trigger = zone.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(1.5f);
        trigger.SetIsTrigger(true);
    }
    // Lets the balls fall from y = 4 and come to rest, and the contact lists grow, before the
    // count starts. Each frame lasts one fixed step, here and in the timed loop.
    for (int i = 0; i < 200; ++i) engine::Runtime::Frame(engine::Time::kFixedDeltaTime);
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(engine::Time::kFixedDeltaTime);
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_SteadyPhysicsStep)->Unit(benchmark::kMicrosecond);

// Slab test: the distance at which the ray enters the box, or a negative one.
float RayBox(const Ray& ray, const engine::Bounds& box, float reach) {
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    // Starting at 0 rather than at minus infinity makes an origin inside the box report 0 and
    // rejects boxes behind the ray. Starting leave at the reach rejects those too far away.
    float enter = 0;
    float leave = reach;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {low.x, low.y, low.z};
    const float hi[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A zero component gives an infinite inverse. An origin strictly between the two planes
        // then gets an interval without limits, and one outside them gets two infinities of the
        // same sign, which rules the box out.
        const float inverse = 1.0f / d[axis];
        float near = (lo[axis] - o[axis]) * inverse;
        float far = (hi[axis] - o[axis]) * inverse;
        // A negative component meets the high plane first. From 0 along -1, a box from 5 to 7
        // gives -5 and -7, swapped to -7 and -5. Then leave is -5, below enter at 0, and the
        // result is -1.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? enter : -1.0f;
}

// The simplest thing that finds each ray's nearest hit: every ray against every box.
void BM_BaselineEveryRayAgainstEveryBox(benchmark::State& state) {
    const Scene scene = Build();
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : scene.rays) {
            // One more than the reach stands for no hit, since RayBox returns at most kReach.
            float nearest = kReach + 1;
            for (const engine::Bounds& box : scene.boxes) {
                const float at = RayBox(ray, box, kReach);
                if (at >= 0 && at < nearest) nearest = at;
            }
            hits += nearest <= kReach ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BaselineEveryRayAgainstEveryBox)->Unit(benchmark::kMicrosecond);

// The floor of any ray query: one ray-box test per ray.
void BM_BaselineOneBoxTestPerRay(benchmark::State& state) {
    const Scene scene = Build();
    for (auto _ : state) {
        int hits = 0;
        // The modulo pairs rays with boxes in turn: with 500 boxes, rays 0 and 500 both test box
        // 0. The list must not be empty, which the floor ensures.
        for (std::size_t i = 0; i < scene.rays.size(); ++i)
            hits += RayBox(scene.rays[i], scene.boxes[i % scene.boxes.size()], kReach) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BaselineOneBoxTestPerRay)->Unit(benchmark::kMicrosecond);

}  // namespace
