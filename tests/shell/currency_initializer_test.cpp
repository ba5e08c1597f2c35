/*
 * Loads the scene that gives a player starting money and pearls, then checks the labels, the
 * preferences and the live pearl. The fixture registers the scene's builder; a test then loads the
 * records first and the scene second, because the objects in it work on the records loaded by
 * then. Pearl changes travel through the static Pearl::OnUpdatedCallback, which outlives a scene,
 * so listener counts show whether objects of an earlier scene still listen. One test leaves the
 * records out to see the look-up fail.
 */
#include "shell/currency_initializer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/currency_extension.hpp"
#include "core/currency_initializer.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "core/money.hpp"
#include "core/ox_money_text.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/text.hpp"
#include "shell/pearl.hpp"
#include "shell/pearl_text.hpp"
#include "support/engine_test.hpp"

namespace shell_test {

// Counts the pearl events of its scene, from its own creation on.
class PearlEvents final : public engine::Behaviour {
public:
    void OnEnable() override {
        // Passing *this first ties the listener to this component. Without that tie a second scene
        // load would leave the old listener behind and the listener count would exceed two.
        Gorlanveil::Pearl::OnUpdatedCallback.AddListener(*this,
                                                         [this](Gorlanveil::Pearl&) { ++heard; });
    }
    int heard = 0;
};

namespace {

using Gorlanveil::Pearl;
using Gorlanveil::PearlText;
using Ondravex::Currency::Money;
using Ondravex::Currency::OXMoneyText;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;

class CurrencyStartTest : public testing_support::EngineTest {
protected:
    CurrencyStartTest() {
        GameData::DataProvider() = std::make_shared<LocalDataProvider>();
        engine::SceneManager::Register("CurrencyStartScene", [](engine::Scene&) {
            // Created before the event counter, yet the counter hears the starting pearls being
            // set, so that work happens only after both objects exist.
            engine::GameObject::Create("currency").AddComponent<CurrencyInitializer>();
            engine::GameObject::Create("events").AddComponent<PearlEvents>();
            engine::GameObject& money = engine::GameObject::CreateUI("money");
            money.AddComponent<engine::Text>();
            money.AddComponent<OXMoneyText>();
            engine::GameObject& pearls = engine::GameObject::CreateUI("pearls");
            pearls.AddComponent<engine::Text>();
            pearls.AddComponent<PearlText>();
        });
    }

    // What the splash does before the first scene: the records from the store.
    void StartGame() {
        // LoadAll and the scene name no record set, so they work on the one made here. It has to
        // exist before the load.
        GameData::GetNewInstance(true);
        GameData::LoadAll();
        LoadMain();
    }
    void LoadMain() {
        engine::SceneManager::LoadScene("CurrencyStartScene");
        // One frame lets the new scene's components start and write their labels before a test
        // reads them.
        RunFrames(1);
    }

    // The reference form of dynamic_cast throws std::bad_cast if the live count is no Pearl. Fetch
    // it again after a scene load, which puts another object in its place.
    static Pearl& LivePearl() { return dynamic_cast<Pearl&>(*Pearl::Count); }
    static std::string MoneyLabel() {
        // front() needs a label in the scene, so this and the helpers below work only after
        // LoadMain.
        return engine::FindObjectsOfType<OXMoneyText>().front()->GetComponent<engine::Text>()->text;
    }
    static PearlText& Counter() { return *engine::FindObjectsOfType<PearlText>().front(); }
    static std::string Pearls() { return Counter().GetComponent<engine::Text>()->text; }
    static int PearlEventsHeard() {
        return engine::FindObjectsOfType<PearlEvents>().front()->heard;
    }
};

TEST_F(CurrencyStartTest, FirstStartGivesFiftyThousandMoneyAndThreePearls) {
    StartGame();
    EXPECT_EQ(MoneyLabel(), "$50.000");
    EXPECT_EQ(Pearls(), "3");
    EXPECT_EQ(static_cast<std::uint64_t>(LivePearl()), 3u);
    // Both amounts reach the store during the start itself. The Initialized flag stored with them
    // is what the next test seeds to show that no second gift is made.
    EXPECT_EQ(engine::Prefs::GetString("Money"), R"({"Count":50000,"Initialized":true})");
    EXPECT_EQ(engine::Prefs::GetString("Pearl"), R"({"Count":3,"Initialized":true})");
    // Once from setting the starting pearls, once for the new live pearl.
    EXPECT_EQ(PearlEventsHeard(), 2);
    EXPECT_EQ(Ondravex::Currency::CurrencyExtension::DefaultFormat, "$<N>");
}

TEST_F(CurrencyStartTest, LaterStartKeepsTheStoredAmounts) {
    engine::Prefs::SetString("Money", R"({"Count":1234,"Initialized":true})");
    engine::Prefs::SetString("Pearl", R"({"Count":7,"Initialized":true})");
    StartGame();
    EXPECT_EQ(MoneyLabel(), "$1.234");
    EXPECT_EQ(Pearls(), "7");
    EXPECT_EQ(engine::Prefs::GetString("Pearl"), R"({"Count":7,"Initialized":true})");
    EXPECT_EQ(PearlEventsHeard(), 1);
}

TEST_F(CurrencyStartTest, NextSceneKeepsTheCountsAndDropsTheOldCounters) {
    StartGame();
    // This operator changes the live pearl itself, which is why its result can be dropped: 3 + 5
    // shows as 8 in the next scene.
    LivePearl() + 5;
    const Pearl* previous = &LivePearl();
    LoadMain();
    EXPECT_NE(&LivePearl(), previous);
    EXPECT_EQ(Pearls(), "8");
    EXPECT_EQ(MoneyLabel(), "$50.000");
    // This scene's counter and event counter only.
    EXPECT_EQ(Pearl::OnUpdatedCallback.listenerCount(), 2);
    EXPECT_EQ(PearlEventsHeard(), 1);
}

TEST_F(CurrencyStartTest, ReenabledCounterHearsEachUpdateOnce) {
    StartGame();
    PearlText& counter = Counter();
    counter.SetEnabled(false);
    LivePearl().Set(std::uint64_t{12500});
    // The disabled counter misses the update and keeps 3. Enabling it reads the current count, so
    // 12500 appears as 12.500 without a new event.
    EXPECT_EQ(Pearls(), "3");
    counter.SetEnabled(true);
    EXPECT_EQ(Pearls(), "12.500");
    EXPECT_EQ(Pearl::OnUpdatedCallback.listenerCount(), 2);
    LivePearl() + 1;
    EXPECT_EQ(Pearls(), "12.501");
}

TEST_F(CurrencyStartTest, SharesTheFrameworkInitializersRegistryEntry) {
    StartGame();
    EXPECT_NE(Instance::Get<CurrencyInitializer>(), nullptr);
    EXPECT_TRUE(Instance::Has<Ondravex::Currency::CurrencyInitializer>());
    // Has finds the shared entry under the framework's type, but Get gives null for that type
    // because the entry holds the shell's initializer.
    EXPECT_EQ(Instance::Get<Ondravex::Currency::CurrencyInitializer>(), nullptr);
}

using NoPearlRecordTest = testing_support::EngineTest;

TEST_F(NoPearlRecordTest, PearlInitWithoutARegisteredRecordIsALookupFailure) {
    int heard = 0;
    Pearl::OnUpdatedCallback.AddListener([&](Pearl&) { ++heard; });
    // No record set was created, so looking up the pearl record throws before an event is raised.
    EXPECT_THROW(Pearl::Init(3), std::out_of_range);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace shell_test
