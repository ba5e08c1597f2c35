// The walk from node to node: the show routine, one dialogue node, and what
// follows the choice taken (a dialogue, an action chain, a condition's
// branch, a checkpoint, a save checkpoint) until the flow ends.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::Dialogue {

namespace {

// The first match in list order wins, so a second checkpoint with the same key is never reached.
// The result is borrowed from the conversation's list, and null means the key is unknown.
const Checkpoint* FindCheckpoint(const Conversation& conversation, const std::string& key) {
    for (const auto& checkpoint : conversation.Checkpoints)
        if (checkpoint->Key == key) return checkpoint.get();
    return nullptr;
}

}  // namespace

engine::Routine DialogueManager::IShow(std::shared_ptr<ShowRun> run,
                                       std::optional<std::string> checkpoint) {
    // The caller attaches its callbacks before the first node runs.
    co_await engine::WaitForEndOfFrame();

    // Forget the speaker of an earlier show. Were it kept, a first line by the same actor would
    // count as a continuation and the name would not be typed.
    lastActor = nullptr;
    ShowPanel();
    if (engine::GameObject* choices = ChoicesPanel.Get()) choices->SetActive(false);
    if (engine::Button* skip = SkipButton.Get()) skip->gameObject().SetActive(false);
    if (engine::Button* next = NextButton.Get()) next->gameObject().SetActive(false);

    const Conversation* conversation = run->show->Conversation.Get();
    if (conversation != nullptr) run->current = conversation->EntryDialogue;
    if (conversation != nullptr && checkpoint) {
        const Checkpoint* found = FindCheckpoint(*conversation, *checkpoint);
        const auto* target =
            found != nullptr ? dynamic_cast<const Dialogue*>(found->TargetFlow.Get()) : nullptr;
        if (found == nullptr) {
            engine::Log::Info("No checkpoint found : " + *checkpoint, this);
        } else if (target == nullptr) {
            engine::Log::Info("Checkpoint contains no dialogue flow", this);
        }
        // This replaces the entry dialogue even when target is null. A show asked to start at an
        // unknown checkpoint, or at one that leads to no dialogue, therefore ends below instead of
        // starting from the beginning.
        run->current = const_cast<Dialogue*>(target);
    } else if (conversation != nullptr && !run->current) {
        // Nothing to show: end as a show at a missing checkpoint does.
        engine::Log::Info("Conversation " + conversation->name + " has no entry dialogue", this);
    }
    if (!run->current) {
        if (conversation == nullptr) engine::Log::Error("The show's conversation is gone", this);
        EndOfFlow(run);
        // EndOfFlow has cleared state_.run, so a run found here belongs to a show begun by an end
        // callback, and that show needs the panel open.
        if (!state_.run) HidePanel();
        co_return;
    }

    OnConversationStart.Invoke(*conversation);
    // Each pass plays whatever run->current names by then. The walk changes it through MoveTo; a
    // step that returns without doing so makes the same dialogue play again.
    while (!run->stopped) {
        if (!run->current) {
            engine::Log::Error("The show's dialogue is gone; the conversation ends", this);
            EndOfFlow(run);
            break;
        }
        co_await IIterateDialogue(run, run->current);
    }
    // A show started meanwhile has the panel now.
    if (!state_.run) HidePanel();
}

engine::Routine DialogueManager::IIterateDialogue(std::shared_ptr<ShowRun> run,
                                                  engine::Ref<Dialogue> dialogue) {
    // Set before the choices are offered, because ChoiceWalk resolves the chosen index against
    // this dialogue's Choices.
    run->show->CurrentDialogue = dialogue;
    ChoiceCallback walk = [this, run](int choiceIndex) { ChoiceWalk(run, choiceIndex); };
    co_await IShowDialogue(run, dialogue, std::move(walk));
    // Gives up a frame per node, so a dialogue that leads back to itself cannot keep the loop in
    // IShow spinning within one frame.
    co_await engine::NextFrame();
}

void DialogueManager::ChoiceWalk(const std::shared_ptr<ShowRun>& run, int choiceIndex) {
    if (!IsCurrent(run)) return;
    const Dialogue* dialogue = run->show->CurrentDialogue.Get();
    const int count = dialogue != nullptr ? static_cast<int>(dialogue->Choices.size()) : 0;
    // A dialogue without choices is reported as index 0: with count 0, 0 >= 0 holds and the flow
    // ends. A sole choice connected to nothing ends it too, through the second test.
    if (choiceIndex < 0 || choiceIndex >= count ||
        (choiceIndex == 0 && !dialogue->Choices[0].FlowTarget)) {
        EndOfFlow(run);
        return;
    }
    const Choice& choice = dialogue->Choices[static_cast<std::size_t>(choiceIndex)];
    DialogueFlow* target = choice.FlowTarget.Get();
    // Reached with an unconnected choice at index 1 or above: run->current stays as it is, so the
    // dialogue runs again rather than ending.
    if (target == nullptr) return;
    if (const auto* next = dynamic_cast<const Dialogue*>(target)) {
        MoveTo(run, *next);
    } else if (const auto* action = dynamic_cast<const Action*>(target)) {
        ActionChain(run, *action);
    } else if (const auto* condition = dynamic_cast<const Condition*>(target)) {
        // The choice was offered only when its input held.
        FollowCondition(run, *condition, choice.TargetFlowInputIndex == 0);
    } else if (const auto* save = dynamic_cast<const SaveCheckpoint*>(target)) {
        SaveCheckpointStep(run, *save);
    }
    // Into a checkpoint: nothing; the dialogue runs again.
}

