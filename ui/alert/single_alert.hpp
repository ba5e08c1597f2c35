#pragma once
// The ready-made toast presenter: one panel at a time with a coloured text,
// an optional icon and a sound by type, up for AlertDuration seconds. Later
// messages wait first in, first out; a forced one replaces the toast at once.
// Messages still waiting when the scene ends cross to the next scene's
// presenter on the session board ("SingleAlertQueues").

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/delay_player.hpp"
#include "engine/animation/animator.hpp"
#include "engine/math/color.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/alert/alert_controller.hpp"

namespace Ondravex::UI::Alert::Controller {

class SingleAlert : public AlertController {
public:
    static constexpr std::string_view kQueueMessageKey = "SingleAlertQueues";

    using AlertQueue = std::vector<std::shared_ptr<AlertInfo>>;

    // What crosses a scene load: the messages still queued, without their callbacks.
    struct AlertQueueMessage {
        AlertQueue Queues;
    };

    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Image> Icon;
    // With a bool "Showed" and a trigger "Scale".
    engine::Ref<engine::Animator> Animator;
    // Seconds each toast stays.
    float AlertDuration = 5.0f;
    engine::Color SuccessColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color InfoColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color WarningColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color ErrorColor{1.0f, 0.0f, 0.0f, 1.0f};

    // A toast is on screen.
    bool Showed() const { return state_.showed; }

    using AlertController::ShowAlert;
    void ShowAlert(AlertInfo alertInfo) override;

    void Awake() override;
    void OnDestroy() override;

private:
    // What the presenter is doing. A copy (the UI root copies the authored
    // template) starts idle with a queue and timers of its own, so the
    // presenter itself copies with the compiler's copy.
    struct RunState {
        // The toast on screen is normally the first entry; waiting ones follow.
        // Shared with the session board's message when it was adopted from there.
        std::shared_ptr<AlertQueue> alertQueue = std::make_shared<AlertQueue>();
        bool showed = false;
        // The timer of the toast on screen.
        Ondravex::DelayPlayer delayPlayer;
        // Every timer started and not yet fired, so all can be stopped at the end.
        std::vector<std::pair<std::uint64_t, Ondravex::DelayPlayer>> timers;
        std::uint64_t lastTimer = 0;

        RunState() = default;
        RunState(const RunState&) : RunState() {}
        // Taking another presenter's fields leaves this one's toasts as they are.
        RunState& operator=(const RunState&) { return *this; }
    };

    void Show(const std::shared_ptr<AlertInfo>& alertInfo);
    void OnTimer(std::uint64_t timer, const std::shared_ptr<AlertInfo>& alertInfo);
    void AdoptCarriedQueue();

    RunState state_;
};

}  // namespace Ondravex::UI::Alert::Controller
