/*
 * Checks the answers an interactable gives through its interface, first from a class that
 * overrides only the label, then from the ready-made component. Reading through the interface
 * reference exercises the virtual calls that a user of the contract makes. The component's fields
 * are changed after that reference is taken, so its answers have to follow the fields live.
 */
#include "player/interaction/interactable.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/object/game_object.hpp"
#include "player/interaction/ox_interact_object.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Interactable::IInteractable;
using Ondravex::Interactable::OXInteractObject;

class InteractableTest : public testing_support::EngineTest {};

// An implementer that replaces nothing but the label.
class Signpost : public Ondravex::Interactable::Interactable {
public:
    std::string Label() override { return "Read"; }
};

TEST_F(InteractableTest, TheDefaultsAnswerWhatAnImplementerLeavesOut) {
    Signpost signpost;
    IInteractable& contract = signpost;
    EXPECT_EQ(contract.Label(), "Read");
    EXPECT_EQ(contract.Icon(), nullptr);
    EXPECT_TRUE(contract.Interactable());
    EXPECT_EQ(contract.BindingKey(), "F");
    EXPECT_EQ(contract.ClickSound(), "Click");
    // Acting has no default: an implementer that leaves it out gets an exception, not a silent
    // no-op.
    EXPECT_THROW(contract.OnInteract(), std::logic_error);
}

TEST_F(InteractableTest, TheReadyMadeObjectAnswersFromItsFieldsAndRaisesOnInteracted) {
    auto& object = engine::GameObject::Create("Chest").AddComponent<OXInteractObject>();
    IInteractable& contract = object;
    EXPECT_EQ(contract.Label(), "Interact");
    EXPECT_TRUE(contract.Interactable());
    EXPECT_EQ(contract.BindingKey(), "F");
    EXPECT_EQ(contract.ClickSound(), "Click");

    engine::Sprite icon("Icon_Chest", {64, 64});
    object.label = "Open";
    object.icon = &icon;
    object.interactable = false;
    object.interactKey = "E";
    object.sound = "Chest_Open";
    int interacted = 0;
    object.OnInteracted.AddListener([&] { ++interacted; });
    EXPECT_EQ(contract.Label(), "Open");
    EXPECT_EQ(contract.Icon(), &icon);
    EXPECT_FALSE(contract.Interactable());
    EXPECT_EQ(contract.BindingKey(), "E");
    EXPECT_EQ(contract.ClickSound(), "Chest_Open");
    // Raised although interactable is false: OnInteract does not check availability, so that is up
    // to its caller.
    contract.OnInteract();
    EXPECT_EQ(interacted, 1);
}

}  // namespace
