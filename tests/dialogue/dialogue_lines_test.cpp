#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ondravex_localizer.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "engine/localization/localization.hpp"
#include "runner_test.hpp"
#include "shell/localization_handler.hpp"

namespace {

using namespace dialogue_testing;

// Whether every byte sequence of the text is a whole UTF-8 character.
bool WholeCharacters(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        at += length;
    }
    return true;
}

class DialogueLinesTest : public RunnerTest {
protected:
    // What the typewriter did with the first line, frame by frame: each label
    // it showed, the frames between them, and the frames from the last one
    // to the next button.
    struct Typing {
        std::vector<std::string> labels;
        std::vector<int> gaps;
        int toNext = -1;
    };
    Typing TypeFirstLine() {
        Typing typing;
        int frame = 0;
        int last = 0;
        std::string seen;
        while (frame < 2000 && !NextShown()) {
            RunFrames(1);
            ++frame;
            if (Line() != seen) {
                if (!typing.labels.empty()) typing.gaps.push_back(frame - last);
                seen = Line();
                typing.labels.push_back(seen);
                last = frame;
            }
        }
        typing.toNext = frame - last;
        return typing;
    }

    void Pace(float speed, float comma = 0, float period = 0, float question = 0,
              float exclamation = 0) {
        Settings().TextAnimateSpeed = {.Speed = speed,
                                       .CommaDelay = comma,
                                       .PeriodDelay = period,
                                       .QuestionDelay = question,
                                       .ExclamationDelay = exclamation};
    }
};

std::vector<int> Twos(int count) {
    return std::vector<int>(static_cast<std::size_t>(count), 2);
}

TEST_F(DialogueLinesTest, TheTypewriterFrameByFrame) {
    struct Case {
        const char* name;
        std::string text;
        float speed;
        std::vector<std::string> labels;  // empty: not compared
        std::vector<int> gaps;
        int toNext;
    };
    auto punctuated = Twos(14);
    punctuated[10] = 2 + 32;  // the full stop's pause; none at the comma between digits
    const std::vector<Case> cases{
        {"ten characters at speed 1",
         "abcdefghij",
         1,
         {"a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi",
          "abcdefghij"},
         Twos(9),
         2},
        {"ten characters at speed 2", "abcdefghij", 2, {}, std::vector<int>(9, 1), 1},
        // No pause after the final exclamation mark.
        {"a number, a full stop and an exclamation", "1,000 fish. Go!", 1, {}, punctuated, 2},
        {"a comma and a question mark", "a, b? c", 1, {}, {2, 2 + 16, 2, 2, 2 + 32, 2}, 2},
        // Tags the line carries do not bring the last pause back.
        {"a last character in an unclosed tag",
         "<i>Run!",
         1,
         {"<i>R</i>", "<i>Ru</i>", "<i>Run</i>", "<i>Run!</i>"},
         Twos(3),
         2},
        {"a last character before empty tags",
         "Run!<b></b>",
         1,
         {"R", "Ru", "Run", "Run!"},
         Twos(3),
         2},
        {"a styled segment", "a<b>b</b>", 1, {"a", "a<b>b</b>"}, Twos(1), 2},
        // Whole characters only, however many bytes each takes.
        {"characters of several bytes", "añ€😀", 2, {"a", "añ", "añ€", "añ€😀"}, {1, 1, 1}, 1},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph of("Case" + std::to_string(++made));
        of.AddDialogue(1, {c.text, "Then"});
        Pace(c.speed, 0.25f, 0.5f, 0.5f, 0.5f);
        ASSERT_NE(StartOf(of.conversation), nullptr);
        const Typing typing = TypeFirstLine();
        if (!c.labels.empty()) {
            EXPECT_EQ(typing.labels, c.labels);
        }
        for (const std::string& label : typing.labels) EXPECT_TRUE(WholeCharacters(label)) << label;
        EXPECT_EQ(typing.gaps, c.gaps);
        EXPECT_EQ(typing.toNext, c.toNext);
        EXPECT_FALSE(SkipShown());
        DialogueManager::End(&controller);
    }
}

TEST_F(DialogueLinesTest, ASkipShowsTheWholeLineAndTheNextButtonStillMovesOn) {
    graph.AddDialogue(1, {"Hello @who, PLAYER!", "Second"});
    graph.conversation.Dialogues[0]->Texts[0].Variables.push_back(
        {.Name = "who", .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}});
    runner->PlayerName = [] { return std::string("Ana"); };
    Settings().TextAnimateSpeed = {.Speed = 1};
    ASSERT_NE(Start(), nullptr);
    RunFrames(4);
    ASSERT_TRUE(SkipShown());
    runner->SkipButton->Press();
    // The line as written out in full: its marks filled and styled.
    const std::string whole =
        "Hello <color=#FF8000FF>MISSING_PARAM</color>, <color=#004CFFFF><b>Ana</b></color>!";
    EXPECT_EQ(Line(), whole);
    RunFrames(400);
    EXPECT_EQ(Line(), whole);
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(NextShown());
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return Line() == "S"; }, 5));
}

