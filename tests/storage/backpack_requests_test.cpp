// The backpack's static requests answer with the backpack's own words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "ship_chest_fixture.hpp"
#include "storage/backpack.hpp"
#include "storage/ox_storage_settings.hpp"
#include "storage/ox_take_give_ui.hpp"

namespace chest_testing {
namespace {

using Ondravex::Storage::Backpack;
using Ondravex::Storage::ItemRef;
using Ondravex::Storage::ItemType;

// Puts give and take requests to the backpack through its static AddItem and TakeItem and compares
// the callbacks they raise with the expected ones. The fixture builds a small scene by hand, with
// a request panel and a confirmation menu, and each test builds it before sending a request.
// Outcome supplies the success, cancel and invalid callbacks and gathers what they report in
// heard. An immediate request is answered within the call, while a popup waits for a button press
// and a drag stays open in the panel.
constexpr auto kNow = TakeGiveAction::Immediate;
constexpr auto kAsk = TakeGiveAction::ConfirmationPopup;
constexpr auto kDrag = TakeGiveAction::DragAndDrop;

class BackpackRequestTest : public ChestTest {
protected:
    // A backpack of four fixed slots with its request panel and confirmation
    // menu, laid out as the chest's are.
    Backpack& MakeBackpack() {
        root = Gorlanveil::UIPrefabs::CreateUIRoot();
        auto settings = std::make_unique<Ondravex::Storage::OXStorageSettings>("Backpack Settings");
        settings->BackpackSlotType = Ondravex::Storage::SlotConstraint::Fixed;
        settings->BackpackSlot = 4;
        settings->HoldableSlots = false;

        engine::GameObject& object = engine::GameObject::Create("Backpack", &root->gameObject());
        // The object stays inactive until its settings, slot template, panel and menu are set, so
        // whatever the backpack does on activation finds them in place.
        object.SetActive(false);
        auto& made = object.AddComponent<Backpack>();
        made.ActiveSettings = engine::Assets::Add(std::move(settings));
        for (const char* key : {"Sardine", "Mackerel", "Rope"})
            made.references.emplace_back(&ItemOf(key));
        made.Menu = &engine::GameObject::Create("Body", &object);
        made.SlotParent = &made.Menu->transform();

        engine::GameObject& slot = engine::GameObject::Create("Slot", &object);
        slot.AddComponent<StorageSlot>();
        engine::GameObject::Create("Icon", &slot).AddComponent<engine::Image>();
        engine::GameObject::Create("Count", &slot).AddComponent<engine::Text>();
        // The template is switched off so that it does not show as a slot of its own. The backpack
        // and the request panel share it.
        slot.SetActive(false);
        made.SlotTemplate = slot.GetComponent<StorageSlot>();

        engine::GameObject& panelObject =
            engine::GameObject::Create("Requests", &root->gameObject());
        auto& panel = panelObject.AddComponent<Ondravex::Storage::OXTakeGiveUI>();
        panel.SlotCount = 3;
        panel.SlotTemplate = made.SlotTemplate;
        panel.storage = &made;
        made.TakeGiver = &panel;

        // The list test walks this menu by child index, so the order of creation matters: Title is
        // 0, Cells is 1 and Buttons is 2.
        engine::GameObject& menu = engine::GameObject::Create("Confirmation", &root->gameObject());
        engine::GameObject::Create("Title", &menu);
        engine::GameObject& cells = engine::GameObject::Create("Cells", &menu);
        engine::GameObject& viewport = engine::GameObject::Create("Viewport", &cells);
        engine::GameObject& container = engine::GameObject::Create("Container", &viewport);
        engine::GameObject& cell = engine::GameObject::Create("Cell", &container);
        cell.AddComponent<engine::Image>();
        engine::GameObject::Create("Count", &cell).AddComponent<engine::Text>();
        engine::GameObject& buttons = engine::GameObject::Create("Buttons", &menu);
        // The order matters here too: the list test presses button 0 to confirm a give and expects
        // button 2, the cancel button, to be hidden.
        for (const char* name : {"ConfirmGive", "ConfirmTake", "Cancel"})
            engine::GameObject::Create(name, &buttons).AddComponent<engine::Button>();
        menu.SetActive(false);
        made.TakeGiveConfirmationMenu = &menu;

        root->Menus.emplace_back(&made);
        object.SetActive(true);
        root->gameObject().SetActive(true);
        RunFrames(2);
        return made;
    }
};

// One request with the full list of answers it must raise. A request that answers twice, or with
// the wrong callback, fails the comparison.
struct BackpackCase {
    std::string name;
    bool busy;
    std::function<void(Outcome&)> request;
    std::vector<std::string> heard;
};

TEST_F(BackpackRequestTest, RefusalsSayBackpack) {
    Backpack& backpack = MakeBackpack();
    // At 64 to a stack, 192 ropes take three of the four slots and leave one free for the gives
    // below.
    backpack.AddItem(&ItemOf("Rope"), 64 * 3);
    // The stored ropes match the tag asked for below, so that refusal cannot come from finding
    // nothing.
    ItemOf("Rope").Tag = "Junk";
    // The cases share one backpack and depend on their order: the sardines of the first case take
    // the last free slot, which is why the mackerel later finds none.
    const std::vector<BackpackCase> cases = {
        {"an immediate give that fits",
         false,
         [this](Outcome& o) {
             Backpack::AddItem(&ItemOf("Sardine"), 2, kNow, true, o.Success(), o.Cancel(),
                               o.Invalid());
         },
         {"success"}},
        {"an immediate give that fits while a menu is shown",
         true,
         [this](Outcome& o) {
             // A shown menu does not stop an immediate give that fits. These two sardines join the
             // two already there, making four.
             Backpack::AddItem(&ItemOf("Sardine"), 2, kNow, true, o.Success(), o.Cancel(),
                               o.Invalid());
         },
         {"success"}},
        {"an immediate give that does not fit",
         false,
         [this](Outcome& o) {
             // Ropes hold three slots and sardines the fourth, so even a single item of a new kind
             // has nowhere to go.
             Backpack::AddItem(&ItemOf("Mackerel"), 1, kNow, true, o.Success(), o.Cancel(),
                               o.Invalid());
         },
         {"invalid: Backpack Is Full"}},
        {"an immediate give that does not fit while a menu is shown",
         true,
         [this](Outcome& o) {
             // The same give as before, but the shown menu changes the answer: busy is reported
             // ahead of full.
             Backpack::AddItem(&ItemOf("Mackerel"), 1, kNow, true, o.Success(), o.Cancel(),
                               o.Invalid());
         },
         {"invalid: Backpack Is Busy"}},
        {"a confirmed give while a menu is shown",
         true,
         [this](Outcome& o) {
             // One more sardine would fit, so the refusal comes from the popup needing the screen
             // and not from a lack of room.
             Backpack::AddItem(&ItemOf("Sardine"), 1, kAsk, true, o.Success(), o.Cancel(),
                               o.Invalid());
         },
         {"invalid: Backpack Is Busy"}},
        {"an immediate take of more than is held",
         false,
         [this](Outcome& o) {
             // Only 192 ropes are held, so 500 cannot be met.
             Backpack::TakeItem(&ItemOf("Rope"), 500, kNow, true, o.Success(), o.Cancel(),
                                o.Invalid());
         },
         {"invalid: Backpack Does Not Have Enough Item"}},
        {"an immediate take while a menu is shown",
         true,
         [this](Outcome& o) {
             // Takes are stricter than gives: this one could be met, yet the shown menu refuses
             // it.
             Backpack::TakeItem(&ItemOf("Rope"), 1, kNow, true, o.Success(), o.Cancel(),
                                o.Invalid());
         },
         {"invalid: Backpack Is Busy"}},
        {"a confirmed take by tag",
         false,
         [](Outcome& o) {
             // A tag does not say which items to list in a popup, so the request is refused even
             // though matching ropes are held.
             Backpack::TakeItem(std::vector<std::string>{"Junk"}, kAsk, true, o.SuccessWithList(),
                                o.Cancel(), o.Invalid());
         },
         {"invalid: Cannot Request Using Confirmation Popup On Free Item Constraint, Specify Item "
          "Collection or Use Drag And Drop Instead"}},
        {"an immediate take by type",
         false,
         [](Outcome& o) {
             Backpack::TakeItem(std::vector<ItemType>{ItemType::Of<GameFishItem>()}, kNow, true,
                                o.SuccessWithList(), o.Cancel(), o.Invalid());
         },
         {"invalid: Cannot Request Immediate On Free Item Constraint, Specify Item Collection or "
          "Use Drag And Drop Instead"}},
        {"an immediate take that is held",
         false,
         [this](Outcome& o) {
             // The same take that was refused as busy goes through once no menu is shown.
             Backpack::TakeItem(&ItemOf("Rope"), 1, kNow, true, o.Success(), o.Cancel(),
                                o.Invalid());
         },
         {"success"}},
    };
    for (const BackpackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ForceDisable plays the part of a shown menu. It is set for every case, so a busy case
        // does not leak into the next.
        root->ForceDisable = c.busy;
        Outcome outcome;
        c.request(outcome);
        EXPECT_EQ(outcome.heard, c.heard);
    }
}

TEST_F(BackpackRequestTest, AListOfItemsIsGivenAsOneCollectionPerItem) {
    Backpack& backpack = MakeBackpack();
    // The sardines are not all adjacent, so grouping must gather equal items across the list and
    // keep the order of first appearance: three sardines, then one mackerel.
    const std::vector<ItemRef> items = {&ItemOf("Sardine"), &ItemOf("Sardine"), &ItemOf("Mackerel"),
                                        &ItemOf("Sardine")};
    Outcome outcome;
    Backpack::AddItem(items, kAsk, false, outcome.Success(), outcome.Cancel(), outcome.Invalid());
    engine::GameObject& menu = *backpack.TakeGiveConfirmationMenu;
    // Cells, then Viewport, then Container, following the order in which MakeBackpack created
    // them.
    engine::Transform& container = menu.transform().GetChild(1).GetChild(0).GetChild(0);
    ASSERT_EQ(container.childCount(), 2);
    EXPECT_EQ(container.GetChild(0).GetChild(0).GetComponent<engine::Text>()->text.str(), "3");
    // A collection of one shows no number, so its count label is switched off.
    EXPECT_FALSE(container.GetChild(1).GetChild(0).gameObject().activeSelf());
    // Without its cancel button, it can only be confirmed.
    EXPECT_FALSE(menu.transform().GetChild(2).GetChild(2).gameObject().activeSelf());
    menu.transform().GetChild(2).GetChild(0).GetComponent<engine::Button>()->Press();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(Picture(backpack.Items),
              (std::vector<std::string>{"Sardine:3", "Mackerel:1", "", ""}));
    // The test never calls Save, so the entry in the record shows that confirming the give also
    // saved it.
    ASSERT_FALSE(Record().BackpackData.Items.empty());
    EXPECT_EQ(Record().BackpackData.Items[0].Key, "Sardine");
}

TEST_F(BackpackRequestTest, ADragTakeByTagReachesTheRequestPanel) {
    Backpack& backpack = MakeBackpack();
    backpack.AddItem(&ItemOf("Rope"), 5);
    ItemOf("Rope").Tag = "Junk";
    Outcome outcome;
    // The tag request that the popup refuses is accepted here, because the player picks the items
    // by dragging.
    Backpack::TakeItem(std::vector<std::string>{"Junk"}, kDrag, true, outcome.SuccessWithList(),
                       outcome.Cancel(), outcome.Invalid());
    // No callback has run yet: the request stays open until the player acts in the panel.
    EXPECT_TRUE(outcome.heard.empty());
    EXPECT_TRUE(backpack.TakeGiver->gameObject().activeSelf());
    EXPECT_TRUE(backpack.Active);
}

}  // namespace
}  // namespace chest_testing
