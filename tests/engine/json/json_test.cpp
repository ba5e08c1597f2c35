/*
 * Checks the JSON layer that writes and reads plain records by a list of their fields. Text that
 * cannot be read as an object is refused before the record is touched, while a single bad member
 * is skipped, or a bad list element defaulted, with a warning. FullRecord and kFullText are the
 * same data as a struct and as text, so comparing against them shows whether a record has changed.
 * Both must be kept in step with the field list of Everything, whose order is also the order of
 * the written members.
 */
#include "engine/json/json.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.hpp"

// A record outside every namespace, to show the field list works from there.
struct GlobalRecord {
    int Value = 0;
};
ENGINE_FIELDS(GlobalRecord, Value)

namespace test_records::deeper {

// Written and read as its 16-bit number: Storm comes out as -2, and 70000 is refused as out of
// range.
enum class Weather : int16_t { Clear = 0, Rain = 3, Storm = -2 };

// Shaped like the maths types: written through a Traits specialisation below.
struct Point3 {
    float x = 0, y = 0, z = 0;
};

struct Catch {
    std::string Fish;
    float Weight = 0;
    bool operator==(const Catch&) const = default;
};
ENGINE_FIELDS(Catch, Fish, Weight)

struct Everything {
    bool Flag = false;
    int8_t I8 = 0;
    uint8_t U8 = 0;
    int16_t I16 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    float Speed = 0;
    double Exact = 0;
    std::string Name;
    Weather Sky = Weather::Clear;
    std::vector<int> Levels;
    std::array<uint8_t, 3> Slots{};
    Catch Best;
    std::vector<Catch> Catches;
    // A std::vector<bool> gives out proxies and not references to bool, so its elements cannot be
    // filled through a bool& as those of other lists can.
    std::vector<std::vector<bool>> Grid;
    Point3 Spot;
};
ENGINE_FIELDS(Everything, Flag, I8, U8, I16, U16, I32, U32, I64, U64, Speed, Exact, Name, Sky,
              Levels, Slots, Best, Catches, Grid, Spot)

struct Currency {
    int64_t Count = 0;
    bool Initialized = false;
};
ENGINE_FIELDS(Currency, Count, Initialized)

struct Pearls : Currency {
    int Bonus = 0;
};
ENGINE_FIELDS_DERIVED(Pearls, Currency, Bonus)

// Its base lives in another namespace.
struct FarDerived : GlobalRecord {
    int Near = 0;
};
ENGINE_FIELDS_DERIVED(FarDerived, GlobalRecord, Near)

// A derived record without a list of its own: it must not pass for its base.
struct Unlisted : Currency {
    int Extra = 0;
};

struct Outer {
    struct Inner {
        int Depth = 0;
    };
};
ENGINE_FIELDS(Outer::Inner, Depth)

}  // namespace test_records::deeper

// A type without a field list can still be a member of a record through its own Traits. The
// specialisation has to stand before the code that reads or writes Everything.
template <>
struct engine::json::Traits<test_records::deeper::Point3> {
    static Value ToValue(const test_records::deeper::Point3& p) {
        Value out = Value::object();
        // Goes through the float Traits, so that 0.2f comes out as 0.2 and not with the extra
        // digits it has once widened to a double.
        out["x"] = Traits<float>::ToValue(p.x);
        out["y"] = Traits<float>::ToValue(p.y);
        out["z"] = Traits<float>::ToValue(p.z);
        return out;
    }
    static bool FromValue(const Value& value, test_records::deeper::Point3& out) {
        if (!value.is_object() || !value.contains("x") || !value.contains("y") ||
            !value.contains("z")) {
            return false;
        }
        // Filled on the side and copied at the end, so a failure at y or z leaves out as it was. A
        // skipped member is reported as keeping its value, and this holds the point to that.
        test_records::deeper::Point3 p;
        if (!Traits<float>::FromValue(value["x"], p.x) ||
            !Traits<float>::FromValue(value["y"], p.y) ||
            !Traits<float>::FromValue(value["z"], p.z)) {
            return false;
        }
        out = p;
        return true;
    }
};

