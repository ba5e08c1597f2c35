/*
 * Support for tests that play conversations frame by frame. RunnerTest builds the UI and its
 * listeners in its constructor, a derived fixture or the test fills the graph, and Start opens a
 * show that PressNext and Choose then click through. The runner's events are heard from
 * construction on, a show's callbacks only once Show has returned it. Both write to the same
 * journal with different prefixes, so a test can compare the order across them. Tests wait by
 * running frames until a condition holds, and clear the journal themselves between cases.
 */
#pragma once
// The game's dialogue runner from its prefab under the game's UI root, a
// small graph builder, and a journal that hears every show callback, every
// runner event and the UI root's menu events in one list.
//
// Frames are 1/64 s: a character at speed 1 (0.03 s) takes two frames, at
// speed 2 one, and every pause is a whole number of frames.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "dialogue/dialogue_settings.hpp"
#include "dialogue/dialogue_show.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/transform.hpp"
#include "scenes/prefabs/dialogue_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "storage/item.hpp"
#include "ui/ui_test.hpp"

namespace dialogue_testing {

using namespace Ondravex::Dialogue;
using Journal = std::vector<std::string>;

// Two stacks give "2 Rope,1 Seashell", an empty list gives an empty text, and a stack without an
// item shows "?" for its name.
inline std::string ItemsText(const ItemList& items) {
    std::string out;
    for (const ItemCollection& stack : items) {
        if (!out.empty()) out += ",";
        out += std::to_string(stack.Count) + " " + (stack.Item ? stack.Item->Name : "?");
    }
    return out;
}

// Builds a conversation node by node. Dialogues start with no choice.
class Graph {
public:
    // The asset store takes the conversation over, and the graph keeps only a reference to it, so
    // the graph must not be used after that asset is gone.
    explicit Graph(std::string name)
        : conversation(*engine::Assets::Add(std::make_unique<Conversation>(std::move(name)))) {}

    // Every node sits behind its own unique_ptr in the conversation, so the reference returned
    // here stays good when later additions make the list grow. The other Add methods rely on the
    // same.
    Actor& AddActor(std::string name) {
        Actor& actor = *conversation.Actors.emplace_back(std::make_unique<Actor>());
        actor.Name = std::move(name);
        return actor;
    }
    Variable& AddVariable(std::string key, VariableType type) {
        Variable& variable = *conversation.Variables.emplace_back(std::make_unique<Variable>());
        variable.Key = std::move(key);
        variable.Type = type;
        return variable;
    }
    // Each line spoken by `actor` (none: by nobody of its own).
    Dialogue& AddDialogue(int id, std::initializer_list<std::string> lines,
                          Actor* actor = nullptr) {
        Dialogue& dialogue = *conversation.Dialogues.emplace_back(std::make_unique<Dialogue>());
        dialogue.guid = "dlg-" + std::to_string(id);
        dialogue.ID = id;
        dialogue.Choices.clear();
        // Emptied so that the dialogue holds the given lines and nothing it may have been created
        // with.
        dialogue.Texts.clear();
        for (const std::string& text : lines) {
            DialogueText& line = dialogue.CreateText();
            line.Text = text;
            line.Actor = actor;
        }
        // The first dialogue added becomes the entry and later ones leave it alone, so the order
        // of the AddDialogue calls matters. In the walk test that makes "One" the start.
        if (!conversation.EntryDialogue) conversation.EntryDialogue = &dialogue;
        return dialogue;
    }
    // The input says which side of the target the choice is wired to. The walk test passes 1 to
    // tie a choice to the false side of a condition, so that choice is offered only while the
    // condition says no.
    static Choice& AddChoice(Dialogue& dialogue, DialogueFlow* target, int input = 0,
                             std::string text = "Choice") {
        Choice& choice = dialogue.CreateChoice();
        choice.SetTarget(target, input);
        choice.Text = std::move(text);
        return choice;
    }
    // Without a next flow the action is the last step. NextFlow can also be set later through the
    // returned reference, which is how the walk test closes the cycle a1, a2, a1.
    Action& AddAction(ActionType type, DialogueFlow* next = nullptr) {
        Action& action = *conversation.Actions.emplace_back(std::make_unique<Action>());
        // The size is read after the node was added, so the first action is "act-1".
        action.guid = "act-" + std::to_string(conversation.Actions.size());
        action.Type = type;
        action.NextFlow = next;
        return action;
    }
    // Both ways out enter their target at input 0. A test that needs another input has to connect
    // it on the returned condition.
    Condition& AddCondition(ConditionType type, DialogueFlow* onTrue, DialogueFlow* onFalse) {
        Condition& condition = *conversation.Conditions.emplace_back(std::make_unique<Condition>());
        condition.Type = type;
        condition.TrueValidConnection.Connect(onTrue, 0);
        condition.FalseValidConnection.Connect(onFalse, 0);
        return condition;
    }
    // The target may be null: the walk test uses that for a checkpoint that leads nowhere.
    Checkpoint& AddCheckpoint(std::string key, DialogueFlow* target) {
        Checkpoint& checkpoint =
            *conversation.Checkpoints.emplace_back(std::make_unique<Checkpoint>());
        checkpoint.Key = std::move(key);
        checkpoint.TargetFlow = target;
        return checkpoint;
    }
    // The checkpoint is named by key and not by pointer, so the save may be built before the
    // checkpoint it names. With goOn the flow continues at that checkpoint; without it the flow
    // ends after saving, and the walk test's "Done" has no checkpoint node at all.
    SaveCheckpoint& AddSave(std::string key, bool goOn) {
        SaveCheckpoint& save =
            *conversation.SaveCheckpoints.emplace_back(std::make_unique<SaveCheckpoint>());
        save.TargetCheckpoint = std::move(key);
        save.Continue = goOn;
        return save;
    }

