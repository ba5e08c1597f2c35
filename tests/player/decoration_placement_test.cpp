/*
 * Tests the path from holding a decoration item to a saved placement, along with refusal, removal,
 * cancelling and turning. A test loads the room, holds an item and aims; the controller then poses
 * a preview on the surface hit, and its material and the offered interactions tell whether it may
 * be placed. A left click places it, records it and ends the hold, while a right click cancels or
 * asks for removal, depending on what is aimed at. Several checks come straight after a release,
 * without a frame between, because the release itself must do the clearing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "decoration_fixture.hpp"
#include "engine/math/ray.hpp"
#include "engine/object/destroy.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/prefs.hpp"

namespace decoration_testing {
namespace {

using Ondravex::Decoration::DecorationSurface;

// Material names as MaterialOf returns them. The invalid one has two uses: a preview that cannot
// be placed, and a placed decoration that is aimed at for removal.
constexpr const char* kValid = "Decoration_Valid";
constexpr const char* kInvalid = "Decoration_Invalid";
constexpr const char* kPlaced = "Decoration_Placed";

TEST_F(DecorationTest, APlacementIsSavedOnItsSurfaceAndEndsTheHold) {
    LoadRoom();
    Hold("WoodenCrate");
    Aim(kFloorSpot);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(MaterialOf(Preview()), kValid);
    EXPECT_TRUE(Offered("Place"));
    EXPECT_TRUE(Offered("Cancel"));
    EXPECT_TRUE(player_testing::Near(Preview()->transform().position(), kFloorSpot, 0.05f));

    Click();
    ASSERT_EQ(manager->ObjectDataRefs.size(), 1u);
    GameObject* placed = manager->ObjectDataRefs.front().Object.Get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent()->gameObject().name, "Floor");
    EXPECT_EQ(MaterialOf(placed), kPlaced);
    // Once placed, the object has a solid collider and no Rigidbody, so it blocks things but is
    // not moved by physics.
    EXPECT_FALSE(placed->GetComponent<engine::Collider>()->isTrigger());
    EXPECT_EQ(placed->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_EQ(Record().DecorationObjects.size(), 1u);
    const DecorationObjectData& entry = Record().DecorationObjects.front();
    EXPECT_EQ(entry.ItemKey, "WoodenCrate");
    EXPECT_EQ(entry.SurfaceKey, "Floor");
    // The saved position is local to the surface the object is parented to, not a world position,
    // so SurfaceKey and Position belong together.
    EXPECT_TRUE(player_testing::Near(entry.Position, placed->transform().localPosition(), 1e-4f));
    // Saved at once: the stored text holds the entry.
    EXPECT_NE(engine::Prefs::GetString("Decorations1.0").find("\"ItemKey\":\"WoodenCrate\""),
              std::string::npos);

    // One hold places one decoration.
    EXPECT_FALSE(Holding());
    EXPECT_FALSE(controller->Decorating);
    EXPECT_FALSE(Offered("Place"));
    EXPECT_FALSE(Offered("Cancel"));
    RunFrames(2);
    EXPECT_EQ(Preview(), nullptr);
    // With nothing held, a further click must leave the count at 1.
    Click();
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
}

TEST_F(DecorationTest, EachItemIsValidOnlyOnItsOwnKindOfSurface) {
    LoadRoom();
    struct Case {
        const char* item;
        Vector3 aim;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"WoodenCrate", kFloorSpot, true},    {"WoodenCrate", kWallSpot, false},
        {"WoodenCrate", kCeilingSpot, false}, {"SeaPainting", kWallSpot, true},
        {"SeaPainting", kFloorSpot, false},   {"HangingLantern", kCeilingSpot, true},
        {"HangingLantern", kWallSpot, false}, {"WoodenCrate", kPillarSpot, false},
    };
    // All cases share one loaded room, so each ends with a release and a frame to clear its
    // preview before the next item is held.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at " + player_testing::Show(c.aim));
        Hold(c.item);
        Aim(c.aim);
        ASSERT_NE(Preview(), nullptr);
        // A wrong surface still shows the preview, painted invalid; it is not hidden.
        EXPECT_TRUE(Preview()->activeSelf());
        EXPECT_EQ(MaterialOf(Preview()), c.valid ? kValid : kInvalid);
        EXPECT_EQ(Offered("Place"), c.valid);
        EXPECT_EQ(controller->validSurface.Get() != nullptr, c.valid);
        holds->UnholdAll();
        RunFrames(1);
    }
}

TEST_F(DecorationTest, PreviewsLieOnTheirSurfaceUpAlongItsNormal) {
    LoadRoom();
    struct Case {
        const char* item;
        Vector3 aim;
        Vector3 up;
        Vector3 forward;
    };
    // The up column is the surface's normal. The wall stands at z 5 and faces the player at the
    // origin, so its normal is Vector3::back; the ceiling's points down.
    const std::vector<Case> cases = {
        {"WoodenCrate", kFloorSpot, Vector3::up, Vector3::forward},
        // Facing out of the wall, its top toward the ceiling.
        {"SeaPainting", kWallSpot, Vector3::back, Vector3::up},
        {"HangingLantern", kCeilingSpot, Vector3::down, Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Hold(c.item);
        Aim(c.aim);
        ASSERT_NE(Preview(), nullptr);
        const engine::Transform& pose = Preview()->transform();
        EXPECT_TRUE(player_testing::Near(pose.up(), c.up, 1e-3f));
        // A zero forward is not a direction but means that this case leaves the heading unchecked.
        if (c.forward != Vector3::zero) {
            EXPECT_TRUE(player_testing::Near(pose.forward(), c.forward, 1e-3f));
        }
        holds->UnholdAll();
        RunFrames(1);
    }
}

TEST_F(DecorationTest, NothingWithinReachLeavesThePreviewUprightAtFullReach) {
    LoadRoom();
    Hold("WoodenCrate");
    RunFrames(1);
    // The ray starts at height 50 and points up, where it hits nothing, so the point falls back to
    // the end of the reach: 50 + 7 = 57. The normal falls back to straight up, and the preview
    // stays visible though invalid.
    const auto check = controller->CheckSurface(engine::Ray({0, 50, 0}, Vector3::up), 7);
    EXPECT_FALSE(check.valid);
    EXPECT_TRUE(check.visible);
    EXPECT_TRUE(player_testing::Near(check.point, {0, 57, 0}, 1e-4f));
    EXPECT_TRUE(player_testing::Near(check.normal, Vector3::up, 1e-6f));
    EXPECT_EQ(check.surface.Get(), nullptr);
    EXPECT_EQ(check.destroyableDecoration.Get(), nullptr);
}

TEST_F(DecorationTest, APreviewInsideAPlacedDecorationIsInvalidUntilItLeaves) {
    LoadRoom();
    ASSERT_NE(Place("WoodenCrate", kFloorSpot), nullptr);
    Hold("WoodenCrate");
    // Just beside the placed crate: overlapping it, but aimed at the floor.
    Aim({0.3f, 0, 2.4f});
    ASSERT_NE(Preview(), nullptr);
    // The aim is on the floor, a valid surface for the crate, so the overlap alone must make the
    // preview invalid and withdraw Place.
    EXPECT_TRUE(controller->OverlapOtherDecoration());
    EXPECT_EQ(MaterialOf(Preview()), kInvalid);
    EXPECT_FALSE(Offered("Place"));

    // Aiming twice runs twelve frames, which gives the preview time to get clear of the crate
    // before the overlap is read again.
    Aim(kOtherFloorSpot);
    Aim(kOtherFloorSpot);
    EXPECT_FALSE(controller->OverlapOtherDecoration());
    EXPECT_EQ(MaterialOf(Preview()), kValid);
    EXPECT_TRUE(Offered("Place"));
}

TEST_F(DecorationTest, AimingAtAPlacedDecorationSwapsCancelForDestroy) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    Hold("WoodenCrate");
    // Aims 0.4 above the crate's origin, so the ray meets the crate and not the floor at its foot.
    Aim(crate->transform().position() + Vector3{0, 0.4f, 0});
    EXPECT_EQ(controller->currentDestroyableDecoration.Get(), crate);
    EXPECT_EQ(MaterialOf(crate), kInvalid);
    ASSERT_NE(Preview(), nullptr);
    // The preview is switched off, not destroyed: it has to come back once the aim leaves the
    // crate.
    EXPECT_FALSE(Preview()->activeSelf());
    EXPECT_TRUE(Offered("Destroy"));
    EXPECT_FALSE(Offered("Cancel"));
    EXPECT_FALSE(Offered("Move"));

    Aim(kOtherFloorSpot);
    EXPECT_EQ(MaterialOf(crate), kPlaced);
    EXPECT_TRUE(Preview()->activeSelf());
    EXPECT_FALSE(Offered("Destroy"));
    EXPECT_TRUE(Offered("Cancel"));
}

TEST_F(DecorationTest, AReleaseWithdrawsDestroyAndRepaintsTheAimedDecoration) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    Hold("WoodenCrate");
    Aim(crate->transform().position() + Vector3{0, 0.4f, 0});
    ASSERT_TRUE(Offered("Destroy"));

    holds->UnholdAll();
    // No frame has run since the release, so the offers and the crate's material must be put right
    // by the release itself and not by a later update.
    EXPECT_FALSE(Offered("Destroy"));
    EXPECT_FALSE(Offered("Cancel"));
    EXPECT_FALSE(Offered("Place"));
    EXPECT_EQ(MaterialOf(crate), kPlaced);
    EXPECT_EQ(controller->currentDestroyableDecoration.Get(), nullptr);
    // Pressing the button the player no longer sees does nothing.
    RightClick();
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
}

TEST_F(DecorationTest, DestroyIsOfferedOnlyOnADecorationOfTheRecord) {
    LoadRoom();
    // Tagged like a decoration, but placed by nobody.
    GameObject& stray = GameObject::Create("Stray");
    stray.tag = "Decorations";
    stray.transform().SetPosition({0, 0.5f, 3});
    // The collider gives the aiming ray something to hit; without it the ray would pass through to
    // what lies behind.
    stray.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1, 0.6f});
    Hold("WoodenCrate");
    Aim({0, 0.5f, 3});
    // The tag alone does not make an object removable: it must also be among the placed
    // decorations. Until then it counts as an invalid spot, with the preview shown and Cancel
    // still offered.
    EXPECT_EQ(controller->currentDestroyableDecoration.Get(), nullptr);
    EXPECT_FALSE(Offered("Destroy"));
    EXPECT_TRUE(Offered("Cancel"));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(Preview()->activeSelf());
    EXPECT_EQ(MaterialOf(Preview()), kInvalid);
    // Asked directly, the destroy action finds no item and shows nothing.
    controller->RemoveCurrentObject();
    EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_F(DecorationTest, CancelReleasesTheItemAndRemovesThePreview) {
    LoadRoom();
    Hold("WoodenCrate");
    Aim(kFloorSpot);
    RightClick();
    // The hold ends within the frame of the click, but the preview gets one more frame to
    // disappear.
    EXPECT_FALSE(Holding());
    EXPECT_FALSE(controller->Decorating);
    RunFrames(1);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Record().DecorationObjects.empty());
}

TEST_F(DecorationTest, RotationStepsSnapToQuarterTurnsHalfStepsToEven) {
    LoadRoom();
    struct Case {
        float from;
        bool forward;
        float expected;
    };
    // The angle is first rounded to a quarter turn, then moved by one. 45 is 0.5 quarters and
    // rounds to 0, giving 90; 135 is 1.5 and rounds to 2, so 180 + 90 = 270. 225 is 2.5 and also
    // rounds to 2, so one step back gives 90. 300 rounds to 270, and the step to 360 wraps to 0.
    const std::vector<Case> cases = {{45, true, 90},  {135, true, 270}, {300, true, 0},
                                     {0, false, 270}, {225, false, 90}, {90, true, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        controller->SetRotation(c.from);
        if (c.forward) {
            controller->Rotate90Deg();
        } else {
            controller->RotateNeg90Deg();
        }
        EXPECT_FLOAT_EQ(controller->currentObjectRotation, c.expected);
    }
    // Rotations are kept from 0 up to but not including 360: 0 - 30 becomes 330, and two full
    // turns back become 0.
    controller->SetRotation(0);
    controller->AddRotation(-30);
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 330);
    controller->SetRotation(-720);
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 0);
}

TEST_F(DecorationTest, RAndTheScrollWheelTurnATurnableDecoration) {
    LoadRoom();
    Hold("WoodenCrate");
    Aim(kFloorSpot);
    input.Press(engine::KeyCode::R);
    RunFrames(1);
    input.Release(engine::KeyCode::R);
    RunFrames(1);
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 90);
    // One wheel step adds 120 degrees without snapping to quarter turns: 90 + 120 = 210.
    input.Scroll(1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 210);
    // The preview turns about its own up axis by the rotation.
    const float yaw = Preview()->transform().eulerAngles().y;
    // Euler angles may come back negative, so the yaw is brought into 0 to 360 first: -150 becomes
    // 210.
    EXPECT_NEAR(std::fmod(yaw + 360, 360), 210, 0.1f);
}

TEST_F(DecorationTest, AnItemThatDoesNotTurnIgnoresEveryRotateControl) {
    LoadRoom();
    // Set before the item is held, so that the tool staying hidden is due to the item and not to
    // the control scheme.
    Controls().MobileControl = true;
    Hold("HangingLantern");
    Aim(kCeilingSpot);
    EXPECT_FALSE(manager->MobileRotateTool->gameObject().activeSelf());
    input.Scroll(1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 0);
    holds->UnholdAll();

    // A turnable one shows the tool on touch controls, and hides it on release.
    Hold("WoodenCrate");
    Aim(kFloorSpot);
    EXPECT_TRUE(manager->MobileRotateTool->gameObject().activeSelf());
    // One call turns by a single degree, and going left from 0 wraps to 359.
    manager->MobileRotateTool->SmoothRotateLeft();
    EXPECT_FLOAT_EQ(controller->currentObjectRotation, 359);
    holds->UnholdAll();
    EXPECT_FALSE(manager->MobileRotateTool->gameObject().activeSelf());
}

}  // namespace
}  // namespace decoration_testing
