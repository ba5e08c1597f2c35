#include "engine/event/event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

class EventTest : public testing_support::EngineTest {
protected:
    Event<int> event;
    Calls calls;
};

TEST_F(EventTest, ListenersRemovedDuringAnInvocationStillRunInItButNotInTheNext) {
    ListenerToken second;
    event.AddListener([&](int) {
        calls.push_back("first");
        event.RemoveAllListeners();
    });
    second = event.AddListener([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(EventTest, ListenersAddedDuringAnInvocationWaitForTheNextOne) {
    event.AddListener([&](int n) {
        calls.push_back("outer " + std::to_string(n));
        if (n == 1)
            event.AddListener([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"outer 1", "outer 2", "added 2"}));
}

TEST_F(EventTest, NestedInvocationsSeeRemovalsMadeBeforeThemStarted) {
    ListenerToken victim;
    event.AddListener([&](int n) {
        if (n != 1) return;
        event.RemoveListener(victim);
        event.Invoke(2);  // starts after the removal: must not call the victim
    });
    victim = event.AddListener([&](int n) { calls.push_back("victim " + std::to_string(n)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"victim 1"}));
}

TEST_F(EventTest, RemovingByTokenIsIdempotentAndUnknownTokensAreHarmless) {
    ListenerToken token = event.AddListener([&](int) { calls.push_back("x"); });
    EXPECT_TRUE(event.RemoveListener(token));
    EXPECT_FALSE(event.RemoveListener(token));
    EXPECT_FALSE(event.RemoveListener(ListenerToken()));
    event.Invoke(0);
    EXPECT_TRUE(calls.empty());
}

class Target : public Behaviour {
public:
    Calls* calls = nullptr;
    void Hear(int n) { calls->push_back("persistent " + std::to_string(n)); }
    void Add(int n) { calls->push_back("add " + std::to_string(n)); }
};

TEST_F(EventTest, PersistentListenersRunFirstSurviveRemoveAllAndSkipDeadTargets) {
    auto& target = GameObject::Create("t").AddComponent<Target>();
    target.calls = &calls;
    event.AddListener([&](int n) { calls.push_back("runtime " + std::to_string(n)); });
    event.AddPersistentListener(target, &Target::Hear);
    event.Invoke(1);
    event.RemoveAllListeners();
    event.Invoke(2);
    DestroyImmediate(&target.gameObject());
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"persistent 1", "runtime 1", "persistent 2"}));
}

TEST_F(EventTest, PersistentListenerWithAFixedArgument) {
    auto& target = GameObject::Create("t").AddComponent<Target>();
    target.calls = &calls;
    Event<> plain;
    plain.AddPersistentListener(target, &Target::Add, -1);
    plain.Invoke();
    EXPECT_EQ(calls, (Calls{"add -1"}));
}

TEST_F(EventTest, ListenerBoundToAnOwnerGoesQuietWhenTheOwnerDies) {
    GameObject& owner = GameObject::Create("owner");
    event.AddListener(owner, [&](int) { calls.push_back("bound"); });
    auto bound = BindToOwner(owner, [&] { calls.push_back("helper"); });
    auto answer = BindToOwner(owner, [] { return 5; });
    event.Invoke(0);
    bound();
    EXPECT_EQ(answer(), 5);
    DestroyImmediate(&owner);
    event.Invoke(0);
    bound();
    EXPECT_EQ(answer(), 0);
    EXPECT_EQ(calls, (Calls{"bound", "helper"}));
}

TEST_F(EventTest, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto owned = std::make_unique<Event<>>();
    owned->AddListener([&] {
        calls.push_back("first");
        owned.reset();
    });
    owned->AddListener([&] { calls.push_back("second"); });
    owned->Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
}

}  // namespace
}  // namespace engine