    Conversation& conversation;
};

// The members at the bottom are initialised before the constructor body runs, so graph and
// controller are ready for it and for derived fixtures. The callbacks capture this and write into
// the fixture's journal.
class RunnerTest : public ui_testing::UiTest {
protected:
    RunnerTest() {
        step = 1.0f / 64;
        root = Gorlanveil::UIPrefabs::CreateUIRoot();
        runner = Gorlanveil::UIPrefabs::CreateDialogueUI(*root);
        root->gameObject().SetActive(true);
        // Fast and pause-free unless a test asks for the pace.
        Settings().TextAnimateSpeed = {.Speed = 1000,
                                       .CommaDelay = 0,
                                       .PeriodDelay = 0,
                                       .QuestionDelay = 0,
                                       .ExclamationDelay = 0};
        // Only the names are set, because ItemsText prints nothing else of an item.
        rope.Name = "Rope";
        shell.Name = "Shell";
        // Comes last, so events raised while the UI is being built stay out of the journal.
        ListenToRunner();
    }

    // Hands out the runner's settings by reference, so a test that changes the pace changes what
    // the runner itself uses.
    DialogueSettings& Settings() const { return *runner->Settings; }

    // Starts a show of the graph (or another conversation) with every callback journaled.
    std::shared_ptr<DialogueShow> Start(std::optional<std::string> checkpoint = std::nullopt) {
        return StartOf(graph.conversation, std::move(checkpoint));
    }
    std::shared_ptr<DialogueShow> StartOf(const Conversation& conversation,
                                          std::optional<std::string> checkpoint = std::nullopt) {
        std::shared_ptr<DialogueShow> show =
            DialogueManager::Show(&controller, &conversation, std::move(checkpoint));
        // A refused show comes back null and gets no callbacks. The callbacks are attached after
        // Show has returned, so one raised inside Show would not be noted.
        if (show) Journaled(*show);
        return show;
    }

