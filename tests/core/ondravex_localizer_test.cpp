/*
 * Runs eight static lookup forms with and without an assigned hook, then calls the composite
 * formatter directly. With no hook a form answers with its key, filling placeholders from the
 * arguments when it has them; with a hook assigned, the hook's return value is the answer. The
 * hooks are static and plain assignable, so a test can install or swap one between two calls. The
 * formatter tests also read the fixture's log, because malformed text is reported as a warning
 * there instead of by an exception.
 */
#include "core/ondravex_localizer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/composite_format.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::CompositeFormat;
using Ondravex::OndravexLocalizer;
using Args = OndravexLocalizer::Args;

using LocalizerTest = testing_support::EngineTest;

// The hooks are static, so this holds only while no test that ran earlier in the process has left
// one assigned.
TEST_F(LocalizerTest, WithoutHooksEveryFormAnswersTheKey) {
    struct Case {
        const char* form;
        std::function<std::string()> call;
        std::string expected;
    };
    // The argument forms use keys that hold placeholders, which shows that the key itself serves
    // as the format: "{1}{0}" with "a" and "b" gives "ba". Group and language names leave no trace
    // in the fallback text.
    const std::vector<Case> cases = {
        {"Localize", [] { return OndravexLocalizer::Localize("Quest_Completed_Alert"); },
         "Quest_Completed_Alert"},
        {"Localize(args)",
         [] {
             return OndravexLocalizer::Localize("{0} of {1}", {"3", "5"});
         },
         "3 of 5"},
        {"LocalizeGroup", [] { return OndravexLocalizer::LocalizeGroup("Money", "Editor"); },
         "Money"},
        {"LocalizeGroup(args)",
         [] { return OndravexLocalizer::LocalizeGroup("Sold {0}", "Items", {"Cod"}); }, "Sold Cod"},
        {"LocalizeTo", [] { return OndravexLocalizer::LocalizeTo("Fuel", "id"); }, "Fuel"},
        {"LocalizeTo(args)", [] { return OndravexLocalizer::LocalizeTo("{0}%", "en", {"50"}); },
         "50%"},
        {"LocalizeGroupTo", [] { return OndravexLocalizer::LocalizeGroupTo("Cod", "Fishs", "id"); },
         "Cod"},
        {"LocalizeGroupTo(args)",
         [] {
             return OndravexLocalizer::LocalizeGroupTo("{1}{0}", "Fishs", "en", {"a", "b"});
         },
         "ba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(c.call(), c.expected);
    }
}

// Each stub returns its own prefix followed by its arguments in the order received. A call sent to
// the wrong hook, or one that swaps group and language, therefore changes the text compared below.
TEST_F(LocalizerTest, InstalledHooksAnswerAsTheyAreWithTheirArguments) {
    OndravexLocalizer::KeyValue = [](const std::string& k) { return "kv:" + k; };
    // at(0) throws on an empty list, so an argument list lost on the way to the hook ends the test
    // instead of passing unnoticed.
    OndravexLocalizer::KeyValueParam = [](const std::string& k, const Args& a) {
        return "kvp:" + k + ":" + a.at(0);
    };
    OndravexLocalizer::KeyGroupValue = [](const std::string& k, const std::string& g) {
        return "kg:" + k + ":" + g;
    };
    OndravexLocalizer::KeyGroupValueParam = [](const std::string& k, const std::string& g,
                                               const Args& a) {
        return "kgp:" + k + ":" + g + ":" + a.at(0);
    };
    OndravexLocalizer::TargetedKeyValue = [](const std::string& k, const std::string& l) {
        return "t:" + k + ":" + l;
    };
    OndravexLocalizer::TargetedKeyValueParam = [](const std::string& k, const std::string& l,
                                                  const Args& a) {
        return "tp:" + k + ":" + l + ":" + a.at(0);
    };
    OndravexLocalizer::TargetedKeyGroupValue = [](const std::string& k, const std::string& g,
                                                  const std::string& l) {
        return "tg:" + k + ":" + g + ":" + l;
    };
    OndravexLocalizer::TargetedKeyGroupValueParam = [](const std::string& k, const std::string& g,
                                                       const std::string& l, const Args& a) {
        return "tgp:" + k + ":" + g + ":" + l + ":" + a.at(0);
    };

    // The key is itself a placeholder, to show that a hook's answer is not formatted again. A
    // second pass over "kvp:{0}:x" on the next line would turn it into "kvp:x:x".
    EXPECT_EQ(OndravexLocalizer::Localize("{0}"), "kv:{0}");
    EXPECT_EQ(OndravexLocalizer::Localize("{0}", {"x"}), "kvp:{0}:x");
    EXPECT_EQ(OndravexLocalizer::LocalizeGroup("K", "Items"), "kg:K:Items");
    EXPECT_EQ(OndravexLocalizer::LocalizeGroup("K", "Items", {"x"}), "kgp:K:Items:x");
    EXPECT_EQ(OndravexLocalizer::LocalizeTo("K", "id"), "t:K:id");
    EXPECT_EQ(OndravexLocalizer::LocalizeTo("K", "id", {"x"}), "tp:K:id:x");
    EXPECT_EQ(OndravexLocalizer::LocalizeGroupTo("K", "Quests", "en"), "tg:K:Quests:en");
    EXPECT_EQ(OndravexLocalizer::LocalizeGroupTo("K", "Quests", "en", {"x"}), "tgp:K:Quests:en:x");
}

// Each form looks at its own hook only: with arguments the answer is the filled-in key "3 of 5",
// not "hooked".
TEST_F(LocalizerTest, KeyHookAloneLeavesTheArgumentFormToTheFallback) {
    OndravexLocalizer::KeyValue = [](const std::string&) { return std::string("hooked"); };
    EXPECT_EQ(OndravexLocalizer::Localize("{0} of {1}"), "hooked");
    EXPECT_EQ(OndravexLocalizer::Localize("{0} of {1}", {"3", "5"}), "3 of 5");
    // The hook is read at call time. An answer remembered from the first call with this same key
    // would still be "hooked".
    OndravexLocalizer::KeyValue = [](const std::string&) { return std::string("replaced"); };
    EXPECT_EQ(OndravexLocalizer::Localize("{0} of {1}"), "replaced");
}

TEST_F(LocalizerTest, MissingEntryText) {
    EXPECT_EQ(OndravexLocalizer::NotFound("Fish_Cod"), "Translation Not Found : Fish_Cod");
}

TEST_F(LocalizerTest, CompositeFormatReplacesPlaceholdersAndEscapes) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // Doubled braces are read from the left, so "{{{0}}}" is an escaped brace, the placeholder {0}
    // and another escaped brace, giving "{x}". The index is read as a number, so "{00}" means
    // argument 0. An argument that no placeholder uses is ignored.
    const std::vector<Case> cases = {
        {"{0} of {1}", {"3", "5"}, "3 of 5"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{0}}", {"x"}, "{0}"},
        {"{{{0}}}", {"x"}, "{x}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{00}", {"x"}, "x"},
        {"", {}, ""},
        {"Plain text", {"unused"}, "Plain text"},
        // An argument is copied in as it is, never read as a format.
        {"{0}", {"{1} }"}, "{1} }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected);
    }
    // Counted once after the loop, so a warning from a single case is enough to fail, the unused
    // argument included.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(LocalizerTest, CompositeFormatKeepsFaultsAsWritten) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // Only the faulty piece stays as written; valid placeholders around it are still replaced, as
    // in "{0} and {1}" with one argument giving "one and {1}". The long index is beyond a 64-bit
    // integer, so reading the number must cope with overflow and leave the text alone.
    const std::vector<Case> cases = {
        {"{2} left", {"1"}, "{2} left"},
        {"{0} and {1}", {"one"}, "one and {1}"},
        {"open {0", {"x"}, "open {0"},
        {"close}", {}, "close}"},
        {"{name}", {"x"}, "{name}"},
        {"{}", {"x"}, "{}"},
        {"{-1}", {"x"}, "{-1}"},
        {"{99999999999999999999999}", {"x"}, "{99999999999999999999999}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected);
        // The warning has to quote the whole format. The formats in the table all differ, which
        // matters because a repeated text is logged once only.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"" + c.format + "\""));
    }
}

TEST_F(LocalizerTest, CompositeFormatLogsAFaultyTextOnce) {
    // Goes through Localize without a hook, so the key becomes the format. {1} has no argument,
    // which makes each of the three calls faulty.
    for (int i = 0; i < 3; ++i) OndravexLocalizer::Localize("{0} of {1}", {"3"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // A different faulty text gets a warning of its own, so the limit is per text and not one for
    // the whole run.
    OndravexLocalizer::Localize("{1} left", {"3"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
