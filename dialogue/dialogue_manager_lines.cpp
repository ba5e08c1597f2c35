// One dialogue node on the panel: its lines one after another (the speaker's
// name, the decorators, the typewriter), the waits and the two buttons
// between lines, then its choices.

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_look_ups.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "dialogue/dialogue_text_utility.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace Ondravex::Dialogue {

namespace {

// Seconds per character at speed 1, and per character of a speaker's name.
constexpr float kCharacterTime = 0.03f;
// A third of the typewriter's base time, so a ten-letter name is complete after about 0.1 s.
// IShowActorName types it beside the line rather than before it.
constexpr float kNameCharacterTime = 0.01f;
// Between two choice buttons appearing.
constexpr float kChoiceGap = 0.05f;
// A choice index that ends the flow: there was nothing to choose.
constexpr int kNoChoice = -1;

// The bytes of the UTF-8 character starting at `at`; a broken sequence
// counts byte by byte, so typing always moves on.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    // `at` must lie inside the text. The high bits of the lead byte give the length: 0xC3 & 0xE0
    // is 0xC0, so a character that starts with 0xC3 takes two bytes.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // A sequence cut off by the end of the text counts as one byte, which keeps the substr and
    // append calls of the typing loops inside the string.
    if (at + length > text.size()) return 1;
    // Each following byte must have the form 10xxxxxx. Otherwise the lead byte stands alone and
    // the next call starts right after it.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

// A button that is unset or already destroyed is passed over, so callers need no check of their
// own.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.Get()) live->gameObject().SetActive(shown);
}

// What one line's wait depends on.
struct LineFlags {
    // Held through a shared_ptr, because the skip and next callbacks stay stored on the manager
    // and can outlive the loop pass that made them.
    DialogueLine line;
    // Set by the first skip. It stops the typing and, on a line that moves on by itself, also cuts
    // the wait that follows.
    bool skipped = false;
    bool moveNextDialogue = false;
    // Set by a second skip, during the pause that follows a skipped line. It is separate from
    // `skipped`, which is already true by then and would end that pause at once.
    bool skipped2 = false;
};

// The rich-text tags around one segment. The typewriter puts both halves around the part typed so
// far, so the label holds balanced markup at each step.
struct SegmentTags {
    std::string open;
    std::string close;
};

SegmentTags TagsOf(const AnimatedTextSegment& segment) {
    SegmentTags tags;
    // kClear stands for no colour of its own, and a size of exactly 1 for the label's own size;
    // neither gets a tag.
    const bool colored = segment.color != DialogueTextUtility::kClear;
    const bool sized = segment.fontsize != 1.0f;
    if (colored) tags.open += "<color=#" + segment.color + ">";
    if (segment.isBold) tags.open += "<b>";
    if (segment.isItalic) tags.open += "<i>";
    if (segment.isUnderline) tags.open += "<u>";
    if (sized) tags.open += fmt::format("<size={}>", segment.fontsize);
    // Closed in the reverse order of opening, so the tags nest: a bold italic segment opens with
    // <b><i> and closes with </i></b>.
    if (sized) tags.close += "</size>";
    if (segment.isUnderline) tags.close += "</u>";
    if (segment.isItalic) tags.close += "</i>";
    if (segment.isBold) tags.close += "</b>";
    if (colored) tags.close += "</color>";
    return tags;
}

// Extra seconds to wait after the character at `at`, on top of its typing time. Commas and dots
// that the text utility takes as part of a number give 0, so a figure is typed without a stop.
float PauseAfter(const std::string& text, std::size_t at, const DialogueTextAnimateSpeed& pace) {
    const int position = static_cast<int>(at);
    switch (text[at]) {
        case ',':
            return DialogueTextUtility::IsNumberComma(text, position) ? 0.0f : pace.CommaDelay;
        case '.':
            return DialogueTextUtility::IsNumberDot(text, position) ? 0.0f : pace.PeriodDelay;
        case '?':
            return pace.QuestionDelay;
        case '!':
            return pace.ExclamationDelay;
        default:
            return 0.0f;
    }
}

