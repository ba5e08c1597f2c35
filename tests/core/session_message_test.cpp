/*
 * Checks a store that passes values by key from one place to another, across scene loads too. Send
 * puts a value in, Get reads it and leaves it, Use reads it and takes it out. The record types
 * declared first differ in what a copy can carry over: an unlisted member, a subclass behind a
 * base pointer, and a subclass that cannot name itself. The tests then follow values, copied
 * records and shared objects through the store, and check that a failed call leaves the store as
 * it was.
 */
#include "core/session_message.hpp"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/money_data.hpp"
#include "engine/json/math_traits.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"

namespace core_test {

enum class Weather { Clear = 0, Rainy = 1, Stormy = 2 };

// Shaped like the alert queue left on the board between scenes.
struct AlertQueue {
    std::vector<std::string> Texts;
    int Shown = 0;
    // Not in the field list: a copy starts without it.
    int cached = 0;
};
ENGINE_FIELDS(AlertQueue, Texts, Shown)

class Settings : public engine::Behaviour {};

// A queue record that is used through its base, and a subclass of it.
struct Queue : engine::json::PolymorphicRecord {
    // Virtual, so that a copy made through a pointer to Queue is made by the class the object
    // really has.
    std::shared_ptr<PolymorphicRecord> CopyAsRunTimeClass() const override;
    std::vector<std::string> Texts;
};
ENGINE_FIELDS(Queue, Texts)

struct PriorityQueue final : Queue {
    std::shared_ptr<PolymorphicRecord> CopyAsRunTimeClass() const override;
    int Priority = 0;
};
// Names Queue as the base so that Texts travels along with Priority when a PriorityQueue is
// copied.
ENGINE_FIELDS_DERIVED(PriorityQueue, Queue, Priority)

std::shared_ptr<engine::json::PolymorphicRecord> Queue::CopyAsRunTimeClass() const {
    // *this is a Queue to the compiler here, whatever the object really is. A subclass therefore
    // needs an override of its own, or it would be copied as a plain Queue and lose its added
    // fields.
    return engine::json::CopyOf(*this);
}
std::shared_ptr<engine::json::PolymorphicRecord> PriorityQueue::CopyAsRunTimeClass() const {
    return engine::json::CopyOf(*this);
}

// Polymorphic, but unable to say what it is: only its own class can be copied.
struct PlainBase {
    // Makes the class polymorphic, so the real class behind a PlainBase pointer can differ from
    // PlainBase. It has no CopyAsRunTimeClass to make the right copy.
    virtual ~PlainBase() = default;
    int Shown = 0;
};
ENGINE_FIELDS(PlainBase, Shown)

struct PlainDerived final : PlainBase {
    // The member that a copy made as PlainBase would drop without a word.
    int Extra = 0;
};
ENGINE_FIELDS_DERIVED(PlainDerived, PlainBase, Extra)

namespace {

using SessionMessageTest = testing_support::EngineTest;

TEST_F(SessionMessageTest, PlainValuesComeBackAsSent) {
    SessionMessage::Send("MonsterFightSpawnTime", 12.5f);
    SessionMessage::Send("EncyclopediaTutorialCompleted", true);
    SessionMessage::Send("Weather", Weather::Stormy);
    // A string literal is sent, yet it is read back as std::string; the type asked for matters, as
    // the mismatch test shows.
    SessionMessage::Send("PlayerSpawn", "Dock");
    SessionMessage::Send("Count", 3);
    SessionMessage::Send("Spot", engine::Vector3(1, 2, 3));

    EXPECT_EQ(SessionMessage::Use<float>("MonsterFightSpawnTime"), 12.5f);
    EXPECT_TRUE(SessionMessage::Use<bool>("EncyclopediaTutorialCompleted"));
    EXPECT_EQ(SessionMessage::Use<Weather>("Weather"), Weather::Stormy);
    EXPECT_EQ(SessionMessage::Use<std::string>("PlayerSpawn"), "Dock");
    EXPECT_EQ(SessionMessage::Use<int>("Count"), 3);
    EXPECT_EQ(SessionMessage::Use<engine::Vector3>("Spot"), engine::Vector3(1, 2, 3));
}

TEST_F(SessionMessageTest, RecordIsCopiedThroughItsJsonUnlessSentAsItself) {
    // The 7 goes into cached, which is not a listed field, so the copy comes back with 0 there.
    auto queue = std::make_shared<AlertQueue>(AlertQueue{{"Saved", "Caught"}, 1, 7});

    SessionMessage::Send("SingleAlertQueues", queue);
    // The copy is made when sending, so a change to the sender's object afterwards must not show
    // in what was stored.
    queue->Texts.push_back("Later");
    const auto copy = SessionMessage::Get<std::shared_ptr<AlertQueue>>("SingleAlertQueues");
    EXPECT_NE(copy, queue);
    EXPECT_EQ(copy->Texts, (std::vector<std::string>{"Saved", "Caught"}));
    EXPECT_EQ(copy->Shown, 1);
    EXPECT_EQ(copy->cached, 0);

    // True as the third argument stores the pointer itself. Sender and receiver then share one
    // object, and later changes are seen by both.
    SessionMessage::Send("SingleAlertQueues", queue, true);
    queue->Shown = 2;
    EXPECT_EQ(SessionMessage::Get<std::shared_ptr<AlertQueue>>("SingleAlertQueues"), queue);
}

TEST_F(SessionMessageTest, RecordSentThroughItsBaseIsCopiedAsItsRunTimeClass) {
    auto priority = std::make_shared<PriorityQueue>();
    priority->Texts = {"Caught"};
    priority->Priority = 2;
    // The pointer is converted to its base first, so Send sees only a Queue and has to ask the
    // object for its real class.
    SessionMessage::Send("Queue", std::shared_ptr<Queue>(priority));
    const auto queue = SessionMessage::Use<std::shared_ptr<Queue>>("Queue");
    const auto* copy = dynamic_cast<const PriorityQueue*>(queue.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, priority.get());
    EXPECT_EQ(copy->Texts, std::vector<std::string>{"Caught"});
    EXPECT_EQ(copy->Priority, 2);

    // Saved records copy themselves the same way.
    auto money = std::make_shared<Ondravex::Currency::MoneyData>();
    money->Count = 20000;
    money->Initialized = true;
    SessionMessage::Send("Money", std::shared_ptr<Ondravex::Currency::CurrencyData>(money));
    // The same record goes in under two different base types, which gives two stored copies. Count
    // is set to 1 only after both sends, so 20000 in each proves that neither shares the original.
    SessionMessage::Send("Record", std::shared_ptr<Ondravex::Data::BaseData>(money));
    money->Count = 1;
    const auto currency =
        SessionMessage::Use<std::shared_ptr<Ondravex::Currency::CurrencyData>>("Money");
    const auto record = SessionMessage::Use<std::shared_ptr<Ondravex::Data::BaseData>>("Record");
    EXPECT_EQ(currency->Key(), "Money");
    EXPECT_EQ(currency->Count, 20000u);
    EXPECT_TRUE(currency->Initialized);
    // ToJson is called through BaseData and still writes the money record's own fields, so this
    // copy kept its class too.
    EXPECT_EQ(record->ToJson(), R"({"Count":20000,"Initialized":true})");
    EXPECT_NE(record.get(), money.get());

    // A class that cannot say what it is is refused, not cut down to its base.
    EXPECT_THROW(
        SessionMessage::Send("Plain", std::shared_ptr<PlainBase>(std::make_shared<PlainDerived>())),
        std::invalid_argument);
    // The refusal comes before anything is stored, so no entry is left under the key.
    EXPECT_FALSE(SessionMessage::Has("Plain"));
}

TEST_F(SessionMessageTest, RecordByValueIsCopiedThroughItsJson) {
    SessionMessage::Send("Queue", AlertQueue{{"Saved"}, 1, 7});
    const AlertQueue copy = SessionMessage::Use<AlertQueue>("Queue");
    EXPECT_EQ(copy.Texts, std::vector<std::string>{"Saved"});
    EXPECT_EQ(copy.cached, 0);
}

// Copying happens in Send and not in Get: both reads return the one stored object, so the 4
// written through the first is seen through the second and by Use.
TEST_F(SessionMessageTest, GetLeavesTheStoredObjectAndUseTakesIt) {
    SessionMessage::Send("Queue", std::make_shared<AlertQueue>());
    const auto first = SessionMessage::Get<std::shared_ptr<AlertQueue>>("Queue");
    first->Shown = 4;
    const auto second = SessionMessage::Get<std::shared_ptr<AlertQueue>>("Queue");
    EXPECT_EQ(first, second);
    EXPECT_EQ(SessionMessage::Use<std::shared_ptr<AlertQueue>>("Queue")->Shown, 4);
    EXPECT_FALSE(SessionMessage::Has("Queue"));
}

TEST_F(SessionMessageTest, SendReplacesAndRemoveDeletes) {
    SessionMessage::Send("PlayerSpawn", "Dock");
    SessionMessage::Send("PlayerSpawn", "Lighthouse");
    EXPECT_EQ(SessionMessage::Get<std::string>("PlayerSpawn"), "Lighthouse");
    SessionMessage::Remove("PlayerSpawn");
    EXPECT_FALSE(SessionMessage::Has("PlayerSpawn"));
    // Removing a key that is already gone is allowed, so callers need not ask Has first.
    EXPECT_NO_THROW(SessionMessage::Remove("PlayerSpawn"));
}

TEST_F(SessionMessageTest, AbsentKeyIsALookupFailure) {
    EXPECT_THROW(SessionMessage::Get<int>("TargetBiome"), std::out_of_range);
    EXPECT_THROW(SessionMessage::Use<int>("TargetBiome"), std::out_of_range);
}

// The type must match exactly, with no conversion: a stored float cannot be read even as a double.
// Use has to check the type before it takes the entry out, or a wrong guess would lose the value.
TEST_F(SessionMessageTest, OtherTypeIsAMismatchAndUseKeepsTheKey) {
    SessionMessage::Send("FreeMoneyButtonCooldown", 30.0f);
    EXPECT_THROW(SessionMessage::Get<double>("FreeMoneyButtonCooldown"), std::bad_any_cast);
    EXPECT_THROW(SessionMessage::Use<int>("FreeMoneyButtonCooldown"), std::bad_any_cast);
    EXPECT_TRUE(SessionMessage::Has("FreeMoneyButtonCooldown"));
}

TEST_F(SessionMessageTest, CopyingNothingIsMisuseAndStoringNothingComesBackAsNothing) {
    SessionMessage::Send("Queue", std::make_shared<AlertQueue>());
    EXPECT_THROW(SessionMessage::Send("Queue", std::shared_ptr<AlertQueue>()),
                 std::invalid_argument);
    // The null send failed, so the record stored before it is still there and was not replaced.
    EXPECT_NE(SessionMessage::Get<std::shared_ptr<AlertQueue>>("Queue"), nullptr);

    // Sent as itself, a null pointer needs no copy and is a legal value. Get then returns null,
    // which differs from an absent key, where it throws.
    SessionMessage::Send("Queue", std::shared_ptr<AlertQueue>(), true);
    EXPECT_EQ(SessionMessage::Get<std::shared_ptr<AlertQueue>>("Queue"), nullptr);
}

// The stored value is a reference to the component, so what comes back points at the same object
// in the scene.
TEST_F(SessionMessageTest, EngineObjectIsHandedOverAsItIsAndNeverCopied) {
    Settings& settings = engine::GameObject::Create("biome").AddComponent<Settings>();
    SessionMessage::Send("TargetBiome", engine::Ref<Settings>(settings), true);
    EXPECT_EQ(SessionMessage::Use<engine::Ref<Settings>>("TargetBiome").Get(), &settings);

    EXPECT_THROW(SessionMessage::Send("TargetBiome", engine::Ref<Settings>(settings), false),
                 std::invalid_argument);
    // The Use above took the first entry out, so a key found here could only have come from the
    // refused send.
    EXPECT_FALSE(SessionMessage::Has("TargetBiome"));
}

TEST_F(SessionMessageTest, ValueSentBeforeASceneLoadIsThereAfterIt) {
    engine::SceneManager::Register("Village", [](engine::Scene&) {});
    SessionMessage::Send("PlayerSpawn", "Dock");
    engine::SceneManager::LoadScene("Village");
    // Runs a frame after the load request, so the value is read once the scene change has had its
    // turn.
    RunFrames(1);
    EXPECT_EQ(SessionMessage::Use<std::string>("PlayerSpawn"), "Dock");
}

}  // namespace
}  // namespace core_test
