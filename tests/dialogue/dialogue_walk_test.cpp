#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "dialogue/npc.hpp"
#include "engine/object/destroy.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "runner_test.hpp"

namespace {

using namespace dialogue_testing;
using engine::LogLevel;

// Three dialogues, reached from the entry, through checkpoints and through a
// condition's false input, with an action cycle and save checkpoints that
// go on and that end the flow.
class DialogueWalkTest : public RunnerTest {
protected:
    DialogueWalkTest() {
        Dialogue& one = graph.AddDialogue(1, {"One"});
        Dialogue& two = graph.AddDialogue(2, {"Two"});
        Dialogue& three = graph.AddDialogue(3, {"Three"});
        Action& custom = graph.AddAction(ActionType::Custom);
        custom.Key = "a1";
        Action& spawn = graph.AddAction(ActionType::Spawn, &custom);
        spawn.Key = "a2";
        custom.NextFlow = &spawn;
        Condition& gate = graph.AddCondition(ConditionType::Custom, &three, &custom);
        gate.Key = "gate";
        Graph::AddChoice(one, &graph.AddSave("Checkpoint_Two", true));
        Graph::AddChoice(one, &gate, 1);
        graph.AddCheckpoint("Checkpoint_Two", &two);
        Action& pay = graph.AddAction(ActionType::GiveMoney, &graph.AddSave("Done", false));
        pay.Amount = 7;
        Graph::AddChoice(two, &pay);
        graph.AddCheckpoint("Checkpoint_Three", &three);
        Action& fee = graph.AddAction(ActionType::TakeMoney);
        fee.Amount = 9;
        Graph::AddChoice(three, &fee);
    }
};

TEST_F(DialogueWalkTest, AScriptedWalkGivesTheCallbacksAndEventsInOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> checkpoint;
        std::vector<std::function<void()>> script;
        Journal expected;
    };
    const std::vector<Case> cases{
        {"from the entry",
         std::nullopt,
         {[&] {
              // Taken although the gate would now say yes: the walk does not test again.
              ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == 2; }));
              runner->OnCustomCondition = [](const std::string& key) { return key == "gate"; };
              Choose(1);
          },
          // Now the false input is closed: only the first choice is offered.
          [&] { Choose(0); }, [&] { PressNext(); }},
         {"menu.shown(open)", "event.OnConversationStart(Harbour)", "line(One)",
          // The chain a1, a2 meets a1 again: each ran once, and One shows again.
          "show.onAction(a1)", "event.OnAction(a1)", "show.onSpawn(a2)", "event.OnSpawn(a2)",
          "line(One)",
          // A save checkpoint that goes on reports to the show only.
          "show.onCheckpointSaved(Checkpoint_Two)", "event.OnDialogueChanged(2)", "line(Two)",
          "show.onGiveMoney(7)", "event.OnGiveMoney(7)", "show.onCheckpointSaved(Done)",
          "event.OnCheckpointSaved(Done)", "show.onEnd", "event.OnConversationEnd(Harbour)",
          "menu.closed(closed)"}},
        {"from a checkpoint",
         "Checkpoint_Three",
         {[&] { PressNext(); }},
         // No OnDialogueChanged for the first dialogue; the last action comes
         // after the end of the flow.
         {"menu.shown(open)", "event.OnConversationStart(Harbour)", "line(Three)", "show.onEnd",
          "event.OnConversationEnd(Harbour)", "menu.closed(closed)", "show.onTakeMoney(9)",
          "event.OnTakeMoney(9)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        runner->OnCustomCondition = nullptr;
        ASSERT_NE(Start(c.checkpoint), nullptr);
        for (const auto& action : c.script) {
            EXPECT_TRUE(root->HasMenuShowed()) << "the player is frozen while a show runs";
            action();
        }
        ASSERT_TRUE(RunUntil([&] { return Idle(); }, 10));
        EXPECT_EQ(journal, c.expected);
        EXPECT_TRUE(Idle());
        EXPECT_FALSE(root->HasMenuShowed());
        ASSERT_TRUE(RunUntil([&] { return !PanelShown(); }, 10));
    }
}

TEST_F(DialogueWalkTest, OneShowRunsAtATime) {
    EXPECT_EQ(Instance::Get<DialogueManager>(), runner);
    const auto first = Start("Checkpoint_Three");
    ASSERT_NE(first, nullptr);
    // Refused in the same frame, before anything is on screen.
    EXPECT_EQ(DialogueManager::Show(&controller, &graph.conversation), nullptr);
    RunFrames(3);
    EXPECT_EQ(DialogueManager::Show(nullptr, &graph.conversation), nullptr);
    EXPECT_EQ(runner->CurrentShow(), first);
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 10));
    // Free again once the flow ended.
    EXPECT_NE(DialogueManager::Show(&controller, &graph.conversation), nullptr);
}

TEST_F(DialogueWalkTest, WithoutALiveRunnerNoShowStarts) {
    engine::DestroyImmediate(&runner->gameObject());
    EXPECT_EQ(DialogueManager::Show(&controller, &graph.conversation), nullptr);
}

