/*
 * Runs small scenes step by step and compares the exact list of contact callbacks with the
 * expected one. Listeners attached to the objects all write into one journal, so the order between
 * objects is checked as well as the content. Tests usually place colliders, run some steps and
 * then drain the journal, which makes each check cover only what happened since the one before.
 * Beyond plain enter, stay and exit, they cover callbacks that destroy or create objects, and
 * worlds that are unloaded or reset while bodies still touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/object/destroy.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_manager.hpp"
#include "physics_fixture.hpp"

namespace engine {
namespace {

using testing_support::ContactLog;
using testing_support::Journal;
using testing_support::PhysicsTest;

class ContactTest : public PhysicsTest {
protected:
    // A sphere on a kinematic body: it moves only where it is put.
    SphereCollider& Mover(const std::string& name, Vector3 position, float radius) {
        SphereCollider& sphere = Sphere(name, position, radius);
        sphere.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        return sphere;
    }
    // A ball on a dynamic body, without gravity unless asked.
    SphereCollider& Ball(const std::string& name, Vector3 position, bool gravity = false) {
        SphereCollider& sphere = Sphere(name, position, 0.5f);
        sphere.gameObject().AddComponent<Rigidbody>().SetUseGravity(gravity);
        return sphere;
    }
    // The label names the listener on the left of an entry, while the name in brackets comes from
    // the other object. Any component will do as the handle, so an object without a collider can
    // listen through its transform.
    ContactLog& Listen(Component& on, const std::string& label) {
        return on.gameObject().AddComponent<ContactLog>(journal, label);
    }
    // The journal since the last call.
    Journal Heard() {
        Journal heard;
        // Swapping the contents empties the journal but keeps the member at its address, which the
        // logs hold a pointer to.
        heard.swap(journal);
        return heard;
    }

    Journal journal;
};

TEST_F(ContactTest, TriggerReportsEnterStayAndExitOnRealOverlapOnly) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 1);
    zone.SetIsTrigger(true);
    Listen(zone, "zone");
    // The centers are sqrt(1.6² + 1.6²) = 2.26 apart, more than the radii's sum of 2, yet on each
    // axis the visitor starts at 0.6, inside the zone's reach of 1.
    SphereCollider& visitor = Mover("visitor", {1.6f, 1.6f, 0}, 1);
    Listen(visitor, "visitor");

    // Their boxes overlap, the spheres do not.
    Steps(3);
    EXPECT_EQ(Heard(), Journal{});

    // Now the distance is about 1.70, less than 2. The first step gives only the enter and the
    // second only the stay.
    visitor.transform().SetPosition({1.2f, 1.2f, 0});
    Steps(2);
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)",
                                "zone.TriggerStay(visitor)", "visitor.TriggerStay(zone)"}));

    // A gap of just 0.05 ends the overlap. The exit comes once, and the second step adds nothing.
    visitor.transform().SetPosition({2.05f, 0, 0});
    Steps(2);
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerExit(visitor)", "visitor.TriggerExit(zone)"}));
}

TEST_F(ContactTest, TriggersReportOnlyWhereOneSideMoves) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 1);
    zone.SetIsTrigger(true);
    Listen(zone, "zone");
    // The rock overlaps the zone, but neither has a body, so the pair stays silent.
    Box("rock", {0.5f, 0, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(Heard(), Journal{});

    // A character controller counts as moving, and is no trigger itself.
    auto& walker = GameObject::Create("walker").AddComponent<CharacterController>();
    // At a distance of 1.2, the walker's radius of 0.5 reaches to z 0.7, inside the zone. It has
    // no log, so the zone's entry is the only one.
    walker.transform().SetPosition({0, 0, 1.2f});
    Steps(1);
    EXPECT_EQ(Heard(), Journal{"zone.TriggerEnter(walker)"});
}

TEST_F(ContactTest, CollisionEnterGivesBothSidesTheContactPoints) {
    BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    ContactLog& floorLog = Listen(floor, "floor");
    // The ball's underside starts 0.1 above the floor, so the first contact comes from falling and
    // not from the starting position.
    SphereCollider& ball = Ball("ball", {0, 0.6f, 0}, true);
    ContactLog& ballLog = Listen(ball, "ball");
    // Disabled behaviours hear contacts too.
    floorLog.SetEnabled(false);

    ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }, 100));
    // The floor's collider was made first, so its side is told first.
    EXPECT_EQ(Heard(), (Journal{"floor.CollisionEnter(ball)", "ball.CollisionEnter(floor)"}));

    ASSERT_GT(ballLog.lastCollision.contactCount(), 0);
    const ContactPoint& onBall = ballLog.lastCollision.GetContact(0);
    EXPECT_EQ(ballLog.lastCollision.collider.Get(), &floor);
    EXPECT_EQ(onBall.thisCollider.Get(), &ball);
    EXPECT_EQ(onBall.otherCollider.Get(), &floor);
    // The normal points towards the side that receives the callback: up for the ball, down for the
    // floor.
    EXPECT_NEAR(onBall.normal.y, 1, 1e-3f);
    EXPECT_NEAR(onBall.point.x, 0, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0, 0.05f);
    EXPECT_LE(onBall.separation, 0.0f);

    const ContactPoint& onFloor = floorLog.lastCollision.GetContact(0);
    // Each side's collision describes the other one, so the floor finds the ball's object and body
    // here.
    EXPECT_EQ(floorLog.lastCollision.gameObject(), &ball.gameObject());
    EXPECT_EQ(floorLog.lastCollision.rigidbody(), ball.attachedRigidbody());
    EXPECT_NEAR(onFloor.normal.y, -1, 1e-3f);
    EXPECT_EQ(onFloor.thisCollider.Get(), &floor);

    // Resting, it stays in contact without entering again.
    Steps(100);
    const Journal rest = Heard();
    // One stay for each side in each of the 100 steps makes 200 entries.
    EXPECT_EQ(rest.size(), 200u);
    for (std::size_t i = 0; i < rest.size(); i += 2) {
        EXPECT_EQ(rest[i], "floor.CollisionStay(ball)");
        EXPECT_EQ(rest[i + 1], "ball.CollisionStay(floor)");
    }

    // Thrown off, it is still touching where the step starts, then gone.
    ball.attachedRigidbody()->SetVelocity({0, 20, 0});
    Steps(3);
    // The first step reports the stay, the second the exit, and the third nothing.
    EXPECT_EQ(Heard(), (Journal{"floor.CollisionStay(ball)", "ball.CollisionStay(floor)",
                                "floor.CollisionExit(ball)", "ball.CollisionExit(floor)"}));
    // An exit carries no contact points. The counter starts at -1, so 0 also shows that the exit
    // was heard.
    EXPECT_EQ(ballLog.exitContacts, 0);
}

TEST_F(ContactTest, PairsAreHeardInTheOrderTheirCollidersWereMade) {
    SphereCollider& b = Sphere("b", {0, 0, 0}, 1);
    b.SetIsTrigger(true);
    SphereCollider& a = Sphere("a", {5, 0, 0}, 1);
    a.SetIsTrigger(true);
    // The mover spans x 0.5 to 4.5, which overlaps b's edge at 1 and a's edge at 4 in the same
    // step.
    SphereCollider& mover = Mover("mover", {2.5f, 0, 0}, 2);
    // Listeners are added in a different order from the colliders, so the expected order can only
    // come from the colliders.
    for (Collider* c : std::vector<Collider*>{&a, &b, &mover}) Listen(*c, c->gameObject().name);
    Steps(1);
    EXPECT_EQ(Heard(), (Journal{"b.TriggerEnter(mover)", "mover.TriggerEnter(b)",
                                "a.TriggerEnter(mover)", "mover.TriggerEnter(a)"}));
}

// Destroys its target as the last thing it does: the target may be its own object.
class DestroyOnContact : public Behaviour {
public:
    Ref<GameObject> target;
    bool immediate = true;

    void OnTriggerEnter(Collider& /*other*/) override { Go(); }
    void OnCollisionEnter(const Collision& /*collision*/) override { Go(); }

