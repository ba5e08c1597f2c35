/*
 * Builds actions from short descriptions and turns their callbacks into lines of text that a test
 * can compare whole. Add puts an action and its bindings into a map, Watch connects its three
 * events to the journal, and Frame empties the journal, runs one frame and returns what arrived.
 * Callbacks raised between frames are journaled too, so a test must read them before the next
 * Frame.
 */
#pragma once
// A fresh engine with an action asset built in code, and a journal of what
// the watched actions report: "<action>.<phase> <value>".

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_action_asset.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {

// Adding 0.0f turns a negative zero into plain zero, which would otherwise print as "-0". Three
// significant digits show 0.70710 as 0.707.
inline std::string ShowValue(Vector2 value, bool isVector) {
    if (isVector) return fmt::format("({:.3g}, {:.3g})", value.x + 0.0f, value.y + 0.0f);
    return fmt::format("{:.3g}", value.x + 0.0f);
}

// A single number travels in x with y at zero, so both overloads print through the same code.
inline std::string ShowValue(const InputValue& value, bool isVector) {
    return isVector ? ShowValue(value.Get<Vector2>(), true)
                    : ShowValue({value.Get<float>(), 0}, false);
}

inline InputBinding Path(std::string path, std::string groups = {}) {
    return {.path = std::move(path), .groups = std::move(groups)};
}

inline InputBinding Composite(std::string up, std::string down, std::string left, std::string right,
                              std::string groups = {}) {
    return {.composite = "2DVector",
            .up = std::move(up),
            .down = std::move(down),
            .left = std::move(left),
            .right = std::move(right),
            .groups = std::move(groups)};
}

inline InputBinding Wasd(std::string groups = {}) {
    return Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d",
                     std::move(groups));
}

class InputTest : public testing_support::EngineTest {
protected:
    // The asset is declared before the map and so is built first, which the map reference into it
    // needs.
    InputTest()
        : asset(std::make_unique<InputActionAsset>("Test")), map(*asset->AddActionMap("Test")) {}

    // Uses the fixture's own map when no other is given. A refused binding fails the test.
    InputAction& Add(std::string name, InputActionType type, InputControlType control,
                     std::vector<InputBinding> bindings, InputActionMap* into = nullptr) {
        InputAction* action =
            (into != nullptr ? *into : map).AddAction(std::move(name), type, control);
        EXPECT_NE(action, nullptr);
        for (InputBinding& binding : bindings) {
            const auto problem = action->AddBinding(std::move(binding));
            // The streamed text is evaluated only when the check fails, so the problem is
            // dereferenced only when there is one.
            EXPECT_FALSE(problem) << problem->member << ": " << problem->problem;
        }
        return *action;
    }

    // Journals every callback of the action.
    void Watch(InputAction& action) {
        for (const auto& entry :
             {std::pair{&action.started, "started"}, std::pair{&action.performed, "performed"},
              std::pair{&action.canceled, "canceled"}}) {
            // Copied out of the loop entry, because the listener outlives the loop; the text it
            // points to is a literal and stays.
            const char* phase = entry.second;
            entry.first->AddListener([this, phase](const InputAction::CallbackContext& context) {
                const bool isVector =
                    context.action().expectedControlType() == InputControlType::Vector2;
                journal.push_back(fmt::format("{}.{} {}", context.action().name(), phase,
                                              ShowValue(context.value(), isVector)));
            });
        }
    }

    // Runs one frame and answers what it journaled.
    testing_support::Journal Frame() {
        journal.clear();
        RunFrames(1);
        return journal;
    }

    std::unique_ptr<InputActionAsset> asset;
    // Bound once to a map of the first asset; it does not follow when a test replaces the asset.
    InputActionMap& map;
    testing_support::Journal journal;
};

}  // namespace engine
