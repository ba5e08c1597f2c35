#pragma once
// Plays screen transitions: each show copies its screen under the controller,
// covers the view, reports the half and the completion, and uncovers it
// again. Made once per process by the first UI root and kept across scene
// loads with its running transitions, so a load at the half finishes over
// the new scene. It is listed among the menus but never counts as open.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sequence_player.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "ui/menu_controller.hpp"
#include "ui/transition/transition_player.hpp"
#include "ui/transition/transition_screen.hpp"

namespace Ondravex::UI::Transitions {

struct TransitionScreenInfo {
    std::string Key;
    engine::Ref<TransitionScreen> Screen;
};

class TransitionController : public MenuController {
public:
    // Progress from 0 to 1; the transition ends once it reaches 1.
    using Progress = std::function<float()>;

    std::vector<TransitionScreenInfo> Screens;
    // The hidden "Pool"; no screen is ever put back into it, each show makes a copy.
    engine::Ref<engine::GameObject> poolParent;
    std::vector<engine::Ref<TransitionScreen>> pool;

    // A new copy of the screen registered under the key, under the
    // controller, transparent; null (logged) for an unknown key.
    virtual TransitionScreen* GetScreen(const std::string& key);
    virtual void OnDuplicateKey(const std::string& key);

    // Called by the UI root that makes the controller: registers the screens
    // in Transition::screens and makes the pool.
    void Init();

    // Fades of at most maxFadeDuration each; when the two fades fill the
    // duration they follow the main progress, otherwise they run on their own.
    std::shared_ptr<TransitionPlayer> Show(const std::string& screenKey, float maxFadeDuration,
                                           float duration);
    std::shared_ptr<TransitionPlayer> Show(const std::string& screenKey, float fadeDuration,
                                           Progress progress);

private:
    // The player of a new screen copy, or one with no screen when the key is unknown.
    std::shared_ptr<TransitionPlayer> Begin(const std::string& key);
    void Run(const std::shared_ptr<TransitionPlayer>& player, engine::Routine routine);
    engine::Routine Timed(std::shared_ptr<TransitionPlayer> player, float maxFadeDuration,
                          float duration);
    engine::Routine Driven(std::shared_ptr<TransitionPlayer> player, float fadeDuration,
                           Progress progress);
    void TimedStep(TransitionPlayer& player, float t, bool manual, float fadeDuration,
                   SequencePlayer fadeIn);
    void DrivenStep(TransitionPlayer& player, float progress, float fadeDuration,
                    SequencePlayer fadeIn);
    // Runs the completion, then removes the screen at once or after a fade-out.
    void Complete(TransitionPlayer& player, bool fadeOut, float fadeDuration,
                  SequencePlayer fadeIn);
};

}  // namespace Ondravex::UI::Transitions