    // Each helper builds a callback for one kind of payload and gives entries such as
    // "show.onGiveMoney(7)". The kind is captured by value because the helper's parameter is gone
    // by the time the callback runs.
    void Journaled(DialogueShow& show) {
        auto text = [this](std::string kind) {
            return [this, kind](const std::string& v) { Note("show." + kind + "(" + v + ")"); };
        };
        auto number = [this](std::string kind) {
            return
                [this, kind](int32_t v) { Note("show." + kind + "(" + std::to_string(v) + ")"); };
        };
        auto items = [this](std::string kind) {
            return [this, kind](const ItemList& v) {
                Note("show." + kind + "(" + ItemsText(v) + ")");
            };
        };
        show.OnAction(text("onAction"))
            .OnSpawn(text("onSpawn"))
            .OnGiveMoney(number("onGiveMoney"))
            .OnTakeMoney(number("onTakeMoney"))
            .OnGiveItem(items("onGiveItem"))
            .OnTakeItem(items("onTakeItem"))
            .OnHoldItem(items("onHoldItem"))
            .OnUnholdItem(items("onUnholdItem"))
            .OnAnimation([this](const std::string& actor, AnimationType type) {
                // The animation type is written as its number, as in
                // "show.onAnimation(Captain,1)".
                Note("show.onAnimation(" + actor + "," + std::to_string(static_cast<int>(type)) +
                     ")");
            })
            .OnRotate([this](const std::string& who, const std::optional<std::string>& target) {
                // A turn without a target reads "none", which keeps it apart from a turn toward a
                // named one.
                Note("show.onRotate(" + who + "," + target.value_or("none") + ")");
            })
            .OnEnd([this] { Note("show.onEnd"); })
            .OnCheckpointSaved(text("onCheckpointSaved"));
    }

    // Uses the same payload texts as Journaled under the prefix "event.", so one step of the flow
    // leaves a pair such as "show.onGiveMoney(7)" and "event.OnGiveMoney(7)".
    void ListenToRunner() {
        auto text = [this](std::string kind) {
            return [this, kind](const std::string& v) { Note("event." + kind + "(" + v + ")"); };
        };
        auto number = [this](std::string kind) {
            return
                [this, kind](int32_t v) { Note("event." + kind + "(" + std::to_string(v) + ")"); };
        };
        auto items = [this](std::string kind) {
            return [this, kind](const ItemList& v) {
                Note("event." + kind + "(" + ItemsText(v) + ")");
            };
        };
        runner->OnSpawn.AddListener(text("OnSpawn"));
        runner->OnAction.AddListener(text("OnAction"));
        runner->OnCheckpointSaved.AddListener(text("OnCheckpointSaved"));
        runner->OnGiveMoney.AddListener(number("OnGiveMoney"));
        runner->OnTakeMoney.AddListener(number("OnTakeMoney"));
        runner->OnGiveItem.AddListener(items("OnGiveItem"));
        runner->OnTakeItem.AddListener(items("OnTakeItem"));
        runner->OnHoldItem.AddListener(items("OnHoldItem"));
        runner->OnUnholdItem.AddListener(items("OnUnholdItem"));
        runner->OnAnimate.AddListener([this](const Actor& actor, AnimationType type) {
            Note("event.OnAnimate(" + actor.Name + "," + std::to_string(static_cast<int>(type)) +
                 ")");
        });
        runner->OnRotate.AddListener(
            [this](const std::string& who, const std::optional<std::string>& target) {
                Note("event.OnRotate(" + who + "," + target.value_or("none") + ")");
            });
        runner->OnConversationStart.AddListener(
            [this](const Conversation& c) { Note("event.OnConversationStart(" + c.name + ")"); });
        runner->OnConversationEnd.AddListener(
            [this](const Conversation& c) { Note("event.OnConversationEnd(" + c.name + ")"); });
        runner->OnDialogueChanged.AddListener([this](const Dialogue& d) {
            Note("event.OnDialogueChanged(" + std::to_string(d.ID) + ")");
        });
        // The flag is spelled out for both values, so a menu event raised with the wrong one shows
        // up as a different entry.
        root->OnMenuShowedCallback.AddListener(
            [this](bool open) { Note(open ? "menu.shown(open)" : "menu.shown(closed)"); });
        root->OnMenuClosedCallback.AddListener(
            [this](bool open) { Note(open ? "menu.closed(open)" : "menu.closed(closed)"); });
    }

