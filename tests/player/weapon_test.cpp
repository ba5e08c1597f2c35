/*
 * Plays the gun through the "WorldTest" yard: the player is given an item to hold, a simulated
 * left click fires it, and the outcome is read from live bullets, root objects, started clips, the
 * hand animators and the log. The fixture constructor loads the content and the scene and keeps
 * pointers to the player, its two controllers and the gun item, which the tests share. Firing
 * depends on a "Shoot" offer that a click uses up and that returns after the gun's AttackRate, so
 * tests run simulated time between shots. The bullet-overlap and destroyable tests bypass the held
 * gun and build their own targets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/input/key_code.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "player/attack/destroyable_object.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/holdable/player_ik_controller.hpp"
#include "player/interaction/interaction.hpp"
#include "player/weapon/bullet.hpp"
#include "player/weapon/gun_animator.hpp"
#include "player/weapon/gun_controller.hpp"
#include "player/weapon/gun_item.hpp"
#include "player/weapon/player_weapon_controller.hpp"
#include "scenes/prefabs/weapon_prefabs.hpp"
#include "storage/item_content.hpp"
#include "world_rig.hpp"

namespace player_testing {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::LogLevel;
using engine::Vector3;
using Ondravex::Attack::DestroyableObject;
using Ondravex::Holdable::PlayerHoldableController;
using Ondravex::Interactable::Interaction;
using Ondravex::Weapon::Bullet;
using Ondravex::Weapon::GunController;
using Ondravex::Weapon::GunItem;
using Ondravex::Weapon::PlayerWeaponController;

// Compared with the whole list of logged errors, so the text has to match the logged message
// exactly and appear only once.
constexpr const char* kNoGunController =
    "The held weapon has no gun controller on its visual; the shot is dropped";

// The world yard's player with the game's gun item, standing before crate A.
class WeaponTest : public WorldRigTest {
protected:
    // The item content is loaded before the gun is looked up by key, and the scene before the
    // controllers are fetched from it. The cast leaves gun null if the key is missing or names
    // another kind of item.
    WeaponTest() {
        Ondravex::Storage::ItemContent::Load();
        player = &LoadWorld();
        holds = Instance::Get<PlayerHoldableController>();
        weapons = Instance::Get<PlayerWeaponController>();
        gun = dynamic_cast<GunItem*>(engine::Assets::Find<Ondravex::Storage::Item>("Gun"));
        Put(*player, {14, 0, 0});
    }

    void Hold(Ondravex::Storage::Item& item) { holds->Hold(&item, {}, {}, false); }
    bool ShootOffered() const { return Interaction::Contains(*weapons, "Shoot"); }
    // A click of the left button; the clips that started meanwhile.
    std::vector<std::string> Click() {
        // Press and release each get a frame of their own, so a click costs two frames. Whatever a
        // test reads afterwards, such as a bullet's position, has already moved on by that much.
        input.Press(KeyCode::Mouse0);
        std::vector<std::string> heard = Listen(1);
        input.Release(KeyCode::Mouse0);
        for (std::string& clip : Listen(1)) heard.push_back(std::move(clip));
        return heard;
    }
    static float Shake(const Ondravex::PlayerController::BaseController& view) {
        return view.VirtualCamera->GetComponent<engine::CameraNoise>()->AmplitudeGain;
    }
    static std::vector<Bullet*> Bullets() { return engine::FindObjectsOfType<Bullet>(); }
    // Looks at root objects only, so an effect parented under another object is not counted.
    // Spawned copies carry the "(Clone)" suffix in their name.
    static int Count(std::string_view name) {
        int count = 0;
        for (const GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name == name) ++count;
        return count;
    }
    engine::Animator& Hands(bool firstPerson) const {
        auto* ik = player->GetComponent<Ondravex::Holdable::PlayerIKController>();
        return firstPerson ? *ik->FirstPersonIKAnim : *ik->ThirdPersonIKAnim;
    }

    // Borrowed pointers: the scene and the asset registry keep these objects, and the fixture
    // frees none of them.
    Player* player = nullptr;
    PlayerHoldableController* holds = nullptr;
    PlayerWeaponController* weapons = nullptr;
    GunItem* gun = nullptr;
};

TEST_F(WeaponTest, HoldingTheGunOffersShootOnLMouseAndPosesTheHands) {
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->InteractLabel, "Shoot");
    EXPECT_FLOAT_EQ(gun->ShootForce, 3000);
    EXPECT_EQ(gun->HoldableInfo->Item.Get(),
              engine::Prefabs::Find(Gorlanveil::WeaponPrefabs::kGunVisual));
    EXPECT_FALSE(ShootOffered());

    Hold(*gun);
    EXPECT_TRUE(ShootOffered());
    EXPECT_TRUE(Interaction::ContainsBinding("LMouse"));
    EXPECT_EQ(weapons->currentWeapon.Get(), gun);
    // Asserted rather than expected, because the next check goes through this pointer.
    ASSERT_NE(weapons->currentGunController.Get(), nullptr);
    EXPECT_EQ(weapons->currentGunController->gunItem.Get(), gun);
    EXPECT_TRUE(Hands(true).GetBool("HoldingGun"));
    // Only the hands of the view in use take the pose; the yard starts in first person here, so
    // the third-person hands stay as they were.
    EXPECT_FALSE(Hands(false).GetBool("HoldingGun"));

    holds->UnholdAll();
    EXPECT_FALSE(ShootOffered());
    EXPECT_EQ(weapons->currentWeapon.Get(), nullptr);
    EXPECT_FALSE(Hands(true).GetBool("HoldingGun"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeaponTest, AShotFiresABulletAlongTheBarrelFlashesSoundsAndShakesTheViewInUse) {
    struct Case {
        const char* name;
        bool firstPerson;
    };
    // Both views run in one scene, so the end of the loop body has to undo the first case before
    // the second one starts.
    for (const Case c : {Case{"FirstPerson", true}, Case{"ThirdPerson", false}}) {
        SCOPED_TRACE(c.name);
        player->SwitchPOV(c.firstPerson);
        RunFrames(2);
        Hold(*gun);
        GunController& visual = *weapons->currentGunController;
        const std::vector<std::string> heard = Click();
        ASSERT_EQ(Bullets().size(), 1u);
        Bullet& bullet = *Bullets().front();
        // 3000 is the gun's ShootForce, and the product comes to a speed of 30 along the barrel.
        // The tolerance of 0.5 allows for the frames that the click has already run.
        EXPECT_TRUE(Near(bullet.GetComponent<engine::Rigidbody>()->velocity(),
                         visual.GunHole->forward() * (3000 * 0.02f / 2), 0.5f));
        // Either sign is enough, since the system may have stopped emitting while its particles
        // are still alive.
        EXPECT_TRUE(visual.MuzzleFlash->isPlaying() || visual.MuzzleFlash->particleCount() > 0);
        // Matches on the start of the clip name, so any variant beginning with "gun_shot" passes.
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& clip) {
            return clip.rfind("gun_shot", 0) == 0;
        }));
        const float shaken =
            c.firstPerson ? Shake(FirstPersonOf(*player)) : Shake(ThirdPersonOf(*player));
        const float still =
            c.firstPerson ? Shake(ThirdPersonOf(*player)) : Shake(FirstPersonOf(*player));
        EXPECT_GT(shaken, 0);
        EXPECT_EQ(still, 0);
        EXPECT_FLOAT_EQ(Hands(c.firstPerson).GetFloat("ReloadDelaySpeed"), 1);

        EXPECT_FALSE(ShootOffered()) << "re-arming";
        // Brackets the re-arm: at 0.1 s short of AttackRate there is still no offer, and 0.15 s
        // later, about 0.05 s past it, the offer is back.
        RunFor(gun->AttackRate - 0.1f);
        EXPECT_FALSE(ShootOffered());
        RunFor(0.15f);
        EXPECT_TRUE(ShootOffered());
        // The extra second lets the first bullet disappear; the next case asserts that exactly one
        // bullet exists.
        holds->UnholdAll();
        RunFor(1);
    }
}

TEST_F(WeaponTest, TwoHitsBreakACrateIntoSplintersAndEachHitLeavesSparks) {
    DestroyableObject& crate = *Named("Crate A").GetComponent<DestroyableObject>();
    // This reference turns false once the object is destroyed. The plain crate reference must not
    // be read after the second shot, so the final check uses this one.
    const engine::Ref<GameObject> crateObject(&crate.gameObject());
    Hold(*gun);
    Click();
    ASSERT_TRUE(RunUntil([] { return Bullets().empty(); }, 60));
    // One hit takes 50, which leaves 50 for the second hit to bring to zero.
    EXPECT_FLOAT_EQ(crate.health, 50);
    EXPECT_EQ(Count("GunImpactFX(Clone)"), 1);

    // Without this wait the second click would find no "Shoot" offer and fire nothing.
    RunFor(gun->AttackRate);
    Click();
    ASSERT_TRUE(RunUntil([] { return Bullets().empty(); }, 60));
    RunFrames(1);
    EXPECT_FALSE(crateObject);
    EXPECT_EQ(Count("CrateSplinters(Clone)"), 1);
    // The effects go by themselves once spent.
    RunFor(2);
    EXPECT_EQ(Count("CrateSplinters(Clone)"), 0);
    EXPECT_EQ(Count("GunImpactFX(Clone)"), 0);
}

TEST_F(WeaponTest, ACrateShotApartLeavesChunksThatGoAway) {
    // From this spot the shots meet a different crate, one that leaves a "CrateFracture" object
    // instead of splinters.
    Put(*player, {17, 0, 0});
    Hold(*gun);
    Click();
    RunFor(gun->AttackRate);
    Click();
    ASSERT_TRUE(RunUntil([] { return Count("CrateFracture(Clone)") == 1; }, 60));
    RunFor(6.5f);
    EXPECT_EQ(Count("CrateFracture(Clone)"), 0);
}

TEST_F(WeaponTest, TheGunModelsReloadEventsPlayTheGunsReloadSounds) {
    Hold(*gun);
    // The model is made a child of the gun's visual because the animator is expected to end up
    // with that visual's controller as its gun, as checked below.
    GameObject& model = GameObject::Create("Model", &weapons->currentGunController->gameObject());
    auto& animator = model.AddComponent<Ondravex::Weapon::GunAnimator>();
    struct Case {
        const char* function;
        const char* clip;
    };
    for (const Case c : {Case{"PlayReload1Sound", "gun_reload_mag_out"},
                         Case{"PlayReload2Sound", "gun_reload_mag_in"}}) {
        SCOPED_TRACE(c.function);
        engine::AnimationEvent event;
        event.functionName = c.function;
        EXPECT_TRUE(animator.OnAnimationEvent(event));
        const std::vector<std::string> heard = Listen(1);
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.clip), heard.end());
    }
    EXPECT_EQ(animator.gun.Get(), weapons->currentGunController.Get());
    engine::AnimationEvent other;
    other.functionName = "OnFootstep";
    // The return value tells whether the event was handled; a function name that is not a reload
    // sound is refused.
    EXPECT_FALSE(animator.OnAnimationEvent(other));
}

TEST_F(WeaponTest, AGunWithAnAnimatorOfItsOwnPlaysTheShotOnIt) {
    // Declares the parameters the shot writes, so that setting them on this animator logs no
    // error.
    engine::AnimatorControllerBuilder builder{"GunModel"};
    builder.Trigger("Shoot")
        .Float("ReloadDelaySpeed")
        .Float("ReloadSpeed")
        .Layer("Base Layer")
        .State("Idle", 1, true);
    engine::AnimatorController* controller = engine::Assets::Add(builder.Build());
    Hold(*gun);
    GunController& visual = *weapons->currentGunController;
    // Can only be set after Hold, since the visual and its controller exist once the gun is in
    // hand.
    visual.GunAnim = &visual.gameObject().AddComponent<engine::Animator>(controller);
    gun->ReloadDelay = 0.5f;
    gun->ReloadSpeed = 1.5f;
    Click();
    // The delay becomes a playback speed by taking its reciprocal, 1 / 0.5 = 2, while ReloadSpeed
    // is passed through unchanged. The hands receive the same delay speed.
    EXPECT_FLOAT_EQ(visual.GunAnim->GetFloat("ReloadDelaySpeed"), 2);
    EXPECT_FLOAT_EQ(visual.GunAnim->GetFloat("ReloadSpeed"), 1.5f);
    EXPECT_FLOAT_EQ(Hands(true).GetFloat("ReloadDelaySpeed"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeaponTest, ABulletThatHitsNothingGoesAfterTenSeconds) {
    Put(*player, {0, 0, -10}, 270);
    Hold(*gun);
    Click();
    ASSERT_EQ(Bullets().size(), 1u);
    // The bullet must survive to 0.2 s before its lifetime ends and be gone about 0.1 s after it.
    // The absence of an impact effect then shows that it expired rather than hit something.
    RunFor(Bullet::kLifetime - 0.2f);
    EXPECT_EQ(Bullets().size(), 1u);
    RunFor(0.3f);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(Count("GunImpactFX(Clone)"), 0);
}

TEST_F(WeaponTest, ABulletThatHitsAPlainWallStillSparksAndGoes) {
    Put(*player, {20, 0, 0});
    Hold(*gun);
    Click();
    ASSERT_TRUE(RunUntil([] { return Bullets().empty(); }, 60));
    EXPECT_EQ(Count("GunImpactFX(Clone)"), 1);
}

TEST_F(WeaponTest, ABulletTouchingTwoTargetsAtOnceDamagesOnlyOne) {
    std::vector<DestroyableObject*> targets;
    // The boxes are 0.2 wide, so they span 39.9 to 40.1 and 40.2 to 40.4 with a gap of 0.1 between
    // them. A bullet at 40.15 sits in the middle of that gap, and tripling its size makes it reach
    // both sides.
    for (float x : {40.0f, 40.3f}) {
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition({x, 1, 40});
        target.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        targets.push_back(&target.AddComponent<DestroyableObject>());
        targets.back()->health = 100;
    }
    const GameObject& prefab = *engine::Prefabs::Find(Gorlanveil::WeaponPrefabs::kGunBullet);
    GameObject& bullet =
        engine::Instantiate(prefab, Vector3{40.15f, 1, 40}, engine::Quaternion::identity);
    bullet.transform().SetLocalScale({3, 3, 3});
    RunFrames(3);
    // The healths are summed because either target may be the one struck: 200 less a single hit of
    // 50 is 150, whereas damage to both would give 100.
    EXPECT_FLOAT_EQ(targets[0]->health + targets[1]->health, 150);
    EXPECT_EQ(Count("GunImpactFX(Clone)"), 1);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(WeaponTest, ADestroyableBreaksOnceWhenItsHealthRunsOut) {
    struct Case {
        const char* name;
        float health;
        std::vector<float> hits;
        bool broken;
    };
    // Health that was never set breaks at the first hit, 100 - 50 - 50 reaches zero and breaks,
    // and 100 - 50 - 49 leaves 1 and holds. The last case hits again after the break, which must
    // not spawn a second effect.
    const Case cases[] = {
        {"NeverSet", 0, {1}, true},
        {"ExactlyToZero", 100, {50, 50}, true},
        {"Left", 100, {50, 49}, false},
        {"HitAgainBeforeItGoes", 50, {50, 50, 50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("Shelf");
        GameObject& prop = GameObject::Create("Prop", &parent);
        prop.transform().SetLocalScale({2, 3, 4});
        auto& breakable = prop.AddComponent<DestroyableObject>();
        breakable.SetHealth(c.health);
        breakable.DestroyEffect = engine::Prefabs::Find(Gorlanveil::WeaponPrefabs::kCrateSplinters);
        for (float hit : c.hits) breakable.Damage(hit);
        EXPECT_EQ(breakable.Broken(), c.broken);
        EXPECT_EQ(prop.IsDestroying(), c.broken);
        // Destruction is deferred, so the broken prop still counts as a child beside its
        // splinters, giving 2. A second effect would make it 3.
        EXPECT_EQ(parent.transform().childCount(), c.broken ? 2 : 1);
        if (c.broken) {
            const engine::Transform& splinters = parent.transform().GetChild(1);
            EXPECT_EQ(splinters.gameObject().name, "CrateSplinters(Clone)");
            // The effect takes over the prop's local scale as well as its parent, so splinters
            // match the size of what broke.
            EXPECT_TRUE(Near(splinters.localScale(), {2, 3, 4}, 1e-5f));
        }
        // Removes the shelf and whatever is under it, so that nothing carries over into the next
        // case.
        engine::Destroy(&parent);
        RunFrames(1);
    }
}

TEST_F(WeaponTest, ReleasingDuringTheRearmLeavesNoShoot) {
    Hold(*gun);
    Click();
    holds->UnholdAll();
    // Runs past the moment the offer would have returned; a re-arm that outlives the hold must not
    // bring it back.
    RunFor(gun->AttackRate + 0.2f);
    EXPECT_FALSE(ShootOffered());
}

TEST_F(WeaponTest, HoldingAgainDuringTheRearmOffersShootOnce) {
    Hold(*gun);
    Click();
    holds->UnholdAll();
    RunFor(gun->AttackRate / 2);
    Hold(*gun);
    EXPECT_TRUE(ShootOffered()) << "a fresh hold offers it at once";
    // The re-arm from the first shot would end within this span. If it were still pending, it
    // would add a second offer on top of the one from the fresh hold.
    RunFor(gun->AttackRate);
    ASSERT_TRUE(ShootOffered());
    // One press takes the one offer: nothing stays queued behind it.
    Click();
    EXPECT_FALSE(ShootOffered());
    // The second bullet may still be flying or may already have become an impact effect, so the
    // two counts are added. A total of 1 also means the first shot has left nothing behind.
    EXPECT_EQ(Bullets().size() + static_cast<std::size_t>(Count("GunImpactFX(Clone)")), 1u);
}

TEST_F(WeaponTest, FiringAGunWhoseVisualHasNoGunControllerIsDroppedWithAnError) {
    Ondravex::Weapon::OXGunItem bare;
    bare.Key = "BareGun";
    GameObject& visual = GameObject::Create("Bare Visual");
    // Keeps the stand-alone visual far below the yard, out of the way of the player and the props.
    visual.transform().SetPosition({0, -50, 0});
    bare.HoldableInfo->Item = &visual;
    Hold(bare);
    EXPECT_EQ(weapons->currentGunController.Get(), nullptr);
    ASSERT_TRUE(ShootOffered());
    Click();
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{kNoGunController});
    EXPECT_TRUE(Bullets().empty());
    // A dropped shot still uses up the offer and re-arms like a real one.
    RunFor(bare.AttackRate + 0.1f);
    EXPECT_TRUE(ShootOffered()) << "still held, so offered again";
}

TEST_F(WeaponTest, TheGunPoseFollowsViewSwitches) {
    Hold(*gun);
    player->SwitchPOV(false);
    RunFrames(2);
    EXPECT_TRUE(Hands(false).GetBool("HoldingGun"));
    EXPECT_FALSE(Hands(true).GetBool("HoldingGun"));
    player->SwitchPOV(true);
    RunFrames(2);
    EXPECT_TRUE(Hands(true).GetBool("HoldingGun"));
    EXPECT_FALSE(Hands(false).GetBool("HoldingGun"));
    player->SwitchPOV(false);
    RunFrames(2);
    // The shot comes from the gun the third-person body shows.
    Click();
    ASSERT_EQ(Bullets().size(), 1u);
    // Read again after the view switches instead of being kept from the first hold, because the
    // controller has to be the one under the body now shown.
    GunController* shown = weapons->currentGunController.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->transform().IsChildOf(ThirdPersonOf(*player).transform()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    holds->UnholdAll();
    EXPECT_FALSE(Hands(false).GetBool("HoldingGun"));
    EXPECT_FALSE(Hands(true).GetBool("HoldingGun"));
}

TEST_F(WeaponTest, ThePlayerDestroyedWhileRearmingLeavesNothingBehind) {
    Hold(*gun);
    Click();
    // Takes the whole rig from its root, so the player pointer is dead from here on. Running past
    // AttackRate gives a re-arm that is still pending the chance to touch the destroyed
    // controller.
    engine::Destroy(&player->transform().root().gameObject());
    RunFor(gun->AttackRate + 0.5f);
    EXPECT_EQ(engine::FindObjectOfType<PlayerWeaponController>(), nullptr);
}

}  // namespace
}  // namespace player_testing