private:
    void Go() {
        // The reference reads as null once the target is gone, which turns a later contact into a
        // no-op.
        GameObject* doomed = target.Get();
        if (doomed == nullptr) return;
        // If the target is this object, an immediate destroy ends this component too, so no member
        // may be touched after this line.
        immediate ? DestroyImmediate(doomed) : Destroy(doomed);
    }
};

TEST_F(ContactTest, CallbackMayDestroyEitherSide) {
    struct Case {
        const char* name;
        bool trigger;
        bool destroyOther;  // else its own object
        bool immediate;
        Journal expected;
    };
    // An immediate destroy, of either side, cuts off the second side's callback. A deferred one
    // leaves both objects alive for the rest of the frame, so both are told.
    const std::vector<Case> cases = {
        {"trigger, the other at once", true, true, true, {"first.TriggerEnter(second)"}},
        {"trigger, itself at once", true, false, true, {"first.TriggerEnter(second)"}},
        {"trigger, the other after the frame",
         true,
         true,
         false,
         {"first.TriggerEnter(second)", "second.TriggerEnter(first)"}},
        {"collision, the other at once", false, true, true, {"first.CollisionEnter(second)"}},
        {"collision, itself at once", false, false, true, {"first.CollisionEnter(second)"}},
        {"collision, itself after the frame",
         false,
         false,
         false,
         {"first.CollisionEnter(second)", "second.CollisionEnter(first)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereCollider& first = Ball("first", {0, 0, 0});
        first.SetIsTrigger(c.trigger);
        // A distance of 0.8 is less than the radii's sum of 1, so the pair touches in the first
        // step.
        SphereCollider& second = Ball("second", {0.8f, 0, 0});
        Listen(first, "first");
        Listen(second, "second");
        // Added after the log, so the contact is already noted when the object is destroyed.
        auto& destroyer = first.gameObject().AddComponent<DestroyOnContact>();
        destroyer.target = c.destroyOther ? &second.gameObject() : &first.gameObject();
        destroyer.immediate = c.immediate;
        // Both references are taken before the step, because the destroyer may be destroyed along
        // with its object.
        const Ref<GameObject> doomed = destroyer.target;
        const Ref<GameObject> kept = c.destroyOther ? &first.gameObject() : &second.gameObject();

        Steps(1);
        EXPECT_EQ(Heard(), c.expected);
        EXPECT_FALSE(doomed);
        // The one left hears no more of the pair.
        Steps(2);
        EXPECT_EQ(Heard(), Journal{});
        // Clears the survivor away so that the next case starts without a third ball in the same
        // place.
        DestroyImmediate(kept.Get());
    }
}

TEST_F(ContactTest, CallbackMayAddAndRemoveColliders) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 1);
    zone.SetIsTrigger(true);
    SphereCollider& spare = Sphere("spare", {0, 0, 0}, 1);
    spare.SetIsTrigger(true);
    SphereCollider& visitor = Mover("visitor", {0.5f, 0, 0}, 0.5f);
    ContactLog& zoneLog = Listen(zone, "zone");
    Listen(spare, "spare");
    Listen(visitor, "visitor");
    // Runs while the step's contacts are still being handed out. The spare's overlap with the
    // visitor is due in the same step, but removing the collider drops it before it is told. Only
    // the component goes; the spare's object and log remain.
    zoneLog.onTriggerEnter = [&](Collider& other) {
        SphereCollider& extra = Sphere("extra", other.transform().position(), 0.2f);
        extra.SetIsTrigger(true);
        DestroyImmediate(&spare);
    };

    Steps(1);
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)"}));
    Steps(1);
    // The collider made inside the callback joins at the next step. Its pair comes last because it
    // was made last, and it has no log, so only the visitor reports it.
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerStay(visitor)", "visitor.TriggerStay(zone)",
                                "visitor.TriggerEnter(extra)"}));
}

