#pragma once
// The caller's handle on one running transition. Configure it right after
// Show: the first step comes a frame later, so nothing set here is missed.
// Every setter returns the same player, so calls chain.

#include <functional>
#include <string>

#include "core/sequence_player.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace Ondravex::UI::Transitions {

class TransitionScreen;

class TransitionPlayer {
public:
    using Callback = std::function<void()>;
    using TextGetter = std::function<std::string()>;

    // Run once, when the screen fully covers the view.
    TransitionPlayer& OnHalf(Callback callback);
    // Run once, near the end, as the screen starts to uncover the view.
    TransitionPlayer& OnCompleted(Callback callback);
    // The label is refreshed from the getter on every step.
    TransitionPlayer& SetText(TextGetter getter);
    TransitionPlayer& HideProgressbar();
    TransitionPlayer& HideLabel();

    // The main sequence of a timed transition; empty otherwise.
    SequencePlayer transitionSequence;
    // The screen copy and its parts; all null when no transition started.
    engine::Ref<TransitionScreen> Screen;
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::CanvasGroup> Fader;
    engine::Ref<engine::Text> LabelText;
    Callback onHalf;
    Callback onCompleted;
    TextGetter GetText = [] { return std::string("Loading . . ."); };
    bool reachedHalf = false;
    bool completed = false;
};

}  // namespace Ondravex::UI::Transitions
