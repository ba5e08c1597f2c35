// Shows ended and runners destroyed from inside every kind of call the runner
// makes: nothing of them may be touched afterwards (the sanitizers watch),
// and a runner that lives on is free for the next show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/dialogue_manager.hpp"
#include "engine/object/destroy.hpp"
#include "runner_test.hpp"

namespace {

using namespace dialogue_testing;

// Only End leaves the runner alive. The other three remove it, either directly or together with
// its UI root, so the test expects something different after them.
enum class Ending { End, Destroy, DestroyImmediate, DestroyRootImmediate };

// Where the call comes from, and which choice the player takes in the first dialogue.
struct Trigger {
    const char* name;
    // An index among the children of the choices panel. 0 presses Act and runs on to the save, 1
    // presses Gate and runs on to the money action.
    int choice;
    // The function passed in is a temporary that dies when attach returns, so a callback has to
    // hold its own copy of it.
    std::function<void(DialogueManager&, DialogueShow&, const std::function<void()>&)> attach;
};

class DialogueSafetyTest : public RunnerTest {
protected:
    // The first line by a villager offers an action that leads on, and a way
    // through a condition to a dialogue whose single choice is the flow's last
    // action; the action leads to a dialogue that ends at a save checkpoint.
    DialogueSafetyTest() {
        Actor& captain = graph.AddActor("Captain");
        // Both routes start here: 0 goes first, act, second, save, and 1 goes first, gate, third,
        // pay. Each call under test lies on one of them.
        Dialogue& first = graph.AddDialogue(1, {"Hi"}, &captain);
        Dialogue& second = graph.AddDialogue(2, {"There"});
        Dialogue& third = graph.AddDialogue(3, {"Bye"});
        Action& act = graph.AddAction(ActionType::Custom, &second);
        act.Key = "act";
        // Its two outcomes are nothing and the third dialogue. The triggers that take choice 1
        // install no hook, so they rely on an unanswered custom condition leading to the third.
        Condition& gate = graph.AddCondition(ConditionType::Custom, nullptr, &third);
        gate.Key = "gate";
        Graph::AddChoice(first, &act, 0, "Act");
        Graph::AddChoice(first, &gate, 1, "Gate");
        Graph::AddChoice(second, &graph.AddSave("Saved", false));
        Action& pay = graph.AddAction(ActionType::GiveMoney);
        pay.Amount = 5;
        Graph::AddChoice(third, &pay);
    }

    // Each combination needs a fresh rig, because the one before may have destroyed its runner or
    // root. Asking rootAlive first avoids destroying a root twice, and both Refs are bound again
    // to the new objects.
    void Rebuild() {
        if (rootAlive) engine::DestroyImmediate(&root->gameObject());
        root = Gorlanveil::UIPrefabs::CreateUIRoot();
        runner = Gorlanveil::UIPrefabs::CreateDialogueUI(*root);
        root->gameObject().SetActive(true);
        // So fast that a line is fully shown within a few frames, which keeps PlayOn far from its
        // frame limit.
        Settings().TextAnimateSpeed = {.Speed = 1000};
        alive = runner;
        rootAlive = root;
    }

    // Works through the raw runner and root pointers, which dangle once their objects are
    // destroyed. It may therefore run once per rig, and the test's counter sees to that.
    void EndBy(Ending ending) {
        switch (ending) {
            case Ending::End:
                DialogueManager::End(&controller);
                return;
            case Ending::Destroy:
                engine::Destroy(&runner->gameObject());
                return;
            case Ending::DestroyImmediate:
                engine::DestroyImmediate(&runner->gameObject());
                return;
            case Ending::DestroyRootImmediate:
                engine::DestroyImmediate(&root->gameObject());
                return;
        }
    }

    // Plays the show as a player would, as long as there is a runner to play it.
    void PlayOn(int choice) {
        // The limit turns a show that never finishes into a failed expectation instead of a hang.
        for (int frame = 0; frame < 600; ++frame) {
            // Fetched anew each frame, since the press or the frame before may have destroyed the
            // runner.
            DialogueManager* live = alive.Get();
            if (live == nullptr || live->CurrentShow() == nullptr) return;
            // An open choice goes before the next button. If the wanted child is not active, the
            // next button gets its turn.
            if (Visible(live->ChoicesPanel.Get()) &&
                Choices().GetChild(choice).gameObject().activeSelf()) {
                // This press may destroy the runner from within, so nothing below reads live again
                // in this round.
                Choices().GetChild(choice).gameObject().GetComponent<engine::Button>()->Press();
            } else if (live->NextButton && Visible(&live->NextButton->gameObject())) {
                live->NextButton->Press();
            }
            RunFrames(1);
        }
    }

