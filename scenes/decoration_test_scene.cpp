// "DecorationTest": a closed room to try decorations in. The floor, the wall
// straight ahead of the spawn point (its face 5 m away) and the ceiling (3 m
// up) take floor, wall and ceiling decorations; the other walls and a pillar
// take none. The player spawns at the origin facing +Z with the game's
// decoration controller and tool wheel; the UI root carries the on-screen
// controls, the interaction hub, a money counter and the rotate tool. A
// signpost hides while a decoration is held for placement. In developer mode
// "Q" holds a random decoration and "E" releases it.

#include <string>
#include <vector>

#include "core/ox_money_text.hpp"
#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "player/decoration/decoration_item.hpp"
#include "player/decoration/decoration_manager.hpp"
#include "player/decoration/decoration_rotate_tool.hpp"
#include "player/decoration/decoration_surface.hpp"
#include "player/decoration/game_player_decoration_controller.hpp"
#include "player/decoration/hold_random_decoration.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "scenes/prefabs/decoration_prefabs.hpp"
#include "scenes/prefabs/interaction_prefabs.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/currency_initializer.hpp"
#include "sound/sound_controller.hpp"
#include "storage/item.hpp"
#include "world/player_tool_controller.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::Decoration::DecorationItem;
using Ondravex::Decoration::SurfaceType;

// Looked up as a decoration item like the keys below, but kept out of that list: it goes to the
// controller's ToolItem and not into the manager's ItemReferences.
constexpr const char* kToolKey = "DecorationTool";
const std::vector<std::string> kDecorationKeys = {"WoodenCrate", "SeaPainting", "HangingLantern"};

// The asset is found by its base type and then cast, so a missing key and a key that names some
// other kind of item end the same way: one logged error and a null result. Callers must expect
// null.
DecorationItem* DecorationNamed(const std::string& key) {
    auto* item = dynamic_cast<DecorationItem*>(engine::Assets::Find<Ondravex::Storage::Item>(key));
    if (item == nullptr) engine::Log::Error("DecorationTest: no decoration item \"" + key + "\"");
    return item;
}

// The position is the block's centre, so a face lies half the size away from it: the floor,
// centred at -0.5 and 1 m thick, has its top at height 0.
GameObject& Block(GameObject& parent, std::string name, Vector3 position, Vector3 size,
                  engine::Color color) {
    return Gorlanveil::SolidPrefabs::Box(std::move(name), position, size, color, &parent);
}

// Turns a block into a place for decorations of one type. The component sits on the block itself,
// and a block never passed through here stays bare.
Ondravex::Decoration::DecorationSurface& Surface(GameObject& block, std::string key,
                                                 SurfaceType type) {
    auto& surface = block.AddComponent<Ondravex::Decoration::OXDecorationSurface>();
    surface.SurfaceKey = std::move(key);
    surface.SurfaceType = type;
    return surface;
}

// Creates an empty element directly under the UI root and hands back its rect, through which
// callers also reach the object to add components. CreateUI has to supply the rect, because it is
// dereferenced unchecked.
engine::RectTransform& UIElement(Ondravex::UI::MenuManager& root, std::string name) {
    GameObject& element = GameObject::CreateUI(std::move(name), &root.gameObject());
    return *element.GetComponent<engine::RectTransform>();
}

