/*
 * Runs one toast panel from a queue driven by timers. ShowAlert puts a message at the front and
 * shows it, or at the back when a toast is up. Show fills the panel and starts a timer; OnTimer
 * takes that message off the queue, then shows the next one or hides the panel. OnDestroy stops
 * the timers and leaves a copy of the queue on the session board, where the next presenter's Awake
 * picks it up.
 */
#include "ui/alert/single_alert.hpp"

#include <algorithm>
#include <typeinfo>

#include "core/delay.hpp"
#include "core/session_message.hpp"
#include "engine/app/application.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::UI::Alert::Controller {

namespace {

constexpr std::string_view kShowedParameter = "Showed";
constexpr std::string_view kScaleTrigger = "Scale";

struct TypeStyle {
    std::string_view sound;
    engine::Color color;
};

}  // namespace

void SingleAlert::Awake() {
    if (engine::Application::isPlaying() && SessionMessage::Has(kQueueMessageKey))
        AdoptCarriedQueue();
}

void SingleAlert::AdoptCarriedQueue() {
    std::shared_ptr<AlertQueueMessage> message;
    try {
        // The type asked for has to match exactly what OnDestroy sends, a shared_ptr to the
        // message; another type throws instead of converting.
        message = SessionMessage::Get<std::shared_ptr<AlertQueueMessage>>(kQueueMessageKey);
    } catch (const std::bad_any_cast&) {
        engine::Log::Error("The session board holds something else than an alert queue under \"" +
                               std::string(kQueueMessageKey) + "\"; no alerts were carried over",
                           this);
        return;
    }
    if (!message) return;
    // The board keeps the same list, so what is shown here is gone from it too.
    state_.alertQueue = std::shared_ptr<AlertQueue>(message, &message->Queues);
    // The loop below and Show dereference entries without a test, so null ones go first.
    std::erase_if(*state_.alertQueue,
                  [](const std::shared_ptr<AlertInfo>& entry) { return !entry; });
    // No timer of this scene will end a toast forced in the last one: carried
    // entries wait their turn like any other, or the queue could stall.
    for (const std::shared_ptr<AlertInfo>& entry : *state_.alertQueue) entry->ForceShow = false;
    if (state_.showed || state_.alertQueue->empty()) return;
    // Taken off the list before it is shown, unlike a toast from ShowAlert, so it is not carried
    // on to yet another scene. OnTimer then finds nothing to erase and goes on to the next entry.
    const std::shared_ptr<AlertInfo> first = state_.alertQueue->front();
    state_.alertQueue->erase(state_.alertQueue->begin());
    Show(first);
}

void SingleAlert::ShowAlert(AlertInfo alertInfo) {
    // Shared so that the queue and the timer refer to the same object: OnTimer looks it up by
    // pointer, which keeps two messages with equal text apart.
    auto entry = std::make_shared<AlertInfo>(std::move(alertInfo));
    AlertQueue& queue = *state_.alertQueue;
    engine::Animator* animator = Animator.Get();
    if (entry->ForceShow) {
        // Scale marks a change of message on a panel already up; a first toast gets by with Showed
        // alone.
        if (animator != nullptr && animator->GetBool(kShowedParameter))
            animator->SetTrigger(kScaleTrigger);
        queue.insert(queue.begin(), entry);
        Show(entry);
        return;
    }
    if (state_.showed) {
        queue.push_back(std::move(entry));
        return;
    }
    queue.insert(queue.begin(), entry);
    Show(entry);
}

void SingleAlert::Show(const std::shared_ptr<AlertInfo>& alertInfo) {
    // A value outside the four cases keeps this white and the info sound.
    TypeStyle style{"Alert_Info", engine::Color(1, 1, 1, 1)};
    switch (alertInfo->Type) {
        case AlertType::Success:
            style = {"Alert_Success", SuccessColor};
            break;
        case AlertType::Info:
            style = {"Alert_Info", InfoColor};
            break;
        case AlertType::Warning:
            style = {"Alert_Warning", WarningColor};
            break;
        case AlertType::Error:
            style = {"Alert_Error", ErrorColor};
            break;
    }
    engine::Text* label = Text.Get();
    if (label != nullptr) label->color = style.color;
    PlaySound(style.sound);

    if (label != nullptr) label->text = alertInfo->Text;
    if (engine::Image* image = Icon.Get()) {
        image->sprite = alertInfo->Icon;
        image->gameObject().SetActive(static_cast<bool>(alertInfo->Icon));
    }
    if (alertInfo->OnPoppedUp) alertInfo->OnPoppedUp();

    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kShowedParameter, true);
    state_.showed = true;

    // The callback is built before Wait returns its player, so a number ties the two together and
    // lets OnTimer drop the right record.
    const std::uint64_t timer = ++state_.lastTimer;
    state_.delayPlayer =
        Delay::Wait(*this, AlertDuration, [this, timer, alertInfo] { OnTimer(timer, alertInfo); });
    state_.timers.emplace_back(timer, state_.delayPlayer);
}

// With AlertDuration 5, take A shown at 0 s, B waiting, and F forced at 2 s: the queue is F, A, B.
// At 5 s A's timer removes A and leaves F alone; at 7 s F's timer removes F and shows B.
void SingleAlert::OnTimer(std::uint64_t timer, const std::shared_ptr<AlertInfo>& alertInfo) {
    std::erase_if(state_.timers, [timer](const auto& entry) { return entry.first == timer; });
    AlertQueue& queue = *state_.alertQueue;
    if (auto it = std::find(queue.begin(), queue.end(), alertInfo); it != queue.end())
        queue.erase(it);
    engine::Animator* animator = Animator.Get();
    if (queue.empty()) {
        if (animator != nullptr) animator->SetBool(kShowedParameter, false);
        state_.showed = false;
        return;
    }
    // A forced toast is up and its own timer will end it.
    if (queue.front()->ForceShow) return;
    // Held by its own pointer, since OnPoppedUp may push a message and move the queue's storage
    // during Show.
    const std::shared_ptr<AlertInfo> next = queue.front();
    Show(next);
    if (animator != nullptr) animator->SetTrigger(kScaleTrigger);
}

void SingleAlert::OnDestroy() {
    // The timer callbacks capture this, so none may outlive the presenter. A forced toast leaves
    // the replaced one's timer running, so stopping delayPlayer alone would not be enough.
    for (auto& [timer, player] : state_.timers) player.Stop();
    state_.timers.clear();
    state_.delayPlayer = {};
    if (state_.alertQueue->empty() || !engine::Application::isPlaying()) return;
    // The board gets its own copy, without the callbacks, which belong to this scene.
    auto message = std::make_shared<AlertQueueMessage>();
    // A toast still on screen is normally in the list too, so it is carried over with the waiting
    // ones.
    for (const std::shared_ptr<AlertInfo>& entry : *state_.alertQueue)
        message->Queues.push_back(
            std::make_shared<AlertInfo>(AlertInfo{.Type = entry->Type,
                                                  .Icon = entry->Icon,
                                                  .Text = entry->Text,
                                                  .ForceShow = entry->ForceShow,
                                                  .OnPoppedUp = nullptr}));
    SessionMessage::Send(kQueueMessageKey, message, true);
}

}  // namespace Ondravex::UI::Alert::Controller
