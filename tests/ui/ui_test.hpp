#pragma once
// A fresh engine with the timing runners made, the UI sounds journaled, and
// helpers to stand up a UI root (bare, or the game's own from its prefabs)
// and to click the middle of a rect.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_library.hpp"
#include "sound/sound_settings.hpp"
#include "support/engine_test.hpp"
#include "ui/menu_controller.hpp"
#include "ui/menu_manager.hpp"
#include "ui/ox_menu_manager.hpp"
#include "ui/ui_sounds.hpp"

namespace ui_testing {

using Journal = std::vector<std::string>;

// A menu that opens and closes as the game's menus do: flag first, then the root.
class TestMenu : public Ondravex::UI::MenuController {
public:
    void Open() {
        Active = true;
        Ondravex::UI::MenuManager::OnMenuShowed();
    }
    void Shut() {
        Active = false;
        Ondravex::UI::MenuManager::OnMenuClosed();
    }
};

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        Ondravex::UI::SoundRequested().AddListener(
            [this](const std::string& key) { sounds.push_back(key); });
        // The real sound library, so every key the toolkit plays is found.
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        if (Ondravex::Sounds::SoundSettings* settings = Ondravex::Sounds::SoundLibrary::Load()) {
            engine::GameObject& sound = engine::GameObject::Create("Sound Controller");
            sound.SetActive(false);
            sound.AddComponent<Ondravex::Sounds::SoundController>().Settings = settings;
            sound.SetActive(true);
        }
    }
    ~UiTest() override { engine::SetContentFolder({}); }

    // A canvas with the root alone, set up by `configure` before it starts.
    Ondravex::UI::MenuManager& MakeBareRoot(
        const std::function<void(Ondravex::UI::MenuManager&)>& configure = {}) {
        engine::GameObject& object = engine::GameObject::CreateUI("UI");
        object.SetActive(false);
        object.AddComponent<engine::Canvas>();
        auto& root = object.AddComponent<Ondravex::UI::Sample::OXMenuManager>();
        if (configure) configure(root);
        object.SetActive(true);
        return root;
    }

    // The game's UI root from its prefabs, listing the menus given.
    Ondravex::UI::MenuManager& MakeGameRoot(
        std::vector<engine::Ref<engine::Component>> menus = {}) {
        Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot();
        root->Menus = std::move(menus);
        root->gameObject().SetActive(true);
        return *root;
    }

    TestMenu& MakeMenu(Ondravex::UI::MenuManager& root, std::string name) {
        return engine::GameObject::CreateUI(std::move(name), &root.gameObject())
            .AddComponent<TestMenu>();
    }

    static engine::Vector2 Middle(const engine::Component& component) {
        const auto& rect = static_cast<const engine::RectTransform&>(component.transform());
        const auto corners = rect.GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static void ClickOn(const engine::Component& component) {
        engine::EventSystem::Click(Middle(component));
    }

    Journal sounds;
};

}  // namespace ui_testing
