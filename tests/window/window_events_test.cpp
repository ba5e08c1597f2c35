// What the window's events do to the game: closing it quits through the
// application's quit path, a resize relayouts the canvases.

#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/input/input_system.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

struct QuitRecorder : engine::Behaviour {
    std::vector<std::string>* calls = nullptr;
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

class WindowEventsTest : public WindowTest {};

TEST_F(WindowEventsTest, ClosingTheWindowQuitsThroughTheApplication) {
    for (const auto event :
         {engine::Window::Simulated::CloseButton, engine::Window::Simulated::AltF4}) {
        SCOPED_TRACE(event == engine::Window::Simulated::CloseButton ? "close button" : "Alt+F4");
        engine::Application::Reset();
        std::vector<std::string> calls;
        engine::GameObject& object = engine::GameObject::Create("Listener");
        object.AddComponent<QuitRecorder>().calls = &calls;
        EXPECT_EQ(runner->RunFrames(2), 2);
        window.Post(event);
        // The frame loop ends without running the frames it was asked for.
        EXPECT_EQ(runner->RunFrames(50), 0);
        EXPECT_TRUE(engine::Application::quitRequested());
        EXPECT_EQ(calls, std::vector<std::string>{"quit"});
        engine::DestroyImmediate(&object);
    }
}

TEST_F(WindowEventsTest, AResizeReachesScreenAndRefitsTheCanvases) {
    engine::GameObject& object = engine::GameObject::CreateUI("Canvas");
    object.AddComponent<engine::Canvas>();
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    ASSERT_EQ(rect.rect().Size(), engine::Vector2(kWidth, kHeight));

    window.RequestSize(400, 300);
    for (int i = 0; i < 100 && engine::Screen::width() != 400; ++i) runner->RunFrames(1);
    EXPECT_EQ(engine::Screen::width(), 400);
    EXPECT_EQ(engine::Screen::height(), 300);
    EXPECT_EQ(rect.rect().Size(), engine::Vector2(400, 300));
    runner->RunFrames(1);
    EXPECT_EQ(runner->lastFrame().width, 400);
    EXPECT_EQ(runner->lastFrame().height, 300);
}

TEST_F(WindowEventsTest, KeysAndTheMouseReachTheInputStepInScreenPixels) {
    const engine::DeviceState& devices = engine::InputSystem::devices();
    window.Post(engine::Window::Simulated::SpaceDown);
    runner->RunFrames(1);
    EXPECT_TRUE(devices.key(engine::KeyCode::Space).down);
    EXPECT_TRUE(devices.key(engine::KeyCode::Space).held);
    runner->RunFrames(1);
    EXPECT_FALSE(devices.key(engine::KeyCode::Space).down);
    EXPECT_TRUE(devices.key(engine::KeyCode::Space).held);
    window.Post(engine::Window::Simulated::SpaceUp);
    // Window points count from the upper left; the game's pixels from the lower left.
    window.PostMouseButton(30, 40, true);
    runner->RunFrames(1);
    EXPECT_TRUE(devices.key(engine::KeyCode::Space).up);
    EXPECT_TRUE(devices.key(engine::KeyCode::Mouse0).down);
    EXPECT_EQ(devices.mousePosition(), engine::Vector2(30, kHeight - 40));
    // The first point the window reports places the pointer: no look turn
    // from the corner to wherever the cursor sat when the window opened.
    EXPECT_EQ(devices.mouseDelta(), engine::Vector2::zero);
    window.PostMouseButton(50, 40, false);
    runner->RunFrames(1);
    EXPECT_TRUE(devices.key(engine::KeyCode::Mouse0).up);
    EXPECT_EQ(devices.mouseDelta(), engine::Vector2(20, 0));
}

}  // namespace
}  // namespace window_testing