void DialogueManager::FollowCondition(const std::shared_ptr<ShowRun>& run,
                                      const Condition& condition, bool trueInput) {
    const FlowConnection& branch =
        trueInput ? condition.TrueValidConnection : condition.FalseValidConnection;
    DialogueFlow* target = branch.FlowTarget.Get();
    if (const auto* next = dynamic_cast<const Dialogue*>(target)) {
        MoveTo(run, *next);
    } else if (const auto* action = dynamic_cast<const Action*>(target)) {
        ActionChain(run, *action);
    } else if (const auto* checkpoint = dynamic_cast<const Checkpoint*>(target)) {
        GoOnAt(run, checkpoint->Key);
    }
    // None, a condition or a save checkpoint: nothing; the dialogue runs again.
}

void DialogueManager::ActionChain(const std::shared_ptr<ShowRun>& run, const Action& first) {
    const engine::Ref<DialogueManager> self(this);
    // Held for the chain: the last action runs after the runner let go of it.
    const std::shared_ptr<DialogueShow> show = run->show;
    std::vector<const Action*> visited;
    engine::Ref<Action> action(const_cast<Action*>(&first));
    while (const Action* current = action.Get()) {
        // Recorded before the successor is looked at, so an action leading to itself is caught as
        // well. For A to B to A, both are carried out once, then A is found in the list and the
        // chain stops.
        visited.push_back(current);
        DialogueFlow* next = current->NextFlow.Get();
        if (next == nullptr) {
            // The flow ends before its last action is carried out.
            EndOfFlow(run);
            if (!self) return;
            // Looked up again through the reference, since the end callbacks may have destroyed
            // the action. It gets the held show, as currentShow is empty or another show by now.
            if (const Action* last = action.Get()) onAction(*last, *show);
            return;
        }
        onAction(*current, *show);
        // The action's callbacks may have ended the show or destroyed the runner. self is tested
        // first because IsCurrent reads the runner's own state.
        if (!self || !IsCurrent(run)) return;
        if (auto* nextAction = dynamic_cast<Action*>(next)) {
            // Back to an action of this chain: the dialogue runs again.
            if (std::find(visited.begin(), visited.end(), nextAction) != visited.end()) return;
            action = nextAction;
        } else if (const auto* dialogue = dynamic_cast<const Dialogue*>(next)) {
            MoveTo(run, *dialogue);
            return;
        } else if (const auto* save = dynamic_cast<const SaveCheckpoint*>(next)) {
            SaveCheckpointStep(run, *save);
            return;
        } else if (const auto* checkpoint = dynamic_cast<const Checkpoint*>(next)) {
            GoOnAt(run, checkpoint->Key);
            return;
        } else {
            // A condition can only gate a choice; it has no input for an action.
            engine::Log::Warning("Dialogue action \"" + current->guid +
                                     "\" leads to a condition; the dialogue runs again",
                                 this);
            return;
        }
    }
}

void DialogueManager::SaveCheckpointStep(const std::shared_ptr<ShowRun>& run,
                                         const SaveCheckpoint& save) {
    const engine::Ref<DialogueManager> self(this);
    const std::shared_ptr<DialogueShow> show = run->show;
    // Copied, along with Continue, before the callback runs, so nothing is read from the node
    // afterwards, when its conversation may be gone.
    const std::string key = save.TargetCheckpoint;
    const bool goOn = save.Continue;
    if (show->onCheckpointSaved) show->onCheckpointSaved(key);
    if (!self || !IsCurrent(run)) return;
    if (goOn) {
        GoOnAt(run, key);
        return;
    }
    // The run is released before the event, so a listener can already start a new show.
    // OnEndOfFlow then still gets the finished show through the local pointer.
    StopRun(run);
    OnCheckpointSaved.Invoke(key);
    if (!self) return;
    OnEndOfFlow(*show);
}

// An unknown key or a target that is no dialogue leaves run->current alone, so the present
// dialogue repeats. IShow treats the same cases at the start of a show as its end.
void DialogueManager::GoOnAt(const std::shared_ptr<ShowRun>& run,
                             const std::string& checkpointKey) {
    const Conversation* conversation = run->show->Conversation.Get();
    const Checkpoint* checkpoint =
        conversation != nullptr ? FindCheckpoint(*conversation, checkpointKey) : nullptr;
    if (checkpoint == nullptr) return;
    if (const auto* target = dynamic_cast<const Dialogue*>(checkpoint->TargetFlow.Get()))
        MoveTo(run, *target);
}

void DialogueManager::MoveTo(const std::shared_ptr<ShowRun>& run, const Dialogue& dialogue) {
    run->current = const_cast<Dialogue*>(&dialogue);
    // Raised last: a listener may end the show or destroy the runner, and nothing is touched after
    // it. The new dialogue itself is played by the next pass of IShow's loop.
    OnDialogueChanged.Invoke(dialogue);
}

void DialogueManager::StopRun(const std::shared_ptr<ShowRun>& run) {
    run->stopped = true;
    // A run that has already been replaced is only marked as stopped; clearing the fields for it
    // would wipe out the newer show.
    if (state_.run != run) return;
    state_.run = nullptr;
    currentShow = nullptr;
    currentController = engine::RefBase();
}

// Does not test whether the run is still current, so a caller that may come late checks IsCurrent
// first, as ChoiceWalk does. Stopping before OnEndOfFlow leaves the runner free, so an end
// callback can begin the next show.
void DialogueManager::EndOfFlow(const std::shared_ptr<ShowRun>& run) {
    const std::shared_ptr<DialogueShow> show = run->show;
    StopRun(run);
    OnEndOfFlow(*show);
}

}  // namespace Ondravex::Dialogue
