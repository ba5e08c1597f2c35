#pragma once
// One tutorial sequence over the scene's overlay, built as a chain:
//
//   Highlighter::Show()
//       ->Then(sellButton, HighlightAction::ClickOnHighlight, "Tap to sell")
//       ->Wait(1)
//       ->Then(0, HighlightAction::ClickContinue, "Well done!")
//       ->OnCompleted(done)
//       ->Start();
//
// Steps play in order: a framed step waits for its target to show, frames
// it with its message and ends as its action says; a delay step waits.
// Only one sequence uses the overlay at a time. A playing sequence keeps
// itself alive, so the chain needs no owner; every building call hands back
// a share of the sequence, so a caller that keeps a chain's result keeps
// the sequence too.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "ui/highlight/highlight_sequence_item.hpp"
#include "ui/highlight/targeted_highlight.hpp"

namespace Ondravex::UI::Highlight {

class HighlightUI;

class Highlighter : public std::enable_shared_from_this<Highlighter> {
    // Sequences are only made by Show, always shared.
    struct Key {
        explicit Key() = default;
    };

public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;
    using Ptr = std::shared_ptr<Highlighter>;

    // A new empty sequence on the overlay registered in Instance now.
    static Ptr Show();
    explicit Highlighter(Key) {}

    // Ends on a click of the target when it has a click event, otherwise after 5 s.
    Ptr Then(TargetedHighlight item);
    Ptr Then(TargetedHighlight item, HighlightAction action);
    Ptr Then(TargetedHighlight item, HighlightAction action, float waitDelay);
    Ptr Then(TargetedHighlight item, HighlightAction action, std::string message);
    Ptr Then(TargetedHighlight item, HighlightAction action, float waitDelay, std::string message);
    // Seconds of scaled time.
    Ptr Wait(float waitDelay);
    Ptr WaitUntil(Predicate predicate);

    // These change the last step; on an empty sequence they log an error.
    // Hides the overlay when the last step ends; refused after a delay step.
    Ptr DisableOnce();
    // Refused after a delay step.
    Ptr SetMessagePosition(HighlightMessagePosition position);
    Ptr OnStarted(Callback callback);
    Ptr OnEnded(Callback callback);
    // Ends the last step early once the condition holds.
    Ptr SkipOn(Predicate breakCondition);

    // Run once when the sequence ends or is stopped.
    Ptr OnCompleted(Callback callback);

    // Plays from the first step; refused ("Highlight Already Played") while
    // this sequence plays or another one uses the overlay.
    void Start();
    // Ends the step being played and its skip watcher, releases the overlay
    // and runs the completion; nothing when not playing.
    void Stop();

    std::vector<std::shared_ptr<HighlightSequenceItem>> TargetHighlights;
    bool Playing = false;
    engine::Ref<HighlightUI> UIHighlighter;
    int currentHighlightIndex = 0;
    Callback onCompleted;
    // The skip watcher of the step being played.
    engine::RoutineHandle breakCheckRoutine;

private:
    struct StepRun;

    static engine::Routine Play(std::shared_ptr<Highlighter> self);
    static engine::Routine WatchSkip(std::shared_ptr<Highlighter> self,
                                     std::shared_ptr<StepRun> run);

    HighlightSequenceItem* Last(const char* call);
    // This run is the one playing, and it was not skipped.
    bool Plays(const StepRun& run) const;
    void StartPlayer(HighlightUI& overlay);
    void StopWatcher();
    void Skip(const std::shared_ptr<StepRun>& run);

    std::shared_ptr<StepRun> current_;
    engine::RoutineHandle player_;
};

}  // namespace Ondravex::UI::Highlight
