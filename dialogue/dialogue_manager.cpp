// Set-up, starting and ending shows, the villager registry, the panel and its
// buttons, actions and conditions. The walk is in dialogue_manager_flow.cpp,
// lines and choices in dialogue_manager_lines.cpp.

#include "dialogue/dialogue_manager.hpp"

#include <memory>
#include <utility>

#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/npc.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "player/player.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Dialogue {

namespace {

using RigPlayer = PlayerController::Player;

// These statics belong to no single runner, so they are emptied here. With the look-ups empty,
// DialogueLookUps falls back to the authored text; with singleton unset, Show answers null and End
// does nothing.
const engine::StaticReset kResetStatics([] {
    DialogueManager::GetLocalizedText = nullptr;
    DialogueManager::GetLocalizedChoice = nullptr;
    DialogueManager::GetLocalizedActor = nullptr;
    DialogueManager::GetLocalizedItemName = nullptr;
    DialogueManager::singleton = nullptr;
    DialogueManager::NPCs = NPCRegistry();
});

// The value an action or a condition uses: its linked variable's (the show's
// override, else the variable's own), else its own field.
struct NodeValue {
    // Spawn and the Custom kinds read text, the money kinds number, and the item kinds items.
    std::string text;
    int32_t number = 0;
    std::shared_ptr<const ItemList> items;
};

// A linked variable hides the node's own Key, Amount and Item completely. With Amount 5 on the
// node and a linked variable worth 20 the number is 20, and an override of 30 in the show makes it
// 30. A null show skips the override step.
template <class Node>
NodeValue ValueOf(const Node& node, const DialogueShow* show) {
    if (const Variable* variable = node.Variable.Get()) {
        const VariableOverride* found =
            show != nullptr ? show->VariableOverrides.Find(*variable) : nullptr;
        const VariableOverride value = found != nullptr ? *found : VariableOverride(*variable);
        return {.text = value.StringValue, .number = value.NumValue, .items = value.ItemValue};
    }
    return {.text = node.Key,
            .number = node.Amount,
            .items = std::make_shared<const ItemList>(node.Item)};
}

// Kept among the assets, so it goes with them.
DialogueSettings& DefaultSettings() {
    // Searched by name on each call instead of being cached in a static, so once the assets are
    // reset the next call adds a new record and no stale reference is used.
    if (auto* defaults = engine::Assets::Find<DialogueSettings>(DialogueSettings::kDefaultName))
        return *defaults;
    return *engine::Assets::Add(std::make_unique<DialogueSettings>());
}

template <class... Args, class... Values>
void Call(const std::function<void(Args...)>& callback, Values&&... values) {
    // Callbacks are optional: calling an empty std::function would throw.
    if (callback) callback(std::forward<Values>(values)...);
}

}  // namespace

// Resolves the line afresh on each call, so a dialogue that is gone gives null. In a dialogue with
// two texts, indexes 0 and 1 give a line, while -1 and 2 give null. The pointer holds only until
// Texts changes.
const DialogueText* DialogueLine::Get() const {
    const Dialogue* node = dialogue.Get();
    if (node == nullptr || index < 0) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    return at < node->Texts.size() ? &node->Texts[at] : nullptr;
}

// ------------------------------------------------------------ set-up

