/*
 * Keeps the callbacks and the label getter for the transition's later steps to use, while the two
 * hide calls switch off parts of the screen copy at once.
 */
#include "ui/transition/transition_player.hpp"

#include <utility>

#include "engine/object/game_object.hpp"
#include "ui/transition/transition_screen.hpp"

namespace Ondravex::UI::Transitions {

TransitionPlayer& TransitionPlayer::OnHalf(Callback callback) {
    // Setting it again replaces the earlier callback; the two are not chained.
    onHalf = std::move(callback);
    return *this;
}

TransitionPlayer& TransitionPlayer::OnCompleted(Callback callback) {
    onCompleted = std::move(callback);
    return *this;
}

TransitionPlayer& TransitionPlayer::SetText(TextGetter getter) {
    GetText = std::move(getter);
    return *this;
}

TransitionPlayer& TransitionPlayer::HideProgressbar() {
    // With an unknown key there is no screen, so nothing happens and the chain goes on.
    if (TransitionScreen* screen = Screen.Get())
        if (engine::GameObject* bar = screen->ProgressBarRoot.Get()) bar->SetActive(false);
    return *this;
}

TransitionPlayer& TransitionPlayer::HideLabel() {
    if (engine::Text* label = LabelText.Get()) label->gameObject().SetActive(false);
    return *this;
}

}  // namespace Ondravex::UI::Transitions
