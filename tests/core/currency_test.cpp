/*
 * Follows an amount of money from formatted text, through the live object and its saved record, to
 * the labels in a scene. Init ties a new live Money to the record held by GameData; changes made
 * through it are saved to the prefs and announced through a static event, which the labels listen
 * to. The fixtures therefore set up a data provider and a fresh data set before any Init. The
 * formatting tests need none of this and run without a fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/currency_extension.hpp"
#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/money.hpp"
#include "core/ox_currency_initializer.hpp"
#include "core/ox_money_text.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/text.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Currency::CurrencyExtension;
using Ondravex::Currency::Money;
using Ondravex::Currency::MoneyData;
using Ondravex::Currency::OXCurrencyInitializer;
using Ondravex::Currency::OXMoneyText;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// The separator groups thousands in the long form but is the decimal mark in the short one. The
// long form takes no number of decimals, so that column matters for short cases only.
TEST(CurrencyForms, LongAndShortForms) {
    struct Case {
        bool isShort;
        std::uint64_t number;
        std::string format;
        std::string separator;
        int decimals;
        std::string expected;
    };
    // Short values round half up and then lose trailing zeros: 1049 is 1.049, rounds to 1.0 and
    // shows as 1K, while 1250 is 1.25 and shows as 1.3K. The unit is chosen before rounding, so
    // 999999 becomes 1000K and not 1M. A short zero leaves the number out and keeps the rest of
    // the format.
    const std::vector<Case> cases = {
        {false, 20000, "$<N>", ".", 1, "$20.000"},
        {false, 1234567, "$<N>", ".", 1, "$1.234.567"},
        {false, 0, "$<N>", ".", 1, "$0"},
        {false, 999, "$<N>", ".", 1, "$999"},
        {false, kLargest, "$<N>", ".", 1, "$18.446.744.073.709.551.615"},
        {false, 1234567, "<N> or <N>", ",", 1, "1,234,567 or 1,234,567"},
        {false, 1234, "Free", ".", 1, "Free"},
        {true, 0, "$<N>", ".", 1, "$"},
        {true, 999, "$<N>", ".", 1, "$999"},
        {true, 1000, "$<N>", ".", 1, "$1K"},
        {true, 1500, "$<N>", ".", 1, "$1.5K"},
        {true, 1049, "$<N>", ".", 1, "$1K"},
        {true, 1050, "$<N>", ".", 1, "$1.1K"},
        {true, 1250, "$<N>", ".", 1, "$1.3K"},
        {true, 999999, "$<N>", ".", 1, "$1000K"},
        {true, 2500000, "$<N>", ".", 1, "$2.5M"},
        {true, kLargest, "$<N>", ".", 1, "$18.4Q"},
        {true, 1500, "<N> OX", ".", 1, "1.5K OX"},
        {true, 0, "<N> OX", ".", 1, " OX"},
        {true, 1234, "<N>", ".", 2, "1.23K"},
        {true, 1995, "<N>", ".", 2, "2K"},
        {true, 1500, "<N>", ".", 0, "2K"},
        {true, 1500, "<N>", ",", 1, "1,5K"},
        {true, 7'300'000'000, "<N>", ".", 1, "7.3B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text =
            c.isShort
                ? CurrencyExtension::ToShortCurrency(
                      c.number, c.format, CurrencyExtension::DefaultKilos, c.separator, c.decimals)
                : CurrencyExtension::ToLongCurrency(c.number, c.format, c.separator);
        EXPECT_EQ(text, c.expected);
    }
}

// The formatters take the int as it is: -1 turns into 2^64 - 1, the largest amount. This differs
// from the operations on Money, which refuse a negative int.
TEST(CurrencyForms, IntIsWidenedWithItsSign) {
    EXPECT_EQ(CurrencyExtension::ToLongCurrency(-1, "<N>"), "18.446.744.073.709.551.615");
    EXPECT_EQ(CurrencyExtension::ToShortCurrency(1500, "$<N>"), "$1.5K");
}

TEST(CurrencyForms, KilosLabelTooShortIsAnIndexError) {
    // 1000 needs the label at index 1, but the string holds one character, at index 0.
    EXPECT_THROW(CurrencyExtension::ToShortCurrency(std::uint64_t{1000}, "<N>", " "),
                 std::out_of_range);
}

// Gives a test a fresh data set and counts the update events. Money::Count is still null until the
// test calls Init itself.
class MoneyTest : public testing_support::EngineTest {
protected:
    MoneyTest() {
        GameData::DataProvider() = std::make_shared<LocalDataProvider>();
        GameData::GetNewInstance(true);
        Money::OnUpdatedCallback.AddListener([this](Money& money) {
            ++events;
            lastHeard = &money;
        });
    }

    // Needs an earlier Init, since it dereferences the live money. Fetch it again after another
    // Init, which may have put a new object in place.
    static Money& Live() { return dynamic_cast<Money&>(*Money::Count); }
    static MoneyData& Record() { return GameData::Get<MoneyData>(); }
    // The saved text itself, so a test can tell a change that was stored from one made in memory
    // only.
    static std::string Stored() { return engine::Prefs::GetString("Money"); }

    int events = 0;
    Money* lastHeard = nullptr;
};

TEST_F(MoneyTest, FirstInitGivesTheStartingAmountAndSavesIt) {
    Money::Init(20000);
    EXPECT_EQ(static_cast<std::uint64_t>(Live()), 20000u);
    EXPECT_EQ(Stored(), R"({"Count":20000,"Initialized":true})");
    // A fresh record raises the event twice; on a record that is already initialized, Init raises
    // it once.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(lastHeard, &Live());
}

TEST_F(MoneyTest, LaterInitKeepsTheAmountAndMakesANewLiveMoney) {
    Money::Init(20000);
    Money& first = Live();
    // The operator changes the money in place, so the unused result is no mistake. The second Init
    // then finds 20005 in the record and ignores its own 20000.
    first + 5;
    events = 0;
    Money::Init(20000);
    EXPECT_NE(&Live(), &first);
    EXPECT_EQ(static_cast<std::uint64_t>(Live()), 20005u);
    EXPECT_EQ(events, 1);
}

TEST_F(MoneyTest, InitWithAFormatRaisesTheEventTwiceOnAFreshRecord) {
    Money::Init(50000, "$<N>");
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Live().ToString(), "$50.000");
    // The record is initialized by now, so just the format, labels, separator and decimals change,
    // and one more event follows.
    Money::Init(50000, "<N>", " KMB", ",", 2);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(Live().Short(), "50K");
    EXPECT_EQ(Live().Long(), "50,000");
}

using NoRecordsTest = testing_support::EngineTest;

TEST_F(NoRecordsTest, MoneyInitWithoutARegisteredRecordIsALookupFailure) {
    EXPECT_EQ(Money::Count, nullptr);
    EXPECT_THROW(Money::Init(20000), std::out_of_range);
    EXPECT_EQ(Money::Count, nullptr);
}

TEST_F(MoneyTest, InitWhoseRecordIsGoneLeavesTheLiveMoney) {
    Money::Init(20000);
    Money& first = Live();
    events = 0;
    // The set goes and its records with it; the registry entry stays, dead.
    GameData::Main().reset();
    Money::Init(20000);
    Money::Init(20000, "$<N>");
    EXPECT_EQ(&Live(), &first);
    EXPECT_EQ(first.Format, "<N> OX");
    EXPECT_EQ(events, 0);
    // Both forms of Init report the loss, hence two messages. Neither throws, unlike an Init for
    // which no record was ever registered.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>(
                  2, "The registered MoneyData is gone; the live money stays as it was"));
}

TEST_F(MoneyTest, SpendingMoreThanTheAmountLeavesZero) {
    Money::Init(100);
    events = 0;
    // 100 - 150 would wrap round to a huge unsigned amount; it stops at zero instead. The operator
    // returns the live money itself, not a copy.
    auto& spent = Live() - 150;
    EXPECT_EQ(&spent, &Live());
    EXPECT_EQ(static_cast<std::uint64_t>(Live()), 0u);
    EXPECT_EQ(Stored(), R"({"Count":0,"Initialized":true})");
    EXPECT_EQ(events, 1);
}

TEST_F(MoneyTest, AddStopsAtTheLargestAmount) {
    Money::Init(0);
    Live().Set(kLargest - 1);
    // The explicit type selects the unsigned form. Four of the five units do not fit, so the sum
    // stays at the largest amount rather than wrapping to 3.
    Live() + std::uint64_t{5};
    EXPECT_EQ(static_cast<std::uint64_t>(Live()), kLargest);
    Live().Add(1);
    EXPECT_EQ(Record().Count, kLargest);
}

TEST_F(MoneyTest, NegativeIntIsRefusedAndChangesNothing) {
    Money::Init(500);
    const std::string before = Stored();
    struct Case {
        const char* operation;
        void (*call)(Money&);
    };
    // Subtracting a negative int is refused as well; it does not turn into an addition.
    const Case cases[] = {
        {"Min", [](Money& m) { m.Min(-1); }},      {"Add", [](Money& m) { m.Add(-20); }},
        {"Set", [](Money& m) { m.Set(-300); }},    {"operator-", [](Money& m) { m - (-5); }},
        {"operator+", [](Money& m) { m + (-5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        events = 0;
        // Clearing the log and the event count for each operation lets the checks below show that
        // this one call logged exactly one error and raised nothing.
        log.Clear();
        c.call(Live());
        EXPECT_EQ(Record().Count, 500u);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(events, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(MoneyTest, IntConversionStopsAtTheLargestInt) {
    Money::Init(0);
    // A plain narrowing would typically turn 2147483648 negative and 4294967296 + 7 into 7. The
    // conversion holds both at the largest int.
    const struct {
        std::uint64_t amount;
        int expected;
    } cases[] = {
        {7, 7},
        {2147483647, 2147483647},
        {2147483648, 2147483647},
        {4294967296 + 7, 2147483647},
        {kLargest, 2147483647},
    };
    for (const auto& c : cases) {
        Live().Set(c.amount);
        EXPECT_EQ(static_cast<int>(Live()), c.expected) << c.amount;
    }
}

TEST_F(MoneyTest, TextFormsOfTheLiveMoney) {
    Money::Init(1234567);
    EXPECT_EQ(static_cast<std::string>(Live()), "1.234.567 OX");
    EXPECT_EQ(Live().ToString(true), "1.2M OX");
    // Arguments given here apply to this one text; what is left out comes from the live money or
    // the defaults.
    EXPECT_EQ(Live().ToString("$<N>"), "$1.234.567");
    EXPECT_EQ(Live().ToString("$<N>", true, " KMB", ",", 2), "$1,23M");
    EXPECT_EQ(Live().ToString("$<N>", false, " KMB", ","), "$1,234,567");
    EXPECT_EQ(Money::ToLong("$<N>", " "), "$1 234 567");
    EXPECT_EQ(Money::ToShort("<N>", " KMB", ".", 0), "1M");
}

TEST(MoneyEvent, ExistsBeforeAnyInitializer) {
    int heard = 0;
    const auto token = Money::OnUpdatedCallback.AddListener([&](Money&) { ++heard; });
    Money detached;
    EXPECT_NO_THROW(detached.OnUpdated());
    EXPECT_EQ(heard, 1);
    // The event is static and outlives the test, while the listener refers to a local counter, so
    // it has to be removed before the counter goes.
    Money::OnUpdatedCallback.RemoveListener(token);
}

class MoneySceneTest : public testing_support::EngineTest {
protected:
    MoneySceneTest() {
        GameData::DataProvider() = std::make_shared<LocalDataProvider>();
        GameData::GetNewInstance(true);
        // The builder runs at each load of the scene. It makes the long label before the short
        // one, the order in which Labels() is expected to list them.
        engine::SceneManager::Register("MoneyLabelsScene", [](engine::Scene&) {
            engine::GameObject::Create("currency").AddComponent<OXCurrencyInitializer>();
            MakeLabel("label");
            MakeLabel("short").UseShortFormat = true;
        });
    }

    // A money text on an object with its UI text label, as the scenes author it.
    static OXMoneyText& MakeLabel(const char* name) {
        engine::GameObject& go = engine::GameObject::CreateUI(name);
        // The text label goes on first, so that it is there when the money text looks for one on
        // its own object.
        go.AddComponent<engine::Text>();
        return go.AddComponent<OXMoneyText>();
    }
    static std::string Shown(const OXMoneyText& label) {
        return label.GetComponent<engine::Text>()->text;
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> texts;
        for (auto* label : engine::FindObjectsOfType<OXMoneyText>()) texts.push_back(Shown(*label));
        return texts;
    }
};

TEST_F(MoneySceneTest, LabelsShowTheMoneyAndFollowItAcrossScenes) {
    engine::SceneManager::LoadScene("MoneyLabelsScene");
    RunFrames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"20.000 OX", "20K OX"}));

    *Money::Count + 5000;
    // No frame runs in between: the labels are rewritten inside the event that the addition
    // raises.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"25.000 OX", "25K OX"}));

    // The next scene's initializer drops the old labels' listeners; its own
    // labels show the carried-over money as soon as they are enabled.
    engine::SceneManager::LoadScene("MoneyLabelsScene");
    RunFrames(1);
    // Two listeners for two labels: four would mean that the old scene's labels were still being
    // called.
    EXPECT_EQ(Money::OnUpdatedCallback.listenerCount(), 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"25.000 OX", "25K OX"}));
}

TEST_F(MoneySceneTest, DisabledLabelHearsNothing) {
    engine::SceneManager::LoadScene("MoneyLabelsScene");
    RunFrames(1);
    OXMoneyText* label = engine::FindObjectsOfType<OXMoneyText>().front();
    label->SetEnabled(false);
    *Money::Count + 1;
    EXPECT_EQ(Shown(*label), "20.000 OX");
    // Enabling shows the current amount at once, which makes up for the change missed while
    // disabled.
    label->SetEnabled(true);
    EXPECT_EQ(Shown(*label), "20.001 OX");
}

TEST_F(MoneySceneTest, AnAuthoredLabelElsewhereIsTheOneWritten) {
    engine::SceneManager::LoadScene("MoneyLabelsScene");
    RunFrames(1);
    engine::GameObject& holder = engine::GameObject::CreateUI("holder");
    // The holder stays inactive until the label is assigned; otherwise the counter could start up
    // and settle on a label before the assignment. The assigned label then wins over the one on
    // its own object.
    holder.SetActive(false);
    auto& counter = holder.AddComponent<OXMoneyText>();
    auto& own = holder.AddComponent<engine::Text>();
    auto& elsewhere = engine::GameObject::CreateUI("elsewhere").AddComponent<engine::Text>();
    counter.text = &elsewhere;
    holder.SetActive(true);
    EXPECT_EQ(elsewhere.text, "20.000 OX");
    EXPECT_EQ(own.text, "");
}

TEST_F(MoneySceneTest, ACounterWithoutALabelReportsItOnce) {
    engine::SceneManager::LoadScene("MoneyLabelsScene");
    RunFrames(1);
    engine::GameObject::CreateUI("bare").AddComponent<OXMoneyText>();
    *Money::Count + 1;
    *Money::Count + 1;
    // The counter has several occasions to write, yet the missing label is logged one time.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Money text has no text label to show the money on"}));
}

}  // namespace