// Must list the same characters as the cases in PauseAfter; a mark missing here would never have
// its delay looked up.
bool IsPause(char c) {
    return c == ',' || c == '.' || c == '?' || c == '!';
}

}  // namespace

// ------------------------------------------------------------ a dialogue node

engine::Routine DialogueManager::IShowDialogue(std::shared_ptr<ShowRun> run,
                                               engine::Ref<Dialogue> dialogue,
                                               ChoiceCallback choiceCallback) {
    // Each pass shows one line: type it, wait, then move on. The node is fetched through its
    // reference again after each long wait, because the conversation can be destroyed while the
    // routine sleeps. Once the lines run out, or the node is gone, the choices follow.
    for (int index = 0;; ++index) {
        const Dialogue* node = dialogue.Get();
        if (node == nullptr || index >= static_cast<int>(node->Texts.size())) break;

        // Fresh flags for each line, so a press that belonged to the previous line cannot skip
        // this one.
        auto flags = std::make_shared<LineFlags>();
        flags->line = DialogueLine{dialogue, index};
        // Skip calls a copy, so the callback may clear itself.
        onWillSkip = [this, flags] {
            flags->skipped = true;
            DialogueLine line = flags->line;
            // Disarms itself, so one skip counts once per arming. The line was copied out first
            // and is handed back to the caller.
            onWillSkip = nullptr;
            return line;
        };
        IsSkipped skippedTest = [flags] { return flags->skipped; };
        co_await IShowDialogueText(run, flags->line, std::move(skippedTest));
        // The show may have been ended or replaced while the line was typing. Going on would
        // change buttons and callbacks that now belong to another run.
        if (!IsCurrent(run)) co_return;

        SetShown(SkipButton, false);
        SetShown(NextButton, true);
        node = dialogue.Get();
        if (node == nullptr) break;
        // With three lines, index 2 is the last: 2 + 1 == 3. Choices and the end of the flow
        // matter on that line alone.
        const bool lastLine = index + 1 == static_cast<int>(node->Texts.size());
        // A single choice is followed without asking, so it takes two or more for buttons to
        // appear.
        const bool willShowChoices = lastLine && node->Choices.size() > 1;
        // The flow ends here when there is no choice at all, or when the one choice leads nowhere.
        // This decides the wording on the next button.
        const bool isEndOfFlow =
            lastLine &&
            (node->Choices.empty() || (node->Choices.size() == 1 && !node->Choices[0].FlowTarget));
        flags->moveNextDialogue = false;
        const NextDialogueMode mode = settings().NextDialogueMode;
        // A line without an actor of its own is nobody's, so not the player's.
        const engine::Ref<Actor> ownActor = node->Texts[static_cast<std::size_t>(index)].Actor;
        const bool playersLine = ownActor && ownActor->Name == Actor::kPlayer;
        // In DelayPlayerOnly the player's own lines move on by themselves, while lines of other
        // actors, or of nobody, wait for a press.
        const bool shouldWaitForClick = mode == NextDialogueMode::Click ||
                                        (mode == NextDialogueMode::DelayPlayerOnly && !playersLine);

        if (engine::Text* label = nextButtonText.Get())
            label->text = isEndOfFlow ? NextButtonEndOfFlowText() : NextButtonNormalText();
        // Pressing next ends the timed wait and the click loop below, as both look at
        // moveNextDialogue.
        onWillMoveNextDialogue = [this, flags] {
            flags->moveNextDialogue = true;
            onWillMoveNextDialogue = nullptr;
        };

        // A skip cuts the wait short only on lines that move on by themselves; where a click is
        // needed, the skip just completes the text and the player still has to press next.
        IsSkipped breakTest = [flags, shouldWaitForClick] {
            return (!shouldWaitForClick && flags->skipped) || flags->moveNextDialogue;
        };
        // The timed wait runs in the click mode too. After it, a line that needs a click goes on
        // waiting frame by frame, unless choices are about to appear: those replace the click.
        co_await IWaitForNextDialogue(flags->line, std::move(breakTest));
        if (shouldWaitForClick)
            while (!flags->moveNextDialogue && !willShowChoices) co_await engine::NextFrame();

        // Updated after the line is over, since IShowActorName compares the speaker with it to see
        // whether the name has changed.
        lastActor = ownActor;
        const bool delayedLine = mode == NextDialogueMode::Delay ||
                                 (mode == NextDialogueMode::DelayPlayerOnly && playersLine);
        // The skip has already cut the normal delay, so this pause gives the player time to read
        // the completed text. With the default settings that is 2 s instead of 3 s.
        if (flags->skipped && delayedLine) {
            flags->skipped2 = false;
            // Armed again because the first skip cleared the callback; a further skip now ends the
            // pause.
            onWillSkip = [flags] {
                flags->skipped2 = true;
                return flags->line;
            };
            IsSkipped pauseBreak = [flags] { return flags->skipped2 || flags->moveNextDialogue; };
            co_await BreakableWaitForSeconds(settings().DelayAfterSkip, std::move(pauseBreak));
        }
    }

    // Nothing is left to skip or move on from.
    onWillSkip = nullptr;
    onWillMoveNextDialogue = nullptr;
    SetShown(NextButton, false);
    SetShown(SkipButton, false);
    // Shared with the button listeners, which can still be around after this routine has ended.
    auto answered = std::make_shared<bool>(false);
    ShowChoices(dialogue, [answered, choiceCallback = std::move(choiceCallback)](int choiceIndex) {
        // The walk runs once per node, however often a button is pressed.
        if (*answered) return;
        *answered = true;
        // Called after the flag is set, so a press that arrives from inside the callback is
        // ignored.
        choiceCallback(choiceIndex);
    });
    while (!*answered) co_await engine::NextFrame();
    // A node with no choice or one is answered inside ShowChoices itself; this wait makes even
    // such a node take a frame before the routine ends.
    co_await engine::NextFrame();
}

