/*
 * Checks the dialogue data model by itself, without playing a conversation: what new records hold,
 * how the editing operations set and clear links, how a line's variables follow the marks in its
 * text, and how index references and overrides resolve. Records refer to each other through
 * handles read with Get(), which the tests compare with the addresses of records they own. Links
 * to actors and variables are made through a node view, and the view's guid is stored beside the
 * link, so the two have to change together. The tests build their own records and pass nothing to
 * one another. The enumeration checks run at compile time, so a renumbered kind stops the build
 * before a test can run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_settings.hpp"
#include "dialogue/flow_references.hpp"
#include "dialogue/variable_override.hpp"
#include "storage/item.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Ondravex::Dialogue;

// Content writes the enumerations as these numbers.
static_assert(
    static_cast<int>(ActionType::Spawn) == 0 && static_cast<int>(ActionType::GiveItem) == 1 &&
    static_cast<int>(ActionType::TakeItem) == 2 && static_cast<int>(ActionType::GiveMoney) == 3 &&
    static_cast<int>(ActionType::TakeMoney) == 4 && static_cast<int>(ActionType::HoldItem) == 5 &&
    static_cast<int>(ActionType::UnholdItem) == 6 && static_cast<int>(ActionType::Custom) == 7);
// A new kind can only be added after the last one: put before Custom, it would move Custom from 3
// to 4 and stop the build here.
static_assert(static_cast<int>(ConditionType::HaveItem) == 0 &&
              static_cast<int>(ConditionType::HaveMoney) == 1 &&
              static_cast<int>(ConditionType::HoldingItem) == 2 &&
              static_cast<int>(ConditionType::Custom) == 3);
// Reordering these names breaks the build even when their count stays the same, because each name
// is tied to its own number.
static_assert(static_cast<int>(AnimationType::Idle) == 0 &&
              static_cast<int>(AnimationType::Dialogue) == 1 &&
              static_cast<int>(AnimationType::Asking) == 2 &&
              static_cast<int>(AnimationType::Angry) == 3 &&
              static_cast<int>(AnimationType::Scared) == 4 &&
              static_cast<int>(AnimationType::Surprised) == 5 &&
              static_cast<int>(AnimationType::Thinking) == 6 &&
              static_cast<int>(AnimationType::Nodded) == 7 &&
              static_cast<int>(AnimationType::Headshake) == 8 &&
              static_cast<int>(AnimationType::Frustrated) == 9 &&
              static_cast<int>(AnimationType::Thankful) == 10 &&
              static_cast<int>(AnimationType::Cry) == 11);
static_assert(static_cast<int>(NextDialogueMode::Click) == 0 &&
              static_cast<int>(NextDialogueMode::Delay) == 1 &&
              static_cast<int>(NextDialogueMode::DelayPlayerOnly) == 2);
static_assert(static_cast<int>(VariableType::String) == 0 &&
              static_cast<int>(VariableType::Number) == 1 &&
              static_cast<int>(VariableType::Item) == 2 &&
              static_cast<int>(VariableType::Bool) == 3);
static_assert(static_cast<int>(DialogueActorType::SingleActor) == 0 &&
              static_cast<int>(DialogueActorType::MultiActor) == 1);

// A fresh item list is not empty: it holds one stack with no item and a count of 0. The size is
// tested first, so a list without stacks gives false before items[0] is read.
bool OneEmptyStack(const ItemList& items) {
    return items.size() == 1 && !items[0].Item && items[0].Count == 0;
}

class ConversationModel : public testing_support::EngineTest {};

// A new dialogue is usable at once, with one choice and one line already in place. Both carry a
// handle back to the dialogue that owns them, which is why the test compares against the address
// of the local object.
TEST_F(ConversationModel, ANewDialogueHoldsOneChoiceAndOneLinePointingBackAtIt) {
    const Dialogue dialogue;
    // These two stop the test on a wrong size, because the checks below index element 0 of both
    // lists.
    ASSERT_EQ(dialogue.Choices.size(), 1u);
    ASSERT_EQ(dialogue.Texts.size(), 1u);
    const Choice& choice = dialogue.Choices[0];
    EXPECT_EQ(choice.Dialogue.Get(), &dialogue);
    EXPECT_EQ(choice.Text, "Choice");
    EXPECT_FALSE(choice.Connected());
    // The input index is 0 even while nothing is linked, so it cannot tell whether a choice leads
    // anywhere; Connected() does.
    EXPECT_EQ(choice.TargetFlowInputIndex, 0);
    const DialogueText& line = dialogue.Texts[0];
    EXPECT_EQ(line.Dialogue.Get(), &dialogue);
    EXPECT_EQ(line.Text, "Lorem Ipsum?");
    EXPECT_FALSE(line.Actor);
    EXPECT_FALSE(line.HasDecorator());
    EXPECT_TRUE(line.Variables.empty());
    EXPECT_EQ(dialogue.ID, 0);
    EXPECT_EQ(dialogue.ActorType, DialogueActorType::SingleActor);
}

// Fixes the values that records have before anyone edits them. Changing a default in the model has
// to be matched here.
TEST_F(ConversationModel, NewRecordsHoldTheirStartingValues) {
    const Action action;
    EXPECT_TRUE(OneEmptyStack(action.Item));
    EXPECT_EQ(action.Type, ActionType::Spawn);
    EXPECT_FALSE(action.NextFlow);
    const Condition condition;
    EXPECT_TRUE(OneEmptyStack(condition.Item));
    EXPECT_EQ(condition.Type, ConditionType::HaveItem);
    EXPECT_FALSE(condition.TrueValidConnection.Connected());
    EXPECT_FALSE(condition.FalseValidConnection.Connected());
    const Variable variable;
    // ItemValue is a pointer to a list, so it must be non-null before the next line dereferences
    // it.
    ASSERT_NE(variable.ItemValue, nullptr);
    EXPECT_TRUE(OneEmptyStack(*variable.ItemValue));
    EXPECT_EQ(variable.Type, VariableType::String);
    const Rotate rotate;
    // A new Rotate already has one entry in its list of actors, with neither an actor nor a guid,
    // so code that walks the list must cope with an unlinked entry.
    ASSERT_EQ(rotate.RotatingActors.size(), 1u);
    EXPECT_FALSE(rotate.RotatingActors[0].Actor);
    EXPECT_EQ(rotate.RotatingActors[0].connectionGuid, "");
    EXPECT_FALSE(rotate.TargetRotationActor.Actor);
    EXPECT_EQ(Animate().Type, AnimationType::Idle);
    // A new checkpoint and a new save start with the same key, so an unedited save names an
    // unedited checkpoint.
    EXPECT_EQ(Checkpoint().Key, "Checkpoint_Key");
    EXPECT_EQ(SaveCheckpoint().TargetCheckpoint, "Checkpoint_Key");
    EXPECT_FALSE(SaveCheckpoint().Continue);

    const Conversation conversation;
    EXPECT_EQ(conversation.name, "New Conversation");
    EXPECT_EQ(conversation.StartNodePosition, engine::Vector2(-115.0f, 0.0f));
    EXPECT_FALSE(conversation.EntryDialogue);

    // The default style is not opaque: its colour has alpha 0, while its font size is 1 rather
    // than 0.
    const TextStyle empty;
    EXPECT_FALSE(empty.Bold || empty.Italic || empty.Underline);
    EXPECT_EQ(empty.FontSize, 1.0f);
    EXPECT_EQ(empty.Color.a, 0.0f);
    // The arguments are bold, italic, underline, size, then red, green, blue and alpha. Only the
    // second flag is true and the four colour parts differ, so two swapped parameters would show
    // up below.
    const TextStyle full(false, true, false, 1.5f, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(full.Italic && !full.Bold && !full.Underline);
    EXPECT_EQ(full.FontSize, 1.5f);
    EXPECT_EQ(full.Color, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));

    // The two default styles differ: player names are bold, variables are not. The animation
    // delays are 0.5 for a comma and 1.0 for a period, a question mark and an exclamation mark.
    const DialogueSettings settings;
    EXPECT_EQ(settings.name, "New Dialogue Settings");
    EXPECT_TRUE(settings.PlayerNameStyle.Bold);
    EXPECT_EQ(settings.PlayerNameStyle.Color, engine::Color(0.0f, 0.3f, 1.0f, 1.0f));
    EXPECT_FALSE(settings.VariableStyle.Bold);
    EXPECT_EQ(settings.VariableStyle.Color, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(settings.TextAnimateSpeed.Speed, 1.0f);
    EXPECT_EQ(settings.TextAnimateSpeed.CommaDelay, 0.5f);
    EXPECT_EQ(settings.TextAnimateSpeed.PeriodDelay, 1.0f);
    EXPECT_EQ(settings.TextAnimateSpeed.QuestionDelay, 1.0f);
    EXPECT_EQ(settings.TextAnimateSpeed.ExclamationDelay, 1.0f);
    EXPECT_TRUE(settings.Skippable);
    EXPECT_EQ(settings.DelayAfterSkip, 2.0f);
    EXPECT_EQ(settings.NextDialogueDelay, 3.0f);
    EXPECT_EQ(settings.NextDialogueMode, NextDialogueMode::Click);
}

// Adding appends at the end, and removing finds the record by identity and closes the gap while
// keeping the order of the rest.
TEST_F(ConversationModel, ChoicesAndLinesAreAddedAndRemovedOneByOne) {
    Dialogue dialogue;
    // The reference is used only before the next CreateChoice, so the test does not depend on
    // whether growing the list moves its elements.
    Choice& second = dialogue.CreateChoice();
    EXPECT_EQ(second.Dialogue.Get(), &dialogue);
    second.Text = "second";
    dialogue.CreateChoice().Text = "third";
    // Index 1 is "second". Taking it out of Choice, second, third leaves Choice, third, so "third"
    // moves from index 2 to 1.
    dialogue.RemoveChoice(dialogue.Choices[1]);
    ASSERT_EQ(dialogue.Choices.size(), 2u);
    EXPECT_EQ(dialogue.Choices[0].Text, "Choice");
    EXPECT_EQ(dialogue.Choices[1].Text, "third");

    DialogueText& line = dialogue.CreateText();
    EXPECT_EQ(line.Dialogue.Get(), &dialogue);
    line.Text = "two";
    // Removes the line the dialogue was born with. The created one, "two", moves up to index 0.
    dialogue.RemoveText(dialogue.Texts[0]);
    ASSERT_EQ(dialogue.Texts.size(), 1u);
    EXPECT_EQ(dialogue.Texts[0].Text, "two");

    // A record of another dialogue, though equal, is not this one's.
    Dialogue other;
    // Both dialogues still have the default "Choice" entry. Matching by content would remove this
    // dialogue's own and drop its count from 2 to 1.
    dialogue.RemoveChoice(other.Choices[0]);
    dialogue.RemoveText(other.Texts[0]);
    EXPECT_EQ(dialogue.Choices.size(), 2u);
    EXPECT_EQ(dialogue.Texts.size(), 1u);
}

// Goes through the set and clear pairs of the record types. Setting must fill both the handle and
// whatever is stored beside it, an input index or a guid, and clearing must leave the record as if
// it had never been linked.
TEST_F(ConversationModel, LinksAreSetAndClearedByTheEditingOperations) {
    Action action;
    Dialogue dialogue;
    Condition condition;
    Checkpoint checkpoint;
    Animate animate;
    Rotate rotate;
    Actor actor;
    Variable variable;
    // CreateNode returns a view that already knows its owner. The test overwrites the guid so that
    // the expected strings below are fixed.
    Actor::NodeView& actorView = actor.CreateNode();
    actorView.guid = "view-actor";
    Variable::NodeView& variableView = variable.CreateNode();
    variableView.guid = "view-variable";
    EXPECT_EQ(actorView.actor.Get(), &actor);
    EXPECT_EQ(variableView.variable.Get(), &variable);

    Choice& choice = dialogue.Choices[0];
    // The second argument says which input of the target the choice enters, and is stored with the
    // target.
    choice.SetTarget(&condition, 1);
    EXPECT_TRUE(choice.Connected());
    EXPECT_EQ(choice.FlowTarget.Get(), &condition);
    EXPECT_EQ(choice.TargetFlowInputIndex, 1);
    choice.ClearTargets();
    EXPECT_FALSE(choice.Connected());

    // Each branch of a condition is a connection of its own, with its own target and input index;
    // the index 2 is kept as given.
    condition.FalseValidConnection.Connect(&action, 2);
    EXPECT_TRUE(condition.FalseValidConnection.Connected());
    EXPECT_EQ(condition.FalseValidConnection.FlowInputIndex, 2);
    condition.FalseValidConnection.Clear();
    EXPECT_FALSE(condition.FalseValidConnection.Connected());

    action.SetFlow(&dialogue);
    checkpoint.SetFlow(&dialogue);
    // Animate and rotate point at each other here, which makes a ring. The checks read only the
    // direct links, and ClearFlow breaks the ring before animate is used as a decorator further
    // down.
    animate.SetFlow(&rotate);
    rotate.SetFlow(&animate);
    EXPECT_EQ(action.NextFlow.Get(), &dialogue);
    EXPECT_EQ(checkpoint.TargetFlow.Get(), &dialogue);
    EXPECT_EQ(animate.NextFlow.Get(), &rotate);
    EXPECT_EQ(rotate.NextFlow.Get(), &animate);
    action.ClearFlow();
    checkpoint.ClearFlow();
    animate.ClearFlow();
    rotate.ClearFlow();
    // Fails if even one of the four links is still set.
    EXPECT_FALSE(action.NextFlow || checkpoint.TargetFlow || animate.NextFlow || rotate.NextFlow);

    // The view is passed rather than the variable, since the link needs both the variable behind
    // the view and the view's guid. The checks look at the handle on one record and at the guid on
    // the other.
    action.SetVariable(variableView);
    condition.SetVariable(variableView);
    EXPECT_EQ(action.Variable.Get(), &variable);
    EXPECT_EQ(condition.variableGuid, "view-variable");
    action.ClearVariable();
    condition.ClearVariable();
    EXPECT_FALSE(action.Variable || condition.Variable);
    EXPECT_EQ(action.variableGuid, "");
    EXPECT_EQ(condition.variableGuid, "");

    DialogueText& line = dialogue.Texts[0];
    line.SetActor(actorView);
    EXPECT_EQ(line.Actor.Get(), &actor);
    EXPECT_EQ(line.ActorConnectionGUID, "view-actor");
    // Clearing must empty the guid too; a guid left behind would still name a view that the line
    // no longer uses.
    line.ClearActor();
    EXPECT_FALSE(line.Actor);
    EXPECT_EQ(line.ActorConnectionGUID, "");
    line.SetDecorator(&animate);
    EXPECT_TRUE(line.HasDecorator());
    line.ClearDecorator();
    EXPECT_FALSE(line.HasDecorator());

    rotate.TargetRotationActor.Connect(actorView);
    EXPECT_EQ(rotate.TargetRotationActor.Actor.Get(), &actor);
    EXPECT_EQ(rotate.TargetRotationActor.connectionGuid, "view-actor");
    rotate.TargetRotationActor.ClearConnection();
    EXPECT_FALSE(rotate.TargetRotationActor.Actor);
    EXPECT_EQ(rotate.TargetRotationActor.connectionGuid, "");

    // Adding and deleting views changes the lists that hold them, so actorView and variableView
    // are not used past this point.
    actor.CreateNode().guid = "second";
    actor.DeleteNode(actor.Nodes[0]);
    ASSERT_EQ(actor.Nodes.size(), 1u);
    EXPECT_EQ(actor.Nodes[0].guid, "second");
    // Deleting the last view is allowed and leaves an empty list; the variable itself stays.
    variable.DeleteNode(variable.Nodes[0]);
    EXPECT_TRUE(variable.Nodes.empty());
}

// Connecting a mark to one kind drops a link to the other.
TEST_F(ConversationModel, AMarkLinksToOneActorOrOneVariable) {
    Actor actor;
    Variable variable;
    Actor::NodeView& actorView = actor.CreateNode();
    actorView.guid = "view-actor";
    Variable::NodeView& variableView = variable.CreateNode();
    variableView.guid = "view-variable";

    // A mark starts with its name alone, taken from the text, and counts as unconnected while both
    // targets are empty.
    DialogueTextVariable mark{
        .Name = "gift", .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}};
    EXPECT_FALSE(mark.Connected());
    mark.Connect(actorView);
    EXPECT_TRUE(mark.Connected());
    EXPECT_EQ(mark.TargetActor.Get(), &actor);
    // Connects the variable without clearing first. The actor must go, because the mark has a
    // single ConnectionGUID for both kinds and it now belongs to the variable's view.
    mark.Connect(variableView);
    EXPECT_FALSE(mark.TargetActor);
    EXPECT_EQ(mark.TargetVariable.Get(), &variable);
    EXPECT_EQ(mark.ConnectionGUID, "view-variable");
    // The same switch in the other direction, so neither kind may rely on being the one linked
    // first.
    mark.Connect(actorView);
    EXPECT_FALSE(mark.TargetVariable);
    EXPECT_EQ(mark.ConnectionGUID, "view-actor");
    // Clearing removes the target and the guid but not the name, since the name ties the mark to
    // its place in the text.
    mark.ClearConnection();
    EXPECT_FALSE(mark.Connected());
    EXPECT_EQ(mark.ConnectionGUID, "");
    EXPECT_EQ(mark.Name, "gift");
}

// HasConnection has to follow the chain to its end and not stop at the first decorator. In "RRA"
// the Animate is found only after passing two Rotates, and in "AAA" the search for a Rotate must
// run out and give false.
TEST_F(ConversationModel, HasConnectionWalksTheWholeDecoratorChain) {
    struct Case {
        const char* chain;  // A for Animate, R for Rotate, in chain order
        bool animate;
        bool rotate;
    };
    const std::vector<Case> cases{
        {"", false, false}, {"A", true, false},  {"R", false, true},
        {"AR", true, true}, {"RRA", true, true}, {"AAA", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        // Owns the chain for this round. The line is declared later and so destroyed earlier,
        // which keeps the nodes alive for as long as it refers to them.
        std::vector<std::unique_ptr<DecoratorFlow>> nodes;
        for (const char* kind = c.chain; *kind != '\0'; ++kind) {
            if (*kind == 'A') {
                nodes.push_back(std::make_unique<Animate>());
            } else {
                nodes.push_back(std::make_unique<Rotate>());
            }
        }
        // Written as i + 1 < size because size is unsigned: for the empty chain, size - 1 would
        // wrap to a huge number and the loop would read past the end.
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            // SetFlow is called on the concrete type, so the node is tried as both kinds; exactly
            // one of the two casts succeeds.
            if (auto* animate = dynamic_cast<Animate*>(nodes[i].get()))
                animate->SetFlow(nodes[i + 1].get());
            if (auto* rotate = dynamic_cast<Rotate*>(nodes[i].get()))
                rotate->SetFlow(nodes[i + 1].get());
        }
        DialogueText line;
        // The empty chain sets no decorator, which covers a line that has nothing to walk.
        if (!nodes.empty()) line.SetDecorator(nodes[0].get());
        EXPECT_EQ(line.HasConnection<Animate>(), c.animate);
        EXPECT_EQ(line.HasConnection<Rotate>(), c.rotate);
    }
}

// A mark is @ followed by a name, and the names come back in order of first appearance. The first
// marked case has four marks but gives three names, as "gift" repeats while "GIFT" and "Gift"
// count as different.
TEST_F(ConversationModel, ExtractVariablesGivesEachMarkedNameOnceInOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // A name ends at the first character that cannot belong to it, so "@fee.money" gives "fee" and
    // the later "@fee" adds nothing. No space is needed before the @, a doubled @ still gives one
    // name, non-ASCII letters stay inside the name, and a lone @ gives none.
    const std::vector<Case> cases{
        {"No marks here.", {}},
        {"@gift and @gift and @GIFT, then @Gift.", {"gift", "GIFT", "Gift"}},
        {"@fee.money for @boat, @fee again", {"fee", "boat"}},
        {"mail@harbour.com", {"harbour"}},
        {"@@twice @_under @año @9lives", {"twice", "_under", "año", "9lives"}},
        {"Just @ alone", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DialogueText::ExtractVariables(c.text), c.names);
    }
}

// CheckVariables compares the line's links with the marks in its text, drops links whose mark is
// gone, appends unlinked entries for new marks, and reports both groups through callbacks.
TEST_F(ConversationModel, CheckVariablesBringsTheLinksInLineWithTheMarks) {
    struct Case {
        std::string text;
        std::vector<std::string> before;
        std::vector<std::string> removed;
        std::vector<std::string> added;
        std::vector<std::string> after;
    };
    // In the second case the text marks c, a, d and the line has a, b, e. So b and e are removed,
    // a stays in front, and c and d are appended in text order, giving a, c, d. Names are compared
    // with case, so "A" is new beside "a".
    const std::vector<Case> cases{
        {"@a and @b", {"a", "b"}, {}, {}, {"a", "b"}},
        {"@c, @a then @d", {"a", "b", "e"}, {"b", "e"}, {"c", "d"}, {"a", "c", "d"}},
        {"nothing", {"a"}, {"a"}, {}, {}},
        {"@A and @a", {"a"}, {}, {"A"}, {"a", "A"}},
        {"@x", {}, {}, {"x"}, {"x"}},
    };
    const auto names = [](const DialogueText::Links& links) {
        std::vector<std::string> out;
        for (const DialogueTextVariable& link : links) out.push_back(link.Name);
        return out;
    };
    // The links present beforehand lead to this one variable, so a link that still reaches it
    // afterwards was kept, not made anew.
    Variable kept;
    Variable::NodeView& view = kept.CreateNode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogueText line;
        line.Text = c.text;
        for (const std::string& name : c.before) {
            DialogueTextVariable link{
                .Name = name, .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}};
            link.Connect(view);
            line.Variables.push_back(link);
        }
        std::vector<std::string> calls;
        std::vector<std::string> removed;
        std::vector<std::string> added;
        // The callback for new links is the first argument, yet the one for removed links is
        // called first. Both are called even with empty lists: in the first case nothing changes
        // and the order is still "removed", "new".
        line.CheckVariables(
            [&](const DialogueText::Links& links) {
                calls.push_back("new");
                added = names(links);
                // New links arrive without a target; connecting them is left to the caller.
                for (const DialogueTextVariable& link : links) EXPECT_FALSE(link.Connected());
            },
            [&](const DialogueText::Links& links) {
                calls.push_back("removed");
                removed = names(links);
            });
        EXPECT_EQ(calls, (std::vector<std::string>{"removed", "new"}));
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(names(line.Variables), c.after);
        // Links that stay keep what they were linked to.
        for (const DialogueTextVariable& link : line.Variables) {
            // For "@A and @a" this is true for "a", which must still reach the variable, and false
            // for "A", which must not.
            const bool wasThere =
                std::find(c.before.begin(), c.before.end(), link.Name) != c.before.end();
            EXPECT_EQ(link.TargetVariable.Get() == &kept, wasThere) << link.Name;
        }
    }
}

// The nodes belong to their conversation: a record kept elsewhere reads its
// links as none once the conversation is gone, rather than pointing at freed nodes.
TEST_F(ConversationModel, LinksReadNoneOnceTheirConversationIsGone) {
    // Held by pointer so that the test can destroy it halfway through.
    auto conversation = std::make_unique<Conversation>("Harbour");
    Dialogue& dialogue = *conversation->Dialogues.emplace_back(std::make_unique<Dialogue>());
    Action& action = *conversation->Actions.emplace_back(std::make_unique<Action>());
    Actor& actor = *conversation->Actors.emplace_back(std::make_unique<Actor>());
    dialogue.Choices[0].SetTarget(&action, 0);
    dialogue.Texts[0].SetActor(actor.CreateNode());
    conversation->EntryDialogue = &dialogue;

    // These are copies, because the dialogue's own choice and line are destroyed with the
    // conversation. Copying keeps the handles.
    const Choice choice = dialogue.Choices[0];
    const DialogueText line = dialogue.Texts[0];
    EXPECT_EQ(choice.FlowTarget.Get(), &action);
    // From here on the references dialogue, action and actor are dangling, so only the two copies
    // may be read.
    conversation.reset();
    EXPECT_FALSE(choice.FlowTarget);
    EXPECT_FALSE(choice.Dialogue);
    EXPECT_FALSE(line.Actor);
    // Nobody called ClearTargets; Connected() turns false because it depends on the target still
    // being alive.
    EXPECT_FALSE(choice.Connected());
}

// An index reference stores a place in a conversation's lists instead of a handle: a kind, where
// there are several lists, and a position. Set looks the node up and Get goes back from the
// numbers to the node.
TEST_F(ConversationModel, IndexReferencesNameANodeByItsPlace) {
    Conversation conversation("Harbour");
    conversation.Dialogues.push_back(std::make_unique<Dialogue>());
    conversation.Dialogues.push_back(std::make_unique<Dialogue>());
    conversation.Actions.push_back(std::make_unique<Action>());
    conversation.Conditions.push_back(std::make_unique<Condition>());
    conversation.Checkpoints.push_back(std::make_unique<Checkpoint>());
    conversation.SaveCheckpoints.push_back(std::make_unique<SaveCheckpoint>());
    conversation.Animates.push_back(std::make_unique<Animate>());
    conversation.Rotates.push_back(std::make_unique<Rotate>());
    conversation.Rotates.push_back(std::make_unique<Rotate>());
    conversation.Actors.push_back(std::make_unique<Actor>());
    conversation.Variables.push_back(std::make_unique<Variable>());
    // These two are in no list of the conversation, so they have a kind but no position.
    const Dialogue stray;
    const Rotate strayRotate;

    struct FlowCase {
        const DialogueFlow* node;
        int type;
        int index;
    };
    // The first row uses the second dialogue, so that position 1 cannot be confused with a default
    // of 0. The stray dialogue keeps kind 0 but gets position -1, while a null node gets -1 for
    // both.
    const std::vector<FlowCase> flows{
        {conversation.Dialogues[1].get(), 0, 1},
        {conversation.Actions[0].get(), 1, 0},
        {conversation.Conditions[0].get(), 2, 0},
        {conversation.Checkpoints[0].get(), 3, 0},
        {conversation.SaveCheckpoints[0].get(), 4, 0},
        {&stray, 0, -1},
        {nullptr, -1, -1},
    };
    for (const FlowCase& c : flows) {
        // Puts kind and position into one number for the failure message: the second dialogue
        // shows as 1, the action as 10.
        SCOPED_TRACE(c.type * 10 + c.index);
        DialogueFlowReference reference;
        reference.Set(c.node, conversation);
        EXPECT_EQ(reference.TypeIdx, c.type);
        EXPECT_EQ(reference.ReferenceIdx, c.index);
        // For the stray dialogue the node is not null, yet Get must give null because its position
        // is -1.
        EXPECT_EQ(reference.Get(conversation), c.index < 0 ? nullptr : c.node);
    }

    DecoratorFlowReference decorator;
    decorator.Set(conversation.Rotates[1].get(), conversation);
    EXPECT_EQ(decorator.TypeIdx, 1);
    EXPECT_EQ(decorator.ReferenceIdx, 1);
    EXPECT_EQ(decorator.Get(conversation), conversation.Rotates[1].get());
    // Reuses the reference that just held position 1, so Set must overwrite the old position when
    // the node is not found.
    decorator.Set(&strayRotate, conversation);
    EXPECT_EQ(decorator.ReferenceIdx, -1);
    EXPECT_EQ(decorator.Get(conversation), nullptr);

    ActorReference actor;
    actor.Set(conversation.Actors[0].get(), conversation);
    EXPECT_EQ(actor.Get(conversation), conversation.Actors[0].get());
    VariableReference variable;
    variable.Set(conversation.Variables[0].get(), conversation);
    EXPECT_EQ(variable.Get(conversation), conversation.Variables[0].get());
    variable.Clear();
    EXPECT_EQ(variable.ReferenceIdx, -1);
    EXPECT_EQ(variable.Get(conversation), nullptr);

    // Indices from elsewhere (another conversation, an older version) that
    // reach past the lists, or a kind outside them, resolve to none.
    DialogueFlowReference farOff;
    // Kind 1 is the list of actions, which holds a single entry, so position 5 lies past its end.
    farOff.TypeIdx = 1;
    farOff.ReferenceIdx = 5;
    EXPECT_EQ(farOff.Get(conversation), nullptr);
    // Position 0 exists in the conversation's lists, so here it is the kind alone that makes the
    // result null.
    farOff.TypeIdx = 7;
    farOff.ReferenceIdx = 0;
    EXPECT_EQ(farOff.Get(conversation), nullptr);
    farOff.Clear();
    EXPECT_EQ(farOff.TypeIdx, -1);
    EXPECT_EQ(farOff.ReferenceIdx, -1);
    ActorReference beyond;
    beyond.ReferenceIdx = 3;
    EXPECT_EQ(beyond.Get(conversation), nullptr);
}

// The seven ways are a variable, a text, a number, a truth value, a shared item list, a span of
// stacks and a single stack. What differs is which field is filled and whether the item list is
// shared or copied.
TEST_F(ConversationModel, OverridesAreMadeInSevenWays) {
    Ondravex::Storage::Item salmon;
    salmon.Key = "Salmon";
    Ondravex::Storage::Item tuna;
    tuna.Key = "Tuna";
    Variable variable;
    variable.StringValue = "text";
    variable.NumValue = 7;
    variable.BoolValue = true;
    (*variable.ItemValue)[0] = ItemCollection{.Item = &salmon, .Count = 2};

    const VariableOverride copied(variable);
    EXPECT_EQ(copied.StringValue, "text");
    EXPECT_EQ(copied.NumValue, 7);
    EXPECT_TRUE(copied.BoolValue);
    // The variable's item list itself, not a copy of it.
    EXPECT_EQ(copied.ItemValue, variable.ItemValue);

    // A string literal converts to bool more readily than to std::string, so the false BoolValue
    // checked below shows that the text form was chosen.
    const auto onlyText = VariableOverride("fish");
    const auto onlyNumber = VariableOverride(int32_t{500});
    const auto onlyBool = VariableOverride(true);
    EXPECT_EQ(onlyText.StringValue, "fish");
    EXPECT_EQ(onlyText.NumValue, 0);
    EXPECT_FALSE(onlyText.BoolValue);
    EXPECT_EQ(onlyNumber.NumValue, 500);
    EXPECT_EQ(onlyNumber.StringValue, "");
    EXPECT_TRUE(onlyBool.BoolValue);
    // Overrides that carry no items still have a list, an empty one, so readers can dereference
    // ItemValue without testing it.
    for (const VariableOverride* value : {&onlyText, &onlyNumber, &onlyBool}) {
        ASSERT_NE(value->ItemValue, nullptr);
        EXPECT_TRUE(value->ItemValue->empty());
    }

    auto list = std::make_shared<ItemList>(ItemList{{.Item = &tuna, .Count = 1}});
    const VariableOverride shared(list);
    EXPECT_EQ(shared.ItemValue, list);
    // A null list handed in is replaced by a real one, which keeps ItemValue non-null for this
    // form too.
    EXPECT_NE(VariableOverride(std::shared_ptr<ItemList>()).ItemValue, nullptr);

    ItemList array{{.Item = &salmon, .Count = 3}, {.Item = &tuna, .Count = 4}};
    // Stacks given as a span are copied. Changing the array's count to 99 afterwards must leave
    // the override at 3.
    const VariableOverride fromArray{std::span<const ItemCollection>(array)};
    array[0].Count = 99;
    ASSERT_EQ(fromArray.ItemValue->size(), 2u);
    EXPECT_EQ((*fromArray.ItemValue)[0].Count, 3);
    EXPECT_EQ((*fromArray.ItemValue)[1].Item.Get(), &tuna);

    const VariableOverride single(ItemCollection{.Item = &tuna, .Count = 6});
    ASSERT_EQ(single.ItemValue->size(), 1u);
    EXPECT_EQ((*single.ItemValue)[0].Count, 6);

    const ItemCollection stack{.Item = &salmon, .Count = 5};
    const ItemCollection copy = stack.GetCopy();
    EXPECT_EQ(copy.Item.Get(), &salmon);
    EXPECT_EQ(copy.Count, 5);
}

// Overrides are found by the variable object itself. The first value added for a variable wins,
// and Add tells by its result whether the value was taken.
TEST_F(ConversationModel, AShowKeepsOneOverridePerLivingVariable) {
    auto first = std::make_unique<Variable>();
    Variable second;
    VariableOverrides overrides;
    EXPECT_TRUE(overrides.Add(*first, VariableOverride(int32_t{1})));
    // The refused value 2 must not replace the 1, which the lookup below confirms.
    EXPECT_FALSE(overrides.Add(*first, VariableOverride(int32_t{2})));
    ASSERT_NE(overrides.Find(*first), nullptr);
    EXPECT_EQ(overrides.Find(*first)->NumValue, 1);
    EXPECT_EQ(overrides.Find(second), nullptr);

    // A variable made where a gone one lived is not mistaken for it.
    first.reset();
    // The allocator may hand out the same address again, and a lookup by bare address would then
    // find the old value 1.
    const auto reborn = std::make_unique<Variable>();
    EXPECT_EQ(overrides.Find(*reborn), nullptr);
    // The entry of the destroyed variable still counts; a lookup that finds nothing does not
    // remove it.
    EXPECT_EQ(overrides.Size(), 1u);
}

}  // namespace
