#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/debug/debug_lines.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "player/interaction/box_detector.hpp"
#include "player/interaction/interaction_detector_base.hpp"
#include "player/interaction/ox_interact_object.hpp"
#include "player/interaction/solid_raycast.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::Interactable::BoxDetector;
using Ondravex::Interactable::OXInteractObject;
using Ondravex::Interactable::SolidRaycast;
using Journal = std::vector<std::string>;

constexpr int kItemLayer = 8;

// Counts the passes it runs.
class CountingRaycast : public SolidRaycast {
public:
    std::optional<Found> GetInteractable() override {
        ++passes;
        return SolidRaycast::GetInteractable();
    }
    int passes = 0;
};

// Detectors at the origin looking along +Z over an empty world; every
// detected and lost event is noted as "+name" / "-name" ("-gone" for a
// destroyed interactable).
class DetectorTest : public testing_support::EngineTest {
protected:
    // Table cases each get a lane of their own, 10 m apart.
    template <class Detector>
    Detector& MakeDetector(Vector3 at = Vector3::zero) {
        GameObject& object = GameObject::Create("Detector");
        object.transform().SetPosition(at);
        auto& detector = object.AddComponent<Detector>();
        detector.OnInteractableDetected.AddListener(
            [this](const InteractionDetectorBase::InteractableRef& found) {
                journal.push_back("+" + found.Get()->Label());
            });
        detector.OnInteractableLost.AddListener(
            [this](const InteractionDetectorBase::InteractableRef& gone) {
                journal.push_back(gone ? "-" + gone.Get()->Label() : std::string("-gone"));
            });
        return detector;
    }

    static GameObject& Block(std::string name, Vector3 position,
                             Vector3 size = {0.3f, 0.3f, 0.3f}) {
        GameObject& block = GameObject::Create(name);
        block.transform().SetPosition(position);
        block.AddComponent<engine::BoxCollider>().SetSize(size);
        return block;
    }
    static OXInteractObject& Target(std::string name, Vector3 position) {
        auto& target = Block(name, position).AddComponent<OXInteractObject>();
        target.label = name;
        return target;
    }

    // Queries see a moved collider once a physics step has run, which a
    // 60 fps frame does not always hold.
    void Settle() { RunFrames(2); }

    Journal journal;
};

TEST_F(DetectorTest, SolidRaycastFindsInteractablesAheadWithinRangeAndInSight) {
    struct Case {
        const char* name;
        Vector3 target;
        // A plain collider on the wall layer, when wallSize is not zero.
        Vector3 wall;
        Vector3 wallSize;
        bool detected;
        // Off the wall mask, the target itself cannot stop the wall ray.
        bool targetOffWalls = false;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 1.5f}, {}, {}, true},
        {"grazed by the sphere's edge", {0.3f, 0, 1.5f}, {}, {}, true},
        {"beyond the range", {0, 0, 2.5f}, {}, {}, false},
        {"beside the sweep", {1, 0, 1}, {}, {}, false},
        {"behind", {0, 0, -1}, {}, {}, false},
        {"behind a wall", {0, 0, 1.5f}, {0, 0, 0.8f}, {2, 2, 0.1f}, false},
        // The near face is at 1.35; the wall ray reaches 0.1 past it.
        {"a wall within 0.1 behind the hit",
         {0, 0, 1.5f},
         {0, 0, 1.4f},
         {2, 2, 0.05f},
         false,
         true},
        {"a wall further behind the hit", {0, 0, 1.5f}, {0, 0, 1.5f}, {2, 2, 0.05f}, true, true},
        // On the wall mask, the target is what the wall ray hits first.
        {"a wall behind a target on the wall mask",
         {0, 0, 1.5f},
         {0, 0, 1.4f},
         {2, 2, 0.05f},
         true},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 10;
        const Vector3 at{lane, 0, 0};
        journal.clear();
        MakeDetector<SolidRaycast>(at).WallMask = engine::LayerMask::Of(0);
        OXInteractObject& target = Target("Target", at + c.target);
        if (c.targetOffWalls) target.gameObject().layer = kItemLayer;
        if (!(c.wallSize == Vector3::zero)) Block("Wall", at + c.wall, c.wallSize);
        RunFrames(1);
        EXPECT_EQ(journal, c.detected ? Journal{"+Target"} : Journal{});
    }
}

TEST_F(DetectorTest, OnlyObjectsCarryingAnAvailableInteractableAreDetected) {
    auto& detector = MakeDetector<SolidRaycast>();
    Block("Plain", {-0.15f, 0, 1});
    OXInteractObject& closed = Target("Closed", {0.15f, 0, 1.5f});
    closed.interactable = false;
    RunFrames(1);
    EXPECT_EQ(journal, Journal{});

    // Turning available while in view is a detection, turning unavailable a loss.
    closed.interactable = true;
    RunFrames(1);
    closed.interactable = false;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"+Closed", "-Closed"}));
    EXPECT_TRUE(detector.lastInteractables.empty());
}

TEST_F(DetectorTest, EachPassReportsLossesInOldOrderThenDetectionsInQueryOrder) {
    auto& detector = MakeDetector<SolidRaycast>();
    // Side by side, so that neither hides the other from the wall ray.
    OXInteractObject& far = Target("Far", {-0.2f, 0, 1.6f});
    OXInteractObject& near = Target("Near", {0.2f, 0, 0.8f});
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"+Near", "+Far"}));

    journal.clear();
    near.transform().SetPosition({5, 0, 0});
    OXInteractObject& middle = Target("Middle", {0.2f, 0, 1.2f});
    Settle();
    EXPECT_EQ(journal, (Journal{"-Near", "+Middle"}));

    // A pass that finds nothing loses everything, in the order the last pass
    // kept it: nearest first.
    journal.clear();
    far.transform().SetPosition({5, 0, 5});
    middle.transform().SetPosition({-5, 0, 5});
    Settle();
    EXPECT_EQ(journal, (Journal{"-Middle", "-Far"}));
    EXPECT_TRUE(detector.lastInteractables.empty());
}