TEST_F(DialogueLinesTest, AnUnskippableLineHasNoSkip) {
    graph.AddDialogue(1, {"Hello there"});
    Settings().Skippable = false;
    Settings().TextAnimateSpeed = {.Speed = 1};
    ASSERT_NE(Start(), nullptr);
    RunFrames(4);
    EXPECT_FALSE(SkipShown());
    runner->Skip();
    RunFrames(1);
    EXPECT_NE(Line(), "Hello there");
}

// How a typed line gives way to the next (or to the choices), by the mode.
TEST_F(DialogueLinesTest, TheWaitAfterALineFollowsTheModeAndTheSkip) {
    struct Case {
        const char* name;
        NextDialogueMode mode;
        const char* speaker;  // none: the line has no actor
        bool skipped;
        bool beforeChoices;
        int pressNextAfter;  // -1: never
        int frames;          // from the next button to what follows; -1: nothing follows
    };
    using enum NextDialogueMode;
    const std::vector<Case> cases{
        {"click", Click, "Captain", false, false, -1, -1},
        {"click, skipped", Click, "Captain", true, false, -1, -1},
        {"click, pressed", Click, "Captain", false, false, 20, 21},
        {"click, before choices", Click, "Captain", false, true, -1, 192},
        {"delay", Delay, "Captain", false, false, -1, 192},
        {"delay, skipped", Delay, "Captain", true, false, -1, 128},
        {"delay, skipped and pressed", Delay, "Captain", true, false, 10, 11},
        {"delay, before choices", Delay, "Captain", false, true, -1, 192},
        {"player only, the player", DelayPlayerOnly, "PLAYER", false, false, -1, 192},
        {"player only, the player skipped", DelayPlayerOnly, "PLAYER", true, false, -1, 128},
        {"player only, a villager", DelayPlayerOnly, "Captain", false, false, -1, -1},
        {"player only, a villager skipped", DelayPlayerOnly, "Captain", true, false, -1, -1},
        {"player only, nobody", DelayPlayerOnly, nullptr, false, false, -1, -1},
        {"player only, a villager before choices", DelayPlayerOnly, "Captain", false, true, -1,
         192},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph of("Case" + std::to_string(++made));
        Actor* speaker = c.speaker != nullptr ? &of.AddActor(c.speaker) : nullptr;
        Dialogue& dialogue = of.AddDialogue(1, {"First line"}, speaker);
        if (c.beforeChoices) {
            Graph::AddChoice(dialogue, nullptr, 0, "A");
            Graph::AddChoice(dialogue, nullptr, 0, "B");
        } else {
            dialogue.CreateText().Text = "Z";
        }
        Settings().NextDialogueMode = c.mode;
        Settings().TextAnimateSpeed = {.Speed = 1};
        ASSERT_NE(StartOf(of.conversation), nullptr);
        RunFrames(4);
        if (c.skipped) runner->SkipButton->Press();
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        const auto followed = [&] { return Line() == "Z" || !ShownChoices().empty(); };
        int frames = -1;
        for (int n = 1; n <= 600; ++n) {
            RunFrames(1);
            if (followed()) {
                frames = n;
                break;
            }
            if (n == c.pressNextAfter) runner->NextButton->Press();
        }
        EXPECT_EQ(frames, c.frames);
        DialogueManager::End(&controller);
    }
}