// ------------------------------------------------------------ one line

engine::Routine DialogueManager::IShowDialogueText(std::shared_ptr<ShowRun> run, DialogueLine line,
                                                   IsSkipped isSkipped) {
    // Prepares the panel, starts the name, runs the decorators and only then types, so the
    // animation and rotation hooks have fired before the first character shows.
    const ::Ondravex::Dialogue::DialogueText* text = line.Get();
    if (text == nullptr) co_return;
    run->show->CurrentDialogueTextIndex = line.index;
    SetShown(SkipButton, settings().Skippable);
    SetShown(NextButton, false);

    // A line without an actor of its own shows the name of the actor kept from the line before.
    const engine::Ref<Actor> speaker = text->Actor ? text->Actor : lastActor;
    // Must come before the name routine starts, as that one appends to whatever the label holds.
    SetActorText({});
    SetText({});
    // Two name routines at once would mix their letters in the same label.
    StopRoutine(state_.actorName);
    // A runner on its way out starts nothing new.
    if (IsDestroying()) co_return;
    state_.actorName = StartRoutine(IShowActorName(speaker));

    // Looked up again instead of reusing the earlier pointer, which would dangle if the node had
    // gone in the meantime.
    text = line.Get();
    if (text == nullptr || !Decorate(run, *text, speaker.Get())) co_return;
    std::string shown = ShownText(*run->show, line);
    co_await IAnimateDialogueText(std::move(shown), std::move(isSkipped));
}