DialogueManager::DialogueManager(const DialogueManager& other)
    : UI::MenuController(other),
      Settings(other.Settings),
      DialoguePanel(other.DialoguePanel),
      DialogueText(other.DialogueText),
      DialogueActorText(other.DialogueActorText),
      ChoicesPanel(other.ChoicesPanel),
      SkipButton(other.SkipButton),
      NextButton(other.NextButton),
      HaveItem(other.HaveItem),
      HaveMoney(other.HaveMoney),
      HoldingItem(other.HoldingItem),
      OnCustomCondition(other.OnCustomCondition),
      PlayerName(other.PlayerName),
      PlayerLookAt(other.PlayerLookAt),
      OnSpawn(other.OnSpawn),
      OnGiveItem(other.OnGiveItem),
      OnTakeItem(other.OnTakeItem),
      OnGiveMoney(other.OnGiveMoney),
      OnTakeMoney(other.OnTakeMoney),
      OnHoldItem(other.OnHoldItem),
      OnUnholdItem(other.OnUnholdItem),
      OnAction(other.OnAction),
      OnAnimate(other.OnAnimate),
      OnRotate(other.OnRotate),
      OnConversationEnd(other.OnConversationEnd),
      OnDialogueChanged(other.OnDialogueChanged),
      OnCheckpointSaved(other.OnCheckpointSaved),
      OnConversationStart(other.OnConversationStart) {
    // The list above takes over set-up and subscribers, but not state_, currentShow or the onWill
    // callbacks. The copy runs no show, so it must not count as active even if its source does.
    Active = false;
}

void DialogueManager::Awake() {
    Init();
}

void DialogueManager::Init() {
    // The runner initialized last becomes the one that the static Show and End use. The registry
    // is replaced too, so villagers assigned before this call have to be assigned again.
    Instance::Set<DialogueManager>(*this);
    singleton = this;
    NPCs = NPCRegistry();
    if (engine::Button* next = NextButton.Get())
        nextButtonText = next->GetComponentInChildren<engine::Text>(true);
    if (!Settings) {
        engine::Log::Error("Dialogue runner has no Settings; it uses the default settings", this);
        Settings = &DefaultSettings();
    }
}

const DialogueSettings& DialogueManager::settings() const {
    // Init gives every runner settings; only an asset reset takes them away again.
    if (const DialogueSettings* set = Settings.Get()) return *set;
    // Answered without being stored, as this method is const; later calls come through here until
    // Settings is set again.
    return DefaultSettings();
}

std::string DialogueManager::PlayerNameText() const {
    return PlayerName ? PlayerName() : std::string(kDefaultPlayerName);
}

// ------------------------------------------------------------ the villager registry

void DialogueManager::AssignNPCReference(NPC* npc) {
    if (npc == nullptr) return;
    // Destroyed villagers go first, so that a name one of them still holds does not make Add
    // refuse a living villager.
    NPCs.RemoveDestroyed();
    if (!NPCs.Add(npc->Name, *npc))
        engine::Log::Error("NPC with the same name already exists!!", npc);
}

// ------------------------------------------------------------ starting and ending shows

std::shared_ptr<DialogueShow> DialogueManager::Show(const engine::Object* controller,
                                                    const Conversation* targetConversation) {
    return Show(controller, targetConversation, std::nullopt, std::nullopt);
}

std::shared_ptr<DialogueShow> DialogueManager::Show(const engine::Object* controller,
                                                    const Conversation* targetConversation,
                                                    engine::Vector3 lookatPosition) {
    return Show(controller, targetConversation, lookatPosition, std::nullopt);
}

std::shared_ptr<DialogueShow> DialogueManager::Show(const engine::Object* controller,
                                                    const Conversation* targetConversation,
                                                    std::optional<std::string> checkpoint) {
    return Show(controller, targetConversation, std::nullopt, std::move(checkpoint));
}

std::shared_ptr<DialogueShow> DialogueManager::Show(const engine::Object* controller,
                                                    const Conversation* targetConversation,
                                                    std::optional<engine::Vector3> lookatPosition,
                                                    std::optional<std::string> checkpoint) {
    DialogueManager* runner = singleton.Get();
    // state_.run marks the runner as busy, not Active. A second request during a show gets null
    // and leaves the running show as it is, so callers must check the result.
    if (runner == nullptr || runner->state_.run) return nullptr;
    if (targetConversation == nullptr) {
        engine::Log::Error("A show was asked for without a conversation", runner);
        return nullptr;
    }
    return runner->Begin(controller, *targetConversation, lookatPosition, std::move(checkpoint));
}