TEST_F(DialogueLinesTest, TheSpeakersNameIsTypedUnlessTheSpeakerSpokeTheLineBefore) {
    Actor& captain = graph.AddActor("Captain");
    Actor& bo = graph.AddActor("Bo");
    Actor& player = graph.AddActor("PLAYER");
    Dialogue& dialogue = graph.AddDialogue(1, {"a", "b", "c", "d", "e", "f"}, &captain);
    dialogue.Texts[2].Actor = nullptr;
    dialogue.Texts[3].Actor = &captain;
    dialogue.Texts[4].Actor = &bo;
    dialogue.Texts[5].Actor = &player;
    runner->PlayerName = [] { return std::string("Ana"); };
    DialogueManager::GetLocalizedActor = [](const Conversation&,
                                            const std::string& name) -> std::optional<std::string> {
        if (name == "Captain") return "Kapten";
        return Ondravex::OndravexLocalizer::NotFound("Actor_" + name + ".0.A0");
    };
    ASSERT_NE(Start(), nullptr);
    // Each line's names as they showed, from its first character on.
    std::vector<std::vector<std::string>> names;
    for (const char* line : {"a", "b", "c", "d", "e", "f"}) {
        ASSERT_TRUE(RunUntil([&] { return Line() == line; }));
        std::vector<std::string>& seen = names.emplace_back(1, Name());
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames(1);
            if (Name() != seen.back()) seen.push_back(Name());
        }
        runner->NextButton->Press();
    }
    const std::vector<std::string> typed{"K", "Ka", "Kap", "Kapt", "Kapte", "Kapten"};
    EXPECT_EQ(names, (std::vector<std::vector<std::string>>{
                         typed,
                         {"Kapten"},   // the same speaker
                         {"Kapten"},   // no actor: the one before, at once
                         typed,        // the line before left no last speaker
                         {"B", "Bo"},  // a look-up that misses shows the name itself
                         {"A", "An", "Ana"},
                     }));
}

TEST_F(DialogueLinesTest, ALineWithoutASpeakerShowsNoNameAndMovesNobody) {
    Actor& bo = graph.AddActor("Bo");
    Actor& captain = graph.AddActor("Captain");
    Dialogue& dialogue = graph.AddDialogue(1, {"Who said that?"});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(journal, (Journal{"menu.shown(open)", "event.OnConversationStart(Harbour)"}));
    DialogueManager::End(&controller);

    // Only the turn a decorator names itself.
    Animate& animate = *graph.conversation.Animates.emplace_back(std::make_unique<Animate>());
    Rotate& rotate = *graph.conversation.Rotates.emplace_back(std::make_unique<Rotate>());
    rotate.RotatingActors[0].Actor = &bo;
    rotate.TargetRotationActor.Actor = &captain;
    animate.NextFlow = &rotate;
    dialogue.Texts[0].DecorateFlow = &animate;
    journal.clear();
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(journal, (Journal{"menu.shown(open)", "event.OnConversationStart(Harbour)",
                                "show.onRotate(Bo,Captain)", "event.OnRotate(Bo,Captain)"}));
}