// Fires the animation and rotation hooks of a line, then the defaults for whatever no decorator
// covered. Returns false once a hook has ended or replaced the run, or destroyed the manager; the
// caller must then leave at once without touching members.
bool DialogueManager::Decorate(const std::shared_ptr<ShowRun>& run,
                               const ::Ondravex::Dialogue::DialogueText& line,
                               const Actor* speaker) {
    const engine::Ref<DialogueManager> self(this);
    const engine::Ref<Actor> speakerRef(const_cast<Actor*>(speaker));
    // The manager is tested first, because IsCurrent is a call on it.
    const auto goesOn = [&] { return self && IsCurrent(run); };
    bool rotated = false;
    bool animated = false;
    for (const DecoratorFlow* decorator = line.DecorateFlow.Get(); decorator != nullptr;
         decorator = NextDecorator(*decorator)) {
        if (const auto* animate = dynamic_cast<const Animate*>(decorator)) {
            animated = true;
            // A line nobody speaks has nobody to animate.
            if (const Actor* who = speakerRef.Get()) onAnimate(*who, animate->Type);
        } else if (const auto* rotate = dynamic_cast<const Rotate*>(decorator)) {
            // Set even when the target is missing, so a line with such a decorator does not get
            // the default turn either.
            rotated = true;
            // Without a target there is nothing to turn toward.
            if (const Actor* target = rotate->TargetRotationActor.Actor.Get()) {
                // A copy, since the name is used again on each round of the loop and a hook may
                // destroy the target in between.
                const std::optional<std::string> targetName = target->Name;
                for (const Rotate::ActorConnection& entry : rotate->RotatingActors) {
                    if (const Actor* turning = entry.Actor.Get())
                        onRotate(turning->Name, targetName);
                    // Tested before the loop moves on, as the list belongs to the decorator and a
                    // hook may have taken the conversation down.
                    if (!goesOn()) return false;
                }
            }
        }
        if (!goesOn()) return false;
    }
    const Actor* who = speakerRef.Get();
    // With no Rotate decorator the speaker turns to whoever it faces by default, which an absent
    // target stands for.
    if (!rotated && who != nullptr) onRotate(who->Name, std::nullopt);
    if (!goesOn()) return false;
    who = speakerRef.Get();
    if (!animated && who != nullptr) onAnimate(*who, AnimationType::Dialogue);
    return goesOn();
}

// The final text of a line: the localized wording if there is one, else the authored text, with
// variables filled in afterwards so that placeholders in a translation work too. Typing and
// skipping both use it and so show the same wording.
std::string DialogueManager::ShownText(const DialogueShow& show, const DialogueLine& line) const {
    const Conversation* conversation = show.Conversation.Get();
    const Dialogue* node = line.dialogue.Get();
    const ::Ondravex::Dialogue::DialogueText* text = line.Get();
    if (conversation == nullptr || text == nullptr) return {};
    const std::string localized =
        DialogueLookUps::Text(*conversation, node->ID, line.index).value_or(text->Text);
    const DialogueSettings& set = settings();
    return DialogueTextUtility::ReplaceTextVariable(localized, *conversation, *text,
                                                    show.VariableOverrides, PlayerNameText(),
                                                    set.PlayerNameStyle, set.VariableStyle, true);
}

engine::Routine DialogueManager::IShowActorName(engine::Ref<Actor> actor) {
    std::string name;
    if (const Actor* who = actor.Get()) {
        const Conversation* conversation = currentShow ? currentShow->Conversation.Get() : nullptr;
        if (who->Name == Actor::kPlayer) {
            name = PlayerNameText();
        } else if (conversation != nullptr) {
            name = DialogueLookUps::ActorName(*conversation, who->Name);
        } else {
            name = who->Name;
        }
    }
    // The same speaker as on the line before: the name appears whole instead of being typed again.
    if (actor == lastActor) {
        SetActorText(name);
        co_return;
    }
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = CharacterLength(name, at);
        // Whole characters are appended, so the label never holds half of a multi-byte one. The
        // label is looked up each time because it may be destroyed during the waits.
        if (engine::Text* label = DialogueActorText.Get()) label->text += std::string_view(name).substr(at, length);
        at += length;
        co_await engine::WaitForSeconds(kNameCharacterTime);
    }
}

