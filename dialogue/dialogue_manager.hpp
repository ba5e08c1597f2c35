#pragma once
// The dialogue runner: the scene's one player of conversations. A caller
// (a villager, a quest) starts a show with Show and follows it through the
// DialogueShow it gets back; the runner walks the conversation's graph, types
// each line on its panel, waits, offers the choices, and reports actions,
// animations, turns and the end to the show's callbacks first and then to
// its own events. What only the game can answer (conditions, the player's
// name, translations) it asks through hooks.
//
// It is a menu: the UI root lists it, so the player is frozen while a show
// runs (Active). One show at a time; Show answers none while one runs.
//
// Every routine runs on this component and ends with it. Callbacks and event
// listeners may end the show (End) or destroy the runner: the runner checks
// after each call out and touches nothing of a show or of itself that is gone.
//
// Sections: the class-wide look-ups; authored fields; hooks; events; shows
// and the villager registry; the panel and its buttons; actions and
// conditions; the steps subclasses may replace.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/dialogue_settings.hpp"
#include "dialogue/dialogue_show.hpp"
#include "dialogue/dialogue_types.hpp"
#include "dialogue/item_collection.hpp"
#include "dialogue/npc_registry.hpp"
#include "dialogue/variable_override.hpp"
#include "engine/event/event.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "ui/menu_controller.hpp"

namespace Ondravex::Storage {
class Item;
}
namespace Ondravex::PlayerController {
class Player;
}

namespace Ondravex::Dialogue {

class Action;
class Actor;
class Condition;
class Conversation;
class Dialogue;
class NPC;
class SaveCheckpoint;
class Variable;
struct Choice;
struct DialogueText;

// One line of a dialogue, held by its node and its place in the node's Texts.
struct DialogueLine {
    engine::Ref<::Ondravex::Dialogue::Dialogue> dialogue;
    int index = -1;

    // Null once the conversation is gone or the index is out of the list.
    const ::Ondravex::Dialogue::DialogueText* Get() const;
};

class DialogueManager : public UI::MenuController {
public:
    // Right after the sound and music components and the mobile input, before
    // the UI root and everything else, so it is registered before any villager.
    static constexpr int kExecutionOrder = -999999990;

    static constexpr const char* kDefaultPlayerName = "PLAYER_NAME";

    DialogueManager() = default;
    // A copy (a prefab's) takes the authored fields, the hooks and the wired
    // listeners; it starts idle, with no show of its own.
    DialogueManager(const DialogueManager& other);

    // --- class-wide look-ups, installed before the first scene -----------------
    // Not installed, answering none, or answering the localizer's miss text:
    // the runner shows the node's own text, the choice's own text, the
    // actor's name or the item's Name (DialogueLookUps).
    using TextLookup =
        std::function<std::optional<std::string>(const Conversation&, int dialogue, int index)>;
    using ActorLookup = std::function<std::optional<std::string>(const Conversation&,
                                                                 const std::string& actorName)>;

    // index: the line's place in its dialogue's text list.
    static inline TextLookup GetLocalizedText;
    // index: the choice's number in the dialogue model.
    static inline TextLookup GetLocalizedChoice;
    static inline ActorLookup GetLocalizedActor;
    static inline std::function<std::string(const Ondravex::Storage::Item&)> GetLocalizedItemName;

    // --- authored fields -------------------------------------------------------
    // Missing: logged when the runner wakes, and the defaults are used.
    engine::Ref<DialogueSettings> Settings;
    // Shown while a show runs; it holds everything below.
    engine::Ref<engine::GameObject> DialoguePanel;
    // The line being typed.
    engine::Ref<engine::Text> DialogueText;
    // The speaker's name.
    engine::Ref<engine::Text> DialogueActorText;
    // Its first child is the choice button template; each button's first
    // child holds the button's label. Copies are added as needed and kept.
    engine::Ref<engine::GameObject> ChoicesPanel;
    // Wired in the scene to Skip and Next.
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> NextButton;
    // The scene's player, fetched on the first show when there is one.
    engine::Ref<PlayerController::Player> Player;

    // --- hooks, set by the game when the scene starts -------------------------
    // An empty hook answers as its default: no, and "PLAYER_NAME".
    std::function<bool(const ItemList&)> HaveItem = [](const ItemList&) { return false; };
    std::function<bool(int32_t)> HaveMoney = [](int32_t) { return false; };
    std::function<bool(const ItemList&)> HoldingItem = [](const ItemList&) { return false; };
    std::function<bool(const std::string& key)> OnCustomCondition = [](const std::string&) {
        return false;
    };
    std::function<std::string()> PlayerName = [] { return std::string(kDefaultPlayerName); };
    // Turns the player's view toward a show's look-at point in place of the
    // Player's own LookAt, for a player this runner does not know.
    std::function<void(engine::Vector3)> PlayerLookAt;

