/*
 * Runs shows through a dialogue manager and checks what actions, conditions, choices and overrides
 * do along the way. A played test builds a Graph, starts it, and advances frames with RunUntil
 * until the wanted state is reached. What happened is read from a journal, where callbacks set on
 * the show appear as "show." and the manager's events as "event.", so the order between them can
 * be compared. The value an action or condition works with comes from its own field, from a linked
 * variable, or from the show's override of that variable. Conditions get their answers from hooks
 * that the tests set on the runner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ondravex_localizer.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "dialogue/dialogue_ui.hpp"
#include "dialogue/ox_dialogue_manager.hpp"
#include "runner_test.hpp"

namespace {

using namespace dialogue_testing;
using engine::LogLevel;

// Where a value comes from, from weakest to strongest: a linked variable hides the record's own
// field, and an override hides the variable's value.
enum class Source { Own, Variable, Override };

class DialogueActionsTest : public RunnerTest {
protected:
    // A conversation of one line whose single choice carries out the action,
    // the flow's last; the journal of that show.
    Journal PlayAction(Graph& of, const std::function<void(DialogueShow&)>& prepare = {}) {
        // A test may play several times, so entries of an earlier show are dropped first.
        journal.clear();
        const auto show = StartOf(of.conversation);
        // A start that gives no show returns a journal that matches no expected one, so the
        // caller's comparison fails and names the reason instead of dereferencing null.
        if (!show) return {"refused"};
        // Runs on the started show but before the press that leads to the action, so overrides set
        // here are in place when the action reads its value.
        if (prepare) prepare(*show);
        PressNext();
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a Journal. The journal is returned only after the wait, since the action's
        // entries come after the menu closes.
        EXPECT_TRUE(RunUntil([&] { return Idle(); }, 10));
        return journal;
    }
};

// Plays eight action kinds with three sources each, 24 conversations in all, and compares the
// whole journal, so an extra or misplaced entry fails as well as a missing one.
TEST_F(DialogueActionsTest, EachActionTypeReachesItsCallbackThenItsEventWithItsValue) {
    struct Kind {
        ActionType type;
        const char* callback;
        const char* event;
        VariableType variableType;
    };
    // The last column says which of the variable's fields the action reads: StringValue, NumValue
    // or the item list.
    const std::vector<Kind> kinds{
        {ActionType::Spawn, "onSpawn", "OnSpawn", VariableType::String},
        {ActionType::GiveItem, "onGiveItem", "OnGiveItem", VariableType::Item},
        {ActionType::TakeItem, "onTakeItem", "OnTakeItem", VariableType::Item},
        {ActionType::GiveMoney, "onGiveMoney", "OnGiveMoney", VariableType::Number},
        {ActionType::TakeMoney, "onTakeMoney", "OnTakeMoney", VariableType::Number},
        {ActionType::HoldItem, "onHoldItem", "OnHoldItem", VariableType::Item},
        {ActionType::UnholdItem, "onUnholdItem", "OnUnholdItem", VariableType::Item},
        {ActionType::Custom, "onAction", "OnAction", VariableType::String},
    };
    // Gives the expected value as the journal prints it. The default branch stands for items, the
    // only other type in the table.
    const auto valueOf = [](VariableType type, Source source) -> std::string {
        switch (type) {
            case VariableType::String:
                return source == Source::Own ? "own" : source == Source::Variable ? "var" : "over";
            case VariableType::Number:
                return source == Source::Own ? "100" : source == Source::Variable ? "10" : "500";
            default:
                return source == Source::Own        ? "2 Rope"
                       : source == Source::Variable ? "1 Shell"
                                                    : "3 Rope,1 Shell";
        }
    };
    int made = 0;
    for (const Kind& kind : kinds) {
        for (const Source source : {Source::Own, Source::Variable, Source::Override}) {
            // Numbered from Case1 to Case24, so each play has its own conversation name, which
            // also appears in the start and end events.
            const std::string name = "Case" + std::to_string(++made);
            SCOPED_TRACE(name + " " + kind.callback);
            Graph of(name);
            Action& action = of.AddAction(kind.type);
            // The own fields are filled whatever the kind, and stay filled when a variable is
            // linked. A wrong field or an ignored link then shows as "own", 100 or 2 Rope.
            action.Key = "own";
            action.Amount = 100;
            action.Item = {{.Item = &rope, .Count = 2}};
            if (source != Source::Own) {
                Variable& variable = of.AddVariable("Value", kind.variableType);
                // The variable's fields are filled in the same way, so reading the one of the
                // wrong type gives a visibly wrong value.
                variable.StringValue = "var";
                variable.NumValue = 10;
                *variable.ItemValue = {{.Item = &shell, .Count = 1}};
                action.Variable = &variable;
            }
            // The action has no next flow, so the conversation ends with it.
            Graph::AddChoice(of.AddDialogue(1, {"Go"}), &action);
            // For GiveMoney with an override this is "500", so the journal must end with
            // show.onGiveMoney(500) and then event.OnGiveMoney(500).
            const std::string value = valueOf(kind.variableType, source);
            const Journal played = PlayAction(of, [&](DialogueShow& show) {
                if (source != Source::Override) return;
                if (kind.variableType == VariableType::String)
                    show.OverrideVariable("Value", "over");
                if (kind.variableType == VariableType::Number)
                    show.OverrideVariable("Value", int32_t{500});
                if (kind.variableType == VariableType::Item) {
                    // The vector is gone when this block ends, long before the action runs, so the
                    // show has to keep its own copy of the stacks.
                    const std::vector<ItemCollection> stacks{{.Item = &rope, .Count = 3},
                                                             {.Item = &shell, .Count = 1}};
                    show.OverrideVariable("Value", std::span<const ItemCollection>(stacks));
                }
            });
            // The last action of the flow, after its end: an override still counts.
            EXPECT_EQ(played,
                      (Journal{"menu.shown(open)", "event.OnConversationStart(" + name + ")",
                               "line(Go)", "show.onEnd", "event.OnConversationEnd(" + name + ")",
                               "menu.closed(closed)",
                               std::string("show.") + kind.callback + "(" + value + ")",
                               std::string("event.") + kind.event + "(" + value + ")"}));
        }
    }
}

// Plays the same graph twice, first with an override and then without, to show that the value
// lives in the show and not in the graph.
TEST_F(DialogueActionsTest, AnOverrideHoldsForItsShowOnly) {
    Variable& fee = graph.AddVariable("Fee", VariableType::Number);
    fee.NumValue = 10;
    Action& pay = graph.AddAction(ActionType::GiveMoney);
    pay.Variable = &fee;
    Graph::AddChoice(graph.AddDialogue(1, {"Go"}), &pay);
    const Journal overridden =
        PlayAction(graph, [](DialogueShow& show) { show.OverrideVariable("Fee", int32_t{500}); });
    // Only the callback and the event at the end depend on the fee, so just the last two entries
    // are compared.
    EXPECT_EQ(Journal(overridden.end() - 2, overridden.end()),
              (Journal{"show.onGiveMoney(500)", "event.OnGiveMoney(500)"}));
    // A second start makes a new show, which has no overrides and falls back to the variable's 10.
    const Journal plain = PlayAction(graph);
    EXPECT_EQ(Journal(plain.end() - 2, plain.end()),
              (Journal{"show.onGiveMoney(10)", "event.OnGiveMoney(10)"}));
    // Overriding must not write into the variable, which other shows read.
    EXPECT_EQ(fee.NumValue, 10);
}

// Covers the ways a key can match: two variables, one variable, none, or one that already has an
// override.
TEST_F(DialogueActionsTest, OverridingAVariableByKey) {
    Variable& first = graph.AddVariable("Boat", VariableType::String);
    Variable& second = graph.AddVariable("Boat", VariableType::String);
    Variable& other = graph.AddVariable("Fee", VariableType::Number);
    graph.AddDialogue(1, {"Go"});
    // This show is never started. Overriding by key needs only the conversation that holds the
    // variables.
    DialogueShow show(&graph.conversation);

    // A key two variables share sets both; the show goes on being returned.
    EXPECT_EQ(&show.OverrideVariable("Boat", "Gull"), &show);
    ASSERT_NE(show.VariableOverrides.Find(first), nullptr);
    ASSERT_NE(show.VariableOverrides.Find(second), nullptr);
    EXPECT_EQ(show.VariableOverrides.Find(second)->StringValue, "Gull");
    EXPECT_EQ(show.VariableOverrides.Find(other), nullptr);

    // A second value for the same variable is refused; the first stays.
    EXPECT_THROW(show.OverrideVariable("Boat", "Petrel"), std::invalid_argument);
    EXPECT_EQ(show.VariableOverrides.Find(first)->StringValue, "Gull");
    // The two entries are those of the variables that share the key "Boat"; the refused call added
    // none.
    EXPECT_EQ(show.VariableOverrides.Size(), 2u);

    // An unknown key is logged and changes nothing.
    EXPECT_EQ(&show.OverrideVariable("Nowhere", int32_t{3}), &show);
    // Unlike a repeated value, an unknown key does not throw: it is logged as information and the
    // show is still returned, so a chain of calls goes on.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              std::vector<std::string>{"There is no variable with key : Nowhere"});
    EXPECT_EQ(show.VariableOverrides.Size(), 2u);

    // A list handed over is that very list.
    auto items = std::make_shared<ItemList>(ItemList{{.Item = &rope, .Count = 1}});
    // Added after the show was made and still found, so keys are looked up in the conversation at
    // the time of the call.
    Variable& gift = graph.AddVariable("Gift", VariableType::Item);
    show.OverrideVariable("Gift", items);
    // Compares pointers, so later changes to the caller's list are seen by the show too.
    EXPECT_EQ(show.VariableOverrides.Find(gift)->ItemValue, items);
}

// Each condition kind asks its hook with the value it uses.
TEST_F(DialogueActionsTest, EachConditionAsksItsHookWithItsValue) {
    struct Case {
        ConditionType type;
        Source source;
        std::string asked;
    };
    const std::vector<Case> cases{
        {ConditionType::HaveItem, Source::Own, "HaveItem(2 Rope)"},
        {ConditionType::HaveItem, Source::Variable, "HaveItem(1 Shell)"},
        {ConditionType::HaveItem, Source::Override, "HaveItem(4 Shell)"},
        {ConditionType::HaveMoney, Source::Own, "HaveMoney(100)"},
        {ConditionType::HaveMoney, Source::Variable, "HaveMoney(10)"},
        {ConditionType::HaveMoney, Source::Override, "HaveMoney(500)"},
        {ConditionType::HoldingItem, Source::Own, "HoldingItem(2 Rope)"},
        {ConditionType::HoldingItem, Source::Variable, "HoldingItem(1 Shell)"},
        {ConditionType::Custom, Source::Own, "OnCustomCondition(own)"},
        {ConditionType::Custom, Source::Variable, "OnCustomCondition(var)"},
        {ConditionType::Custom, Source::Override, "OnCustomCondition(over)"},
    };
    // Kept apart from the fixture's journal, so that only the calls to the hooks are compared.
    Journal asked;
    // The hooks write down their own name with the value, so asking the wrong hook fails as
    // clearly as passing the wrong value. They answer true so that the choice behind the condition
    // is offered.
    runner->HaveItem = [&](const ItemList& items) {
        asked.push_back("HaveItem(" + ItemsText(items) + ")");
        return true;
    };
    runner->HaveMoney = [&](int32_t amount) {
        asked.push_back("HaveMoney(" + std::to_string(amount) + ")");
        return true;
    };
    runner->HoldingItem = [&](const ItemList& items) {
        asked.push_back("HoldingItem(" + ItemsText(items) + ")");
        return true;
    };
    runner->OnCustomCondition = [&](const std::string& key) {
        asked.push_back("OnCustomCondition(" + key + ")");
        return true;
    };
    int made = 0;
    for (const Case& c : cases) {
        const std::string name = "Case" + std::to_string(++made);
        SCOPED_TRACE(name);
        asked.clear();
        Graph of(name);
        Dialogue& dialogue = of.AddDialogue(1, {"Go"});
        Dialogue& yes = of.AddDialogue(2, {"Yes"});
        Condition& condition = of.AddCondition(c.type, &yes, nullptr);
        // As with the actions, the own fields are filled whatever the kind, so a linked variable
        // or an override has something to win over.
        condition.Key = "own";
        condition.Amount = 100;
        condition.Item = {{.Item = &rope, .Count = 2}};
        // The variable gets the type its condition reads: money a number, a custom condition a
        // text, and both item conditions a list.
        const VariableType type = c.type == ConditionType::HaveMoney ? VariableType::Number
                                  : c.type == ConditionType::Custom  ? VariableType::String
                                                                     : VariableType::Item;
        if (c.source != Source::Own) {
            Variable& variable = of.AddVariable("Value", type);
            variable.StringValue = "var";
            variable.NumValue = 10;
            *variable.ItemValue = {{.Item = &shell, .Count = 1}};
            condition.Variable = &variable;
        }
        Graph::AddChoice(dialogue, &condition, 0, "Into");
        // A second choice is needed because a single one is taken without asking its condition.
        // This one has no target and is still offered.
        Graph::AddChoice(dialogue, nullptr, 0, "Plain");
        const auto show = StartOf(of.conversation);
        ASSERT_NE(show, nullptr);
        // Set after the start and still in time, as the condition is asked only when the choices
        // are about to be offered.
        if (c.source == Source::Override) {
            if (type == VariableType::String) show->OverrideVariable("Value", "over");
            if (type == VariableType::Number) show->OverrideVariable("Value", int32_t{500});
            if (type == VariableType::Item)
                show->OverrideVariable(
                    "Value", std::make_shared<ItemList>(ItemList{{.Item = &shell, .Count = 4}}));
        }
        ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == 2; }));
        // Exactly one entry: the condition is asked once, and the plain choice asks nothing.
        EXPECT_EQ(asked, Journal{c.asked});
        // No choice is pressed, so the show is ended by hand before the next case starts its own.
        DialogueManager::End(&controller);
    }
}

// A choice that enters a condition by input 0 is offered when the answer is true, and one that
// enters by input 1 when it is false. Two such choices on one condition therefore never appear
// together.
TEST_F(DialogueActionsTest, TwoChoicesIntoOneCustomConditionOfferExactlyOne) {
    Dialogue& ask = graph.AddDialogue(1, {"Ready?"});
    Dialogue& yes = graph.AddDialogue(2, {"Then go."});
    Dialogue& no = graph.AddDialogue(3, {"Come back later."});
    Condition& ready = graph.AddCondition(ConditionType::Custom, &yes, &no);
    ready.Key = "Ready";
    Graph::AddChoice(ask, &ready, 0, "I am ready");
    Graph::AddChoice(ask, &ready, 1, "Not yet");
    struct Case {
        bool answer;
        std::string offered;
        std::string next;
    };
    for (const Case& c :
         {Case{true, "I am ready", "Then go."}, Case{false, "Not yet", "Come back later."}}) {
        SCOPED_TRACE(c.offered);
        std::vector<std::string> keys;
        runner->OnCustomCondition = [&](const std::string& key) {
            keys.push_back(key);
            return c.answer;
        };
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return !ShownChoices().empty(); }));
        // Lets more frames pass, so that a choice appearing late or a condition asked again on
        // later frames would be caught below.
        RunFrames(10);
        EXPECT_EQ(ShownChoices(), std::vector<std::string>{c.offered});
        // The condition is asked once for each of the two choices, although both lead into the
        // same one.
        EXPECT_EQ(keys, (std::vector<std::string>{"Ready", "Ready"}));
        // Presses the first visible button. With a false answer that is "Not yet", the second
        // authored choice, and it must lead to "Come back later."
        Choose(0);
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        EXPECT_EQ(Line(), c.next);
        DialogueManager::End(&controller);
    }
}

// Labels, filtering and the answer must agree: a button may move up when a choice before it is
// hidden, but pressing it still has to follow the choice it shows.
TEST_F(DialogueActionsTest, ChoicesAreFilteredTranslatedAndAnswerWithTheirOwnIndex) {
    Dialogue& ask = graph.AddDialogue(1, {"Which?"});
    // Leads to "Bee" when the answer is true and nowhere otherwise, so a false answer takes "Beta"
    // off the list.
    Condition& gate =
        graph.AddCondition(ConditionType::Custom, &graph.AddDialogue(3, {"Bee"}), nullptr);
    gate.Key = "open";
    Graph::AddChoice(ask, &graph.AddDialogue(2, {"Ay"}), 0, "Alpha");
    Graph::AddChoice(ask, &gate, 0, "Beta");
    Graph::AddChoice(ask, &graph.AddDialogue(4, {"Cee"}), 0, "Gamma");
    struct Case {
        const char* name;
        bool open;
        DialogueManager::TextLookup lookUp;
        std::vector<std::string> labels;
        int press;
        std::string next;
    };
    // Answers only for dialogue 1 of "Harbour". Index 0 has a translation; for other indexes it
    // returns the localizer's not-found text, which must not be shown, so index 2 keeps "Gamma".
    const auto translated = [](const Conversation& of, int dialogue,
                               int index) -> std::optional<std::string> {
        if (of.name != "Harbour" || dialogue != 1) return std::nullopt;
        if (index == 0) return "Alfa";
        return Ondravex::OndravexLocalizer::NotFound("Harbour.1.C" + std::to_string(index));
    };
    // The press column is the button's position, not the authored index. With "Beta" hidden,
    // button 1 is "Gamma", authored index 2, and leads to "Cee"; with all three offered, button 1
    // is "Beta" and leads to "Bee".
    const std::vector<Case> cases{
        // The second button answers with the third choice's index.
        {"the second filtered out", false, nullptr, {"Alpha", "Gamma"}, 1, "Cee"},
        {"all offered", true, nullptr, {"Alpha", "Beta", "Gamma"}, 1, "Bee"},
        {"translated, a miss shows the authored text",
         false,
         translated,
         {"Alfa", "Gamma"},
         0,
         "Ay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->OnCustomCondition = [&](const std::string&) { return c.open; };
        // The lookup belongs to the class and not to one runner, so each case sets it again; null
        // means no translation.
        DialogueManager::GetLocalizedChoice = c.lookUp;
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == c.labels.size(); }));
        RunFrames(10);
        EXPECT_EQ(ShownChoices(), c.labels);
        // While choices are on offer they are the only way on, so neither the next nor the skip
        // button may show.
        EXPECT_FALSE(NextShown());
        EXPECT_FALSE(SkipShown());
        // The template's copies stay, one button per choice.
        EXPECT_EQ(Choices().childCount(), 3);
        Choose(c.press);
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        EXPECT_EQ(Line(), c.next);
        // The choice buttons must be hidden again once the next line is up.
        EXPECT_TRUE(ShownChoices().empty());
        DialogueManager::End(&controller);
    }
}

// When the filter leaves nothing to press, the show must not hang: it ends in the usual order of
// callback, event and closing menu, and a warning names the dialogue.
TEST_F(DialogueActionsTest, WhenNoChoiceIsLeftTheConversationEndsWithAWarning) {
    Dialogue& ask = graph.AddDialogue(1, {"Which?"});
    // Neither answer leads to a dialogue, and the test expects both choices behind it to be held
    // back.
    Condition& gate = graph.AddCondition(ConditionType::Custom, nullptr, nullptr);
    Graph::AddChoice(ask, &gate, 0, "Alpha");
    Graph::AddChoice(ask, &gate, 0, "Beta");
    ASSERT_NE(Start(), nullptr);
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 10));
    EXPECT_EQ(journal,
              (Journal{"menu.shown(open)", "event.OnConversationStart(Harbour)", "line(Which?)",
                       "show.onEnd", "event.OnConversationEnd(Harbour)", "menu.closed(closed)"}));
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>{"Dialogue 1 offers none of its choices; the conversation ends"});
    // The menu already counts as closed when the show is idle, while the panel may take more
    // frames to disappear, hence the further wait.
    EXPECT_FALSE(root->HasMenuShowed());
    ASSERT_TRUE(RunUntil([&] { return !PanelShown(); }, 10));
}

// Covers two shortcuts: a dialogue with one choice follows it without asking the condition, and a
// dialogue without lines goes directly to its choices.
TEST_F(DialogueActionsTest, ASingleChoiceIsTakenUntestedAndALinelessDialogueGoesStraightOn) {
    Dialogue& start = graph.AddDialogue(1, {"Hello"});
    Dialogue& empty = graph.AddDialogue(2, {});
    Condition& gate = graph.AddCondition(ConditionType::Custom, &empty, nullptr);
    int asked = 0;
    // Answers false, so the choice would be lost if it were tested. The counter shows that it
    // never is: the show still passes through the condition's true branch to dialogue 2.
    runner->OnCustomCondition = [&](const std::string&) {
        ++asked;
        return false;
    };
    Graph::AddChoice(start, &gate);
    // Two choices are given so that there is something to pick from; a single one would be taken
    // without being shown.
    Graph::AddChoice(empty, &graph.AddDialogue(3, {"After"}), 0, "On");
    Graph::AddChoice(empty, &graph.AddDialogue(4, {"Elsewhere"}), 0, "Off");
    ASSERT_NE(Start(), nullptr);
    PressNext();
    // The line-less dialogue types nothing: its choices follow with both buttons hidden.
    ASSERT_TRUE(RunUntil([&] { return ShownChoices().size() == 2; }));
    EXPECT_EQ(journal.back(), "event.OnDialogueChanged(2)");
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(SkipShown());
    // Nothing was typed for dialogue 2, so the text of the line before it is still in place.
    EXPECT_EQ(Line(), "Hello");
    EXPECT_EQ(asked, 0);
    Choose(0);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
    EXPECT_EQ(Line(), "After");
}

// Calls onAction directly on two managers, the fixture's runner and an OXDialogueManager, and
// expects the same callbacks, events and log lines from both.
TEST_F(DialogueActionsTest, TheReadyMadeRunnersLogWhatTheyGiveAndSpawn) {
    auto& framework = engine::GameObject::Create("Framework").AddComponent<OXDialogueManager>();
    // Drops whatever adding the component may have logged.
    log.Clear();
    Variable& net = graph.AddVariable("Net", VariableType::String);
    // This text appears in the log line, while the callbacks get the item list that the show sets
    // for the same variable.
    net.StringValue = "Net";
    graph.AddDialogue(1, {"Go"});
    struct Case {
        const char* name;
        ActionType type;
        std::string key;
        bool linked;
        Journal callbacks;
        std::vector<std::string> logged;
    };
    // The first case leaves key and items at their defaults, so the log line ends after "Giving
    // Item " and the callback gets one empty stack, printed as "0 ?". A custom action logs
    // nothing.
    const std::vector<Case> cases{
        {"an item given without key",
         ActionType::GiveItem,
         "",
         false,
         {"show.onGiveItem(0 ?)", "event.OnGiveItem(0 ?)"},
         {"Giving Item "}},
        {"an item given by a variable",
         ActionType::GiveItem,
         "",
         true,
         {"show.onGiveItem(1 Rope)", "event.OnGiveItem(1 Rope)"},
         {"Giving Item Net"}},
        {"a spawn",
         ActionType::Spawn,
         "Boat",
         false,
         {"show.onSpawn(Boat)", "event.OnSpawn(Boat)"},
         {"Spawning Boat"}},
        {"a custom action",
         ActionType::Custom,
         "Wave",
         false,
         {"show.onAction(Wave)", "event.OnAction(Wave)"},
         {}},
    };
    // The casts give both pointers one type, which the braced list needs.
    for (DialogueManager* variant :
         {static_cast<DialogueManager*>(runner), static_cast<DialogueManager*>(&framework)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            journal.clear();
            log.Clear();
            // The action is not linked to a dialogue, since it is handed straight to onAction
            // below.
            Action& action = graph.AddAction(c.type);
            action.Key = c.key;
            if (c.linked) action.Variable = &net;
            DialogueShow show(&graph.conversation);
            Journaled(show);
            // The show's own value wins for the callbacks, never for the log line.
            show.OverrideVariable(
                "Net", std::make_shared<ItemList>(ItemList{{.Item = &rope, .Count = 1}}));
            // Starts at a value other than the expected 0, so the check below also fails if the
            // callback never runs.
            std::size_t loggedBeforeCallbacks = 99;
            // OnGiveItem replaces the callback, so the one that writes the journal is kept and
            // called from the new one. It is copied into the lambda to remain valid when the
            // callback runs.
            const auto before = show.onGiveItem;
            show.OnGiveItem([&, before](const ItemList& items) {
                loggedBeforeCallbacks = log.Messages(LogLevel::Info).size();
                before(items);
            });
            // The second manager is not wired to the journal, so the events used by the cases get
            // listeners here.
            if (variant == &framework) {
                framework.OnGiveItem.AddListener([&](const ItemList& items) {
                    Note("event.OnGiveItem(" + ItemsText(items) + ")");
                });
                framework.OnSpawn.AddListener(
                    [&](const std::string& v) { Note("event.OnSpawn(" + v + ")"); });
                framework.OnAction.AddListener(
                    [&](const std::string& v) { Note("event.OnAction(" + v + ")"); });
            }
            variant->onAction(action, show);
            EXPECT_EQ(journal, c.callbacks);
            EXPECT_EQ(log.Messages(LogLevel::Info), c.logged);
            if (c.type == ActionType::GiveItem) {
                // No message had been logged when the callback ran, so the log line comes after
                // the callback.
                EXPECT_EQ(loggedBeforeCallbacks, 0u);
            }
            // The same manager serves the next case; listeners left on it would write its events
            // into the journal twice.
            if (variant == &framework) {
                framework.OnGiveItem.RemoveAllListeners();
                framework.OnSpawn.RemoveAllListeners();
                framework.OnAction.RemoveAllListeners();
            }
        }
    }
    // The fixture's runner is also a DialogueUI, so the first round of the loop covers that kind
    // of manager.
    EXPECT_NE(dynamic_cast<DialogueUI*>(runner), nullptr);
}

}  // namespace
