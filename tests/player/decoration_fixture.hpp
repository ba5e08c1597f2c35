#pragma once
// The decoration room ("DecorationTest") with the game's records (a fresh
// local store), the game's items and English texts: the player at the
// origin facing the decoration wall 5 m ahead, floor below, ceiling 3 m up.
// Aim() turns the eyes to a point and lets the camera follow; Click and
// RightClick press the mouse buttons for a frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "core/money.hpp"
#include "engine/assets/assets.hpp"
#include "engine/input/key_code.hpp"
#include "engine/localization/localization.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/text.hpp"
#include "player/decoration/decoration_data.hpp"
#include "player/decoration/decoration_item.hpp"
#include "player/decoration/decoration_manager.hpp"
#include "player/decoration/game_player_decoration_controller.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/interaction/interaction.hpp"
#include "player_rig.hpp"
#include "scenes/prefabs/decoration_prefabs.hpp"
#include "shell/localization_handler.hpp"
#include "storage/item_content.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_menu.hpp"

namespace decoration_testing {

using engine::GameObject;
using engine::Vector3;
using Ondravex::Decoration::DecorationData;
using Ondravex::Decoration::DecorationItem;
using Ondravex::Decoration::DecorationManager;
using Ondravex::Decoration::DecorationObjectData;
using Ondravex::Decoration::GamePlayerDecorationController;
using Ondravex::Holdable::PlayerHoldableController;
using Ondravex::Interactable::Interaction;

// Points of the room the eyes (1.6 m up) reach without leaving their pitch limits.
inline constexpr Vector3 kFloorSpot{0, 0, 3};
inline constexpr Vector3 kOtherFloorSpot{-1.5f, 0, 3};
inline constexpr Vector3 kWallSpot{0, 1.6f, 5};
inline constexpr Vector3 kCeilingSpot{0, 3, 3};
inline constexpr Vector3 kPillarSpot{3.5f, 1.6f, 3.2f};

class DecorationTest : public player_testing::PlayerRigTest {
protected:
    DecorationTest() {
        Ondravex::Data::GameData::DataProvider() =
            std::make_shared<Ondravex::Data::LocalDataProvider>();
        Ondravex::Data::GameData::GetNewInstance(true);
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        LocalizationHandler::HandleLocalization();
        Ondravex::Storage::ItemContent::Load();
    }

    // Loads the room (after `prepare` saw the records) and runs its first frames.
    void LoadRoom() {
        EXPECT_TRUE(engine::SceneManager::LoadScene("DecorationTest"));
        RunFrames(2);
        player = Instance::Get<player_testing::Player>();
        controller = Instance::Get<GamePlayerDecorationController>();
        manager = Instance::Get<DecorationManager>();
        holds = Instance::Get<PlayerHoldableController>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(holds, nullptr);
    }

    static DecorationItem& Item(std::string_view key) {
        auto* item =
            dynamic_cast<DecorationItem*>(engine::Assets::Find<Ondravex::Storage::Item>(key));
        EXPECT_NE(item, nullptr) << key;
        return *item;
    }
    static DecorationData& Record() { return *Instance::Get<DecorationData>(); }

    void Hold(std::string_view key) {
        holds->Hold(
            &Item(key), {}, [](const std::string& message) { ADD_FAILURE() << message; }, true);
    }
    bool Holding() const { return !holds->Usages().empty(); }

    // A short turn: the instant form leaves the camera's pitch until the next look input.
    void Aim(Vector3 point) {
        player->LookAt(point, 0.05f);
        RunFrames(6);
    }
    void Click() {
        input.Hold(engine::KeyCode::Mouse0, 0);
        RunFrames(1);
    }
    void RightClick() {
        input.Hold(engine::KeyCode::Mouse1, 0);
        RunFrames(1);
    }

    // Holds the item, aims and places it; the placed object.
    GameObject* Place(std::string_view key, Vector3 at) {
        Hold(key);
        Aim(at);
        const std::size_t before = manager->ObjectDataRefs.size();
        Click();
        if (manager->ObjectDataRefs.size() != before + 1) return nullptr;
        return manager->ObjectDataRefs.back().Object.Get();
    }

    bool Offered(std::string_view ownerKey) const {
        return Interaction::Contains(*controller, ownerKey);
    }

    // The material every mesh renderer of the object shows, or "mixed" / "none".
    static std::string MaterialOf(const GameObject* object) {
        if (object == nullptr) return "none";
        std::string found;
        for (auto* renderer : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            for (const auto& material : renderer->sharedMaterials) {
                const std::string name = material ? std::string(material->name) : "null";
                if (found.empty()) found = name;
                if (found != name) return "mixed";
            }
        }
        return found.empty() ? "none" : found;
    }
    GameObject* Preview() const { return controller->currentDecorationObject.Get(); }

    static std::uint64_t MoneyNow() {
        const auto& money = Ondravex::Currency::Money::Count;
        return money ? static_cast<std::uint64_t>(*money) : 0;
    }
    static void SetMoney(std::uint64_t amount) { Ondravex::Currency::Money::Count->Set(amount); }

    static Ondravex::UI::Popup::PopupMenu* ShownPopup() {
        auto* popup = Ondravex::UI::Popup::Popup::LastPopup();
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }

    player_testing::Player* player = nullptr;
    GamePlayerDecorationController* controller = nullptr;
    DecorationManager* manager = nullptr;
    PlayerHoldableController* holds = nullptr;
};

}  // namespace decoration_testing