    // --- events: after the show's own callback of the same kind ---------------
    engine::Event<const std::string&> OnSpawn;
    engine::Event<const ItemList&> OnGiveItem;
    engine::Event<const ItemList&> OnTakeItem;
    engine::Event<int32_t> OnGiveMoney;
    engine::Event<int32_t> OnTakeMoney;
    engine::Event<const ItemList&> OnHoldItem;
    engine::Event<const ItemList&> OnUnholdItem;
    engine::Event<const std::string&> OnAction;
    engine::Event<const Actor&, AnimationType> OnAnimate;
    engine::Event<const std::string&, const std::optional<std::string>&> OnRotate;
    engine::Event<const Conversation&> OnConversationEnd;
    engine::Event<const ::Ondravex::Dialogue::Dialogue&> OnDialogueChanged;
    // Only a save checkpoint that ends the flow raises it.
    engine::Event<const std::string&> OnCheckpointSaved;
    // Raised when a show's first dialogue is about to be shown.
    engine::Event<const Conversation&> OnConversationStart;

    // --- shows and the villager registry --------------------------------------
    static inline engine::Ref<DialogueManager> singleton;
    // Every scene villager under its Name; emptied when a runner wakes.
    static inline NPCRegistry NPCs;

    // A new show of the conversation on behalf of the controller (any object,
    // or none), or none when there is no runner or a show already runs. Its
    // first node runs at the end of this frame, so the caller attaches its
    // callbacks first. A look-at point turns the player's view toward it; a
    // checkpoint name starts at that checkpoint's dialogue.
    static std::shared_ptr<DialogueShow> Show(const engine::Object* controller,
                                              const Conversation* targetConversation);
    static std::shared_ptr<DialogueShow> Show(const engine::Object* controller,
                                              const Conversation* targetConversation,
                                              engine::Vector3 lookatPosition);
    static std::shared_ptr<DialogueShow> Show(const engine::Object* controller,
                                              const Conversation* targetConversation,
                                              std::optional<std::string> checkpoint);
    static std::shared_ptr<DialogueShow> Show(const engine::Object* controller,
                                              const Conversation* targetConversation,
                                              std::optional<engine::Vector3> lookatPosition,
                                              std::optional<std::string> checkpoint);
    // Ends the controller's running show at once: its routines stop, the
    // panel hides, the show's end callback runs, the runner is free and no
    // longer an open menu. No flow end, no events. Any other call does nothing.
    static void End(const engine::Object* controller);
    // Registers a villager under its Name, first dropping the entries of
    // destroyed villagers. A taken name is logged; the first villager keeps it.
    static void AssignNPCReference(NPC* npc);

    // The running show; none while idle.
    const std::shared_ptr<DialogueShow>& CurrentShow() const { return currentShow; }

    // --- the panel, also for cutscenes that use it without a conversation -----
    void ShowPanel();
    void HidePanel();
    void SetActorText(const std::string& text);
    void SetText(const std::string& text);
    // SkipButton: writes the line being typed in full (when skippable).
    void Skip();
    // NextButton: moves on from the line shown.
    void Next();

    // --- actions and conditions ----------------------------------------------
    // The show's value for a variable, or a new one made from the variable itself.
    VariableOverride GetVariableOverride(const Variable& variable) const;
    // Carries out one action for a show: the show's callback of its kind,
    // then the event. The show need not be running any more.
    virtual void onAction(const Action& action, DialogueShow& show);
    // Whether a choice is offered: one into a condition when the condition
    // holds (true input) or fails (any other input).
    virtual bool ValidateChoice(const Choice& choice);
    // Whether the condition's hook answers validateTrue.
    virtual bool CheckCondition(const Condition& condition, bool validateTrue);
    // The running show's callback (when set), then the event.
    virtual void onAnimate(const Actor& actor, AnimationType type);
    virtual void onRotate(const std::string& rotatingActorName,
                          const std::optional<std::string>& targetActorName);

    // --- set-up and the end of a flow -----------------------------------------
    // Registers the runner (as DialogueManager, whatever its class), makes it
    // the singleton and empties the villager registry.
    virtual void Init();
    // The show's end callback, OnConversationEnd, onClose; then the runner
    // stops counting as an open menu, unless another show began meanwhile.
    virtual void OnEndOfFlow(DialogueShow& show);

protected:
    using IsSkipped = std::function<bool()>;
    // Takes the chosen index of the dialogue's Choices; an index outside
    // them ends the flow.
    using ChoiceCallback = std::function<void(int choiceIndex)>;

    void Awake() override;

