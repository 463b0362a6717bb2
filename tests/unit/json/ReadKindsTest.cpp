// Kinds are strict: each field type takes only its own JSON kind (and null where it means
// "empty"); anything else, and integers out of range, fail the whole read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace json = zarvo::json;

namespace {

// Kinds compares its members one by one, so its defaulted equality works only because this type
// can be compared too.
struct Inner {
    std::int32_t n = 0;
    friend bool operator==(const Inner&, const Inner&) = default;
};

// All the fields have defaults, so an expected value such as {.b = true} describes the whole
// record, and plain {} means that the read left nothing different from a fresh object.
struct Kinds {
    std::string s{};
    bool b = false;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint32_t u32 = 0;
    double d = 0;
    std::vector<std::int32_t> list{};
    Inner inner{};
    std::optional<std::int32_t> maybe{};
    friend bool operator==(const Kinds&, const Kinds&) = default;
};

}  // namespace

template <>
struct zarvo::json::Fields<Inner> {
    static constexpr auto list = std::make_tuple(json::member("n", &Inner::n));
};

template <>
struct zarvo::json::Fields<Kinds> {
    static constexpr auto list =
        std::make_tuple(json::member("s", &Kinds::s), json::member("b", &Kinds::b),
                        json::member("i32", &Kinds::i32), json::member("i64", &Kinds::i64),
                        json::member("u32", &Kinds::u32), json::member("d", &Kinds::d),
                        json::member("list", &Kinds::list), json::member("inner", &Kinds::inner),
                        json::member("maybe", &Kinds::maybe));
};