engine::Routine DialogueManager::IAnimateDialogueText(std::string text, IsSkipped isSkipped) {
    SetText({});
    const DialogueTextAnimateSpeed pace = settings().TextAnimateSpeed;
    if (!(pace.Speed > 0.0f))
        engine::Log::Error("Dialogue settings' typing Speed must be above 0; typing at speed 1",
                           this);
    // Speed divides the time: at 2 a character takes 0.015 s. Zero, negative and NaN speeds all
    // fail the test and fall back to 0.03 s.
    const float characterTime = pace.Speed > 0.0f ? kCharacterTime / pace.Speed : kCharacterTime;
    const std::vector<AnimatedTextSegment> segments =
        DialogueTextUtility::ParseAnimatedRichText(text);
    // Holds the completed segments with their tags, while `typed` holds the bare start of the
    // current one. The label is rebuilt from both at each step: a bold "Hi" shows as <b>H</b>,
    // then <b>Hi</b>.
    std::string finished;
    std::string typed;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const AnimatedTextSegment& segment = segments[s];
        const SegmentTags tags = TagsOf(segment);
        typed.clear();
        for (std::size_t at = 0; at < segment.text.size();) {
            // Leaves the label half typed; OnSkipped is what writes the whole line.
            if (isSkipped()) co_return;
            const std::size_t length = CharacterLength(segment.text, at);
            typed.append(segment.text, at, length);
            if (engine::Text* label = DialogueText.Get()) {
                label->text = finished;
                label->text += tags.open;
                label->text += typed;
                label->text += tags.close;
            }
            co_await engine::WaitForSeconds(characterTime);
            // Whatever tags dress the line, its last character makes no pause.
            const bool lastCharacter =
                s + 1 == segments.size() && at + length == segment.text.size();
            // The marks that cause a pause are single bytes, so longer characters are ruled out
            // first.
            if (length == 1 && !lastCharacter && IsPause(segment.text[at])) {
                const float pause = PauseAfter(segment.text, at, pace);
                // The test is passed as a copy, as the following characters need it too. A pause
                // of 0 ends without costing a frame.
                co_await BreakableWaitForSeconds(pause, isSkipped);
            }
            at += length;
        }
        finished += tags.open;
        finished += segment.text;
        finished += tags.close;
    }
    SetShown(SkipButton, false);
}

void DialogueManager::OnSkipped(const DialogueLine& line) {
    if (currentShow) SetText(ShownText(*currentShow, line));
}

// ------------------------------------------------------------ waits