    // Setting journaling to false silences every source at once, since they all write through
    // here.
    void Note(std::string entry) {
        if (journaling) journal.push_back(std::move(entry));
    }

    // --- the panel -------------------------------------------------------------
    static bool Visible(const engine::GameObject* object) {
        // Looks at the whole hierarchy: a button that is active itself but sits in a hidden panel
        // does not count as shown.
        return object != nullptr && object->activeInHierarchy();
    }
    bool NextShown() const { return Visible(&runner->NextButton->gameObject()); }
    bool SkipShown() const { return Visible(&runner->SkipButton->gameObject()); }
    bool PanelShown() const { return Visible(runner->DialoguePanel.Get()); }
    // Reads the text as it stands at that moment, so a test that wants the finished line has to
    // wait first, as PressNext does for the next button.
    const std::string& Line() const { return runner->DialogueText->text; }
    const std::string& Name() const { return runner->DialogueActorText->text; }
    std::string NextLabel() const {
        return runner->NextButton->GetComponentInChildren<engine::Text>(true)->text;
    }
    engine::Transform& Choices() const { return runner->ChoicesPanel->transform(); }
    // The labels of the choice buttons shown, in place order.
    std::vector<std::string> ShownChoices() const {
        std::vector<std::string> labels;
        // Without this, buttons left active inside a hidden panel would be listed.
        if (!Visible(runner->ChoicesPanel.Get())) return labels;
        for (int i = 0; i < Choices().childCount(); ++i) {
            const engine::GameObject& button = Choices().GetChild(i).gameObject();
            // Inactive buttons are skipped, so an index in the result can be lower than the place
            // Choose needs: with child 0 off and child 1 on, the only label belongs to place 1.
            if (button.activeSelf())
                labels.push_back(
                    button.transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text);
        }
        return labels;
    }

    // Waits for the next button, notes the line it waits on, presses it, and
    // waits for the runner to take it away.
    void PressNext() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // step.
        ASSERT_TRUE(RunUntil([this] { return NextShown(); })) << "no next button";
        // Noted before the press, since the press may already replace the text.
        Note("line(" + Line() + ")");
        runner->NextButton->Press();
        // Ensures that a following PressNext waits for a new button and does not match this one
        // again.
        ASSERT_TRUE(RunUntil([this] { return !NextShown(); }, 10)) << "the next button stays";
    }
    // Waits for the button at that place, notes the line, and presses it.
    void Choose(int place) {
        // The order of the tests matters: the place is compared with the child count before
        // GetChild uses it.
        ASSERT_TRUE(RunUntil([&] {
            return Visible(runner->ChoicesPanel.Get()) && place < Choices().childCount() &&
                   Choices().GetChild(place).gameObject().activeSelf();
        })) << "no choice button "
            << place;
        Note("line(" + Line() + ")");
        Choices().GetChild(place).gameObject().GetComponent<engine::Button>()->Press();
    }
    // Says nothing about the panel, which can stay on screen a little longer; the walk test waits
    // for PanelShown separately.
    bool Idle() const { return runner->CurrentShow() == nullptr && !runner->Active; }

    Ondravex::UI::MenuManager* root = nullptr;
    DialogueManager* runner = nullptr;
    // The name is what the start and end events carry, as in "event.OnConversationEnd(Harbour)".
    Graph graph{"Harbour"};
    // Stands for the villager that asks for the shows.
    engine::GameObject& controller = engine::GameObject::Create("Villager");
    Ondravex::Storage::Item rope;
    Ondravex::Storage::Item shell;
    Journal journal;
    bool journaling = true;
};

}  // namespace dialogue_testing
