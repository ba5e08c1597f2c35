// The shipped test conversation played through the game's runner and panel,
// with the shipped items, string tables and localization hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency_extension.hpp"
#include "dialogue/conversation_content.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "engine/assets/assets.hpp"
#include "engine/localization/localization.hpp"
#include "runner_test.hpp"
#include "shell/localization_handler.hpp"
#include "storage/item_content.hpp"

namespace {

using namespace dialogue_testing;
using engine::LogLevel;

// Plays a loaded conversation in place of the small graph the base fixture builds. The base
// constructor has finished before this one runs, so the runner already exists when its player name
// is set.
class IntroConversationTest : public RunnerTest {
protected:
    IntroConversationTest() {
        // The items and the conversation are loaded before Find looks up "Intro" by name.
        Ondravex::Storage::ItemContent::Load();
        ConversationContent::Load();
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        LocalizationHandler::HandleLocalization();
        intro = engine::Assets::Find<Conversation>("Intro");
        // This name has to come out twice in the journal: as the speaker of "Aye, captain!" and
        // inside the coloured text of the line before it.
        runner->PlayerName = [] { return std::string("Ana"); };
    }

    // Each line as it shows once typed, with its speaker.
    void NoteLine() { Note(Name() + ": " + Line()); }

    const Conversation* intro = nullptr;
};

// Clicks through one fixed path: two lines, a choice, four lines, a choice. Callbacks, events,
// lines and choice labels share one journal, so the comparison pins their order against each other
// as well as their content.
TEST_F(IntroConversationTest, TheShippedConversationPlaysThroughEveryNodeKind) {
    ASSERT_NE(intro, nullptr);
    // Drops whatever loading the content logged, so the checks at the end cover the play-through
    // alone.
    log.Clear();
    const auto show = StartOf(*intro);
    ASSERT_NE(show, nullptr);
    // The closing wait matters: without it the next call could find the same button still up and
    // note the same line twice. A failed ASSERT leaves only the lambda, and the test body goes on.
    const auto line = [&] {
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        RunFrames(10);  // the speaker's name finishes
        NoteLine();
        runner->NextButton->Press();
        ASSERT_TRUE(RunUntil([&] { return !NextShown(); }, 10));
    };
    // The place counts the children of the choices panel, while the noted list holds just the
    // active ones. The labels are noted before the press, so they stand ahead of everything the
    // choice sets off.
    const auto choose = [&](int place) {
        ASSERT_TRUE(RunUntil([&] { return !ShownChoices().empty(); }));
        RunFrames(10);
        Note("choices: " + ::testing::PrintToString(ShownChoices()));
        Choices().GetChild(place).gameObject().GetComponent<engine::Button>()->Press();
    };
    line();
    line();
    // The money condition says no: the way through it is not offered.
    choose(0);
    // The four lines are the gift, Ana's reply, the fare and the cleared deck; the save checkpoint
    // falls between the second and the third.
    line();
    line();
    line();
    line();
    // Place 1 is "Maybe later.", whose action Fare_Declined is expected after the menu has closed.
    choose(1);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    // The same text as in the onGiveItem entry, here wrapped in the colour the line gives it.
    const std::string gift = "<color=#FF8000FF>2 Rope,1 Seashell</color>";
    const std::string ana = "<color=#004CFFFF><b>Ana</b></color>";
    EXPECT_EQ(journal,
              (Journal{
                  "menu.shown(open)",
                  "event.OnConversationStart(Intro)",
                  "show.onAnimation(Captain,1)",
                  "event.OnAnimate(Captain,1)",
                  "show.onRotate(Captain,PLAYER)",
                  "event.OnRotate(Captain,PLAYER)",
                  "Captain: Ahoy! You must be the new hand.",
                  // A line without an actor of its own: the captain goes on.
                  "show.onRotate(Captain,none)",
                  "event.OnRotate(Captain,none)",
                  "show.onAnimation(Captain,1)",
                  "event.OnAnimate(Captain,1)",
                  "Captain: Grab that rod and try your luck off the pier.",
                  "choices: { \"Show me how it's done.\" }",
                  "show.onGiveItem(2 Rope,1 Seashell)",
                  "event.OnGiveItem(2 Rope,1 Seashell)",
                  "event.OnDialogueChanged(13)",
                  "show.onAnimation(Captain,7)",
                  "event.OnAnimate(Captain,7)",
                  "show.onRotate(Captain,none)",
                  "event.OnRotate(Captain,none)",
                  "Captain: There you go: " + gift + ". Cast past the rocks, " + ana + "!",
                  "show.onRotate(PLAYER,none)",
                  "event.OnRotate(PLAYER,none)",
                  "show.onAnimation(PLAYER,1)",
                  "event.OnAnimate(PLAYER,1)",
                  "Ana: Aye, captain!",
                  "show.onCheckpointSaved(Checkpoint_Lesson)",
                  "event.OnDialogueChanged(14)",
                  "show.onRotate(Captain,none)",
                  "event.OnRotate(Captain,none)",
                  "show.onAnimation(Captain,1)",
                  "event.OnAnimate(Captain,1)",
                  "Captain: The <color=#FF8000FF>Gull</color> sails at dawn, and a seat costs "
                  "<color=#FF8000FF>" +
                      Ondravex::Currency::CurrencyExtension::ToLongCurrency(1500) + "</color>.",
                  "show.onRotate(Captain,none)",
                  "event.OnRotate(Captain,none)",
                  "show.onAnimation(Captain,1)",
                  "event.OnAnimate(Captain,1)",
                  "Captain: Deck cleared for you: <color=#FF8000FF>True</color>.",
                  "choices: { \"Here's the fare.\", \"Maybe later.\" }",
                  "show.onEnd",
                  "event.OnConversationEnd(Intro)",
                  "menu.closed(closed)",
                  "show.onAction(Fare_Declined)",
                  "event.OnAction(Fare_Declined)",
              }));
    // Comparing whole lists instead of counts makes a failure print the messages themselves.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>());
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>());
}

}  // namespace
