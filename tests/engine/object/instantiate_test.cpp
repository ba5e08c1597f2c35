/*
 * Tests copying game objects and components with Instantiate, along with the prefab templates,
 * component queries and reparenting that belong to the same object tree. The usual pattern is to
 * build a small tree, copy it, then compare names, references and child counts of the copy with
 * those of the original. Recorder components append "name.Callback" strings to a journal, so one
 * comparison shows both which callbacks ran and in what order. Table-driven tests reset the
 * runtime before each row, because their checks assume that only the row's own objects exist.
 */
#include "engine/object/instantiate.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/event/event.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::RecorderAt;

// A panel that points at its own child and at something outside its tree,
// with an authored click listener on itself.
class Panel : public Behaviour {
public:
    Ref<Transform> label;
    Ref<GameObject> outside;
    int size = 0;
    int clicks = 0;
    // Carries both kinds of listener in the copy test: persistent ones are copied with the
    // component, run-time ones are not.
    Event<> onClick;
    void Click() { ++clicks; }
};

class NoCopy : public Behaviour {
public:
    // Declaring the copy constructor, even as deleted, suppresses the implicit default one, and
    // AddComponent<NoCopy>() needs a default constructor.
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

class InstantiateTest : public testing_support::EngineTest {};

TEST_F(InstantiateTest, CopyPointsInsideRefsAtTheCopyAndKeepsOutsideOnes) {
    GameObject& world = GameObject::Create("world");
    GameObject& original = GameObject::Create("Panel");
    GameObject& label = GameObject::Create("Label", &original);
    auto& panel = original.AddComponent<Panel>();
    // Three fields for three copy rules: a reference into the copied tree is redirected, one that
    // leads out of it is kept, and a plain value is duplicated.
    panel.label = &label.transform();
    panel.outside = &world;
    panel.size = 42;
    // The listener's target is the panel itself, which lies inside the copied tree, so the copy's
    // listener has to call Click on the copy.
    panel.onClick.AddPersistentListener(panel, &Panel::Click);
    int runtimeCalls = 0;
    panel.onClick.AddListener([&] { ++runtimeCalls; });

    // Passing a component copies the whole object it sits on, children included, and returns the
    // matching component of the new object.
    Panel& copy = Instantiate(panel);
    EXPECT_EQ(copy.gameObject().name, "Panel(Clone)");
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().name, "Label");  // only the root is renamed
    EXPECT_EQ(copy.size, 42);
    EXPECT_EQ(copy.label.Get(), &copy.transform().GetChild(0));
    EXPECT_EQ(copy.outside.Get(), &world);
    EXPECT_EQ(panel.label.Get(), &label.transform());

    // One Invoke tells the cases apart: a listener still bound to the original would raise
    // panel.clicks instead, and a copied lambda would raise runtimeCalls.
    copy.onClick.Invoke();
    EXPECT_EQ(copy.clicks, 1);
    EXPECT_EQ(panel.clicks, 0);
    EXPECT_EQ(runtimeCalls, 0);  // run-time listeners stay with the original
    // The persistent listener has just run, yet the count is 0, so listenerCount() covers run-time
    // listeners only.
    EXPECT_EQ(copy.onClick.listenerCount(), 0);
}

TEST_F(InstantiateTest, CreationCallbacksRunInsideTheCallInExecutionOrder) {
    Journal journal;
    GameObject* prefab = nullptr;
    Prefabs::Register("Tree", [&](GameObject& root) {
        // The root's recorder is added first but has order 3, against -3 for the child. Creation
        // order and execution order therefore disagree, and only the latter puts "child" first in
        // the journal.
        root.AddComponent<RecorderAt<3>>(journal, "root");
        GameObject& child = GameObject::Create("child", &root);
        child.AddComponent<RecorderAt<-3>>(journal, "child");
        GameObject& hidden = GameObject::Create("hidden", &root);
        // Switched off before its recorder is added. The copy keeps that state, which is why no
        // "hidden" entry appears in the expected journal.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal, "hidden");
    });
    prefab = Prefabs::Find("Tree");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(journal.empty());  // templates never run

    // No frame is run in this test, so the four entries must come from within this call. Each
    // recorder gets Awake and OnEnable as a pair before the next one's turn.
    GameObject& copy = Instantiate(*prefab);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "root.Awake", "root.OnEnable"}));
    EXPECT_EQ(copy.name, "Tree(Clone)");
    EXPECT_EQ(Prefabs::Find("Tree"), prefab);  // built once
}