engine::Routine DialogueManager::BreakableWaitForSeconds(float seconds, IsSkipped breakTest) {
    // Counts frame times and tests before each frame, so the wait ends on a whole frame: 0.1 s at
    // 0.04 s per frame takes three. An empty break test means the wait cannot be cut short.
    float elapsed = 0.0f;
    // Written so that a NaN wait ends rather than lasting for ever.
    while (elapsed < seconds && !(breakTest && breakTest())) {
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine DialogueManager::IWaitForNextDialogue(DialogueLine /*line*/, IsSkipped breakTest) {
    co_await BreakableWaitForSeconds(settings().NextDialogueDelay, std::move(breakTest));
}

// ------------------------------------------------------------ choices

void DialogueManager::ShowChoices(const engine::Ref<Dialogue>& dialogue, ChoiceCallback callback) {
    const Dialogue* node = dialogue.Get();
    const int count = node != nullptr ? static_cast<int>(node->Choices.size()) : 0;
    // No choice and a single choice are both answered with 0 before this call returns, without
    // showing a panel.
    if (count <= 1) {
        callback(0);
        return;
    }
    engine::GameObject* panel = ChoicesPanel.Get();
    if (panel == nullptr || panel->transform().childCount() == 0) {
        engine::Log::Error(
            "Dialogue runner has no choice button template (the first child of ChoicesPanel); "
            "the conversation ends",
            this);
        callback(kNoChoice);
        return;
    }
    engine::Transform& buttons = panel->transform();
    // The first child serves as the pattern for the missing buttons and is itself used for the
    // first choice. With two buttons and four choices, two copies are made, and they stay for
    // later nodes.
    const engine::GameObject& buttonTemplate = buttons.GetChild(0).gameObject();
    while (buttons.childCount() < count) engine::Instantiate(buttonTemplate, &buttons);

    const engine::Ref<DialogueManager> self(this);
    // Remembered so that a validation hook that ends or replaces the show can be noticed
    // afterwards.
    const std::shared_ptr<ShowRun> run = state_.run;
    std::vector<int> offered;
    for (int place = 0; place < buttons.childCount(); ++place) {
        // Hides buttons beyond the count as well, which may still be showing from a node with more
        // choices.
        buttons.GetChild(place).gameObject().SetActive(false);
        if (place >= count) continue;
        node = dialogue.Get();
        if (node == nullptr) break;
        const bool valid = ValidateChoice(node->Choices[static_cast<std::size_t>(place)]);
        // A hook may end the show, or more.
        if (!self || state_.run != run) return;
        if (valid) offered.push_back(place);
    }
    if (offered.empty()) {
        // Nothing could answer the dialogue: end rather than hold the player.
        node = dialogue.Get();
        engine::Log::Warning("Dialogue " + std::to_string(node != nullptr ? node->ID : 0) +
                                 " offers none of its choices; the conversation ends",
                             this);
        callback(kNoChoice);
        return;
    }
    // An earlier choice routine still running would fill the same buttons.
    StopRoutine(state_.choices);
    if (IsDestroying()) return;
    state_.choices = StartRoutine(IShowChoices(dialogue, std::move(offered), std::move(callback)));
}

engine::Routine DialogueManager::IShowChoices(engine::Ref<Dialogue> dialogue,
                                              std::vector<int> choiceIndices,
                                              ChoiceCallback callback) {
    SetShown(NextButton, false);
    if (engine::GameObject* panel = ChoicesPanel.Get()) panel->SetActive(true);
    // Kept separately, because currentShow may be let go while the buttons are still appearing.
    const engine::Ref<Conversation> conversation =
        currentShow ? currentShow->Conversation : engine::Ref<Conversation>();
    for (std::size_t place = 0; place < choiceIndices.size(); ++place) {
        engine::GameObject* panel = ChoicesPanel.Get();
        const Dialogue* node = dialogue.Get();
        if (panel == nullptr || node == nullptr ||
            static_cast<int>(place) >= panel->transform().childCount())
            co_return;
        // The index among the node's own choices, not the button's place. If choice 1 of three is
        // refused, the second button shows choice 2 and must report 2.
        const int choiceIndex = choiceIndices[place];
        const Choice& choice = node->Choices[static_cast<std::size_t>(choiceIndex)];
        engine::GameObject& button =
            panel->transform().GetChild(static_cast<int>(place)).gameObject();
        button.SetActive(true);

        std::optional<std::string> localized;
        if (const Conversation* of = conversation.Get())
            localized = DialogueLookUps::Choice(*of, node->ID, choiceIndex);
        if (button.transform().childCount() > 0)
            if (auto* label =
                    button.transform().GetChild(0).gameObject().GetComponent<engine::Text>())
                label->text = localized.value_or(choice.Text);
        if (auto* press = button.GetComponent<engine::Button>()) {
            // Buttons are reused from node to node, so a listener left from an earlier one would
            // answer with the wrong choice.
            press->onClick.RemoveAllListeners();
            press->onClick.AddListener(*this, [this, callback, choiceIndex] {
                // The callback may destroy the manager; the panel is a member and may be touched
                // only if the manager is still there.
                const engine::Ref<DialogueManager> self(this);
                callback(choiceIndex);
                if (!self) return;
                if (engine::GameObject* shown = ChoicesPanel.Get()) shown->SetActive(false);
            });
        }
        // Each button can be pressed as soon as it appears, before the rest are out. With four
        // choices the last comes about 0.15 s after the first.
        co_await engine::WaitForSeconds(kChoiceGap);
    }
}

}  // namespace Ondravex::Dialogue
