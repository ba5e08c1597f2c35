/*
 * Checks how the UI root tracks open menus, steers the mouse pointer and sets up its controllers.
 * Tests about menus build a bare root with test menus, open and shut them, and compare the pointer
 * state and the journaled events. Tests about controllers start a root and look at the published
 * singletons, their parents and their order among the children. The root is configured in a
 * callback handed to the builder, because the menu list is read when the root starts; later
 * additions do not count.
 */
#include "ui/menu_manager.hpp"

#include <gtest/gtest.h>

#include "core/instance.hpp"
#include "engine/app/application.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/cursor.hpp"
#include "ui/alert/alert.hpp"
#include "ui/alert/ox_single_alert.hpp"
#include "ui/particle/ox_round_particle_burst.hpp"
#include "ui/particle/particle.hpp"
#include "ui/popup/ox_popup_controller.hpp"
#include "ui/popup/popup.hpp"
#include "ui/transition/ox_transition_controller.hpp"
#include "ui/transition/transition.hpp"
#include "ui/wheel/wheel_menu.hpp"
#include "ui_test.hpp"

namespace {

using engine::Cursor;
using engine::CursorLockMode;
using Ondravex::UI::MenuManager;
using Ondravex::UI::UIVisibility;
using ui_testing::TestMenu;

class MenuManagerTest : public ui_testing::UiTest {
protected:
    // Two listed menus; every shown and closed event is journaled with its argument.
    MenuManager& RootWithTwoMenus(bool lockAndHide = true) {
        // The callback fills in the root before it starts, so the menus and the cursor setting are
        // in place when they are first read.
        MenuManager& root = MakeBareRoot([&](MenuManager& r) {
            first = &MakeMenu(r, "First");
            second = &MakeMenu(r, "Second");
            r.Menus = {first, second};
            r.LockAndHideCursor = lockAndHide;
        });
        // The listeners are added once the root has been built, so the journal holds just what the
        // test itself causes.
        root.OnMenuShowedCallback.AddListener(
            [this](bool any) { events.push_back(any ? "shown true" : "shown false"); });
        root.OnMenuClosedCallback.AddListener(
            [this](bool any) { events.push_back(any ? "closed true" : "closed false"); });
        return root;
    }

    // Both halves matter: an unlocked pointer that is still hidden would be of no use in a menu.
    static bool PointerFree() {
        return Cursor::lockState() == CursorLockMode::None && Cursor::visible();
    }

    // Null until RootWithTwoMenus, or a test's own callback, has set them.
    TestMenu* first = nullptr;
    TestMenu* second = nullptr;
    ui_testing::Journal events;
};

TEST_F(MenuManagerTest, AMenuCountsWhileAnyListedMenuIsOpenAndThePointerFollows) {
    MenuManager& root = RootWithTwoMenus();
    EXPECT_FALSE(root.HasMenuShowed());
    // With no menu open the pointer is captured from the start, before any menu event.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());

    first->Open();
    second->Open();
    EXPECT_TRUE(root.HasMenuShowed());
    EXPECT_TRUE(PointerFree());

    first->Shut();
    EXPECT_TRUE(root.HasMenuShowed());
    EXPECT_TRUE(PointerFree());

    second->Shut();
    EXPECT_FALSE(root.HasMenuShowed());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // The argument tells whether a listed menu is open after the change. Shutting the first gives
    // true because the second is still open; shutting the second gives false.
    EXPECT_EQ(events,
              (ui_testing::Journal{"shown true", "shown true", "closed true", "closed false"}));
}

TEST_F(MenuManagerTest, WithoutLockAndHideThePointerStaysFreeWhenTheLastMenuCloses) {
    RootWithTwoMenus(false);
    EXPECT_TRUE(PointerFree());
    first->Open();
    first->Shut();
    EXPECT_TRUE(PointerFree());
}

TEST_F(MenuManagerTest, ForceDisableCountsAsOpenButTheEventsCarryTheMenus) {
    MenuManager& root = RootWithTwoMenus();
    // Set after the start, so it has to be read afresh at each query. No menu is open, yet the
    // root reports one.
    root.ForceDisable = true;
    EXPECT_TRUE(root.HasMenuShowed());
    first->Open();
    first->Shut();
    // The last menu has closed and the root was told to lock and hide, but the forced state keeps
    // the pointer free. The event still says false, as it looks at the menus alone.
    EXPECT_TRUE(PointerFree());
    EXPECT_EQ(events, (ui_testing::Journal{"shown true", "closed false"}));
}

TEST_F(MenuManagerTest, OnAndroidThePointerNeverChanges) {
    // The platform is set before the root is built, since starting a root already changes the
    // pointer elsewhere.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // The other tests see the root choose None or Locked, so Confined would reveal a write of
    // either kind.
    Cursor::SetLockState(CursorLockMode::Confined);
    Cursor::SetVisible(true);
    RootWithTwoMenus();
    first->Open();
    first->Shut();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::visible());
    // The events are still raised; the platform holds back just the pointer changes.
    EXPECT_EQ(events, (ui_testing::Journal{"shown true", "closed false"}));
}