std::shared_ptr<DialogueShow> DialogueManager::Begin(const engine::Object* controller,
                                                     const Conversation& conversation,
                                                     std::optional<engine::Vector3> lookatPosition,
                                                     std::optional<std::string> checkpoint) {
    // Its routines could not run: the show would hold the player frozen for good.
    if (!gameObject().activeInHierarchy() || IsDestroying()) {
        engine::Log::Error("The dialogue runner is inactive; no conversation can be shown", this);
        return nullptr;
    }
    // A show that ended is still winding down (its panel, its last buttons):
    // the new one takes over the panel.
    StopRoutines();

    // The player found is kept and looked up again only when the reference reads unset. Without a
    // player the show still starts.
    if (!Player && Instance::Has<RigPlayer>()) Player = Instance::Get<RigPlayer>();
    // End compares its caller with this reference. A show started with a null controller can
    // therefore not be ended through End, which turns null away.
    currentController = engine::RefBase(controller);
    Active = true;
    UI::MenuManager::OnMenuShowed();

    auto show = std::make_shared<DialogueShow>(engine::Ref<Conversation>(
        const_cast<Conversation*>(&conversation)));  // the show reads it, never edits it
    auto run = std::make_shared<ShowRun>();
    run->show = show;
    // The run and the show are in place before StartRoutine, so that IsCurrent already holds for
    // whatever part of IShow runs before that call returns.
    state_.run = run;
    currentShow = show;
    state_.show = StartRoutine(IShow(run, std::move(checkpoint)));
    // Without a routine nothing would ever advance or finish the show. The run, the show, the
    // controller and the menu state set above are taken back, and the caller gets null as for a
    // refused request.
    if (!state_.show.IsSet()) {
        state_.run = nullptr;
        currentShow = nullptr;
        currentController = engine::RefBase();
        Active = false;
        UI::MenuManager::OnMenuClosed();
        return nullptr;
    }

    // Guards against the runner being destroyed during onShow: no member may be touched after
    // that. The caller still gets the show, which it shares.
    const engine::Ref<DialogueManager> self(this);
    onShow();
    if (!self) return show;
    if (!lookatPosition) return show;
    // An installed PlayerLookAt replaces the player's own LookAt; the two are not combined.
    if (PlayerLookAt) {
        PlayerLookAt(*lookatPosition);
    } else if (RigPlayer* player = Player.Get()) {
        player->LookAt(*lookatPosition);
    }
    return show;
}

void DialogueManager::End(const engine::Object* controller) {
    DialogueManager* runner = singleton.Get();
    if (runner == nullptr || controller == nullptr || !runner->state_.run) return;
    // A call from an object other than the one that started the show is ignored without a log
    // entry.
    if (!(runner->currentController == engine::RefBase(controller))) return;
    runner->EndShow();
}

// Cuts a show short. It calls the show's onEndOfShow but, unlike OnEndOfFlow, neither raises
// OnConversationEnd nor calls onClose. Precondition: state_.run is set, since run is dereferenced
// at once; End checks this.
void DialogueManager::EndShow() {
    const std::shared_ptr<ShowRun> run = state_.run;
    const std::shared_ptr<DialogueShow> show = run->show;
    // From here IsCurrent is false for this run, although state_.run stays set until the end
    // callback has returned. That makes a Show call from inside the callback answer null.
    run->stopped = true;
    StopRoutines();
    // With these two empty, a late press on the skip or next button does nothing.
    onWillSkip = nullptr;
    onWillMoveNextDialogue = nullptr;
    lastActor = nullptr;
    ShowPanel();
    // The choices and both buttons are switched off themselves, not just hidden with the panel, so
    // they do not reappear when the panel is next shown.
    if (engine::GameObject* choices = ChoicesPanel.Get()) choices->SetActive(false);
    if (engine::Button* skip = SkipButton.Get()) skip->gameObject().SetActive(false);
    if (engine::Button* next = NextButton.Get()) next->gameObject().SetActive(false);
    HidePanel();

    const engine::Ref<DialogueManager> self(this);
    Call(show->onEndOfShow);
    if (!self) return;
    // Only this show's state goes: the end callback cannot have started another,
    // since the runner was not free yet.
    if (state_.run == run) {
        state_.run = nullptr;
        currentShow = nullptr;
        currentController = engine::RefBase();
    }
    Active = false;
    UI::MenuManager::OnMenuClosed();
}