TEST_F(InstantiateTest, PrefabsAreInvisibleToSceneQueries) {
    Prefabs::Register("Lonely", [](GameObject& root) { root.AddComponent<Panel>(); });
    GameObject* prefab = Prefabs::Find("Lonely");
    // Passing true asks for inactive objects too, so an empty result means the template is outside
    // the search, not merely switched off.
    EXPECT_TRUE(FindObjectsOfType<Panel>(true).empty());
    Instantiate(*prefab);
    EXPECT_EQ(FindObjectsOfType<Panel>().size(), 1u);
    // An unregistered name yields null and a logged error rather than an exception, so callers
    // have to check the result.
    EXPECT_EQ(Prefabs::Find("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing prefab 'Missing'"));
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsLocalPlacementAndSiblingOrder) {
    GameObject& row = GameObject::Create("Row");
    GameObject& list = GameObject::Create("List");
    GameObject::Create("first", &list);
    // The copy goes in after the existing children: "first" holds index 0, so the copy gets 1.
    GameObject& copy = Instantiate(row, &list.transform());
    EXPECT_EQ(copy.transform().parent(), &list.transform());
    EXPECT_EQ(copy.transform().GetSiblingIndex(), 1);
    copy.transform().SetAsFirstSibling();
    EXPECT_EQ(list.transform().GetChild(0).gameObject().name, "Row(Clone)");
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedStopsTheCopyWithAClearError) {
    const struct {
        const char* name;
        // Puts the NoCopy on "inner" instead of "Odd", so the failure lies below the root of the
        // copied tree.
        bool onChild;
        // Passes the NoCopy itself to Instantiate instead of the object, which takes the component
        // overload through the same refusal.
        bool copyTheComponent;
        std::string error;
    } cases[] = {
        {"on the copied object", false, false,
         "Component NoCopy of 'Odd' cannot be copied: its class has no copy constructor"},
        {"on a child of the copied object", true, false,
         "Component NoCopy of 'inner' cannot be copied: its class has no copy constructor"},
        {"copying that component", false, true,
         "Component NoCopy of 'Odd' cannot be copied: its class has no copy constructor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The root count of 1 checked below holds only if the objects of the previous row are
        // gone.
        Runtime::ResetAll();
        Application::SetPlaying(true);
        log.Clear();
        Journal journal;
        GameObject& original = GameObject::Create("Odd");
        // Added ahead of the NoCopy, so a copy that woke its components before failing would leave
        // entries in the journal.
        original.AddComponent<Recorder>(journal, "R");
        GameObject& inner = GameObject::Create("inner", &original);
        NoCopy& odd = (c.onChild ? inner : original).AddComponent<NoCopy>();
        // Drops the original's own creation callbacks; whatever appears later could only come from
        // a copy.
        journal.clear();

        if (c.copyTheComponent) {
            EXPECT_THROW(Instantiate(odd), std::logic_error);
        } else {
            EXPECT_THROW(Instantiate(original), std::logic_error);
        }
        // Exactly one error is expected, and it names the object that holds the component, not the
        // one passed in: copying "Odd" reports 'inner' in the second row.
        EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{c.error}));
        // No half-made copy: nothing new in the scene, no callbacks of one.
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
        EXPECT_EQ(original.transform().childCount(), 1);
        EXPECT_TRUE(journal.empty());
    }
}

// "a", "a/a1", ... for every object under the root, depth first.
void CollectShape(const Transform& at, const std::string& prefix, std::vector<std::string>& out) {
    for (int i = 0; i < at.childCount(); ++i) {
        // A child's path is pushed before the descent into it, so the Box tree below gives "a",
        // "a/a1", "b". Sibling order counts in comparisons.
        const Transform& child = at.GetChild(i);
        out.push_back(prefix + child.gameObject().name);
        CollectShape(child, prefix + child.gameObject().name + "/", out);
    }
}

// Leaves out the root's own name, so that "Box" and "Box(Clone)" can have equal shapes.
std::vector<std::string> Shape(const GameObject& root) {
    std::vector<std::string> out;
    CollectShape(root.transform(), "", out);
    return out;
}