    // One line's speaker name, typed a character at a time unless the
    // speaker spoke the line before.
    virtual engine::Routine IShowActorName(engine::Ref<Actor> actor);
    // The typewriter: the text one character (code point) at a time, with
    // pauses after punctuation, but none after the last character.
    virtual engine::Routine IAnimateDialogueText(std::string text, IsSkipped isSkipped);
    // Writes a skipped line in full.
    virtual void OnSkipped(const DialogueLine& line);
    // The pause after a typed line; the base ignores the line.
    virtual engine::Routine IWaitForNextDialogue(DialogueLine line, IsSkipped breakTest);
    // Shows the choices (indices into the dialogue's Choices) one button at a time.
    virtual engine::Routine IShowChoices(engine::Ref<::Ondravex::Dialogue::Dialogue> dialogue,
                                         std::vector<int> choiceIndices, ChoiceCallback callback);
    virtual void onShow() {}
    virtual void onClose() {}
    virtual std::string NextButtonNormalText();
    virtual std::string NextButtonEndOfFlowText();

    // Waits the seconds of frame time, or until the test holds.
    engine::Routine BreakableWaitForSeconds(float seconds, IsSkipped breakTest);
    // Offers a dialogue's choices: with fewer than two, index 0 at once;
    // otherwise those ValidateChoice accepts, through IShowChoices.
    void ShowChoices(const engine::Ref<::Ondravex::Dialogue::Dialogue>& dialogue,
                     ChoiceCallback callback);

    // The settings in use (never missing after Init).
    const DialogueSettings& settings() const;
    std::string PlayerNameText() const;

    std::shared_ptr<DialogueShow> currentShow;
    engine::RefBase currentController;
    // The speaker of the last finished line.
    engine::Ref<Actor> lastActor;
    engine::Ref<engine::Text> nextButtonText;
    // Armed while a line can be skipped or moved on from. Each may clear
    // itself, so they are called through a copy (as Skip and Next do).
    std::function<DialogueLine()> onWillSkip;
    std::function<void()> onWillMoveNextDialogue;

private:
    // One show from Show to its end. Callbacks that outlive a step (choice
    // buttons) hold it and act only while it is still the runner's run.
    struct ShowRun {
        std::shared_ptr<DialogueShow> show;
        // The dialogue node shown next; it stays when the walk leads nowhere.
        engine::Ref<::Ondravex::Dialogue::Dialogue> current;
        bool stopped = false;
    };

    // What a running show needs besides the fields above.
    struct RunState {
        std::shared_ptr<ShowRun> run;
        engine::RoutineHandle show;
        engine::RoutineHandle actorName;
        engine::RoutineHandle choices;
    };

    std::shared_ptr<DialogueShow> Begin(const engine::Object* controller,
                                        const Conversation& conversation,
                                        std::optional<engine::Vector3> lookatPosition,
                                        std::optional<std::string> checkpoint);
    void EndShow();
    void StopRoutines();
    bool IsCurrent(const std::shared_ptr<ShowRun>& run) const;

    // The routines of a show, a dialogue node and a line.
    engine::Routine IShow(std::shared_ptr<ShowRun> run, std::optional<std::string> checkpoint);
    engine::Routine IIterateDialogue(std::shared_ptr<ShowRun> run,
                                     engine::Ref<::Ondravex::Dialogue::Dialogue> dialogue);
    engine::Routine IShowDialogue(std::shared_ptr<ShowRun> run,
                                  engine::Ref<::Ondravex::Dialogue::Dialogue> dialogue,
                                  ChoiceCallback choiceCallback);
    engine::Routine IShowDialogueText(std::shared_ptr<ShowRun> run, DialogueLine line,
                                      IsSkipped isSkipped);
    // False when the show ended or the runner went during the calls.
    bool Decorate(const std::shared_ptr<ShowRun>& run,
                  const ::Ondravex::Dialogue::DialogueText& line, const Actor* speaker);
    // The line as shown: its translation (or Text) with its variables filled.
    std::string ShownText(const DialogueShow& show, const DialogueLine& line) const;

    // The walk from node to node.
    void ChoiceWalk(const std::shared_ptr<ShowRun>& run, int choiceIndex);
    void FollowCondition(const std::shared_ptr<ShowRun>& run, const Condition& condition,
                         bool trueInput);
    void ActionChain(const std::shared_ptr<ShowRun>& run, const Action& first);
    void SaveCheckpointStep(const std::shared_ptr<ShowRun>& run, const SaveCheckpoint& save);
    // Goes on at a checkpoint's dialogue; nothing when it leads to none.
    void GoOnAt(const std::shared_ptr<ShowRun>& run, const std::string& checkpointKey);
    void MoveTo(const std::shared_ptr<ShowRun>& run,
                const ::Ondravex::Dialogue::Dialogue& dialogue);
    void StopRun(const std::shared_ptr<ShowRun>& run);
    void EndOfFlow(const std::shared_ptr<ShowRun>& run);

    RunState state_;
};

}  // namespace Ondravex::Dialogue
