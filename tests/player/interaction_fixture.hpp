#pragma once
// A scene with the interaction hub: a bare UI root with one menu to open,
// the hub made from its prefab and the game's content, and a stand-in for
// the player's controls menu that says whether touch controls are in use.
// Owners of actions are plain objects; pressing a key plays it for a frame.

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/assets.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/interaction/i_control_menu.hpp"
#include "player/interaction/interaction.hpp"
#include "scenes/prefabs/interaction_prefabs.hpp"
#include "ui/ui_test.hpp"

namespace interaction_testing {

using Ondravex::Interactable::Interaction;
using ui_testing::Journal;

class TestControlMenu : public engine::Behaviour, public Ondravex::Interactable::IControlMenu {
public:
    bool UsesMobileControl() const override { return mobile; }
    bool mobile = false;
};

class InteractionTest : public ui_testing::UiTest {
protected:
    InteractionTest() {
        engine::InputActionAsset::Load("input/interaction_actions.json");
        root = &MakeBareRoot([this](Ondravex::UI::MenuManager& r) {
            menu = &MakeMenu(r, "Menu");
            r.Menus.emplace_back(menu);
        });
        controls = &engine::GameObject::Create("Controls").AddComponent<TestControlMenu>();
    }

    // The hub, set up by `configure` before it is created, and started.
    Interaction& MakeHub(const std::function<void(Interaction&)>& configure = {}) {
        Interaction* hub = Gorlanveil::UIPrefabs::CreateInteraction(root->transform());
        EXPECT_NE(hub, nullptr);
        hub->ControlMenu = controls;
        if (configure) configure(*hub);
        hub->gameObject().SetActive(true);
        RunFrames(1);
        return *hub;
    }

    static engine::GameObject& Owner(std::string name) {
        return engine::GameObject::Create(std::move(name));
    }

    void Press(engine::KeyCode key) {
        input.Hold(key, 0);
        RunFrames(1);
    }

    // The generated button of the binding while it is shown, else null.
    static engine::GameObject* ShownButton(std::string_view binding) {
        engine::Button* button = Interaction::GetButton(binding);
        return button != nullptr ? &button->gameObject() : nullptr;
    }
    // Its label, or "hidden".
    static std::string Shown(std::string_view binding) {
        engine::GameObject* button = ShownButton(binding);
        if (button == nullptr) return "hidden";
        return Part<engine::Text>(*button, {1})->text;
    }
    // A tap on the binding's button; nothing while it is hidden.
    static void Tap(std::string_view binding) {
        if (engine::Button* button = Interaction::GetButton(binding)) button->Press();
    }

    // The component at the path of child indices under the object.
    template <class T>
    static T* Part(const engine::GameObject& object, std::initializer_list<int> path) {
        const engine::Transform* at = &object.transform();
        for (int index : path) {
            if (index >= at->childCount()) return nullptr;
            at = &at->GetChild(index);
        }
        return at->gameObject().GetComponent<T>();
    }

    static engine::Sprite* Sprite(std::string_view name) {
        return engine::Assets::Find<engine::Sprite>(name);
    }

    Ondravex::UI::MenuManager* root = nullptr;
    ui_testing::TestMenu* menu = nullptr;
    TestControlMenu* controls = nullptr;
};

}  // namespace interaction_testing