// The steps follow their references: the manager needs the surfaces of the room, the controller
// and the cheats need the player, and the UI is wired to both the controller and the manager. A
// missing player or UI root leaves the room standing with the later parts left out.
void BuildDecorationTest(engine::Scene&) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();
    GameObject::Create("Currency").AddComponent<CurrencyInitializer>();

    namespace Solid = Gorlanveil::SolidPrefabs;
    Solid::AddDaylight();
    // The blocks enclose 10 by 10 m, 3 m high. Each wall is 1 m thick and centred 5.5 m out, so
    // its inner face is at 5 and its outer face at 6, flush with the edge of the 12 m floor. The
    // ceiling, centred at 3.5, has its underside at 3.
    GameObject& room = GameObject::Create("Room");
    GameObject& floor = Block(room, "Floor", {0, -0.5f, 0}, {12, 1, 12}, Solid::kGround);
    // The surfaces that take decorations stand out from the bare walls.
    GameObject& wall = Block(room, "Wall Ahead", {0, 1.5f, 5.5f}, {12, 3, 1}, Solid::kSlope);
    GameObject& ceiling = Block(room, "Ceiling", {0, 3.5f, 0}, {12, 1, 12}, Solid::kSlope);
    Block(room, "Wall Behind", {0, 1.5f, -5.5f}, {12, 3, 1}, Solid::kWall);
    Block(room, "Wall Left", {-5.5f, 1.5f, 0}, {1, 3, 12}, Solid::kWall);
    Block(room, "Wall Right", {5.5f, 1.5f, 0}, {1, 3, 12}, Solid::kWall);
    // Centred at 1.5 and 3 m tall, it reaches exactly from floor to ceiling.
    Block(room, "Pillar", {3.5f, 1.5f, 3.5f}, {0.6f, 3, 0.6f}, Solid::kMetal);
    // The reference is kept because the player's controller lists this block among its
    // DisabledObjects further down.
    GameObject& signpost =
        Block(room, "Signpost", {-3, 0.75f, 2}, {0.2f, 1.5f, 0.2f}, Solid::kDarkWood);

    GameObject& decorations = GameObject::Create("Decorations");
    // A separate child, so that what is parented here stays apart from the manager's own object.
    GameObject& placeables = GameObject::Create("Placeables", &decorations);
    auto& manager = decorations.AddComponent<Ondravex::Decoration::OXDecorationManager>();
    manager.PlaceableParent = &placeables.transform();
    // Just these three blocks get a surface; the other walls, the pillar and the signpost are
    // absent from the list.
    manager.Surfaces = {&Surface(floor, "Floor", SurfaceType::Floors),
                        &Surface(wall, "WallAhead", SurfaceType::Walls),
                        &Surface(ceiling, "Ceiling", SurfaceType::Ceilings)};
    // A key without an item is skipped, so the list gets shorter but holds no null entry from
    // here.
    for (const std::string& key : kDecorationKeys)
        if (DecorationItem* item = DecorationNamed(key)) manager.ItemReferences.emplace_back(item);

    // Without a player there is nothing to aim, hold or place with, so the controller, the cheats
    // and the whole UI are skipped as well.
    Ondravex::PlayerController::Player* player =
        Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, engine::Quaternion::identity);
    if (player != nullptr) {
        GameObject& body = player->gameObject();
        body.AddComponent<PlayerToolController>();
        auto& controller =
            body.AddComponent<Ondravex::Decoration::GamePlayerDecorationController>();
        controller.ValidSurfaceMaterial = &Gorlanveil::DecorationPrefabs::ValidMaterial();
        controller.InvalidSurfaceMaterial = &Gorlanveil::DecorationPrefabs::InvalidMaterial();
        controller.PlacedMaterial = &Gorlanveil::DecorationPrefabs::PlacedMaterial();
        // Stored unchecked, unlike the items above: it is null when the key finds no decoration
        // item.
        controller.ToolItem = DecorationNamed(kToolKey);
        controller.DisabledObjects = {&signpost};

        // The cheats live beside the manager but also need the player's holdable controller, which
        // is why they are added only once the player exists.
        auto& cheats = decorations.AddComponent<Ondravex::Decoration::HoldRandomDecoration>();
        cheats.manager = &manager;
        cheats.playerHoldable = body.GetComponent<Ondravex::Holdable::PlayerHoldableController>();

        if (Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot()) {
            auto* controls = Gorlanveil::PlayerPrefabs::CreateControls(*root);
            // Keyboard and mouse on a desktop; a phone turns the touch controls on itself.
            if (controls != nullptr) controls->MobileControl = false;
            // The hub is switched on after ControlMenu is set. That reference may be null, since
            // the controls are checked only before MobileControl is changed.
            if (auto* hub = Gorlanveil::UIPrefabs::CreateInteraction(root->transform())) {
                hub->ControlMenu = controls;
                hub->gameObject().SetActive(true);
            }
            engine::RectTransform& counter = UIElement(*root, "Money Counter");
            counter.gameObject().AddComponent<engine::Text>();
            counter.gameObject().AddComponent<Ondravex::Currency::OXMoneyText>();
            root->DefaultMoneyCounters.emplace_back(&counter);
            controller.CenterOfScreen = &UIElement(*root, "Center Of Screen");
            // Switched off before the tool is added, and its own flag stays off when the root is
            // activated below. It remains hidden until something turns it on; the manager gets the
            // pointer to it.
            engine::RectTransform& rotate = UIElement(*root, "Decoration Rotate Tool");
            rotate.gameObject().SetActive(false);
            manager.MobileRotateTool =
                &rotate.gameObject().AddComponent<Ondravex::Decoration::OXDecorationRotateTool>();
            // Last, so that the controls, the hub, the counter and the tool are in place when the
            // root comes alive.
            root->gameObject().SetActive(true);
        }
    }
}

// The same name stands in the build list in scenes/build_list.cpp; rename both together.
const engine::SceneRegistration kDecorationTest("DecorationTest", &BuildDecorationTest);

}  // namespace