namespace engine::json {
namespace {

using test_records::deeper::Catch;
using test_records::deeper::Currency;
using test_records::deeper::Everything;
using test_records::deeper::Outer;
using test_records::deeper::Pearls;
using test_records::deeper::Unlisted;
using test_records::deeper::Weather;

static_assert(Record<Pearls>);
// Unlisted inherits from a listed record. If it passed as one, writing it would silently lose
// Extra.
static_assert(!Record<Unlisted>);
static_assert(!Record<int>);

// Fills every field with a value other than its default, and the integers with an end of their
// range, so that a field reset, skipped or cut short shows up in the text.
Everything FullRecord() {
    Everything e;
    e.Flag = true;
    e.I8 = -128;
    e.U8 = 255;
    e.I16 = -32768;
    e.U16 = 65535;
    // 2147483648 does not fit an int, so the smallest int is reached by a subtraction.
    e.I32 = -2147483647 - 1;
    e.U32 = 4294967295u;
    e.I64 = std::numeric_limits<int64_t>::min();
    e.U64 = std::numeric_limits<uint64_t>::max();
    e.Speed = 0.1f;
    e.Exact = 0.1;
    e.Name = "Gill";
    e.Sky = Weather::Storm;
    e.Levels = {1, 2, 3};
    e.Slots = {7, 8, 9};
    e.Best = {"Pike", 2.5f};
    e.Catches = {{"Carp", 1.25f}, {"Eel", 0.3f}};
    e.Grid = {{true, false}, {}};
    e.Spot = {1.5f, -2, 0.2f};
    return e;
}

// Speed is a float and Exact a double, yet both stand as 0.1: the digits are just enough to read
// back as the field's own type. A whole float keeps its fraction, as -2.0 does.
const std::string kFullText =
    R"({"Flag":true,"I8":-128,"U8":255,"I16":-32768,"U16":65535,"I32":-2147483648,)"
    R"("U32":4294967295,"I64":-9223372036854775808,"U64":18446744073709551615,)"
    R"("Speed":0.1,"Exact":0.1,"Name":"Gill","Sky":-2,"Levels":[1,2,3],"Slots":[7,8,9],)"
    R"("Best":{"Fish":"Pike","Weight":2.5},)"
    R"("Catches":[{"Fish":"Carp","Weight":1.25},{"Fish":"Eel","Weight":0.3}],)"
    R"("Grid":[[true,false],[]],"Spot":{"x":1.5,"y":-2.0,"z":0.2}})";

TEST(Json, WritesEveryTypeCompactlyInDeclarationOrder) {
    EXPECT_EQ(Write(FullRecord()), kFullText);
}

TEST(Json, ReadsBackEveryTypeExactly) {
    CaptureSink log;
    Everything read;
    const ReadResult result = Read(read, kFullText);
    EXPECT_TRUE(result.parsed);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(log.Entries().size(), 0u);

    const Everything full = FullRecord();
    EXPECT_EQ(read.U64, full.U64);
    EXPECT_EQ(read.I64, full.I64);
    EXPECT_EQ(std::bit_cast<uint32_t>(read.Speed), std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(read.Sky, Weather::Storm);
    EXPECT_EQ(read.Catches, full.Catches);
    EXPECT_EQ(read.Grid, full.Grid);
    EXPECT_EQ(Write(read), kFullText);
}

TEST(Json, DerivedRecordWritesBaseFieldsFirst) {
    Pearls pearls;
    pearls.Count = 20000;
    pearls.Initialized = true;
    pearls.Bonus = 4;
    EXPECT_EQ(Write(pearls), R"({"Count":20000,"Initialized":true,"Bonus":4})");

    Pearls read;
    Read(read, R"({"Bonus":9,"Count":12})");
    EXPECT_EQ(read.Count, 12);
    EXPECT_EQ(read.Bonus, 9);
}

TEST(Json, FieldListsWorkInAnyNamespaceAndForNestedTypes) {
    EXPECT_EQ(Write(GlobalRecord{.Value = 3}), R"({"Value":3})");
    EXPECT_EQ(Write(Outer::Inner{.Depth = 2}), R"({"Depth":2})");
    test_records::deeper::FarDerived far;
    far.Value = 1;
    far.Near = 2;
    EXPECT_EQ(Write(far), R"({"Value":1,"Near":2})");
}

TEST(Json, ReadOverwritesOnlyPresentMembersAndIgnoresUnknownOnes) {
    CaptureSink log;
    Everything record = FullRecord();
    const ReadResult result =
        Read(record, R"({"Unknown":[1,{"x":2}],"I32":5,"Best":{"Weight":9.5},"Levels":[4]})");
    EXPECT_TRUE(result.parsed);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(log.Entries().size(), 0u);

    Everything expected = FullRecord();
    expected.I32 = 5;
    expected.Best.Weight = 9.5f;  // the nested record keeps its fish
    expected.Levels = {4};        // a present list replaces the whole list
    EXPECT_EQ(Write(record), Write(expected));
}

struct WrongMemberCase {
    const char* text;
    const char* member;
};

TEST(Json, WrongTypedMemberIsSkippedWithWarningAndOthersAreRead) {
    // Each text has one bad member and one good one after it. 300 and -129 lie outside 0 to 255
    // and -128 to 127, 9223372036854775808 is one more than an int64 holds, and 1e39 is a fine
    // double but beyond the largest float, about 3.4e38. Slots gets two of its three elements, and
    // Spot lacks its z.
    const WrongMemberCase cases[] = {
        {R"({"I32":"12","Name":"read"})", "I32"},
        {R"({"U64":-1,"Name":"read"})", "U64"},
        {R"({"U8":300,"Name":"read"})", "U8"},
        {R"({"I8":-129,"Name":"read"})", "I8"},
        {R"({"I64":9223372036854775808,"Name":"read"})", "I64"},
        {R"({"I32":3.5,"Name":"read"})", "I32"},
        {R"({"Flag":1,"Name":"read"})", "Flag"},
        {R"({"Speed":"fast","Name":"read"})", "Speed"},
        {R"({"Speed":1e39,"Name":"read"})", "Speed"},
        {R"({"Speed":null,"Name":"read"})", "Speed"},
        {R"({"Sky":70000,"Name":"read"})", "Sky"},
        {R"({"Levels":{"0":1},"Name":"read"})", "Levels"},
        {R"({"Slots":[1,2],"Name":"read"})", "Slots"},
        {R"({"Best":"Pike","Name":"read"})", "Best"},
        {R"({"Spot":{"x":1,"y":2},"Name":"read"})", "Spot"},
        {R"({"Name":7,"I32":99})", "Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CaptureSink log;
        // Starts full and not empty, so that a skipped member must show its old value and not a
        // default.
        Everything record = FullRecord();
        const ReadResult result = Read(record, c.text, "Everything");

        Everything expected = FullRecord();
        // Here Name is the bad member, so I32 takes its part as the good one.
        if (std::string(c.member) == "Name") {
            expected.I32 = 99;
        } else {
            expected.Name = "read";
        }
        EXPECT_EQ(Write(record), Write(expected));
        EXPECT_TRUE(result.parsed);
        ASSERT_EQ(result.warnings.size(), 1u);
        const std::string named = std::string("Everything: member \"") + c.member + "\"";
        EXPECT_EQ(result.warnings[0].rfind(named, 0), 0u) << result.warnings[0];
        EXPECT_EQ(log.Messages(LogLevel::Warning), result.warnings);
    }
}

TEST(Json, WarningNamesTheMemberPathTheValueAndTheOutcome) {
    Everything record;
    const ReadResult result =
        Read(record, R"({"Catches":[{"Fish":"Carp","Weight":"heavy"}],"U8":300})", "Everything");
    // U8 comes first though the text has it last: warnings follow the field list, not the text.
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "Everything: member \"U8\" has the wrong type or range (found number 300); "
                  "skipped, it keeps its value",
                  "Everything: member \"Catches[0].Weight\" has the wrong type or range (found "
                  "string); skipped, it keeps its value"}));
}

TEST(Json, BadListElementIsReadAsDefaultInItsPlace) {
    CaptureSink log;
    Everything record;
    const ReadResult result =
        Read(record, R"({"Levels":[1,"two",3],"Catches":[{"Fish":"Carp"},5,{"Fish":"Eel"}]})");
    // The bad element keeps its place, so the ones after it keep their index. A catch without a
    // Weight has the default 0 and brings no warning.
    EXPECT_EQ(record.Levels, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(record.Catches, (std::vector<Catch>{{"Carp", 0}, {}, {"Eel", 0}}));
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "element \"Levels[1]\" has the wrong type or range (found string); read as a "
                  "default value",
                  "element \"Catches[1]\" has the wrong type or range (found number 5); read "
                  "as a default value"}));
}