    // These become empty when their objects are destroyed, which the raw pointers beside them
    // cannot show. The base fixture has already set runner and root when these initialisers run.
    engine::Ref<DialogueManager> alive{runner};
    engine::Ref<Ondravex::UI::MenuManager> rootAlive{root};
};

// Runs 14 triggers with 4 endings each, so 56 shows, each on its own rig.
TEST_F(DialogueSafetyTest, AShowEndedOrARunnerDestroyedFromInsideACallIsLeftAlone) {
    using Fire = std::function<void()>;
    const std::vector<Trigger> triggers{
        {"the show's animation callback", 0,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) {
             show.OnAnimation([fire](const std::string&, AnimationType) { fire(); });
         }},
        {"the show's rotation callback", 0,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) {
             show.OnRotate(
                 [fire](const std::string&, const std::optional<std::string>&) { fire(); });
         }},
        {"the animation event", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnAnimate.AddListener([fire](const Actor&, AnimationType) { fire(); });
         }},
        {"the start event", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnConversationStart.AddListener([fire](const Conversation&) { fire(); });
         }},
        {"a condition hook", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             // The hook is expected to fire with choice 0, whose route never passes the gate, so
             // the condition is asked while the first dialogue is being offered. The answer is a
             // constant, so nothing captured is read after fire().
             to.OnCustomCondition = [fire](const std::string&) {
                 fire();
                 return false;
             };
         }},
        {"an action's callback, from a button", 0,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) {
             show.OnAction([fire](const std::string&) { fire(); });
         }},
        {"an action's event, from a button", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnAction.AddListener([fire](const std::string&) { fire(); });
         }},
        {"the dialogue change event", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnDialogueChanged.AddListener([fire](const Dialogue&) { fire(); });
         }},
        {"the checkpoint callback", 0,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) {
             show.OnCheckpointSaved([fire](const std::string&) { fire(); });
         }},
        {"the checkpoint event", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnCheckpointSaved.AddListener([fire](const std::string&) { fire(); });
         }},
        {"the end callback", 0,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) { show.OnEnd(fire); }},
        {"the end event", 0,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnConversationEnd.AddListener([fire](const Conversation&) { fire(); });
         }},
        {"the last action's callback", 1,
         [](DialogueManager&, DialogueShow& show, const Fire& fire) {
             show.OnGiveMoney([fire](int32_t) { fire(); });
         }},
        {"the last action's event", 1,
         [](DialogueManager& to, DialogueShow&, const Fire& fire) {
             to.OnGiveMoney.AddListener([fire](int32_t) { fire(); });
         }},
    };
    const std::vector<std::pair<const char*, Ending>> endings{
        {"End", Ending::End},
        {"Destroy", Ending::Destroy},
        {"DestroyImmediate", Ending::DestroyImmediate},
        {"DestroyImmediate of the UI root", Ending::DestroyRootImmediate},
    };
    for (const Trigger& trigger : triggers) {
        for (const auto& [endingName, ending] : endings) {
            SCOPED_TRACE(std::string(trigger.name) + ", " + endingName);
            Rebuild();
            // The triggers are attached after this returns, so even the start event has to come
            // later than the call that opens the show.
            const auto show = Start();
            ASSERT_NE(show, nullptr);
            int fired = 0;
            // Gives the lambda an ordinary variable to capture. Before C++20 a structured binding
            // such as ending could not be captured.
            const Ending by = ending;
            trigger.attach(*runner, *show, [&, by] {
                // Counts every call but acts on the first alone. Without this, ending a show from
                // its own end callback could recurse, and a second destroy would use a dangling
                // pointer.
                if (fired++ == 0) EndBy(by);
            });
            PlayOn(trigger.choice);
            // Leaves time for anything still pending to touch what is gone.
            RunFrames(30);
            EXPECT_EQ(fired, 1);
            if (ending == Ending::End) {
                ASSERT_TRUE(alive);
                EXPECT_TRUE(Idle());
                EXPECT_FALSE(root->HasMenuShowed());
                EXPECT_FALSE(PanelShown());
                // A new show proves that no state of the ended one blocks the runner. The next
                // line closes it again.
                EXPECT_NE(Start(), nullptr);
                DialogueManager::End(&controller);
            } else {
                // Holds for the root ending too, because the runner goes with its UI root.
                EXPECT_FALSE(alive);
                EXPECT_EQ(Start(), nullptr);
            }
        }
    }
}

TEST_F(DialogueSafetyTest, ARunnerDestroyedWhileItTurnsThePlayerIsLeftAlone) {
    Rebuild();
    // Here the runner goes while Show is still on the stack, earlier than the triggers above can
    // reach.
    runner->PlayerLookAt = [&](engine::Vector3) {
        engine::DestroyImmediate(&runner->gameObject());
    };
    const auto show =
        DialogueManager::Show(&controller, &graph.conversation, engine::Vector3(0, 0, 0));
    // The caller still gets its show object although no runner is left to play it. That alive is
    // empty before any frame has run proves the look-at call came from inside Show.
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(alive);
    RunFrames(10);
    EXPECT_EQ(DialogueManager::Show(&controller, &graph.conversation), nullptr);
}

}  // namespace