namespace {

// GoogleTest finds this by argument-dependent lookup, so it must live in the same namespace as
// Kinds. With it a failed comparison shows the record as JSON.
void PrintTo(const Kinds& kinds, std::ostream* os) {
    *os << json::Write(kinds);
}

// The whole record is compared, not just the field named in the text, so a value that lands in the
// wrong field also fails the test.
TEST(JsonReadKinds, AcceptsEachKindIntoItsField) {
    struct Case {
        const char* text;
        Kinds expected;
    };
    constexpr auto i32_max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i32_min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i64_max = std::numeric_limits<std::int64_t>::max();
    // The minimum comes from numeric_limits because C++ reads -9223372036854775808 as a minus
    // applied to 9223372036854775808, which does not fit a signed 64-bit integer.
    constexpr auto i64_min = std::numeric_limits<std::int64_t>::min();
    // Null is accepted by the string, the list and the optional, and leaves them empty. A double
    // takes a number without a fraction, and -0 is a valid integer equal to 0. The last two rows
    // differ: null leaves maybe without a value, while 0 gives it one.
    const Case cases[] = {
        {R"({"s":"x","b":true})", {.s = "x", .b = true}},
        {R"({"s":null,"b":false})", {}},
        {R"({"i32":2147483647})", {.i32 = i32_max}},
        {R"({"i32":-2147483648})", {.i32 = i32_min}},
        {R"({"i32":-0})", {}},
        {R"({"i64":9223372036854775807})", {.i64 = i64_max}},
        {R"({"i64":-9223372036854775808})", {.i64 = i64_min}},
        {R"({"u32":4294967295})", {.u32 = 4294967295u}},
        {R"({"d":3})", {.d = 3}},
        {R"({"d":-2.5e-3})", {.d = -2.5e-3}},
        {R"({"d":1E2})", {.d = 100}},
        {R"({"list":[1,-2,3]})", {.list = {1, -2, 3}}},
        {R"({"list":null})", {}},
        {R"({"list":[]})", {}},
        {R"({"inner":{"n":5}})", {.inner = {5}}},
        {R"({"maybe":null})", {}},
        {R"({"maybe":0})", {.maybe = 0}},
    };
    for (const Case& c : cases) {
        const auto kinds = json::Read<Kinds>(c.text);
        ASSERT_TRUE(kinds) << c.text << "\n" << kinds.error().message;
        EXPECT_EQ(*kinds, c.expected) << c.text;
    }
}

// Unlike integers, a double does not fail when the number is out of range: too large becomes
// infinity, too small becomes zero, and both keep the sign.
TEST(JsonReadKinds, DoubleTakesNumbersBeyondItsRange) {
    EXPECT_EQ(json::Read<Kinds>(R"({"d":1e400})")->d, std::numeric_limits<double>::infinity());
    EXPECT_EQ(json::Read<Kinds>(R"({"d":-1e400})")->d, -std::numeric_limits<double>::infinity());
    // The digits and the exponent have to be judged together: 0.01e311 is 1e309, above the largest
    // double of about 1.8e308.
    EXPECT_EQ(json::Read<Kinds>(R"({"d":0.01e311})")->d, std::numeric_limits<double>::infinity());
    const double tiny = json::Read<Kinds>(R"({"d":-1e-400})")->d;
    EXPECT_EQ(tiny, 0.0);
    // Negative zero compares equal to 0.0, so the check above cannot see the sign; signbit can.
    EXPECT_TRUE(std::signbit(tiny));
    // The smallest subnormal is about 4.94e-324. The text 5e-324 rounds to it and must not be
    // flushed to zero.
    EXPECT_EQ(json::Read<Kinds>(R"({"d":5e-324})")->d, std::numeric_limits<double>::denorm_min());
}

// Messages are compared in full, so their wording, member path and position are all fixed here.
// The position is where the offending value starts: in {"s":5} the 5 is the sixth character, hence
// 1:6.
TEST(JsonReadKinds, RejectsOtherKindsAndOutOfRangeNumbers) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Integer fields go by spelling, so 1.0 and 1e3 are refused although they are whole. The range
    // rows sit one step outside the limits, such as 2147483648 for i32 and -1 for u32. List
    // positions count from zero, so the second element is list[1]. An optional reports what its
    // inner type expects, which is why maybe asks for an integer.
    const Case cases[] = {
        {R"({"s":5})", "member 's': expected a string, found a number at 1:6"},
        {R"({"s":true})", "member 's': expected a string, found a boolean at 1:6"},
        {R"({"s":["x"]})", "member 's': expected a string, found an array at 1:6"},
        {R"({"b":"true"})", "member 'b': expected true or false, found a string at 1:6"},
        {R"({"b":1})", "member 'b': expected true or false, found a number at 1:6"},
        {R"({"b":null})", "member 'b': expected true or false, found null at 1:6"},
        {R"({"i32":null})", "member 'i32': expected an integer, found null at 1:8"},
        {R"({"i32":"1"})", "member 'i32': expected an integer, found a string at 1:8"},
        {R"({"i32":1.5})",
         "member 'i32': expected an integer, found a number with a fraction or exponent at 1:8"},
        {R"({"i32":1e3})",
         "member 'i32': expected an integer, found a number with a fraction or exponent at 1:8"},
        {R"({"i32":1.0})",
         "member 'i32': expected an integer, found a number with a fraction or exponent at 1:8"},
        {R"({"i32":2147483648})", "member 'i32': number does not fit a 32-bit integer at 1:8"},
        {R"({"i32":-2147483649})", "member 'i32': number does not fit a 32-bit integer at 1:8"},
        {R"({"i64":9223372036854775808})",
         "member 'i64': number does not fit a 64-bit integer at 1:8"},
        {R"({"u32":-1})", "member 'u32': number does not fit a 32-bit unsigned integer at 1:8"},
        {R"({"u32":4294967296})",
         "member 'u32': number does not fit a 32-bit unsigned integer at 1:8"},
        {R"({"d":null})", "member 'd': expected a number, found null at 1:6"},
        {R"({"d":"1.5"})", "member 'd': expected a number, found a string at 1:6"},
        {R"({"list":{}})", "member 'list': expected an array, found an object at 1:9"},
        {R"({"list":3})", "member 'list': expected an array, found a number at 1:9"},
        {R"({"list":[1,"2"]})", "member 'list[1]': expected an integer, found a string at 1:12"},
        {R"({"list":[1,null]})", "member 'list[1]': expected an integer, found null at 1:12"},
        {R"({"inner":[]})", "member 'inner': expected an object, found an array at 1:10"},
        {R"({"inner":null})", "member 'inner': expected an object, found null at 1:10"},
        {R"({"inner":{"n":true}})",
         "member 'inner.n': expected an integer, found a boolean at 1:15"},
        {R"({"maybe":"1"})", "member 'maybe': expected an integer, found a string at 1:10"},
        {R"([])", "expected an object, found an array at 1:1"},
    };
    for (const Case& c : cases) {
        const auto kinds = json::Read<Kinds>(c.text);
        ASSERT_FALSE(kinds) << c.text;
        EXPECT_EQ(kinds.error().message, c.message) << c.text;
    }
}