void DialogueManager::StopRoutines() {
    StopRoutine(state_.show);
    StopRoutine(state_.actorName);
    StopRoutine(state_.choices);
    // Handles are reset after stopping, so none of them names a routine that has already ended.
    state_.show = {};
    state_.actorName = {};
    state_.choices = {};
}

bool DialogueManager::IsCurrent(const std::shared_ptr<ShowRun>& run) const {
    // Both tests are needed. While EndShow runs its callback, state_.run is still the old run and
    // only stopped tells it has ended. Once a new show has begun, the old run fails the comparison
    // even if it was never marked stopped.
    return run && state_.run == run && !run->stopped;
}

void DialogueManager::OnEndOfFlow(DialogueShow& show) {
    // Each callback below may destroy the runner, so self is tested after every one before another
    // member is used.
    const engine::Ref<DialogueManager> self(this);
    Call(show.onEndOfShow);
    if (!self) return;
    if (const Conversation* conversation = show.Conversation.Get())
        OnConversationEnd.Invoke(*conversation);
    if (!self) return;
    onClose();
    if (!self) return;
    // A show started from the callbacks above holds the menu open now.
    if (currentShow && currentShow.get() != &show) return;
    // Reached when currentShow is empty or still this show; only a different show keeps the menu
    // open.
    Active = false;
    UI::MenuManager::OnMenuClosed();
}

// ------------------------------------------------------------ the panel and its buttons

void DialogueManager::ShowPanel() {
    if (engine::GameObject* panel = DialoguePanel.Get()) panel->SetActive(true);
}

void DialogueManager::HidePanel() {
    if (engine::GameObject* panel = DialoguePanel.Get()) panel->SetActive(false);
}

void DialogueManager::SetActorText(const std::string& text) {
    if (engine::Text* label = DialogueActorText.Get()) label->text = text;
}

void DialogueManager::SetText(const std::string& text) {
    if (engine::Text* label = DialogueText.Get()) label->text = text;
}

void DialogueManager::Skip() {
    // An empty onWillSkip means there is nothing to skip at the moment; Skippable can turn
    // skipping off altogether.
    if (!onWillSkip || !settings().Skippable) return;
    // A copy: the callback may clear itself.
    const std::function<DialogueLine()> callback = onWillSkip;
    // The line travels as a dialogue and an index, not as a pointer, so Get on it gives null if
    // the dialogue has gone by then.
    OnSkipped(callback());
}

void DialogueManager::Next() {
    if (!onWillMoveNextDialogue) return;
    // Copied as in Skip: clearing or replacing the member during the call would destroy the
    // function while it runs.
    const std::function<void()> callback = onWillMoveNextDialogue;
    callback();
}

std::string DialogueManager::NextButtonNormalText() {
    return OndravexLocalizer::Localize("Next");
}

std::string DialogueManager::NextButtonEndOfFlowText() {
    return OndravexLocalizer::Localize("End");
}

// ------------------------------------------------------------ actions and conditions

VariableOverride DialogueManager::GetVariableOverride(const Variable& variable) const {
    // Answers by value, so a caller that changes the result does not change the show's override.
    // Outside a show the variable's own value is used.
    if (currentShow)
        if (const VariableOverride* found = currentShow->VariableOverrides.Find(variable))
            return *found;
    return VariableOverride(variable);
}