// Destroys its target at once in the fixed update of the given step.
class DestroyInFixedUpdate : public Behaviour {
public:
    Ref<GameObject> target;
    int countdown = 0;

    void FixedUpdate() override {
        // Fires when the count reaches exactly 0, so it acts once. Left at its default of 0, the
        // count goes straight to -1 and nothing is destroyed.
        if (--countdown == 0) DestroyImmediate(target.Get());
    }
};

TEST_F(ContactTest, DestroyedBetweenStepsLeavesWithoutAWord) {
    BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Listen(floor, "floor");
    // At 0.45 with a radius of 0.5, the ball starts 0.05 deep in the floor, so contact exists from
    // the first step.
    SphereCollider& ball = Ball("ball", {0, 0.45f, 0}, true);
    SphereCollider& other = Ball("other", {3, 0.45f, 0}, true);
    auto& doom = GameObject::Create("doom").AddComponent<DestroyInFixedUpdate>();
    doom.target = &ball.gameObject();
    doom.countdown = 2;  // fixed updates begin with the second frame
    Steps(1);
    Heard();
    Steps(3);
    // The countdown goes from 2 to 1 in the first of these steps, where both balls still stay. In
    // the second it reaches 0 before contacts are reported, so only the other ball is left there
    // and in the third. No exit is written for the destroyed one.
    EXPECT_EQ(Heard(), (Journal{"floor.CollisionStay(ball)", "floor.CollisionStay(other)",
                                "floor.CollisionStay(other)", "floor.CollisionStay(other)"}));
    Destroy(&other.gameObject());
    Steps(2);
    // A deferred destroy waits for the end of the frame, which leaves one last stay. The second
    // step is silent, again without an exit.
    EXPECT_EQ(Heard(), (Journal{"floor.CollisionStay(other)"}));
}