TEST_F(InstantiateTest, ACopyUnderAParentInsideTheOriginalCopiesTheOriginalAsItWas) {
    const struct {
        const char* name;
        const char* parentPath;  // empty: the original's root itself
    } cases[] = {{"the original itself", ""}, {"a child", "a"}, {"a grandchild", "a/a1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        Application::SetPlaying(true);
        GameObject& original = GameObject::Create("Box");
        GameObject& a = GameObject::Create("a", &original);
        GameObject& a1 = GameObject::Create("a1", &a);
        GameObject::Create("b", &original);
        auto& panel = a.AddComponent<Panel>();
        panel.label = &a1.transform();
        // Taken before the copy is attached, since afterwards the original contains the copy and
        // its shape has changed.
        const std::vector<std::string> before = Shape(original);
        Transform* parent =
            *c.parentPath == '\0' ? &original.transform() : original.transform().Find(c.parentPath);
        ASSERT_NE(parent, nullptr);

        GameObject& copy = Instantiate(original, parent);
        // With the parent inside the original, a copy that read the children after attaching
        // itself would pick up a "Box(Clone)" entry of its own. Equality with the earlier shape
        // rules that out.
        EXPECT_EQ(Shape(copy), before);
        EXPECT_EQ(copy.transform().parent(), parent);
        Panel* copied = copy.GetComponentInChildren<Panel>();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->label.Get(), copy.transform().Find("a/a1"));
        EXPECT_EQ(panel.label.Get(), &a1.transform());
    }
}

// Not derived from Behaviour, so component queries and Ref are also tried with a plain interface
// type.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Id() const = 0;
};
class Knob : public Behaviour, public Clickable {
public:
    int Id() const override { return 7; }
};
class Slot : public Behaviour {};

TEST_F(InstantiateTest, ComponentQueriesFollowHierarchyOrderAndActivity) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root);
    GameObject& b = GameObject::Create("b", &root);
    GameObject& a1 = GameObject::Create("a1", &a);
    // Slots are added in the order a1, b, a, so a result in creation order would differ from the
    // expected hierarchy order a, a1, b.
    auto& s1 = a1.AddComponent<Slot>();
    auto& s2 = b.AddComponent<Slot>();
    auto& sa = a.AddComponent<Slot>();
    b.AddComponent<Knob>();

    EXPECT_EQ(root.GetComponentsInChildren<Slot>(), (std::vector<Slot*>{&sa, &s1, &s2}));
    // Takes a1 out of the default search along with a, leaving only s2; passing true brings both
    // back.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Slot>(), (std::vector<Slot*>{&s2}));
    EXPECT_EQ(root.GetComponentInChildren<Slot>(true), &sa);
    EXPECT_EQ(root.GetComponentInChildren<Slot>(), &s2);
    // The upward search starts at the object itself, so it yields a1's own slot and not the one on
    // its parent. It needs true because a1 is inactive through a.
    EXPECT_EQ(a1.GetComponentInParent<Slot>(true), &s1);
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());

    Clickable* clickable = root.GetComponentInChildren<Clickable>();
    ASSERT_NE(clickable, nullptr);
    EXPECT_EQ(clickable->Id(), 7);
    Ref<Clickable> ref(clickable);
    EXPECT_EQ(ref->Id(), 7);
    // The Ref was made from an interface pointer, yet it must still notice that the Knob behind it
    // is gone.
    DestroyImmediate(&b);
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.transform().Find("a/a1"), &a1.transform());
    EXPECT_EQ(root.transform().Find("b"), nullptr);
}

TEST_F(InstantiateTest, ReparentingRunsActivationCallbacksAndRefusesCycles) {
    Journal journal;
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& item = GameObject::Create("item");
    item.AddComponent<Recorder>(journal, "I");
    // Moving under an inactive parent disables the item inside the call, and moving back to the
    // top level enables it again. Awake is not repeated.
    item.transform().SetParent(&off.transform());
    item.transform().SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"I.Awake", "I.OnEnable", "I.OnDisable", "I.OnEnable"}));
    off.transform().SetParent(&item.transform());
    // At this point off is already a child of item, so this would close a loop. The call logs an
    // error and leaves the existing parent link as it was.
    item.transform().SetParent(&off.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot become a child of itself"));
    EXPECT_EQ(off.transform().parent(), &item.transform());
}

}  // namespace
}  // namespace engine