TEST_F(DialogueWalkTest, AShowTurnsThePlayerTowardItsLookAtPoint) {
    std::vector<engine::Vector3> looks;
    runner->PlayerLookAt = [&](engine::Vector3 point) { looks.push_back(point); };
    DialogueManager::Show(&controller, &graph.conversation, engine::Vector3(1, 2, 3));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0], engine::Vector3(1, 2, 3));
}

// A show that cannot start ends at once, as the end of a flow does, and logs why.
TEST_F(DialogueWalkTest, AShowWithNothingToStartAtEndsAsAFlowDoes) {
    struct Case {
        const char* name;
        std::optional<std::string> checkpoint;
        std::function<void()> setUp;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"a missing checkpoint", "Nowhere", [] {}, "No checkpoint found : Nowhere"},
        {"a checkpoint without target", "Empty", [&] { graph.AddCheckpoint("Empty", nullptr); },
         "Checkpoint contains no dialogue flow"},
        {"a checkpoint into an action", "Odd",
         [&] { graph.AddCheckpoint("Odd", graph.conversation.Actions[0].get()); },
         "Checkpoint contains no dialogue flow"},
        {"no entry dialogue", std::nullopt, [&] { graph.conversation.EntryDialogue = nullptr; },
         "Conversation Harbour has no entry dialogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        log.Clear();
        c.setUp();
        ASSERT_NE(Start(c.checkpoint), nullptr);
        RunFrames(1);
        EXPECT_EQ(journal, (Journal{"menu.shown(open)", "show.onEnd",
                                    "event.OnConversationEnd(Harbour)", "menu.closed(closed)"}));
        EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{c.logged});
        EXPECT_TRUE(Idle());
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(Line(), "");
    }
}

TEST_F(DialogueWalkTest, EndStopsTheShowAndFreesThePlayer) {
    const std::size_t idleRoutines = engine::RoutineScheduler::Count();
    const auto show = Start();
    ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == 2; }));
    ASSERT_GT(engine::RoutineScheduler::Count(), idleRoutines);
    journal.clear();

    // Only the show's own controller can end it.
    DialogueManager::End(nullptr);
    DialogueManager::End(&runner->gameObject());
    EXPECT_TRUE(journal.empty());

    DialogueManager::End(&controller);
    EXPECT_EQ(journal, (Journal{"show.onEnd", "menu.closed(closed)"}));
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(root->HasMenuShowed());
    EXPECT_FALSE(PanelShown());
    EXPECT_LE(engine::RoutineScheduler::Count(), idleRoutines);
    // Nothing of the ended show runs on: no flow end, no stale choice.
    Choices().GetChild(0).gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    RunFrames(200);
    EXPECT_EQ(journal, (Journal{"show.onEnd", "menu.closed(closed)"}));
    DialogueManager::End(&controller);
    EXPECT_EQ(journal.size(), 2u);

    // The runner is free for the next show, which starts from the top.
    journal.clear();
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == 2; }));
    EXPECT_EQ(Line(), "One");
    EXPECT_TRUE(PanelShown());
}

// A show ended from an end callback makes way for the next one at once.
TEST_F(DialogueWalkTest, AShowStartedFromAnEndCallbackKeepsTheMenuOpenAndThePanel) {
    std::shared_ptr<DialogueShow> second;
    Start("Checkpoint_Three")->OnEnd([&] {
        Note("show.onEnd");
        second = DialogueManager::Show(&controller, &graph.conversation, "Checkpoint_Three");
    });
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return second != nullptr; }, 10));
    EXPECT_TRUE(runner->Active);
    EXPECT_TRUE(root->HasMenuShowed());
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Line(), "Three");
    RunFrames(10);
    EXPECT_TRUE(PanelShown());
}

TEST_F(DialogueWalkTest, TheRunnerRegistersAndFreshensTheVillagerRegistry) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<bool> destroyedBefore;
        std::vector<std::string> registered;
        int errors;
    };
    const std::vector<Case> cases{
        {"distinct names", {"Ana", "Bo"}, {false, false}, {"Ana", "Bo"}, 0},
        {"a taken name", {"Ana", "Ana"}, {false, false}, {"Ana"}, 1},
        // A destroyed villager's entry goes when the next one registers.
        {"a destroyed holder", {"Ana", "Bo", "Ana"}, {false, false, true}, {"Bo", "Ana"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        DialogueManager::NPCs = NPCRegistry();
        std::vector<NPC*> villagers;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            if (c.destroyedBefore[i])
                for (NPC* earlier : villagers)
                    if (earlier != nullptr && earlier->Name == c.names[i])
                        engine::DestroyImmediate(&earlier->gameObject());
            NPC& npc = engine::GameObject::Create(c.names[i]).AddComponent<NPC>();
            npc.Name = c.names[i];
            DialogueManager::AssignNPCReference(&npc);
            villagers.push_back(&npc);
        }
        DialogueManager::AssignNPCReference(nullptr);
        std::vector<std::string> registered;
        for (const auto& [name, npc] : DialogueManager::NPCs.Entries()) registered.push_back(name);
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "NPC with the same name already exists!!"));
            EXPECT_EQ(DialogueManager::NPCs.Find("Ana"), villagers[0]);
        }
    }
    // A new scene's runner starts with an empty registry.
    engine::GameObject::Create("Another").AddComponent<DialogueManager>();
    EXPECT_EQ(DialogueManager::NPCs.Size(), 0u);
}

}  // namespace