TEST_F(ContactTest, LeavingTheWorldEndsItsPairsWithAnExitToWhoeverIsActive) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 1);
    zone.SetIsTrigger(true);
    Listen(zone, "zone");
    SphereCollider& visitor = Mover("visitor", {0.5f, 0, 0}, 0.5f);
    Listen(visitor, "visitor");
    Steps(1);
    Heard();

    // An inactive object hears nothing; the other side hears it leave.
    visitor.gameObject().SetActive(false);
    Steps(1);
    EXPECT_EQ(Heard(), Journal{"zone.TriggerExit(visitor)"});
    visitor.gameObject().SetActive(true);
    Steps(1);
    // Coming back counts as a new meeting, so both sides get an enter and not a stay.
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)"}));

    // A disabled collider on an active object: both sides hear the exit.
    zone.SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerExit(visitor)", "visitor.TriggerExit(zone)"}));
    Steps(1);
    // The exit is not repeated while the collider stays disabled.
    EXPECT_EQ(Heard(), Journal{});
}

TEST_F(ContactTest, SceneUnloadWithBodiesInContactIsQuiet) {
    // The zone spans y 0 to 2 and overlaps both the ball and the float, so the unload meets
    // trigger pairs as well as solid contacts.
    SceneManager::Register("Pond", [this](Scene&) {
        BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
        Listen(floor, "floor");
        SphereCollider& zone = Sphere("zone", {0, 1, 0}, 1);
        zone.SetIsTrigger(true);
        Listen(zone, "zone");
        Listen(Ball("ball", {0, 0.45f, 0}, true), "ball");
        Listen(Mover("float", {0, 1.5f, 0}, 0.5f), "float");
    });
    SceneManager::Register("Shore", [](Scene&) {});
    SceneManager::LoadScene("Pond");
    RunFrames(1);
    // Kept across the load, resting on a floor that goes with the scene.
    SphereCollider& keeper = Ball("keeper", {3, 0.45f, 0}, true);
    Listen(keeper, "keeper");
    DontDestroyOnLoad(keeper.gameObject());
    // Long enough for the resting bodies to fall asleep.
    RunFrames(150);
    // Shows that contacts were reported at all, and drains them so that the next check covers only
    // the unload.
    EXPECT_FALSE(Heard().empty());

    SceneManager::LoadScene("Shore");
    RunFrames(3);
    // The keeper is alive and listening, yet it too hears no exit from the floor that was
    // unloaded.
    EXPECT_EQ(Heard(), Journal{});
    // With its floor gone the sleeper wakes and falls.
    EXPECT_LT(keeper.attachedRigidbody()->velocity().y, -0.1f);
}