TEST(Json, UnreadableTextChangesNothingAndIsLogged) {
    // Some of these break off or hold a bad byte, and some are sound JSON that is not an object.
    // 1e400 fits no double, so the whole text is refused, where 1e39 above costs only its member.
    const char* texts[] = {
        "",
        "{",
        R"({"I32":5,"Name":)",
        R"({"I32":5} trailing)",
        R"({"I32":5,"Speed":1e400})",
        "{\"Name\":\"bad \xff byte\",\"I32\":5}",
        "[1,2]",
        "42",
        "null",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CaptureSink log;
        Everything record = FullRecord();
        const ReadResult result = Read(record, text, "Everything");
        EXPECT_FALSE(result.parsed);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.warnings.empty());
        // I32 stands before the damage in several of the texts and is still not applied.
        EXPECT_EQ(Write(record), kFullText);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Messages(LogLevel::Error)[0],
                  "Everything: unreadable JSON, nothing read: " + result.error);
    }
}

// Brackets deeper than any record or content file are refused before parsing:
// a parse that deep would exhaust the stack.
TEST(Json, TextNestedTooDeeplyIsRefusedBeforeItIsParsed) {
    const auto nested = [](std::size_t depth, std::string_view inner = "") {
        return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
    };
    const auto objects = [](std::size_t depth) {
        std::string text;
        // Five bytes per level, so the opening brace of level 129 is byte 128 * 5 = 640, counted
        // from 0.
        for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
        // Each object grows after its deep member, which copied that member whole.
        text += "1";
        for (std::size_t i = 0; i < depth; ++i) text += R"(,"b":0})";
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty when the text reads
    };
    // Bytes are counted from 0 and the outer brace is level 1. It and the name Levels take 10
    // bytes; the 127th bracket after them is level 128 and still allowed, the 128th is level 129
    // at byte 10 + 127 = 137. With the Name member in front the lists start at byte 22, which
    // gives 22 + 127 = 149. To get there the scan must see that the second backslash is escaped
    // and that the quote after it ends the text.
    const Case cases[] = {
        {"at the limit", R"({"Levels":)" + nested(kMaxDepth - 1) + "}", ""},
        {"one beyond", R"({"Levels":)" + nested(kMaxDepth) + "}",
         "nested deeper than 128 levels at byte 137"},
        {"a hundred thousand deep", nested(100000), "nested deeper than 128 levels at byte 128"},
        {"a hundred thousand objects deep", objects(100000),
         "nested deeper than 128 levels at byte 640"},
        {"an escaped backslash ends its text", R"({"Name":"\\","Levels":)" + nested(200) + "}",
         "nested deeper than 128 levels at byte 149"},
        {"brackets inside texts do not count",
         R"({"Name":")" + nested(200, R"(\"{)") + R"(","Levels":[[1]]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureSink log;
        Everything record = FullRecord();
        const ReadResult result = Read(record, c.text, "Everything");
        // Lists inside lists do not fit Levels and bring warnings, so a text that reads is checked
        // for parsed alone.
        if (c.error.empty()) {
            EXPECT_TRUE(result.parsed) << result.error;
            continue;
        }
        EXPECT_FALSE(result.parsed);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(Write(record), kFullText);
        EXPECT_EQ(
            log.Messages(LogLevel::Error),
            std::vector<std::string>{"Everything: unreadable JSON, nothing read: " + c.error});
    }
}