// With no member around the list, the path starts with the index and the message says "element"
// instead of "member".
TEST(JsonReadKinds, PathsNameListElementsAtTheTop) {
    const auto list = json::Read<std::vector<Inner>>(R"([{"n":1},{"n":"x"}])");
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error().message, "element '[1].n': expected an integer, found a string at 1:15");
}

struct Choice {
    std::int32_t index = 0;
};
// The two layers of optional in choices answer different questions: the outer one whether there is
// a list at all, the inner one whether a given element is null.
struct Reply {
    std::optional<std::vector<std::optional<Choice>>> choices;
    std::optional<std::string> note;
};

}  // namespace

template <>
struct zarvo::json::Fields<Choice> {
    static constexpr auto list = std::make_tuple(json::member("index", &Choice::index));
};
template <>
struct zarvo::json::Fields<Reply> {
    static constexpr auto list = std::make_tuple(json::member("choices", &Reply::choices),
                                                 json::member("note", &Reply::note));
};

namespace {

// A plain list or string field ends up empty for both null and an empty value. Wrapping it in an
// optional keeps the two apart, while an absent member and a null one still look the same.
TEST(JsonReadKinds, OptionalTellsAbsentOrNullFromEmpty) {
    const auto absent = json::Read<Reply>("{}");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->choices.has_value());
    EXPECT_FALSE(absent->note.has_value());

    const auto null = json::Read<Reply>(R"({"choices":null,"note":null})");
    ASSERT_TRUE(null);
    EXPECT_FALSE(null->choices.has_value());
    EXPECT_FALSE(null->note.has_value());

    const auto empty = json::Read<Reply>(R"({"choices":[],"note":""})");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->choices.has_value());
    EXPECT_TRUE(empty->choices->empty());
    // An optional without a value never equals "", so this proves both that note is present and
    // that it is empty.
    EXPECT_EQ(empty->note, "");

    // A null element keeps its place, so the size is 3 and the later indexes do not shift. The
    // empty object {} is a present Choice whose index stays at its default of 0.
    const auto mixed = json::Read<Reply>(R"({"choices":[null,{"index":2},{}]})");
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->choices->size(), 3u);
    EXPECT_FALSE((*mixed->choices)[0].has_value());
    EXPECT_EQ((*mixed->choices)[1]->index, 2);
    EXPECT_EQ((*mixed->choices)[2]->index, 0);
}

// Read is not limited to records: a string, a list, an optional or a whole tree can be the
// outermost type, under the same strict kinds.
TEST(JsonReadKinds, ReadsTopLevelValuesOfAnyFieldType) {
    EXPECT_EQ(*json::Read<std::string>(R"("x")"), "x");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(*json::Read<std::vector<std::int64_t>>("[1, 2]"), (std::vector<std::int64_t>{1, 2}));
    // The star takes the optional out of a successful read; that inner optional is what must be
    // empty.
    EXPECT_EQ(*json::Read<std::optional<bool>>("null"), std::nullopt);
    // The tree is a temporary that lives until the end of this expression, so the pointers from
    // Find and AsArray must not be kept beyond it.
    EXPECT_EQ(json::Read<json::Value>(R"({"a":[1]})")->Find("a")->AsArray()->size(), 1u);
    EXPECT_FALSE(json::Read<bool>("1"));
}

}  // namespace