TEST_F(DialogueLinesTest, DecoratorsAnimateAndTurnInChainOrder) {
    struct Case {
        const char* name;
        // Built on the case's graph: the line's first decorator.
        std::function<DecoratorFlow*(Graph&, Actor& captain, Actor& bo)> chain;
        Journal calls;
    };
    const auto animate = [](Graph& of, AnimationType type, DecoratorFlow* next) {
        Animate& a = *of.conversation.Animates.emplace_back(std::make_unique<Animate>());
        a.Type = type;
        a.NextFlow = next;
        return &a;
    };
    const auto rotate = [](Graph& of, const std::vector<Actor*>& turning, Actor* target,
                           DecoratorFlow* next) {
        Rotate& r = *of.conversation.Rotates.emplace_back(std::make_unique<Rotate>());
        r.RotatingActors.clear();
        for (Actor* actor : turning)
            r.RotatingActors.push_back({.Actor = actor, .connectionGuid = {}});
        r.TargetRotationActor.Actor = target;
        r.NextFlow = next;
        return &r;
    };
    const std::vector<Case> cases{
        {"none: face forward, then talk",
         [](Graph&, Actor&, Actor&) { return nullptr; },
         {"show.onRotate(Captain,none)", "event.OnRotate(Captain,none)",
          "show.onAnimation(Captain,1)", "event.OnAnimate(Captain,1)"}},
        {"an animation, then turns",
         [&](Graph& of, Actor& captain, Actor& bo) {
             return animate(of, AnimationType::Angry, rotate(of, {&captain, &bo}, &bo, nullptr));
         },
         {"show.onAnimation(Captain,3)", "event.OnAnimate(Captain,3)", "show.onRotate(Captain,Bo)",
          "event.OnRotate(Captain,Bo)", "show.onRotate(Bo,Bo)", "event.OnRotate(Bo,Bo)"}},
        // An entry without an actor turns nobody.
        {"a turn alone, then the talk",
         [&](Graph& of, Actor& captain, Actor& bo) {
             return rotate(of, {nullptr, &bo}, &captain, nullptr);
         },
         {"show.onRotate(Bo,Captain)", "event.OnRotate(Bo,Captain)", "show.onAnimation(Captain,1)",
          "event.OnAnimate(Captain,1)"}},
        // A turn without a target turns nobody, and still takes the place of facing forward.
        {"a turn without target, then an animation",
         [&](Graph& of, Actor&, Actor& bo) {
             return rotate(of, {&bo}, nullptr, animate(of, AnimationType::Cry, nullptr));
         },
         {"show.onAnimation(Captain,11)", "event.OnAnimate(Captain,11)"}},
        {"an animation alone, then face forward",
         [&](Graph& of, Actor&, Actor&) { return animate(of, AnimationType::Nodded, nullptr); },
         {"show.onAnimation(Captain,7)", "event.OnAnimate(Captain,7)",
          "show.onRotate(Captain,none)", "event.OnRotate(Captain,none)"}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph of("Case" + std::to_string(++made));
        Actor& captain = of.AddActor("Captain");
        Actor& bo = of.AddActor("Bo");
        Dialogue& dialogue = of.AddDialogue(1, {"Hey"}, &captain);
        dialogue.Texts[0].DecorateFlow = c.chain(of, captain, bo);
        ASSERT_NE(StartOf(of.conversation), nullptr);
        journal.clear();
        RunFrames(1);
        // All as the line begins.
        EXPECT_EQ(Journal(journal.begin() + 1, journal.end()), c.calls);
        journal.clear();
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        EXPECT_EQ(journal, Journal{});
        DialogueManager::End(&controller);
    }
}

TEST_F(DialogueLinesTest, TheNextButtonReadsEndOnlyWhereTheFlowEnds) {
    struct Case {
        const char* name;
        std::function<void(Graph&, Dialogue&)> choices;
        std::string onFirst;
        std::string onLast;
    };
    const std::vector<Case> cases{
        {"no choice", [](Graph&, Dialogue&) {}, "Next", "End"},
        {"one choice leading nowhere", [](Graph&, Dialogue& d) { Graph::AddChoice(d, nullptr); },
         "Next", "End"},
        {"one choice leading on",
         [](Graph& of, Dialogue& d) { Graph::AddChoice(d, &of.AddDialogue(2, {"More"})); }, "Next",
         "Next"},
        {"several choices",
         [](Graph&, Dialogue& d) {
             Graph::AddChoice(d, nullptr);
             Graph::AddChoice(d, nullptr);
         },
         "Next", "Next"},
    };
    for (const char* locale : {"en", "id"}) {
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale));
        LocalizationHandler::HandleLocalization();
        int made = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.name);
            Graph of(std::string(locale) + std::to_string(++made));
            Dialogue& dialogue = of.AddDialogue(1, {"First", "Last"});
            c.choices(of, dialogue);
            ASSERT_NE(StartOf(of.conversation), nullptr);
            const auto inLocale = [&](const std::string& key) {
                if (std::string(locale) == "en") return key;
                return std::string(key == "Next" ? "Lanjut" : "Selesai");
            };
            PressNext();
            EXPECT_EQ(NextLabel(), inLocale(c.onFirst));
            PressNext();
            EXPECT_EQ(NextLabel(), inLocale(c.onLast));
            DialogueManager::End(&controller);
        }
    }
}

// A translation that the look-up lacks shows the line as written, never the miss text.
TEST_F(DialogueLinesTest, ALookUpThatMissesShowsTheAuthoredLine) {
    graph.AddDialogue(7, {"As written"});
    struct Case {
        const char* name;
        DialogueManager::TextLookup lookUp;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"not installed", nullptr, "As written"},
        {"answering none", [](const Conversation&, int, int) { return std::nullopt; },
         "As written"},
        {"answering the miss text",
         [](const Conversation& of, int dialogue, int index) -> std::optional<std::string> {
             return Ondravex::OndravexLocalizer::NotFound(of.name + "." + std::to_string(dialogue) +
                                                          ".T" + std::to_string(index));
         },
         "As written"},
        {"answering",
         [](const Conversation& of, int dialogue, int index) -> std::optional<std::string> {
             if (of.name == "Harbour" && dialogue == 7 && index == 0) return "Tertulis";
             return std::nullopt;
         },
         "Tertulis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogueManager::GetLocalizedText = c.lookUp;
        Settings().TextAnimateSpeed = {.Speed = 1000};
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
        EXPECT_EQ(Line(), c.shown);
        DialogueManager::End(&controller);
        // A skip writes the same text.
        Settings().TextAnimateSpeed = {.Speed = 1};
        ASSERT_NE(Start(), nullptr);
        RunFrames(3);
        runner->SkipButton->Press();
        EXPECT_EQ(Line(), c.shown);
        DialogueManager::End(&controller);
    }
}

}  // namespace
