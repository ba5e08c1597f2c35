/*
 * Loads conversations from JSON files and checks the linked objects that come out. The first test
 * reads the real content folder, expects no complaint, and follows links between nodes, actors,
 * variables and items, then compares the lines with their localized texts. The second writes one
 * faulty file per case to a temporary folder and compares the logged errors word for word, and
 * then what survived. The last covers files that add no conversation at all. The order matters
 * throughout: items must be known before conversations are loaded, because variables refer to them
 * by key.
 */
#include "dialogue/conversation_content.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/conversation.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "storage/item.hpp"
#include "storage/item_content.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Ondravex::Dialogue;
using engine::LogLevel;

// Finds a node in one of a conversation's lists and returns null when the guid is not there, so
// callers assert before following the pointer. The conversation keeps ownership, so the result
// lives only as long as it does.
template <class T>
T* ByGuid(const std::vector<std::unique_ptr<T>>& list, const std::string& guid) {
    for (const auto& node : list)
        if (node->guid == guid) return node.get();
    return nullptr;
}

class ConversationContentTest : public testing_support::EngineTest {};

TEST_F(ConversationContentTest, TheShippedConversationLoadsCleanlyWithEveryNodeKind) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    // Comes before the conversations, since an item key that is not known yet would be logged as
    // an error and leave that entry without its item.
    Ondravex::Storage::ItemContent::Load();
    const int added = ConversationContent::Load();
    engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
    // Clears the folder again once everything is read. The checks below work only on what is in
    // memory.
    engine::SetContentFolder({});

    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>());
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>());
    // The return value counts the conversations added, so it must equal the number now held as
    // assets.
    EXPECT_EQ(added, static_cast<int>(engine::Assets::All<Conversation>().size()));
    const Conversation* intro = engine::Assets::Find<Conversation>("Intro");
    ASSERT_NE(intro, nullptr);
    // An empty list would let the loops and lookups below pass without testing that kind of node,
    // so the conversation has to contain at least one of each.
    EXPECT_FALSE(intro->Dialogues.empty() || intro->Actions.empty() || intro->Conditions.empty() ||
                 intro->Checkpoints.empty() || intro->SaveCheckpoints.empty() ||
                 intro->Animates.empty() || intro->Rotates.empty() || intro->Actors.empty() ||
                 intro->Variables.empty());
    ASSERT_TRUE(intro->EntryDialogue);
    EXPECT_EQ(intro->EntryDialogue->ID, 12);

    // Links came through by guid and by view guid.
    const Action* give = ByGuid(intro->Actions, "act-give");
    ASSERT_NE(give, nullptr);
    EXPECT_EQ(give->Type, ActionType::GiveItem);
    // An action names a view of a variable by guid, and loading turns that into a link to the
    // variable itself. NextFlow, checked below, names its target node directly.
    ASSERT_TRUE(give->Variable);
    EXPECT_EQ(give->Variable->Key, "Gift");
    ASSERT_EQ(give->Variable->ItemValue->size(), 2u);
    EXPECT_EQ((*give->Variable->ItemValue)[0].Item->Key, "Rope");
    EXPECT_EQ(give->NextFlow.Get(), ByGuid(intro->Dialogues, "dlg-lesson"));
    const Condition* fee = ByGuid(intro->Conditions, "cond-fee");
    ASSERT_NE(fee, nullptr);
    // The target is compared by address with the node in the checkpoint list, so a link to a copy
    // would fail.
    EXPECT_EQ(fee->FalseValidConnection.FlowTarget.Get(), ByGuid(intro->Checkpoints, "chk-lesson"));
    const Rotate* face = ByGuid(intro->Rotates, "rot-face");
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->TargetRotationActor.Actor);
    EXPECT_EQ(face->TargetRotationActor.Actor->Name, "PLAYER");
    // An Animate leads on to a Rotate here, so a chain can mix the two decorator kinds.
    EXPECT_EQ(ByGuid(intro->Animates, "anim-wave")->NextFlow.Get(), face);

    // Every line's links match its marks, and every line and offered choice
    // has its own text in both languages, with the same marks.
    for (const auto& dialogue : intro->Dialogues) {
        for (std::size_t i = 0; i < dialogue->Texts.size(); ++i) {
            const DialogueText& line = dialogue->Texts[i];
            SCOPED_TRACE(line.Text);
            // The line belongs to a const conversation, so the check runs on a copy. Both
            // callbacks are handed lists of links, and if each list is empty there was nothing to
            // bring into step with the marks in the text.
            DialogueText copy = line;
            bool changed = false;
            copy.CheckVariables([&](const auto& links) { changed = changed || !links.empty(); },
                                [&](const auto& links) { changed = changed || !links.empty(); });
            EXPECT_FALSE(changed);
            // A link can match a mark by name and still have no target, so this is checked
            // separately.
            for (const DialogueTextVariable& link : line.Variables) EXPECT_TRUE(link.Connected());
            const std::string key =
                "Intro." + std::to_string(dialogue->ID) + ".T" + std::to_string(i);
            // The key is built from the conversation, the dialogue's ID and the line's position:
            // the first line of dialogue 12 is Intro.12.T0. Moving a line or changing an ID
            // therefore changes the key its translation needs.
            const auto en = engine::Localization::Find("Dialogues", key, "en");
            const auto id = engine::Localization::Find("Dialogues", key, "id");
            ASSERT_TRUE(en && id) << key;
            EXPECT_EQ(*en, line.Text);
            // Text equal to the English would mean a line that was copied over and not translated.
            EXPECT_NE(*id, *en) << key;
            // The marks are what variables are filled into, so a translation that drops or renames
            // one would no longer fit the line's links.
            EXPECT_EQ(DialogueText::ExtractVariables(*id),
                      DialogueText::ExtractVariables(line.Text));
        }
        // The size test sits in the loop condition, so a dialogue with a single choice is passed
        // over: its choice text is not looked up.
        for (std::size_t i = 0; dialogue->Choices.size() > 1 && i < dialogue->Choices.size(); ++i) {
            const std::string key =
                "Intro." + std::to_string(dialogue->ID) + ".C" + std::to_string(i);
            const auto en = engine::Localization::Find("Dialogues", key, "en");
            ASSERT_TRUE(en) << key;
            EXPECT_EQ(*en, dialogue->Choices[i].Text);
        }
    }
}

