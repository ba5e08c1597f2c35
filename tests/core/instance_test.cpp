/*
 * Checks the registry that hands out one object per class. Entries are filed under a simple class
 * name, without its namespace, and each test makes components, registers them and looks them up
 * again. A class that was never registered throws std::out_of_range, while an entry whose object
 * is gone or of an unrelated class gives null, so callers have two kinds of miss to handle.
 */
#include "core/instance.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"

namespace {

class Manager : public engine::Behaviour {};
class SpecialManager : public Manager {};

// Registers itself when created, as single components do.
class SceneService : public engine::Behaviour {
public:
    // Registering here means that a scene only has to create the component to replace the entry
    // left by an earlier scene.
    void Awake() override { Instance::Set(*this); }
};

namespace first {
// Shares its simple name, and so its registry key, with second::Widget without being related to
// it.
class Widget : public engine::Behaviour {};
}  // namespace first
namespace second {
class Widget : public engine::Behaviour {};
}  // namespace second

using InstanceTest = testing_support::EngineTest;

template <class T>
T& Make(const char* name) {
    return engine::GameObject::Create(name).AddComponent<T>();
}

TEST_F(InstanceTest, LaterRegistrationReplacesTheEntry) {
    Manager& a = Make<Manager>("a");
    Manager& b = Make<Manager>("b");
    Instance::Set(a);
    Instance::Set(b);
    EXPECT_TRUE(Instance::Has<Manager>());
    EXPECT_EQ(Instance::Get<Manager>(), &b);
}

TEST_F(InstanceTest, EntryOutlivesItsSceneAndAnswersNullUntilReplaced) {
    engine::SceneManager::Register("First", [](engine::Scene&) { Make<SceneService>("service"); });
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::Register("Second", [](engine::Scene&) { Make<SceneService>("service"); });

    engine::SceneManager::LoadScene("First");
    RunFrames(1);
    ASSERT_NE(Instance::Get<SceneService>(), nullptr);

    engine::SceneManager::LoadScene("Empty");
    RunFrames(1);
    // Has looks only at the entry, Get also at the object: the service went with its scene, and
    // null stands in for a dangling pointer.
    EXPECT_TRUE(Instance::Has<SceneService>());
    EXPECT_EQ(Instance::Get<SceneService>(), nullptr);

    engine::SceneManager::LoadScene("Second");
    RunFrames(1);
    EXPECT_NE(Instance::Get<SceneService>(), nullptr);
}

TEST_F(InstanceTest, KeyIsTheSimpleNameOfTheRunTimeClass) {
    SpecialManager& special = Make<SpecialManager>("special");
    Manager& asBase = special;
    // The static type is Manager, but the key comes from the object's run-time class.
    Instance::Set(asBase);
    EXPECT_TRUE(Instance::Has<SpecialManager>());
    EXPECT_TRUE(Instance::Has(asBase));
    EXPECT_FALSE(Instance::Has<Manager>());
    EXPECT_EQ(Instance::Get<SpecialManager>(), &special);
}

TEST_F(InstanceTest, TypedSetRegistersUnderTheNamedBase) {
    SpecialManager& special = Make<SpecialManager>("special");
    // Naming the type overrides the run-time class, so the object is filed as Manager only.
    Instance::Set<Manager>(special);
    EXPECT_EQ(Instance::Get<Manager>(), &special);
    EXPECT_FALSE(Instance::Has<SpecialManager>());
    EXPECT_THROW(Instance::Get<SpecialManager>(), std::out_of_range);
}

TEST_F(InstanceTest, SameSimpleNameOfAnUnrelatedClassAnswersNull) {
    Instance::Set(Make<first::Widget>("widget"));
    EXPECT_TRUE(Instance::Has<second::Widget>());
    // The key matches but the type does not, so the lookup ends in null instead of a wrongly typed
    // pointer.
    EXPECT_EQ(Instance::Get<second::Widget>(), nullptr);
    EXPECT_NE(Instance::Get<first::Widget>(), nullptr);
}

TEST_F(InstanceTest, CallbackFormCallsBackBeforeItReturns) {
    Manager& manager = Make<Manager>("manager");
    Instance::Set(manager);
    Manager* received = nullptr;
    Instance::Get<Manager>([&](Manager* found) { received = found; });
    EXPECT_EQ(received, &manager);
}

TEST_F(InstanceTest, NeverRegisteredClassIsALookupFailure) {
    bool called = false;
    EXPECT_THROW(Instance::Get<Manager>(), std::out_of_range);
    // The throw comes before the callback, which is therefore not called with null.
    EXPECT_THROW(Instance::Get<Manager>([&](Manager*) { called = true; }), std::out_of_range);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Instance::Has<Manager>());
}

}  // namespace
