/*
 * Checks the pose arithmetic of transforms against hand-worked numbers: composing with a parent,
 * changing parents, turning and moving, and the pose given to a copy. Most tests set local values
 * and read world ones, or the reverse. The last test covers object structure instead: an object
 * keeps the one transform it was made with.
 */
#include "engine/object/transform.hpp"

#include <gtest/gtest.h>

#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class TransformTest : public testing_support::EngineTest {
protected:
    // Must stay declared before `child`, whose initializer uses it; members are initialized in
    // order of declaration.
    Transform& parent = GameObject::Create("parent").transform();
    Transform& child = GameObject::Create("child", &parent.gameObject()).transform();
};

// Compares within 1e-4, since rotations through sine and cosine do not give exact values.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +Z turns to +X
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local offset (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and added to (10,0,0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // A vector takes rotation and scale but not translation; the direction below takes rotation
    // only, so its length stays 1.
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.localToWorldMatrix().MultiplyPoint({0, 0, 1}), {12, 0, 0});

    child.SetPosition({10, 0, 4});
    // The world offset from the parent is (0,0,4); turning it back gives (-4,0,0), and dividing by
    // the scale of 2 gives -2.
    ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    parent.SetLocalPosition({5, 0, 0});
    Transform& other = GameObject::Create("other").transform();
    other.SetLocalPosition({1, 2, 3});
    other.SetParent(&parent, true);
    ExpectNear(other.position(), {1, 2, 3});
    // The world position is kept, so the local x becomes 1 - 5 = -4.
    ExpectNear(other.localPosition(), {-4, 2, 3});
    // With false the local numbers are kept, so they become the world position once there is no
    // parent.
    other.SetParent(nullptr, false);
    ExpectNear(other.position(), {-4, 2, 3});
}

TEST_F(TransformTest, RotateAroundTranslateAndLookAt) {
    Transform& t = GameObject::Create("t").transform();
    t.SetPosition({1, 0, 0});
    t.RotateAround(Vector3::zero, Vector3::up, 90);
    // The turn moves the position around the origin and also turns the object itself, as the next
    // line checks.
    ExpectNear(t.position(), {0, 0, -1});
    ExpectNear(t.forward(), {1, 0, 0});
    t.Translate({0, 0, 2});  // along its own forward
    ExpectNear(t.position(), {2, 0, -1});
    t.Translate({0, 1, 0}, Space::World);
    ExpectNear(t.position(), {2, 1, -1});
    t.LookAt(Vector3{2, 1, 5});
    ExpectNear(t.forward(), {0, 0, 1});
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
}

TEST_F(TransformTest, InstantiateAtAPoseSetsItBeforeCreationCallbacks) {
    struct Probe : Behaviour {
        Vector3 seen;
        // Records the position at wake-up, so a pose applied only afterwards would show as a
        // different value here.
        void Awake() override { seen = transform().position(); }
    };
    GameObject& original = GameObject::Create("probe");
    original.AddComponent<Probe>();
    Probe& copy = Instantiate(*original.GetComponent<Probe>(), Vector3{3, 4, 5},
                              Quaternion::identity, &parent);
    ExpectNear(copy.transform().position(), {3, 4, 5});
    EXPECT_EQ(copy.transform().parent(), &parent);
    ExpectNear(copy.seen, {3, 4, 5});
}

TEST_F(TransformTest, AddingATransformToAnObjectThatHasOneAnswersThatOne) {
    const struct {
        const char* name;
        bool ui;
    } cases[] = {{"a plain object", false}, {"a UI object", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = c.ui ? GameObject::CreateUI("ui") : GameObject::Create("plain");
        Transform& own = go.transform();
        Transform& added = go.AddComponent<Transform>();
        EXPECT_EQ(&added, &own);
        added.SetLocalPosition({1, 2, 3});  // writes through to the object's own transform
        ExpectNear(go.transform().localPosition(), {1, 2, 3});
        // The transform itself counts as the one component, so a second would make this 2.
        EXPECT_EQ(go.componentCount(), 1);
    }
    GameObject& ui = GameObject::CreateUI("rect");
    RectTransform* rect = dynamic_cast<RectTransform*>(&ui.transform());
    // If the cast failed, `rect` would be null and could not equal the address, so this also
    // checks the type.
    EXPECT_EQ(&ui.AddComponent<RectTransform>(), rect);
}

}  // namespace
}  // namespace engine
