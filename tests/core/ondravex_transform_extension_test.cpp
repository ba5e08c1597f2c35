/*
 * Clears a range of children from a parent holding a, b, c and d, then reads which names survive.
 * Destruction takes effect at the end of the frame, so the tests run one frame between the call
 * and the check.
 */
#include "core/ondravex_transform_extension.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::OndravexTransformExtension;
using Names = std::vector<std::string>;

class ClearChildTest : public testing_support::EngineTest {
protected:
    ClearChildTest() {
        for (const char* name : {"a", "b", "c", "d"}) engine::GameObject::Create(name, &list);
    }
    Names Children() const {
        Names names;
        for (int i = 0; i < list.transform().childCount(); ++i)
            names.push_back(list.transform().GetChild(i).gameObject().name);
        return names;
    }
    // Member initialisers run before the constructor body, so the parent exists by the time the
    // four children are attached to it.
    engine::GameObject& list = engine::GameObject::Create("list");
};

TEST_F(ClearChildTest, EveryChildGoesAtTheEndOfTheFrame) {
    OndravexTransformExtension::ClearChild(list.transform());
    EXPECT_EQ(Children(), (Names{"a", "b", "c", "d"}));
    RunFrames(1);
    EXPECT_TRUE(Children().empty());
}

TEST_F(ClearChildTest, AStartIndexKeepsTheChildrenBeforeIt) {
    OndravexTransformExtension::ClearChild(list.transform(), 1);
    RunFrames(1);
    EXPECT_EQ(Children(), (Names{"a"}));
}

// Indexes 1 and 2, b and c, are destroyed; index 3 is the first one kept.
TEST_F(ClearChildTest, ARangeStopsBeforeItsEndIndex) {
    OndravexTransformExtension::ClearChild(list.transform(), 1, 3);
    RunFrames(1);
    EXPECT_EQ(Children(), (Names{"a", "d"}));
}

TEST_F(ClearChildTest, AnEndBeyondTheChildrenThrowsAfterDestroyingThoseBefore) {
    // The range is not checked up front: c and d at 2 and 3 are already marked when the missing
    // index throws, and the exception does not undo that.
    EXPECT_THROW(OndravexTransformExtension::ClearChild(list.transform(), 2, 6), std::out_of_range);
    RunFrames(1);
    EXPECT_EQ(Children(), (Names{"a", "b"}));
}

}  // namespace
