// A backpack request that takes stacks from the hot bar: the saved record
// keeps them until the request ends, whichever of the two saves meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack_fixture.hpp"
#include "storage/ox_take_give_ui.hpp"
#include "storage/take_give_ui.hpp"

namespace storage_testing {
namespace {

using Ondravex::Storage::TakeGiveAction;

class HotBarRequestTest : public BackpackTest {
protected:
    Backpack& BuildWithRequests() {
        return Build([](Backpack& made) {
            engine::GameObject& object = engine::GameObject::Create(
                "Requests", &made.gameObject().transform().parent()->gameObject());
            auto& panel = object.AddComponent<Ondravex::Storage::OXTakeGiveUI>();
            panel.SlotCount = 3;
            panel.SlotTemplate = made.SlotTemplate;
            panel.storage = &made;
            made.TakeGiver = &panel;
        });
    }
    static std::vector<std::string> Saved(const StorageData& data) {
        std::vector<std::string> out;
        for (const ItemData& slot : data.Items)
            if (!slot.Key.empty()) out.push_back(Content(slot));
        return out;
    }
};

TEST_F(HotBarRequestTest, StacksTakenFromTheHotBarStaySavedUntilTheRequestEnds) {
    Backpack& made = BuildWithRequests();
    Put(HotBar(), 0, "A", 10);
    HotBar().Save();
    std::vector<std::string> heard;
    Backpack::TakeItem(&*engine::Assets::Find<Ondravex::Storage::Item>("A"), 10,
                       TakeGiveAction::DragAndDrop, true,
                       [&heard] { heard.emplace_back("success"); });
    ASSERT_TRUE(made.TakeGiver->gameObject().activeSelf());
    Bar(0).OnClickEvent.Invoke();
    EXPECT_EQ(Content(*made.TakeGiver->Items[0]), "A:10");
    // The hot bar saves without the stack; the record still holds it.
    HotBar().Save();
    EXPECT_EQ(Saved(Stored()->HoldableData), std::vector<std::string>{});
    EXPECT_EQ(Saved(Stored()->BackpackData), std::vector<std::string>{"A:10"});
    made.TakeGiver->ConfirmGiveItem();
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    EXPECT_EQ(Saved(Stored()->BackpackData), std::vector<std::string>{});
}

}  // namespace
}  // namespace storage_testing
