// The player's test yard as it first reaches the screen: the main camera is
// the player's eyes, so the first frame looks ahead at the wall with the
// lit ground below it, not up into the sky.

#include <algorithm>

#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

using engine::Color;
using engine::Vector3;
namespace Solid = Gorlanveil::SolidPrefabs;

class TestSceneViewTest : public WindowTest {
protected:
    TestSceneViewTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        engine::InputActionAsset::LoadAll();
    }
    ~TestSceneViewTest() override { engine::SetContentFolder({}); }

    // A plain surface of that colour facing along the normal, lit as the
    // scene lights it.
    static engine::Color32 Lit(Color color, Vector3 normal) {
        Color light = engine::RenderSettings::ambientLight;
        if (const engine::Light* sun = engine::Light::directional()) {
            const float facing = std::max(Vector3::Dot(normal, -sun->transform().forward()), 0.0f);
            light = light + sun->color * (sun->intensity * facing);
        }
        return Bytes(Color(std::min(color.r * light.r, 1.0f), std::min(color.g * light.g, 1.0f),
                           std::min(color.b * light.b, 1.0f)));
    }
};

TEST_F(TestSceneViewTest, ThePlayerTestYardFirstShowsTheWallAheadAndTheGroundBelowIt) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("PlayerTest"));
    Show(1);
    ASSERT_NE(engine::Light::directional(), nullptr) << "the yard is lit by a sun";
    const engine::Color32 sky = Bytes(engine::RenderSettings::skyColor());
    const engine::Color32 centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(Near(centre, sky)) << "the eyes look into the sky";
    // The wall ahead faces the spawn point, its face 10 m off at eye height.
    EXPECT_TRUE(Near(centre, Lit(Solid::kBrick, {0, 0, -1})));
    const engine::Color32 ground = Lit(Solid::kGround, Vector3::up);
    EXPECT_FALSE(Near(ground, sky));
    for (const int y : {kHeight / 10, kHeight / 5, kHeight * 3 / 10}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(Pixel(kWidth / 2, y), ground));
    }
}

}  // namespace
}  // namespace window_testing