void DialogueManager::onAction(const Action& action, DialogueShow& show) {
    // Resolved once, before any callback. The show's callback and the runner's event thus get the
    // same value, even if the first one changes the override.
    const NodeValue value = ValueOf(action, &show);
    // Stays valid through the callbacks below, because value holds its own share of the list.
    const ItemList& items = *value.items;
    const engine::Ref<DialogueManager> self(this);
    switch (action.Type) {
        case ActionType::Spawn:
            // This order repeats in each case: the show's own callback first, then the runner's
            // event, provided the runner outlived the callback.
            Call(show.onSpawn, value.text);
            if (self) OnSpawn.Invoke(value.text);
            return;
        case ActionType::GiveItem:
            Call(show.onGiveItem, items);
            if (self) OnGiveItem.Invoke(items);
            return;
        case ActionType::TakeItem:
            Call(show.onTakeItem, items);
            if (self) OnTakeItem.Invoke(items);
            return;
        case ActionType::GiveMoney:
            Call(show.onGiveMoney, value.number);
            if (self) OnGiveMoney.Invoke(value.number);
            return;
        case ActionType::TakeMoney:
            Call(show.onTakeMoney, value.number);
            if (self) OnTakeMoney.Invoke(value.number);
            return;
        case ActionType::HoldItem:
            Call(show.onHoldItem, items);
            if (self) OnHoldItem.Invoke(items);
            return;
        case ActionType::UnholdItem:
            Call(show.onUnholdItem, items);
            if (self) OnUnholdItem.Invoke(items);
            return;
        case ActionType::Custom:
            Call(show.onAction, value.text);
            if (self) OnAction.Invoke(value.text);
            return;
    }
    // Every case above returns, so only a Type that matches none of them gets here; neither
    // callback nor event is raised for it.
    engine::Log::Error("Dialogue action \"" + action.guid + "\" has an unknown type", this);
}

bool DialogueManager::ValidateChoice(const Choice& choice) {
    // Looks one step ahead only. A choice that leads to another kind of node, or to none, is
    // valid; conditions further along the path are not considered.
    const auto* condition = dynamic_cast<const Condition*>(choice.FlowTarget.Get());
    if (condition == nullptr) return true;
    return CheckCondition(*condition, choice.TargetFlowInputIndex == 0);
}

bool DialogueManager::CheckCondition(const Condition& condition, bool validateTrue) {
    const NodeValue value = ValueOf(condition, currentShow.get());
    // Stays false when the check is not installed or the type is unknown. Such a condition fails
    // on its true input and passes on its false input.
    bool result = false;
    switch (condition.Type) {
        case ConditionType::HaveItem:
            result = HaveItem && HaveItem(*value.items);
            break;
        case ConditionType::HaveMoney:
            result = HaveMoney && HaveMoney(value.number);
            break;
        case ConditionType::HoldingItem:
            result = HoldingItem && HoldingItem(*value.items);
            break;
        case ConditionType::Custom:
            result = OnCustomCondition && OnCustomCondition(value.text);
            break;
    }
    // Take a HaveMoney condition for 50 and a HaveMoney check that answers false. Asked with
    // validateTrue the result is false; asked without it, false equals false and the answer is
    // true. A choice into the false input is thus valid exactly when the check fails.
    return result == validateTrue;
}

// The show's callback gets just the actor's name, the runner's event the actor itself. The event
// is left out if the callback destroyed the runner.
void DialogueManager::onAnimate(const Actor& actor, AnimationType type) {
    const engine::Ref<DialogueManager> self(this);
    // Held for the call: the callback may end the show.
    if (const std::shared_ptr<DialogueShow> show = currentShow)
        Call(show->onAnimation, actor.Name, type);
    if (self) OnAnimate.Invoke(actor, type);
}

void DialogueManager::onRotate(const std::string& rotatingActorName,
                               const std::optional<std::string>& targetActorName) {
    const engine::Ref<DialogueManager> self(this);
    // Held as in onAnimate. A missing targetActorName is passed on as it is, so listeners must
    // cope with a rotation that has no target.
    if (const std::shared_ptr<DialogueShow> show = currentShow)
        Call(show->onRotate, rotatingActorName, targetActorName);
    if (self) OnRotate.Invoke(rotatingActorName, targetActorName);
}

}  // namespace Ondravex::Dialogue
