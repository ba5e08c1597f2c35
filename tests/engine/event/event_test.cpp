/*
 * Checks which listeners an event calls when the set of listeners, their owners or the event
 * itself changes, often in the middle of a call. Listeners append a word to a shared list, and
 * comparing that list at the end checks both who ran and in what order. An invocation works with
 * the listeners present when it started: removals and additions show from the next one on, nested
 * ones included. Destroying the event is the exception, as it ends the running invocation.
 */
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
        // The first invocation still reaches "second"; the next one finds no listener, so each
        // word appears once.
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
        // Adding on the first invocation only keeps a second "added" listener from joining on the
        // next.
        if (n == 1)
            event.AddListener([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"outer 1", "outer 2", "added 2"}));
}

TEST_F(EventTest, NestedInvocationsSeeRemovalsMadeBeforeThemStarted) {
    // Declared ahead of the listener that captures it by reference; the token is filled in before
    // the first Invoke.
    ListenerToken victim;
    event.AddListener([&](int n) {
        // The nested Invoke(2) calls this listener again, and the guard ends the recursion there.
        if (n != 1) return;
        event.RemoveListener(victim);
        event.Invoke(2);  // starts after the removal: must not call the victim
    });
    victim = event.AddListener([&](int n) { calls.push_back("victim " + std::to_string(n)); });
    event.Invoke(1);
    // The outer invocation had started before the removal and still calls the victim with 1; the
    // nested one started after it, so there is no "victim 2".
    EXPECT_EQ(calls, (Calls{"victim 1"}));
}

TEST_F(EventTest, RemovingByTokenIsIdempotentAndUnknownTokensAreHarmless) {
    ListenerToken token = event.AddListener([&](int) { calls.push_back("x"); });
    EXPECT_TRUE(event.RemoveListener(token));
    EXPECT_FALSE(event.RemoveListener(token));
    // A default-constructed token names no listener, so there is nothing to remove.
    EXPECT_FALSE(event.RemoveListener(ListenerToken()));
    event.Invoke(0);
    EXPECT_TRUE(calls.empty());
}

// A component with methods that can be registered as persistent listeners. The calls pointer must
// be set before the event is invoked, since both methods write through it unchecked.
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
    // Added after the runtime listener on purpose: it still runs first, so the order does not come
    // from the order of adding.
    event.AddPersistentListener(target, &Target::Hear);
    event.Invoke(1);
    event.RemoveAllListeners();
    event.Invoke(2);
    // The listener stays registered while its target is gone, and the third invocation must pass
    // over it.
    DestroyImmediate(&target.gameObject());
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"persistent 1", "runtime 1", "persistent 2"}));
}

TEST_F(EventTest, PersistentListenerWithAFixedArgument) {
    auto& target = GameObject::Create("t").AddComponent<Target>();
    target.calls = &calls;
    Event<> plain;
    // The event carries no argument of its own, so the -1 given here is stored and handed to Add
    // at each call.
    plain.AddPersistentListener(target, &Target::Add, -1);
    plain.Invoke();
    EXPECT_EQ(calls, (Calls{"add -1"}));
}

TEST_F(EventTest, ListenerBoundToAnOwnerGoesQuietWhenTheOwnerDies) {
    GameObject& owner = GameObject::Create("owner");
    event.AddListener(owner, [&](int) { calls.push_back("bound"); });
    auto bound = BindToOwner(owner, [&] { calls.push_back("helper"); });
    // A bound function with a result needs one even when its owner is dead: it gives 5 while the
    // owner lives and 0 afterwards, without running the body.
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
    // Unlike a listener that was merely removed during the invocation, this one must not run once
    // the event itself is destroyed.
    owned->AddListener([&] { calls.push_back("second"); });
    owned->Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
}

class Owner : public Behaviour {
public:
    Event<> ping;
};

TEST_F(EventTest, AListenerBeingCalledStaysAliveUntilItsCallReturns) {
    // Long enough to live on the heap, with the listener that holds it.
    const std::string note(64, 'n');
    const struct {
        const char* name;
        bool destroyOwner;
    } cases[] = {{"it destroys the event", false}, {"it destroys the event's owner", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (c.destroyOwner) {
            auto& owner = GameObject::Create("owner").AddComponent<Owner>();
            // Turns false when the component is destroyed, which shows that the listener really
            // took its owner, and the event in it, down.
            const Ref<Owner> ref(&owner);
            // The note is captured by value, so it lives inside the listener. If destroying the
            // event freed the listener during its call, the push_back below would read freed
            // memory.
            owner.ping.AddListener([this, note, object = &owner.gameObject()] {
                DestroyImmediate(object);
                calls.push_back(note);  // the listener's own state is still here
            });
            owner.ping.AddListener([this] { calls.push_back("second"); });
            owner.ping.Invoke();
            EXPECT_FALSE(ref);
        } else {
            auto owned = std::make_unique<Event<>>();
            // The pointer is captured by reference so that the listener resets the test's own
            // event, while the note is again a copy held by the listener.
            owned->AddListener([this, note, &owned] {
                owned.reset();
                calls.push_back(note);
            });
            owned->AddListener([this] { calls.push_back("second"); });
            owned->Invoke();
            EXPECT_EQ(owned, nullptr);
        }
        // Just the note: the running listener finished, and "second" was not called after the
        // event had gone.
        EXPECT_EQ(calls, (Calls{note}));
    }
}

TEST_F(EventTest, MovingAnEventKeepsEveryListener) {
    auto& target = GameObject::Create("t").AddComponent<Target>();
    target.calls = &calls;
    // Gives an event one listener of each kind and returns the token of the runtime one, which
    // must stay valid across the move.
    auto fill = [&](Event<int>& e) {
        e.AddPersistentListener(target, &Target::Hear);
        return e.AddListener([this](int n) { calls.push_back("runtime " + std::to_string(n)); });
    };
    // Clears the list first, as the three moves share it, then expects both listeners in their
    // usual order. Removing by the old token leaves no runtime listener.
    auto expectMoved = [&](Event<int>& moved, ListenerToken token) {
        calls.clear();
        moved.Invoke(1);
        EXPECT_EQ(calls, (Calls{"persistent 1", "runtime 1"}));
        EXPECT_EQ(moved.persistentListenerCount(), 1);
        EXPECT_TRUE(moved.RemoveListener(token));  // tokens from before the move still work
        EXPECT_EQ(moved.listenerCount(), 0);
    };
    {
        SCOPED_TRACE("move construction");
        Event<int> source;
        const ListenerToken token = fill(source);
        Event<int> moved(std::move(source));
        expectMoved(moved, token);
    }
    {
        SCOPED_TRACE("move assignment over listeners of its own");
        Event<int> source;
        const ListenerToken token = fill(source);
        Event<int> moved;
        // Must be dropped by the assignment; if it survived, "replaced" would turn up among the
        // calls.
        moved.AddListener([this](int) { calls.push_back("replaced"); });
        moved = std::move(source);
        expectMoved(moved, token);
    }
    {
        SCOPED_TRACE("a growing vector of events");
        std::vector<Event<int>> events(1);
        const ListenerToken token = fill(events.front());
        // Growing past the capacity moves the events to new storage, so the first one is fetched
        // again with front() afterwards instead of through an older reference.
        for (int i = 0; i < 16; ++i) events.emplace_back();
        expectMoved(events.front(), token);
    }
}

}  // namespace
}  // namespace engine