// One broken conversation per case, loaded on its own: each fault is logged
// with its file and member, and what it does not touch loads.
TEST_F(ConversationContentTest, FaultsAreReportedByFileAndMemberAndTheRestLoads) {
    struct Case {
        const char* name;
        std::string json;
        // The complete list in the order logged. An extra message, a missing one or a different
        // order fails the case.
        std::vector<std::string> errors;
        // Looks at what was loaded in spite of the faults. An ASSERT inside it leaves only this
        // function, so the remaining cases still run.
        std::function<void(const Conversation&)> check;
    };
    const std::string file = "conversations/Broken.json: ";
    const std::vector<Case> cases{
        {"unknown member",
         R"({"Dialogues": [{"guid": "d", "Colour": 3, "Texts": [{"Text": "Hi", "Speed": 2}]}],
             "Extra": true})",
         {file + "/Dialogues/0/Texts/0/Speed: unknown member",
          file + "/Dialogues/0/Colour: unknown member", file + "/Extra: unknown member"},
         [](const Conversation& c) {
             // An unknown member is reported and skipped, and costs nothing else: the line beside
             // it keeps its text. The errors come from the inside out, the line's before the
             // dialogue's and the file's own last.
             ASSERT_EQ(c.Dialogues.size(), 1u);
             EXPECT_EQ(c.Dialogues[0]->Texts[0].Text, "Hi");
         }},
        {"missing target",
         R"({"EntryDialogue": "d", "Dialogues": [{"guid": "d", "Choices": [{"FlowTarget": "nowhere"}]}]})",
         {file + "/Dialogues/0/Choices/0/FlowTarget: no node or view has the guid \"nowhere\""},
         [](const Conversation& c) {
             // The choice stays in the list with no target, so the positions of choices do not
             // shift when a link is broken.
             ASSERT_EQ(c.Dialogues.size(), 1u);
             EXPECT_EQ(c.EntryDialogue.Get(), c.Dialogues[0].get());
             EXPECT_FALSE(c.Dialogues[0]->Choices[0].Connected());
         }},
        {"wrong kinds",
         R"({"EntryDialogue": "a",
             "Dialogues": [{"guid": "d", "Choices": [{"FlowTarget": "n"}],
                            "Texts": [{"DecorateFlow": "d", "ActorConnectionGUID": "view-v",
                                       "Variables": [{"Name": "x", "ConnectionGUID": "a"}]}]}],
             "Actions": [{"guid": "a", "variableGuid": "view-c", "NextFlow": "n"}],
             "Animates": [{"guid": "n"}],
             "Actors": [{"Name": "Captain", "Nodes": [{"guid": "view-c"}]}],
             "Variables": [{"Key": "V", "Nodes": [{"guid": "view-v"}]}]})",
         {file +
              "/Dialogues/0/Texts/0/ActorConnectionGUID: the guid \"view-v\" names a view of the "
              "variable \"V\", not an actor view",
          file +
              "/Dialogues/0/Texts/0/DecorateFlow: the guid \"d\" names a Dialogue, not a decorator",
          file + "/Dialogues/0/Texts/0/Variables/0/ConnectionGUID: the guid \"a\" names an Action, "
                 "not an actor or variable view",
          file +
              "/Dialogues/0/Choices/0/FlowTarget: the guid \"n\" names an Animate, not a flow node",
          file + "/Actions/0/variableGuid: the guid \"view-c\" names a view of the actor "
                 "\"Captain\", not a variable view",
          file + "/Actions/0/NextFlow: the guid \"n\" names an Animate, not a flow node",
          file + "/EntryDialogue: the guid \"a\" names an Action, not a Dialogue"},
         [](const Conversation& c) {
             // All seven links name a guid that exists but belongs to the wrong kind of thing, and
             // each is left empty with an error of its own. The message says what was found, which
             // tells this apart from a missing target.
             EXPECT_FALSE(c.EntryDialogue);
             const DialogueText& line = c.Dialogues[0]->Texts[0];
             EXPECT_FALSE(line.Actor || line.DecorateFlow || line.Variables[0].Connected());
             EXPECT_FALSE(c.Actions[0]->Variable || c.Actions[0]->NextFlow);
             // The guid as written is kept even though the link could not be made.
             EXPECT_EQ(c.Actions[0]->variableGuid, "view-c");
         }},
        {"guids",
         R"({"Actions": [{"guid": "x"}, {"guid": "x", "Key": "second"}, {"Key": "no guid"}, {"guid": ""}],
             "Actors": [{"Name": "A", "Nodes": [{"guid": "x"}]}]})",
         {file + "/Actions/0/guid: the guid \"x\" is already used by /Actors/0/Nodes/0",
          file + "/Actions/1/guid: the guid \"x\" is already used by /Actors/0/Nodes/0",
          file + "/Actions/2/guid: missing required member",
          file + "/Actions/3/guid: an empty guid: nothing can link to this"},
         [](const Conversation& c) {
             // Four actions go in and three come out. Only the one with no guid member is dropped.
             // The two that repeat "x" stay, as does the one with an empty guid, which nothing can
             // link to. The actor's view is named as the first user of "x", although the actions
             // stand first in the text.
             ASSERT_EQ(c.Actions.size(), 3u);
             EXPECT_EQ(c.Actions[1]->Key, "second");
             EXPECT_EQ(c.Actions[2]->guid, "");
         }},
        {"bad values",
         R"({"Actions": [{"guid": "a", "Type": 9}, {"guid": "b", "Amount": "lots"}, {"guid": "c", "Type": 3}],
             "Animates": [{"guid": "n", "Type": -1}],
             "Variables": [{"Key": "Gift", "Type": 2, "ItemValue": [{"Item": "Kelp", "Count": 4},
                                                                    {"Item": "Salmon", "Count": 1}]}]})",
         {file + "/Variables/0/ItemValue/0/Item: no item has the key \"Kelp\"",
          file + "/Actions/0/Type: expected a number from 0 to 7, found 9",
          file + "/Actions/1/Amount: expected an integer, found a string",
          file + "/Animates/0/Type: expected a number from 0 to 11, found -1"},
         [](const Conversation& c) {
             // A value out of range or of the wrong type costs the whole node, so the actions with
             // type 9 and amount "lots" are gone. Type 3 is in range and comes through as
             // GiveMoney.
             ASSERT_EQ(c.Actions.size(), 1u);
             EXPECT_EQ(c.Actions[0]->Type, ActionType::GiveMoney);
             EXPECT_TRUE(c.Animates.empty());
             ASSERT_EQ(c.Variables.size(), 1u);
             const ItemList& items = *c.Variables[0]->ItemValue;
             ASSERT_EQ(items.size(), 2u);
             // An unknown item empties only the Item link. The entry keeps its count and its
             // place, so code that walks the list must expect a null item.
             EXPECT_FALSE(items[0].Item);
             EXPECT_EQ(items[0].Count, 4);
             EXPECT_EQ(items[1].Item->Key, "Salmon");
         }},
        {"decorator loop",
         R"({"Animates": [{"guid": "a1", "NextFlow": "r1"}, {"guid": "a2", "NextFlow": "a2"}],
             "Rotates": [{"guid": "r1", "NextFlow": "a1"}],
             "Dialogues": [{"guid": "d", "Texts": [{"DecorateFlow": "a1"}]}]})",
         {file + "/Rotates/0/NextFlow: the decorator chain loops back to \"a1\"; the link is cut",
          file + "/Animates/1/NextFlow: the decorator chain loops back to \"a2\"; the link is cut"},
         [](const Conversation& c) {
             // The chain runs from a1 to r1 and back to a1. Only the link that closes the loop is
             // cut, so a1 still leads to r1 and a walk along the chain comes to an end. a2 points
             // at itself and loses its only link.
             EXPECT_EQ(c.Animates[0]->NextFlow.Get(), c.Rotates[0].get());
             EXPECT_FALSE(c.Rotates[0]->NextFlow);
             EXPECT_FALSE(c.Animates[1]->NextFlow);
             // The line is linked to a1 alone, so the Rotate can only be found by following a1's
             // next link.
             EXPECT_TRUE(c.Dialogues[0]->Texts[0].HasConnection<Rotate>());
             EXPECT_TRUE(c.Dialogues[0]->Texts[0].HasConnection<Animate>());
         }},
        {"not an object",
         R"([1, 2])",
         {file + "expected an object, found an array"},
         [](const Conversation& c) { EXPECT_TRUE(c.Dialogues.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the last case's assets. A "Broken" still loaded would make the new file be refused
        // as a name already taken.
        engine::Assets::Reset();
        // The only item there is, so in the bad values case "Salmon" is found and "Kelp" is not.
        auto salmon = std::make_unique<Ondravex::Storage::Item>();
        salmon->name = salmon->Key = "Salmon";
        engine::Assets::Add(std::move(salmon));
        // A new folder for each pass, so Load finds just the one file written below.
        engine::TempContentFolder content;
        content.Write(content.Folder() / "conversations" / "Broken.json", c.json);
        // Empties the log after the setup, so that only messages from Load are compared.
        log.Clear();
        // Even a file whose top level is an array counts as one loaded conversation, though an
        // empty one.
        EXPECT_EQ(ConversationContent::Load(), 1);
        std::vector<std::string> errors = log.Messages(LogLevel::Error);
        EXPECT_EQ(errors, c.errors);
        const Conversation* loaded = engine::Assets::Find<Conversation>("Broken");
        ASSERT_NE(loaded, nullptr);
        // Runs after the null check above, since it needs a conversation to refer to.
        c.check(*loaded);
    }
}

// Three files go in and none is added: one stops in the middle of its JSON, one has the name of a
// conversation that exists already, and the text file is passed over without a message, which is
// why only two errors are expected.
TEST_F(ConversationContentTest, AFileThatDoesNotParseOrANameLoadedBeforeIsLeftOut) {
    engine::TempContentFolder content;
    content.Write(content.Folder() / "conversations" / "Broken.json", "{\"Dialogues\": [");
    content.Write(content.Folder() / "conversations" / "Harbour.json", "{}");
    content.Write(content.Folder() / "conversations" / "notes.txt", "not content");
    // Put there before Load runs, so that Harbour.json, in itself a valid empty object, is refused
    // for its name alone.
    engine::Assets::Add(std::make_unique<Conversation>("Harbour"));

    EXPECT_EQ(ConversationContent::Load(), 0);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests the file prefix and leaves
    // the parser's own wording open.
    EXPECT_EQ(errors[0].rfind("conversations/Broken.json: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1],
              "conversations/Harbour.json: the conversation \"Harbour\" is already loaded");
    // A file that does not parse leaves no conversation behind, unlike the faults above, where an
    // incomplete one is kept.
    EXPECT_EQ(engine::Assets::Find<Conversation>("Broken"), nullptr);
}

}  // namespace
