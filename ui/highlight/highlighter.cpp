/*
 * Builds a tutorial from chained calls and plays it step by step as a routine on the scene's
 * overlay. Then, Wait and WaitUntil append steps, and the setters change the last one; Start
 * claims the overlay and launches Play, which walks the list by currentHighlightIndex. Each
 * playing of a step has its own StepRun in current_, and after a wait or callback the routine asks
 * Plays whether that run still counts, since a stop, skip or restart may have come in between. A
 * second routine watches the skip condition and replaces the player when it fires.
 */
#include "ui/highlight/highlighter.hpp"

#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "ui/highlight/highlight_ui.hpp"

namespace Ondravex::UI::Highlight {

// What one playing of one step has come to.
struct Highlighter::StepRun {
    // Keeps the step alive while a routine is suspended in it.
    std::shared_ptr<HighlightSequenceItem> item;
    // Set by Skip; from then on Plays is false for this run.
    bool skipped = false;
    // Set when the frame has arrived, or at once for a step that moves no frame.
    bool ready = false;
    // Set by the click listeners and polled by Play, so the step ends in the routine and not
    // inside the click.
    bool clicked = false;
    // The marker on the target's own click event, withdrawn when the step is over.
    ClickEventRef markedEvent;
    engine::ListenerToken marker;