TEST_F(MenuManagerTest, OnlyMenusListedAtTheStartCount) {
    TestMenu* late = nullptr;
    MenuManager& root = MakeBareRoot([&](MenuManager& r) {
        first = &MakeMenu(r, "Listed");
        late = &MakeMenu(r, "Late");
        // A component that is no menu is ignored.
        r.Menus = {first, &r.transform()};
    });
    // The public list does grow, but the root already took its menus from it at the start, so
    // opening this one changes nothing.
    root.Menus.emplace_back(late);
    late->Open();
    EXPECT_FALSE(root.HasMenuShowed());
    first->Open();
    EXPECT_TRUE(root.HasMenuShowed());
}

TEST_F(MenuManagerTest, StaticCallsWithoutALiveRootDoNothing) {
    MenuManager& root = RootWithTwoMenus();
    engine::DestroyImmediate(&root.gameObject());
    // Set after the destroy, so anything the root did to the pointer while alive cannot disturb
    // the check.
    Cursor::SetLockState(CursorLockMode::Confined);
    // These are static and can be reached with no root at all; they must leave both the pointer
    // and the journal untouched.
    MenuManager::OnMenuShowed();
    MenuManager::OnMenuClosed();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_TRUE(events.empty());
}

TEST_F(MenuManagerTest, StartingRegistersTheRootAndPublishesItsControllers) {
    MenuManager& root = MakeGameRoot();
    // The root can be reached in two ways, through the instance registry and through its own
    // singleton, and both must give the same object.
    EXPECT_EQ(Instance::Get<MenuManager>(), &root);
    EXPECT_EQ(MenuManager::singleton.Get(), &root);

    auto* alert = Ondravex::UI::Alert::Alert::singleton.Get();
    auto* particles = Ondravex::UI::Particle::Particle::burst.Get();
    auto* popups = Ondravex::UI::Popup::Popup::singleton.Get();
    auto* wheel = Ondravex::UI::Wheel::WheelMenu::singleton.Get();
    auto* transitions = Ondravex::UI::Transitions::Transition::singleton.Get();
    // Asserted, because the parent checks below go through these pointers.
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(particles, nullptr);
    ASSERT_NE(popups, nullptr);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(transitions, nullptr);
    EXPECT_EQ(alert->transform().parent(), &root.transform());
    EXPECT_EQ(particles->transform().parent(), &root.transform());
    EXPECT_EQ(popups->transform().parent(), &root.transform());
    EXPECT_EQ(wheel->transform().parent(), &root.transform());
    // Kept across loads, so it stands outside the root.
    EXPECT_EQ(transitions->transform().parent(), nullptr);
    // The appended menus, in this order.
    ASSERT_EQ(root.menus.size(), 3u);
    // Wheel, popups and transitions count as menus and so affect the pointer. The alert and
    // particle controllers are not in the list.
    EXPECT_EQ(root.menus[0].Get(), wheel);
    EXPECT_EQ(root.menus[1].Get(), popups);
    EXPECT_EQ(root.menus[2].Get(), transitions);
}

