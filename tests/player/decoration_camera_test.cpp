/*
 * Tests the third-person camera while an item is held for decorating, then two cases of the
 * controller's removal confirmation. Holding or releasing an item blends the camera between its
 * own style and the decorating one over time, whereas a change of view applies the right style at
 * once. The last test destroys the controller while its confirmation is open and then drives the
 * same inputs without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "decoration_fixture.hpp"
#include "engine/camera/third_person_follow.hpp"
#include "engine/object/destroy.hpp"

namespace decoration_testing {
namespace {

using Ondravex::Decoration::ThirdPersonDecorateCameraStyle;

class DecorationCameraTest : public DecorationTest {
protected:
    engine::ThirdPersonFollow& Follow() const { return *controller->ThirdPersonCameraFollower; }
    float Clamp() const { return player->ThirdPerson->BottomClamp; }
    // A style is spread over two owners: shoulder offset and distance live on the follow
    // component, the bottom clamp on the player's third-person settings. All three must match.
    void ExpectStyle(const ThirdPersonDecorateCameraStyle& style) const {
        EXPECT_TRUE(player_testing::Near(Follow().ShoulderOffset, style.ShoulderOffset, 1e-4f));
        EXPECT_NEAR(Follow().CameraDistance, style.CameraDistance, 1e-4f);
        EXPECT_NEAR(Clamp(), style.BottomClamp, 1e-4f);
    }
};

TEST_F(DecorationCameraTest, ThirdPersonTakesTheDecoratingStyleWhileADecorationIsHeld) {
    LoadRoom();
    ASSERT_NE(controller->ThirdPersonCameraFollower.Get(), nullptr);
    // This is a copy taken before anything is held, so it still describes the camera's own style
    // after the live values change.
    const ThirdPersonDecorateCameraStyle own = controller->DefaultThirdPersonCameraStyle;
    EXPECT_TRUE(player_testing::Near(own.ShoulderOffset, Follow().ShoulderOffset, 0));
    player->SwitchPOV(false);
    RunFrames(2);
    ASSERT_FALSE(player->IsFirstPerson);

    Hold("WoodenCrate");
    // At 0.25 s the blend must still be under way, and at 0.55 s it must have ended. The distance
    // 1 used as the lower bound is the decorating style's target.
    RunFor(0.25f);
    // Half way the values lie between the two styles.
    EXPECT_LT(Follow().CameraDistance, own.CameraDistance);
    EXPECT_GT(Follow().CameraDistance, 1);
    RunFor(0.3f);
    ExpectStyle({{3, 0, 0}, 1, -70});

    holds->UnholdAll();
    RunFor(0.6f);
    ExpectStyle(own);
}

TEST_F(DecorationCameraTest, AViewChangeWhileDecoratingSetsTheStyleAtOnce) {
    LoadRoom();
    const ThirdPersonDecorateCameraStyle own = controller->DefaultThirdPersonCameraStyle;
    Hold("WoodenCrate");
    player->SwitchPOV(false);
    ASSERT_FALSE(player->IsFirstPerson);
    // No frame runs between the switch and this check, so a blend that needs time would fail here.
    ExpectStyle(controller->ThirdPersonCameraStyle);
    RunFrames(1);
    player->SwitchPOV(true);
    ExpectStyle(own);
    RunFrames(1);
    // Not while nothing is held.
    holds->UnholdAll();
    // Long enough for a blend to finish, so the next switch starts from settled values.
    RunFor(0.6f);
    player->SwitchPOV(false);
    ExpectStyle(own);
}

TEST_F(DecorationTest, TheBaseConfirmationAsksInItsOwnWords) {
    LoadRoom();
    bool confirmed = false;
    // The qualified name calls the base class's own version, even where the controller's class
    // overrides it.
    controller->PlayerDecorationController::OnWillRemoveObject(Item("WoodenCrate"),
                                                               [&] { confirmed = true; }, {});
    auto* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleText->text, "Remove Decoration");
    EXPECT_EQ(popup->Texts.at(0)->text, "Remove This Decoration?");
    popup->Buttons.at(0)->Press();
    EXPECT_TRUE(confirmed);
}

TEST_F(DecorationTest, AControllerDestroyedMidDecorationLeavesNothingBehind) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    Hold("DecorationTool");
    Aim(crate->transform().position() + Vector3{0, 0.4f, 0});
    RightClick();
    auto* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    // Kept as a Ref and tested before the press below, since the popup may not outlive the
    // controller.
    const engine::Ref<engine::Button> remove = popup->Buttons.at(0);

    engine::DestroyImmediate(controller);
    // Clears the fixture's raw pointer, which would otherwise point at a destroyed object.
    controller = nullptr;
    RunFrames(1);
    // The confirmation's action belongs to the gone controller: it does nothing.
    const std::uint64_t money = MoneyNow();
    if (remove) remove->Press();
    EXPECT_EQ(MoneyNow(), money);
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
    // The key, the wheel and the release are inputs a live controller responds to; with it gone
    // they must run through without effect.
    input.Press(engine::KeyCode::R);
    input.Scroll(1);
    RunFrames(2);
    holds->UnholdAll();
    RunFrames(1);
}

}  // namespace
}  // namespace decoration_testing