TEST_F(ContactTest, TestResetWithBodiesInContactStartsAFreshWorld) {
    const auto build = [this] {
        Box("floor", {0, -0.5f, 0}, {10, 1, 10});
        Listen(Ball("ball", {0, 0.45f, 0}, true), "ball");
    };
    build();
    Steps(3);
    Heard();
    // The ball is still touching the floor here. The journal is read only after the rebuild, so
    // the reset must not write an exit either.
    Runtime::ResetAll();
    Application::SetPlaying(true);
    build();
    Steps(1);
    // An enter and not a stay shows that the old pair was forgotten. The floor has no log, hence
    // the single entry.
    EXPECT_EQ(Heard(), Journal{"ball.CollisionEnter(floor)"});
}

TEST_F(ContactTest, IgnoredPairsPassThroughAndReportNothing) {
    BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Listen(floor, "floor");
    SphereCollider& ghost = Ball("ghost", {0, 1, 0}, true);
    SphereCollider& ball = Ball("ball", {3, 1, 0}, true);
    // A collider on a child of a body.
    GameObject& hull = GameObject::Create("hull");
    hull.transform().SetPosition({-3, 1, 0});
    hull.AddComponent<Rigidbody>();
    // The child's collider belongs to the hull's body, so ignoring it lets the whole hull fall
    // through.
    auto& keel = GameObject::Create("keel", &hull).AddComponent<SphereCollider>();
    // The two calls name the floor second and then first; the order of the arguments makes no
    // difference.
    Physics::IgnoreCollision(ghost, floor);
    Physics::IgnoreCollision(floor, keel);

    Steps(60);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_LT(hull.transform().position().y, -1.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    const Journal heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "floor.CollisionEnter(ball)");
    // Only the floor listens, so an entry for the ghost or the keel would show up here.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_EQ(heard[i], "floor.CollisionStay(ball)");

    // Ignoring a pair that already touches ends it.
    Physics::IgnoreCollision(ball, floor);
    Steps(30);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    // The pair gives one exit and then silence while the ball sinks through the floor.
    EXPECT_EQ(Heard(), Journal{"floor.CollisionExit(ball)"});
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndItsBodysObject) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 1);
    zone.SetIsTrigger(true);
    Listen(zone, "zone");
    GameObject& hull = GameObject::Create("hull");
    hull.AddComponent<Rigidbody>().SetUseGravity(false);
    // The hull has a body but no collider of its own, so it listens through its transform.
    Listen(hull.transform(), "hull");
    auto& keel = GameObject::Create("keel", &hull).AddComponent<SphereCollider>();
    Listen(keel, "keel");
    Steps(1);
    // The zone is told once and gets the child's collider, not the body's object. On the other
    // side the child hears first, then the hull.
    EXPECT_EQ(Heard(), (Journal{"zone.TriggerEnter(keel)", "keel.TriggerEnter(zone)",
                                "hull.TriggerEnter(zone)"}));
}

}  // namespace
}  // namespace engine