// The parser would stop at a NUL and take the text before it as the whole.
TEST(Json, TextWithANulInsideIsUnreadable) {
    // The lengths are given because a string built from a plain literal would end at its first
    // NUL: 9 + 1 + 9 = 19 bytes. The second text has nothing after the NUL and is refused all the
    // same.
    const std::string texts[] = {
        std::string("{\"I32\":5}\0{\"I32\":6}", 19),
        std::string("{\"I32\":5}\0", 10),
        std::string("\0{\"I32\":5}", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.find('\0'));
        Everything record = FullRecord();
        const ReadResult result = Read(record, text);
        EXPECT_FALSE(result.parsed);
        EXPECT_EQ(result.error, "a NUL character at byte " + std::to_string(text.find('\0')));
        EXPECT_EQ(Write(record), kFullText);
    }
}

// Members are kept in order and a repeated name keeps its first place with the
// last value, for small objects and for objects too big to search member by member.
TEST(Json, ParseKeepsMemberOrderAndTheLastOfARepeatedName) {
    // The members m7 and m99998 are written again at the end with -1. The expected text has -1 in
    // their first places and nothing added at the end.
    std::string big = "{";
    std::string bigExpected = "{";
    for (int i = 0; i < 100000; ++i) {
        const std::string member = "\"m" + std::to_string(i) + "\":";
        big += member + std::to_string(i) + ",";
        bigExpected += member + (i == 7 || i == 99998 ? "-1" : std::to_string(i)) + ",";
    }
    big += R"("m7":-1,"m99998":-1})";
    bigExpected.back() = '}';
    struct Case {
        std::string name;
        std::string text;
        std::string dumped;
    };
    const Case cases[] = {
        {"small", R"({"b":1,"a":2,"b":3,"c":{"y":1,"x":2}})", R"({"b":3,"a":2,"c":{"y":1,"x":2}})"},
        {"nested lists", R"([[],[{"k":[1,{"z":null}]}],"t"])",
         R"([[],[{"k":[1,{"z":null}]}],"t"])"},
        {"big", big, bigExpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Value> value = Parse(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(Dump(*value), c.dumped);
    }
}

TEST(Json, RecordAmongAHundredThousandUnknownMembersReads) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i)
        text += "\"Extra" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("I32":5,"Name":"read"})";
    Everything record;
    const ReadResult result = Read(record, text);
    EXPECT_TRUE(result.parsed);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(record.I32, 5);
    EXPECT_EQ(record.Name, "read");
}