TEST_F(DetectorTest, ADestroyedInteractableCountsAsLost) {
    auto& detector = MakeDetector<SolidRaycast>();
    OXInteractObject& doomed = Target("Doomed", {0.2f, 0, 1});
    OXInteractObject& kept = Target("Kept", {-0.2f, 0, 1.6f});
    RunFrames(1);
    journal.clear();

    // Gone at the end of the first frame, missed by the second's pass.
    engine::Destroy(&doomed.gameObject());
    RunFrames(2);
    EXPECT_EQ(journal, Journal{"-gone"});
    ASSERT_EQ(detector.lastInteractables.size(), 1u);
    EXPECT_EQ(detector.lastInteractables[0].Get()->Label(), "Kept");

    // Destroyed with nothing else in view: the empty pass reports it too.
    journal.clear();
    engine::Destroy(&kept.gameObject());
    RunFrames(2);
    EXPECT_EQ(journal, Journal{"-gone"});
}

TEST_F(DetectorTest, PassesRunEveryRefreshRateOfScaledTimeAtMostOncePerFrame) {
    struct Case {
        const char* name;
        float step;
        int frames;
        int passes;
    };
    const Case cases[] = {
        // Longer frames than the rate: one pass per frame, the excess dropped.
        {"60 fps", 1.0f / 60, 6, 6},
        {"10 fps", 0.1f, 3, 3},
        // 0.004 s frames reach 0.01 s every third frame.
        {"250 fps", 0.004f, 9, 3},
        // Every second frame: carrying the excess over would pass on 5 of them.
        {"about 143 fps", 0.007f, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step = c.step;
        auto& detector = MakeDetector<CountingRaycast>();
        RunFrames(c.frames);
        EXPECT_EQ(detector.passes, c.passes);
        engine::Destroy(&detector.gameObject());
        RunFrames(1);
    }
}

TEST_F(DetectorTest, SwitchingOffForgetsSilentlyAndSwitchingOnReportsAfresh) {
    auto& detector = MakeDetector<CountingRaycast>();
    Target("Target", {0, 0, 1});
    RunFrames(1);

    detector.ToggleDetect(false);
    RunFrames(3);
    EXPECT_EQ(detector.passes, 1);
    EXPECT_TRUE(detector.lastInteractables.empty());

    detector.ToggleDetect(true);
    RunFrames(1);
    // Cleared without a pass in between: detected again as new.
    detector.ClearInteractions();
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"+Target", "+Target", "+Target"}));
}

TEST_F(DetectorTest, BoxDetectorFindsWhatStandsInItsReach) {
    struct Case {
        const char* name;
        Vector3 target;
        bool detected;
    };
    // Width 1, height 2, reach 1.5, standing on the detector's position.
    const Case cases[] = {
        {"ahead at knee height", {0, 0.3f, 1}, true}, {"ahead near the top", {0.3f, 1.8f, 1}, true},
        {"above the box", {0, 2.5f, 1}, false},       {"beside the box", {1, 1, 1}, false},
        {"beyond the reach", {0, 1, 1.9f}, false},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 10;
        const Vector3 at{lane, 0, 0};
        journal.clear();
        MakeDetector<BoxDetector>(at).Size = {1, 2, 1.5f};
        Target("Target", at + c.target);
        RunFrames(1);
        EXPECT_EQ(journal, c.detected ? Journal{"+Target"} : Journal{});
    }
}

TEST_F(DetectorTest, BoxDetectorIgnoresWhatAWallHidesFromTheBoxCentre) {
    MakeDetector<BoxDetector>().Size = {1, 2, 1.5f};
    Target("Target", {0, 1, 1.2f});
    Block("Wall", {0, 1, 0.6f}, {2, 3, 0.1f});
    RunFrames(1);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(DetectorTest, BoxDetectorMarksEachHitInTheEditorRedWhenAWallStandsBeforeIt) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    // Lane 0: a target in the open. Lane 10: a wall, then a target behind it.
    MakeDetector<BoxDetector>().Size = {1, 2, 1.5f};
    Target("Open", {0, 1, 1.2f});
    MakeDetector<BoxDetector>({10, 0, 0}).Size = {1, 2, 1.5f};
    Block("Wall", {10, 1, 0.6f}, {2, 3, 0.1f});
    Target("Walled", {10, 1, 1.2f});
    RunFrames(1);

    struct Line {
        Vector3 from;
        Vector3 to;
        bool red;
    };
    // From half the box height to each hit object, in query order.
    const Line expected[] = {
        {{0, 1, 0}, {0, 1, 1.2f}, false},
        {{10, 1, 0}, {10, 1, 0.6f}, false},
        {{10, 1, 0}, {10, 1, 1.2f}, true},
    };
    const auto lines = engine::DebugLines::Lines();
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].from, expected[i].from);
        EXPECT_EQ(lines[i].to, expected[i].to);
        EXPECT_EQ(lines[i].color, expected[i].red ? engine::Color::red : engine::Color::green);
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
}

}  // namespace