    // Can run more than once for a step: the emptied reference turns later calls into nothing.
    void Withdraw() {
        if (engine::Event<>* event = markedEvent.Get()) event->RemoveListener(marker);
        markedEvent = {};
    }
};

namespace {

// Authored messages write a line break as the two characters \ and n.
std::string WithLineBreaks(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        // The four characters a, \, n, b become three, with a real line break in the middle. A
        // backslash at the very end has no partner and is copied as it is.
        if (message[i] == '\\' && i + 1 < message.size() && message[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

// Runs a copy: a callback may replace itself while it runs.
void Call(const HighlightSequenceItem::Callback& callback) {
    if (callback) HighlightSequenceItem::Callback{callback}();
}

void SetShown(const engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject().SetActive(shown);
}

void RemoveClickListeners(const engine::Ref<engine::Button>& button) {
    if (button) button->onClick.RemoveAllListeners();
}

// What a framed step leaves behind when it ends, played through or skipped.
void ApplyEnd(HighlightUI& overlay, const TargetedHighlight& step) {
    if (step.ClearVisualOnEnd) overlay.HideVisuals();
    if (step.DisableOnEnd) overlay.Disable();
}

}  // namespace

// The sequence has to live in a shared_ptr because the chain calls and Start use shared_from_this.
// Without a registered overlay UIHighlighter stays empty, the chain can still be built, and Start
// reports the problem.
Highlighter::Ptr Highlighter::Show() {
    auto sequence = std::make_shared<Highlighter>(Key{});
    if (Instance::Has<HighlightUI>()) sequence->UIHighlighter = Instance::Get<HighlightUI>();
    return sequence;
}

Highlighter::Ptr Highlighter::Then(TargetedHighlight item) {
    // Looks at OnClickButton alone. FuncOnClickButton is resolved later, in Play, so a step that
    // has just the function becomes a five-second wait unless its action is passed explicitly.
    if (item.OnClickButton) return Then(std::move(item), HighlightAction::ClickOnHighlight, 0.0f);
    return Then(std::move(item), HighlightAction::Wait, 5.0f);
}

Highlighter::Ptr Highlighter::Then(TargetedHighlight item, HighlightAction action) {
    return Then(std::move(item), action, 5.0f, std::string());
}

Highlighter::Ptr Highlighter::Then(TargetedHighlight item, HighlightAction action,
                                   float waitDelay) {
    return Then(std::move(item), action, waitDelay, std::string());
}

Highlighter::Ptr Highlighter::Then(TargetedHighlight item, HighlightAction action,
                                   std::string message) {
    return Then(std::move(item), action, 5.0f, std::move(message));
}

// The other forms end here. The message, action and delay passed in overwrite what the item
// already held, so setting those fields on it beforehand has no effect.
Highlighter::Ptr Highlighter::Then(TargetedHighlight item, HighlightAction action, float waitDelay,
                                   std::string message) {
    item.HighlightMessage = std::move(message);
    item.ActionType = action;
    item.WaitDelay = waitDelay;
    TargetHighlights.push_back(std::make_shared<TargetedHighlight>(std::move(item)));
    return shared_from_this();
}

// Wait(0) ends at once: Play takes a delay not above 0 as a request for the predicate, and none is
// set.
Highlighter::Ptr Highlighter::Wait(float waitDelay) {
    auto delay = std::make_shared<HighlightDelay>();
    delay->WaitDelay = waitDelay;
    TargetHighlights.push_back(std::move(delay));
    return shared_from_this();
}

// WaitDelay keeps its negative default, which is what makes Play test the predicate.
Highlighter::Ptr Highlighter::WaitUntil(Predicate predicate) {
    auto delay = std::make_shared<HighlightDelay>();
    delay->WaitPredicate = std::move(predicate);
    TargetHighlights.push_back(std::move(delay));
    return shared_from_this();
}

// The list keeps ownership of the returned step. Null means the error has already been logged, so
// callers just skip their change.
HighlightSequenceItem* Highlighter::Last(const char* call) {
    if (TargetHighlights.empty()) {
        engine::Log::Error(std::string("Highlight sequence is empty: ") + call +
                           " needs a highlight before it");
        return nullptr;
    }
    return TargetHighlights.back().get();
}

Highlighter::Ptr Highlighter::DisableOnce() {
    HighlightSequenceItem* last = Last("DisableOnce");
    // The cast gives null for a missing step as well as for a delay; the second test tells them
    // apart, so an empty list is logged once.
    if (auto* step = dynamic_cast<TargetedHighlight*>(last)) {
        step->DisableOnEnd = true;
    } else if (last != nullptr) {
        engine::Log::Error("Error disable highlight once, the last highlight is a highlight delay");
    }
    return shared_from_this();
}

Highlighter::Ptr Highlighter::SetMessagePosition(HighlightMessagePosition position) {
    HighlightSequenceItem* last = Last("SetMessagePosition");
    if (auto* step = dynamic_cast<TargetedHighlight*>(last)) {
        step->MessagePosition = position;
    } else if (last != nullptr) {
        engine::Log::Error(
            "Error setting target highlight position, the last highlight is a highlight delay");
    }
    return shared_from_this();
}

// Replaces an earlier callback of the same step; callbacks do not add up.
Highlighter::Ptr Highlighter::OnStarted(Callback callback) {
    if (HighlightSequenceItem* last = Last("OnStarted")) last->OnStarted = std::move(callback);
    return shared_from_this();
}

Highlighter::Ptr Highlighter::OnEnded(Callback callback) {
    if (HighlightSequenceItem* last = Last("OnEnded")) last->OnEnded = std::move(callback);
    return shared_from_this();
}

Highlighter::Ptr Highlighter::SkipOn(Predicate breakCondition) {
    if (HighlightSequenceItem* last = Last("SkipOn")) last->ShouldBreak = std::move(breakCondition);
    return shared_from_this();
}

// Belongs to the whole sequence, so it needs no step before it. It runs after the last step and
// also when Stop ends the sequence early.
Highlighter::Ptr Highlighter::OnCompleted(Callback callback) {
    onCompleted = std::move(callback);
    return shared_from_this();
}

void Highlighter::Start() {
    HighlightUI* overlay = UIHighlighter.Get();
    if (overlay == nullptr) {
        engine::Log::Error("Highlight not started: this scene has no HighlightUI");
        return;
    }
    // Playing is tested first, so Use is not called again by a running sequence. Once Use
    // succeeds, the overlay shares ownership, and the caller may drop the chain.
    if (Playing || !overlay->Use(shared_from_this())) {
        engine::Log::Error("Highlight Already Played");
        return;
    }
    currentHighlightIndex = 0;
    // Has to be set before the player starts: its first steps run inside the call, and Plays would
    // reject them.
    Playing = true;
    StartPlayer(*overlay);
}

void Highlighter::Stop() {
    if (!Playing) return;
    // Releasing the overlay may drop the last other hold on this sequence.
    const std::shared_ptr<Highlighter> keep = shared_from_this();
    Playing = false;
    // With current_ emptied, Plays is false for routines still holding the old run.
    if (const std::shared_ptr<StepRun> run = std::exchange(current_, nullptr)) run->Withdraw();
    if (HighlightUI* overlay = UIHighlighter.Get()) {
        overlay->StopRoutine(std::exchange(breakCheckRoutine, {}));
        overlay->StopRoutine(std::exchange(player_, {}));
        overlay->UnUse(keep);
    }
    // Comes last, when Playing is off and the overlay is released, so the callback can start this
    // or another sequence.
    Call(onCompleted);
}

// Comparing the run matters after a restart: if a callback calls Stop and then Start, Playing is
// true again, but current_ is a new run and the old routine has to leave.
bool Highlighter::Plays(const StepRun& run) const {
    return Playing && current_.get() == &run && !run.skipped;
}

void Highlighter::StartPlayer(HighlightUI& overlay) {
    const engine::RoutineHandle player = overlay.StartHighlight(Play(shared_from_this()));
    // The first steps run inside the call; one that ended or restarted the
    // sequence there has left its own player in place.
    if (player.IsRunning()) player_ = player;
}

void Highlighter::StopWatcher() {
    if (HighlightUI* overlay = UIHighlighter.Get())
        overlay->StopRoutine(std::exchange(breakCheckRoutine, {}));
}

void Highlighter::Skip(const std::shared_ptr<StepRun>& run) {
    HighlightUI* overlay = UIHighlighter.Get();
    if (overlay == nullptr) return;
    // The player is stopped before anything else, so it cannot finish the same step and run
    // OnEnded a second time.
    run->skipped = true;
    overlay->StopRoutine(std::exchange(player_, {}));
    run->Withdraw();
    if (const auto* step = dynamic_cast<const TargetedHighlight*>(run->item.get()))
        ApplyEnd(*overlay, *step);
    Call(run->item->OnEnded);
    // The end callback may have stopped or restarted the sequence.
    if (!Playing || current_ != run) return;
    ++currentHighlightIndex;
    // Fetched again because the end callback may have destroyed the overlay.
    if ((overlay = UIHighlighter.Get()) != nullptr) StartPlayer(*overlay);
}

engine::Routine Highlighter::WatchSkip(std::shared_ptr<Highlighter> self,
                                       std::shared_ptr<StepRun> run) {
    while (true) {
        // Waiting first means the condition is tested from the frame after the step began.
        co_await engine::NextFrame{};
        if (!self->Plays(*run)) co_return;
        if (run->item->ShouldBreak()) {
            self->Skip(run);
            co_return;
        }
    }
}

// The pointer is taken by value so that the routine's own copy keeps the sequence alive across its
// waits. Each pass of the loop plays one step; leaving the routine early is right whenever Plays
// is false, because whatever ended the run has taken over.
engine::Routine Highlighter::Play(std::shared_ptr<Highlighter> self) {
    while (true) {
        self->StopWatcher();
        HighlightUI* overlay = self->UIHighlighter.Get();
        if (overlay == nullptr) co_return;
        const int index = self->currentHighlightIndex;
        // Past the last step, or with an empty list, the sequence is complete. Stop then finds the
        // overlay already released and runs onCompleted.
        if (index < 0 || index >= static_cast<int>(self->TargetHighlights.size())) {
            overlay->UnUse(self);
            self->Stop();
            co_return;
        }
        // Made anew for each playing, so a late callback from an earlier step sets flags on its
        // own run and cannot end this one.
        const auto run = std::make_shared<StepRun>();
        run->item = self->TargetHighlights[static_cast<std::size_t>(index)];
        self->current_ = run;
        // Started after current_ is set, since the watcher quits when Plays does not recognise its
        // run.
        if (run->item->ShouldBreak)
            self->breakCheckRoutine = overlay->StartHighlight(WatchSkip(self, run));

        if (const auto* delay = dynamic_cast<const HighlightDelay*>(run->item.get())) {
            // A positive delay wins over a predicate when both are set.
            if (delay->WaitDelay > 0.0f) {
                co_await engine::WaitForSeconds(delay->WaitDelay);
            } else if (delay->WaitPredicate) {
                while (!delay->WaitPredicate()) {
                    co_await engine::NextFrame{};
                }
            }
            if (!self->Plays(*run)) co_return;
            Call(delay->OnEnded);
            if (!self->Plays(*run)) co_return;
            ++self->currentHighlightIndex;
            continue;
        }

        // The chain calls add two kinds of step, so what is not a delay is a TargetedHighlight.
        auto& step = static_cast<TargetedHighlight&>(*run->item);
        // The steps share these two buttons, and listeners from the previous one would mark the
        // wrong run.
        RemoveClickListeners(overlay->HighlightButton);
        RemoveClickListeners(overlay->ContinueButton);
        // Resolved when the step plays, so a control that did not exist when the chain was built
        // can still be found.
        if (step.FuncTargetRect) step.TargetRect = step.FuncTargetRect();
        if (step.FuncOnClickButton) step.OnClickButton = step.FuncOnClickButton();
        const engine::Ref<engine::RectTransform> target = step.TargetRect;
        // Style 0 shows no frame, and with it a step may do without a target.
        const bool blank = step.CustomStyle == 0;
        // Without a target only the dark background can be shown.
        if (!target && !blank) {
            ++self->currentHighlightIndex;
            continue;
        }

        // A target that is gone never shows: the tutorial waits there until skipped.
        if (target && !target->gameObject().activeInHierarchy()) {
            // The reference is tested on each pass because the target may be destroyed during the
            // wait.
            while (!target || !target->gameObject().activeInHierarchy()) {
                co_await engine::NextFrame{};
            }
            if (!self->Plays(*run)) co_return;
        }
        // Runs before the frame moves. The callback may stop the sequence or destroy the overlay
        // or the target, so all three are checked again afterwards.
        Call(step.OnStarted);
        if (!self->Plays(*run) || (overlay = self->UIHighlighter.Get()) == nullptr) co_return;
        if (blank || !target) {
            run->ready = true;
        } else {
            // The callback may come before SetHighlight returns, as with a LerpDuration of 0;
            // ready is then already true and no frame is lost waiting.
            overlay->SetHighlight(*target.Get(), [run] { run->ready = true; });
        }

        // An earlier step may have hidden the overlay through DisableOnEnd or its visuals through
        // ClearVisualOnEnd.
        overlay->Enable();
        overlay->ShowVisuals();
        SetShown(overlay->MessageText.Get(), !step.HighlightMessage.empty());
        SetShown(overlay->ContinueButton.Get(), step.ActionType == HighlightAction::ClickContinue);
        SetShown(overlay->Highlighter.Get(), !blank);
        overlay->SetMessagePosition(step.MessagePosition);
        if (engine::Text* label = overlay->MessageText.Get())
            label->text = WithLineBreaks(step.HighlightMessage);

        // The click listeners below are added after the frame arrives, so a click during the
        // movement does not finish the step.
        if (!run->ready) {
            while (!run->ready) {
                co_await engine::NextFrame{};
            }
            if (!self->Plays(*run) || (overlay = self->UIHighlighter.Get()) == nullptr) co_return;
        }

        const engine::Ref<HighlightUI> owner = overlay;
        switch (step.ActionType) {
            case HighlightAction::ClickContinue:
                RemoveClickListeners(overlay->HighlightButton);
                if (engine::Button* next = overlay->ContinueButton.Get())
                    next->onClick.AddListener(*overlay, [run] { run->clicked = true; });
                break;
            case HighlightAction::ClickOnHighlight: {
                const ClickEventRef control = step.OnClickButton;
                // Goes on both the frame's button and the control's own event, so a click through
                // either counts. It holds the overlay by reference because the control's event may
                // outlive it.
                auto marker = [run, owner] {
                    run->clicked = true;
                    if (HighlightUI* live = owner.Get())
                        RemoveClickListeners(live->HighlightButton);
                    run->Withdraw();
                };
                // The frame's button receives the click in the control's place, so a second
                // listener passes it on to the control's event.
                if (engine::Button* frame = overlay->HighlightButton.Get()) {
                    frame->onClick.AddListener(*overlay, marker);
                    frame->onClick.AddListener(*overlay, [control] {
                        if (engine::Event<>* click = control.Get()) click->Invoke();
                    });
                }
                // The reference and token are kept in the run, so Withdraw can remove just this
                // marker and leave the control's other listeners in place.
                if (engine::Event<>* click = control.Get()) {
                    run->markedEvent = control;
                    run->marker = click->AddListener(*overlay, marker);
                }
                break;
            }
            default:
                break;
        }
        if (step.ActionType == HighlightAction::ClickContinue ||
            step.ActionType == HighlightAction::ClickOnHighlight) {
            while (!run->clicked) {
                co_await engine::NextFrame{};
            }
        } else {
            // For the two click actions WaitDelay is not used.
            co_await engine::WaitForSeconds(step.WaitDelay);
        }

        if (!self->Plays(*run) || (overlay = self->UIHighlighter.Get()) == nullptr) co_return;
        // Same order as in Skip: the marker goes and the overlay takes its end state before
        // OnEnded, so the callback sees the step as finished.
        run->Withdraw();
        ApplyEnd(*overlay, step);
        Call(step.OnEnded);
        if (!self->Plays(*run)) co_return;
        // Advances after the check: had OnEnded restarted the sequence, the new player's index
        // would move from under it and a step would be missed.
        ++self->currentHighlightIndex;
    }
}

}  // namespace Ondravex::UI::Highlight