// A damaged list of a million elements must not write a million log lines.
TEST(Json, OneReadLogsAFewWarningsAndThenTheCountOfTheRest) {
    std::string levels;
    for (int i = 0; i < 10000; ++i) levels += R"("x",)";
    levels.pop_back();
    CaptureSink log;
    Everything record;
    const ReadResult result =
        Read(record, R"({"Levels":[)" + levels + R"(],"U8":300})", "Everything");
    EXPECT_EQ(record.Levels.size(), 10000u);
    std::vector<std::string> expected = {
        "Everything: member \"U8\" has the wrong type or range (found number 300); skipped, it "
        "keeps its value"};
    // U8 comes before Levels in the field list and takes the first of the listed warnings, so one
    // fewer is left for the elements. Of 1 + 10000 bad values 5 are listed, which leaves 9996.
    for (std::size_t i = 0; i + 1 < kWarningsLogged; ++i) {
        expected.push_back(
            "Everything: element \"Levels[" + std::to_string(i) +
            "]\" has the wrong type or range (found string); read as a default value");
    }
    expected.push_back(
        "Everything: 9996 more members or elements had the wrong type or range; "
        "they are not listed one by one");
    EXPECT_EQ(result.warnings, expected);
    EXPECT_EQ(log.Messages(LogLevel::Warning), expected);
}

TEST(Json, ParserMessageIsPassedOn) {
    Everything record;
    const ReadResult result = Read(record, "{");
    // The wording is that of the nlohmann library, so a change of its version may change it.
    EXPECT_EQ(result.error,
              "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error "
              "while parsing object key - unexpected end of input; expected string literal");
}

TEST(Json, TextsRoundTripExactly) {
    std::string everyControl;
    // Starts at 1, since NUL has its own entry in the list below.
    for (char c = 1; c < 0x20; ++c) everyControl += c;
    // A NUL inside a text is written as an escape, so no raw NUL reaches Read, which would refuse
    // it. The last entry looks like an object and must still come back as a text.
    const std::string texts[] = {
        "",
        R"(say "hi")",
        R"(C:\fish\\pond\)",
        everyControl,
        std::string("nul\0inside", 10),
        "\x7f",
        "Ikan \xc3\xa9\xe2\x82\xac \xe6\xb5\xb7 \xf0\x9f\x90\x9f",
        R"({"not":"a member"})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Catch original{.Fish = text, .Weight = 1};
        Catch read;
        EXPECT_TRUE(Read(read, Write(original)).warnings.empty());
        EXPECT_EQ(read.Fish, text);
    }
}

TEST(Json, TextsAreEscapedMinimally) {
    // Newline and tab have short escapes, byte 1 needs the four-digit form, and the two bytes of a
    // character beyond ASCII go out as they are.
    const Catch escaped{.Fish = "q\"b\\n\n\t\x01\xc3\xa9", .Weight = 0};
    EXPECT_EQ(Write(escaped), "{\"Fish\":\"q\\\"b\\\\n\\n\\t\\u0001\xc3\xa9\",\"Weight\":0.0}");
}

