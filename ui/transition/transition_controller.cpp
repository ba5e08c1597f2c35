/*
 * Covers the view with a copy of a keyed screen, runs the caller's callbacks at the half and near
 * the end, and removes the copy. Show has Begin make the screen and its player, and Run start a
 * routine, Timed or Driven, that waits one frame before stepping. Both step functions keep the bar
 * and label current and meet in Complete, which fades the screen out or destroys it at once. The
 * player is the shared state: its flags make each stage happen once, and its Screen reference,
 * null once the copy is gone, ends the work.
 */
#include "ui/transition/transition_controller.hpp"

#include <utility>

#include "core/ease.hpp"
#include "core/sequence.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/hidden_pool.hpp"
#include "ui/transition/transition.hpp"

namespace Ondravex::UI::Transitions {

namespace {

constexpr float kHalf = 0.5f;
constexpr float kCompletion = 0.98f;

// The fader, like the bar and the label, is optional: without it the timing and the callbacks go
// on and only the alpha is skipped.
void SetAlpha(const TransitionPlayer& player, float alpha) {
    if (engine::CanvasGroup* fader = player.Fader.Get()) fader->SetAlpha(alpha);
}

// Asks GetText anew on each step, so the text may change while the screen is up; without a label
// it is not called.
void RefreshLabel(const TransitionPlayer& player) {
    if (engine::Text* label = player.LabelText.Get(); label != nullptr && player.GetText)
        label->text = player.GetText();
}

void SetBar(const TransitionPlayer& player, float fill) {
    if (engine::Image* bar = player.Bar.Get()) bar->SetFillAmount(fill);
}

// The half runs once. Taken out before it runs, as the completion is, so a
// callback that replaces itself on its player is not destroyed mid-call.
void RunHalf(TransitionPlayer& player) {
    // Set even when there is no callback, so one assigned after the half is not run.
    player.reachedHalf = true;
    const TransitionPlayer::Callback half = std::exchange(player.onHalf, nullptr);
    if (half) half();
}

void RemoveScreen(const engine::Ref<TransitionScreen>& screen) {
    if (TransitionScreen* live = screen.Get()) engine::Destroy(&live->gameObject());
}

}  // namespace

void TransitionController::Init() {
    // Rebuilt from Screens each time, so no entry from an earlier Init stays behind.
    Transition::screens.clear();
    for (const TransitionScreenInfo& entry : Screens) {
        if (!entry.Screen) {
            engine::Log::Error("Transition screen \"" + entry.Key + "\" has no template; skipped",
                               this);
            continue;
        }
        // The first screen listed under a key wins; later ones are reported and skipped.
        if (Transition::screens.contains(entry.Key)) {
            OnDuplicateKey(entry.Key);
            continue;
        }
        Transition::screens.emplace(entry.Key, entry.Screen);
    }

    poolParent = &::Ondravex::UI::CreateHiddenPool(gameObject());
}

void TransitionController::OnDuplicateKey(const std::string& key) {
    engine::Log::Error("Found multiple transition screenwith the same key : " + key +
                       ", please specify unique key for each screen!!");
}

TransitionScreen* TransitionController::GetScreen(const std::string& key) {
    auto found = Transition::screens.find(key);
    const TransitionScreen* original =
        found != Transition::screens.end() ? found->second.Get() : nullptr;
    // Covers an unknown key and a template destroyed since Init alike.
    if (original == nullptr) {
        engine::Log::Error(
            "Cant show transition, no transition screen is registered under the key \"" + key +
                "\"",
            this);
        return nullptr;
    }
    // Appended under the controller, so a later transition is drawn over an earlier one.
    TransitionScreen& copy = engine::Instantiate(*original, &transform());
    copy.Key = key;
    if (engine::GameObject* bar = copy.ProgressBarRoot.Get()) bar->SetActive(true);
    if (engine::Text* label = copy.Label.Get()) label->gameObject().SetActive(true);
    // Made fully transparent before the copy is switched on, so it does not flash over the view
    // ahead of its fade-in.
    if (engine::CanvasGroup* fader = copy.FadeGroup.Get()) fader->SetAlpha(0);
    copy.gameObject().SetActive(true);
    return &copy;
}

std::shared_ptr<TransitionPlayer> TransitionController::Begin(const std::string& key) {
    auto player = std::make_shared<TransitionPlayer>();
    TransitionScreen* screen = GetScreen(key);
    // The player goes back without a Screen, which is how both Show overloads know not to start a
    // routine.
    if (screen == nullptr) return player;
    player->Screen = screen;
    player->Bar = screen->ProgressBar;
    player->Fader = screen->FadeGroup;
    player->LabelText = screen->Label;
    return player;
}

void TransitionController::Run(const std::shared_ptr<TransitionPlayer>& player,
                               engine::Routine routine) {
    if (StartRoutine(std::move(routine)).IsSet()) return;
    // Refused (the controller is inactive): no screen may be left covering the view.
    RemoveScreen(player->Screen);
    *player = TransitionPlayer();
}

std::shared_ptr<TransitionPlayer> TransitionController::Show(const std::string& screenKey,
                                                             float maxFadeDuration,
                                                             float duration) {
    std::shared_ptr<TransitionPlayer> player = Begin(screenKey);
    if (player->Screen) Run(player, Timed(player, maxFadeDuration, duration));
    return player;
}

std::shared_ptr<TransitionPlayer> TransitionController::Show(const std::string& screenKey,
                                                             float fadeDuration,
                                                             Progress progress) {
    // Tested before Begin, so a refused call leaves no screen copy behind.
    if (!progress) {
        engine::Log::Error("Cant show transition \"" + screenKey + "\" without a progress getter",
                           this);
        return std::make_shared<TransitionPlayer>();
    }
    std::shared_ptr<TransitionPlayer> player = Begin(screenKey);
    if (player->Screen) Run(player, Driven(player, fadeDuration, std::move(progress)));
    return player;
}

// The player is taken by value: the coroutine outlives the call that made it and must hold its own
// share across the wait.
engine::Routine TransitionController::Timed(std::shared_ptr<TransitionPlayer> player,
                                            float maxFadeDuration, float duration) {
    // The caller configures the player in the frame of the show.
    co_await engine::NextFrame();
    const TransitionScreen* screen = player->Screen.Get();
    // The screen may have been destroyed during the frame of waiting.
    if (screen == nullptr) co_return;
    // True when two full fades fit with time to spare, so they can run at their own length. With a
    // fade of 1, a duration of 3 gives 2 < 3 and separate fades; a duration of 2 gives 2 < 2,
    // false, and TimedStep derives the alpha from t instead.
    const bool manual = 2 * maxFadeDuration < duration;
    SequencePlayer fadeIn;
    if (manual)
        fadeIn = Sequence::Start(*this, maxFadeDuration, screen->fadeInEase,
                                 [fader = player->Fader](float eased) {
                                     if (engine::CanvasGroup* group = fader.Get())
                                         group->SetAlpha(eased);
                                 });
    // The step captures the shared pointer, so the player lives on even if the caller drops its
    // own.
    player->transitionSequence =
        Sequence::Start(*this, duration, [this, player, manual, maxFadeDuration, fadeIn](float t) {
            TimedStep(*player, t, manual, maxFadeDuration, fadeIn);
        });
}

void TransitionController::TimedStep(TransitionPlayer& player, float t, bool manual,
                                     float fadeDuration, SequencePlayer fadeIn) {
    const TransitionScreen* screen = player.Screen.Get();
    if (screen == nullptr) return;
    SetBar(player, t);
    // Each half of t is stretched to a full 0 to 1 for its ease. At t = 0.25 the fade-in is
    // evaluated at 0.5; at t = 0.75 the fade-out is too, and its result is taken from 1.
    if (!manual && !player.completed)
        SetAlpha(player, t < kHalf ? Ease::Evaluate(2 * t, screen->fadeInEase)
                                   : 1 - Ease::Evaluate(2 * (t - kHalf), screen->fadeOutEase));
    RefreshLabel(player);

    // Only the sequence's closing step reaches 1: it takes whatever is left,
    // so a transition too short to step between half and end still ends.
    const bool last = t >= 1;
    if (t >= kHalf && !player.reachedHalf) {
        // Full cover before the half callback, whatever the fade had reached, since callers swap
        // what lies behind the screen there.
        SetAlpha(player, 1);
        RunHalf(player);
        // Completion waits for a later step unless this is the last. Steps at 0.3, 0.99 and 1 give
        // the half at 0.99 and the completion at 1; steps at 0.3 and 1 give both at 1. The
        // callback may also have destroyed the screen.
        if (!last || !player.Screen) return;
    }
    if (t >= kCompletion && !player.completed) Complete(player, manual, fadeDuration, fadeIn);
}

engine::Routine TransitionController::Driven(std::shared_ptr<TransitionPlayer> player,
                                             float fadeDuration, Progress progress) {
    co_await engine::NextFrame();
    const TransitionScreen* screen = player->Screen.Get();
    if (screen == nullptr) co_return;
    const SequencePlayer fadeIn = Sequence::Start(*this, fadeDuration, screen->fadeInEase,
                                                  [fader = player->Fader](float eased) {
                                                      if (engine::CanvasGroup* group = fader.Get())
                                                          group->SetAlpha(eased);
                                                  });
    // After completion the loop goes on reading progress, keeping bar and label current, until the
    // fade-out removes the screen or a read reaches 1.
    while (player->Screen) {
        const float value = progress();
        DrivenStep(*player, value, fadeDuration, fadeIn);
        if (value >= 1) co_return;
        co_await engine::NextFrame();
    }
}

// Half and completion are tested in turn within one step, so a jump from 0.2 to 1 runs both
// callbacks in order. The fade length does not depend on progress, so completion here asks for a
// separate fade-out.
void TransitionController::DrivenStep(TransitionPlayer& player, float progress, float fadeDuration,
                                      SequencePlayer fadeIn) {
    // A read at or past 1 is the last one: it still gives the half and the
    // completion, however far the progress jumped.
    SetBar(player, progress);
    RefreshLabel(player);
    if (progress >= kHalf && !player.reachedHalf) {
        RunHalf(player);
        if (!player.Screen) return;
    }
    if (progress >= kCompletion && !player.completed) Complete(player, true, fadeDuration, fadeIn);
}

void TransitionController::Complete(TransitionPlayer& player, bool fadeOut, float fadeDuration,
                                    SequencePlayer fadeIn) {
    // Marked before the callback runs, so a further step cannot complete the player again.
    player.completed = true;
    // Neither callback runs again; dropping them frees whatever they hold,
    // the player itself included when a caller captured it.
    player.onHalf = nullptr;
    const TransitionPlayer::Callback completion = std::exchange(player.onCompleted, nullptr);
    if (completion) completion();
    // A fade-in still running would fight the fade-out over the alpha.
    fadeIn.Stop();
    // Read after the completion callback, which may have destroyed the screen.
    const TransitionScreen* screen = player.Screen.Get();
    if (screen == nullptr) return;
    // Without a separate fade-out, the alpha was already following t downwards, so the copy can go
    // at once.
    if (!fadeOut) {
        RemoveScreen(player.Screen);
        return;
    }
    // Captures references to the fader and the screen, not the player, so the fade-out needs
    // nothing from it. An eased value of 0.25 gives alpha 0.75, and the copy is destroyed when the
    // fade ends.
    Sequence::Start(
        *this, fadeDuration, screen->fadeOutEase,
        [fader = player.Fader](float eased) {
            if (engine::CanvasGroup* group = fader.Get()) group->SetAlpha(1 - eased);
        },
        [copy = player.Screen] { RemoveScreen(copy); });
}

}  // namespace Ondravex::UI::Transitions
