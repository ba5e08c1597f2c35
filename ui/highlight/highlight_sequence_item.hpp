#pragma once
// One step of a tutorial sequence, and the step that only waits: for some
// seconds or until a condition holds. Either kind can end early on its skip
// condition and runs its end callback when it ends.

#include <functional>

namespace Ondravex::UI::Highlight {

class HighlightSequenceItem {
public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;

    virtual ~HighlightSequenceItem() = default;

    // Tested once per frame while the step plays; true ends it early.
    Predicate ShouldBreak;
    // Never called for a delay step.
    Callback OnStarted;
    Callback OnEnded;
};

class HighlightDelay : public HighlightSequenceItem {
public:
    // Seconds; when not above 0 the step waits for WaitPredicate instead.
    float WaitDelay = -1.0f;
    // With neither set the step ends at once.
    Predicate WaitPredicate;
};

}  // namespace Ondravex::UI::Highlight