TEST(Json, InvalidUtf8IsWrittenAsReplacementCharacter) {
    // Neither 0xFF nor a lone 0xC3 makes a character; each turns into U+FFFD, bytes EF BF BD.
    // Written raw they would make a text that Read refuses.
    const Catch broken{.Fish = "a\xff\xc3", .Weight = 0};
    EXPECT_EQ(Write(broken), "{\"Fish\":\"a\xef\xbf\xbd\xef\xbf\xbd\",\"Weight\":0.0}");
}

TEST(Json, FloatsRoundTripBitForBit) {
    const float values[] = {
        0.1f,
        7.038531e-26f,  // rounding its double straight to float gives the wrong float
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -0.0f,
        16777216.0f,
        3.4028235e38f,
        1.0f / 3.0f,
    };
    for (float value : values) {
        SCOPED_TRACE(value);
        Catch read;
        EXPECT_TRUE(Read(read, Write(Catch{.Fish = "", .Weight = value})).warnings.empty());
        // Compares bits and not values, because 0.0 and -0.0 are equal to the == operator.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.Weight), std::bit_cast<uint32_t>(value));
    }
}

TEST(Json, FloatsAcceptIntegerNumbersAndRoundTinyOnesToZero) {
    Everything record;
    // The largest uint64 has no exact float; it becomes the nearest one, 2^64.
    EXPECT_TRUE(Read(record, R"({"Speed":18446744073709551615,"Exact":-3})").warnings.empty());
    EXPECT_EQ(record.Speed, 18446744073709551615.0f);
    EXPECT_EQ(record.Exact, -3.0);
    // Smaller than the smallest float, it becomes 0 without a warning, while a number too large is
    // refused.
    EXPECT_TRUE(Read(record, R"({"Speed":1e-60})").warnings.empty());
    EXPECT_EQ(record.Speed, 0.0f);
}

TEST(Json, NonFiniteFloatIsWrittenAsNull) {
    const Catch odd{.Fish = "", .Weight = std::numeric_limits<float>::infinity()};
    // JSON has no infinity. Read back, the null is a wrong type for a float, so the member would
    // keep the value it has.
    EXPECT_EQ(Write(odd), R"({"Fish":"","Weight":null})");
}

TEST(Json, IntegersReadUpToTheEdgesOfTheirRange) {
    Everything record;
    EXPECT_TRUE(Read(record, R"({"I8":127,"U8":0,"I16":32767,"U16":0,"I32":2147483647,)"
                             R"("U32":0,"I64":9223372036854775807,"U64":0})")
                    .warnings.empty());
    EXPECT_EQ(record.I8, 127);
    EXPECT_EQ(record.I64, std::numeric_limits<int64_t>::max());
    // Each number is one step outside its type, and the last one is past every 64-bit integer.
    const ReadResult beyond =
        Read(record, R"({"I8":128,"U8":-1,"I16":32768,"U16":65536,"I32":2147483648,)"
                     R"("U32":4294967296,"I64":-9223372036854775809,"U64":18446744073709551616})");
    // All eight are refused: five listed, then the count of the other three.
    ASSERT_EQ(beyond.warnings.size(), kWarningsLogged + 1);
    EXPECT_EQ(beyond.warnings.back().rfind("3 more members or elements", 0), 0u);
    // The refused members keep what the first read gave them.
    EXPECT_EQ(record.I8, 127);
    EXPECT_EQ(record.U64, 0u);
}

TEST(Json, ToValueAndFromValueCopyARecord) {
    const Everything original = FullRecord();
    Everything copy;
    const ReadResult result = FromValue(copy, ToValue(original));
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(Write(copy), kFullText);
    EXPECT_EQ(ToValue(original.Catches).dump(),
              R"([{"Fish":"Carp","Weight":1.25},{"Fish":"Eel","Weight":0.3}])");
}

TEST(Json, FromValueRejectsANonObjectWithoutTouchingTheRecord) {
    CaptureSink log;
    Currency record{.Count = 5, .Initialized = true};
    // The given name leads the log message but is not part of the returned error.
    const ReadResult result = FromValue(record, Value::array({1, 2}), "Money");
    EXPECT_FALSE(result.parsed);
    EXPECT_EQ(result.error, "expected a JSON object, found array");
    EXPECT_EQ(record.Count, 5);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Money: unreadable JSON, nothing read: expected a JSON object, found array"});
}

}  // namespace
}  // namespace engine::json