TEST_F(MenuManagerTest, ABehindControllerBecomesTheFirstChild) {
    engine::GameObject& templates = engine::GameObject::CreateUI("Templates");
    // The inactive parent keeps the templates out of play, so the controllers examined below are
    // the copies made under the root.
    templates.SetActive(false);
    auto& alertTemplate = engine::GameObject::CreateUI("Alert", &templates)
                              .AddComponent<Ondravex::UI::Alert::Controller::OXSingleAlert>();
    auto& popupTemplate = engine::GameObject::CreateUI("Popups", &templates)
                              .AddComponent<Ondravex::UI::Popup::OXPopupController>();
    engine::GameObject& particleObject = engine::GameObject::CreateUI("Particles", &templates);
    auto& particleTemplate =
        particleObject.AddComponent<Ondravex::UI::Particle::OXRoundParticleBurst>();
    particleTemplate.ParticleParent =
        static_cast<engine::RectTransform*>(&particleObject.transform());
    // Each controller marked Behind is inserted at index 0. The particles go in front of Authored,
    // then the alert in front of the particles, giving alert, particles, Authored; the popups are
    // added at the end.
    alertTemplate.Visibility = UIVisibility::Behind;
    particleTemplate.Visibility = UIVisibility::Behind;
    popupTemplate.Visibility = UIVisibility::InFront;

    MenuManager& root = MakeBareRoot([&](MenuManager& r) {
        MakeMenu(r, "Authored");
        r.Alert = &alertTemplate;
        r.Particle = &particleTemplate;
        r.PopupController = &popupTemplate;
    });
    // The particle controller is placed before the alert, so the alert ends up first.
    ASSERT_EQ(root.transform().childCount(), 4);
    EXPECT_EQ(&root.transform().GetChild(0), &Ondravex::UI::Alert::Alert::singleton->transform());
    EXPECT_EQ(&root.transform().GetChild(1), &Ondravex::UI::Particle::Particle::burst->transform());
    EXPECT_EQ(root.transform().GetChild(2).gameObject().name, "Authored");
    EXPECT_EQ(&root.transform().GetChild(3), &Ondravex::UI::Popup::Popup::singleton->transform());
}

TEST_F(MenuManagerTest, TheTransitionCopyIsMadeOnceAndOutlivesItsScene) {
    using Ondravex::UI::Transitions::TransitionController;
    engine::GameObject& transitionTemplate = engine::GameObject::CreateUI("Transition");
    transitionTemplate.SetActive(false);
    auto& controller =
        transitionTemplate.AddComponent<Ondravex::UI::Transitions::OXTransitionController>();
    // Both scenes copy from this one template, so it has to survive the loads between them.
    engine::DontDestroyOnLoad(transitionTemplate);
    // Holds references to locals of this test, so the registered scenes must not be loaded after
    // it returns.
    auto build = [&controller, this](engine::Scene&) {
        MakeBareRoot([&controller](MenuManager& r) { r.TransitionUI = &controller; });
    };
    engine::SceneManager::Register("RootOne", build);
    engine::SceneManager::Register("RootTwo", build);

    engine::SceneManager::LoadScene("RootOne");
    // The frame lets the load finish and the new root start before the controllers are searched
    // for.
    RunFrames(1);
    // The argument includes inactive objects, which is why the template is found along with its
    // copy.
    const auto firstCopies = engine::FindObjectsOfType<TransitionController>(true);
    engine::SceneManager::LoadScene("RootTwo");
    RunFrames(1);
    const auto secondCopies = engine::FindObjectsOfType<TransitionController>(true);
    // The template and one copy, the same copy in both scenes.
    ASSERT_EQ(firstCopies.size(), 2u);
    // Compares the objects themselves and not just their number, so a copy that was destroyed and
    // made again would not pass as the same one.
    EXPECT_EQ(firstCopies, secondCopies);
}

}  // namespace
