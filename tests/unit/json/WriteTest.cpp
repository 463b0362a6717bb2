// Writing: compact JSON in declared order, RFC 8259 escaping, and texts that read back equal.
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

// The defaulted == compares the doubles by value, so -0.0 equals 0.0 and a NaN is unequal even to
// itself. Tests that depend on sign or NaN check those separately.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Gathers the kinds of member the writer has to handle, including a list with gaps and a
// vector<bool>, whose elements are proxies and not real bool references. The defaults let a test
// name just the members it needs, in declaration order as designated initialisers require.
struct Shape {
    std::string name{};
    bool closed = false;
    std::int64_t id = 0;
    std::vector<Point> points{};
    std::optional<std::int32_t> layer{};
    std::vector<std::optional<std::string>> labels{};
    std::vector<bool> flags{};
    friend bool operator==(const Shape&, const Shape&) = default;
};

}  // namespace

template <>
struct zarvo::json::Fields<Point> {
    static constexpr auto list =
        std::make_tuple(json::member("x", &Point::x), json::member("y", &Point::y));
};

template <>
struct zarvo::json::Fields<Shape> {
    // The order of this tuple decides the order of the keys. The first test compares the whole
    // text, so moving an entry here changes its expected output.
    static constexpr auto list = std::make_tuple(
        json::member("name", &Shape::name), json::member("closed", &Shape::closed),
        json::member("id", &Shape::id), json::member("points", &Shape::points),
        json::member("layer", &Shape::layer), json::member("labels", &Shape::labels),
        json::member("flags", &Shape::flags));
};

namespace {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Shape's own namespace.
// A failed comparison then prints JSON instead of raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << json::Write(shape);
}

TEST(JsonWrite, WritesCompactMembersInDeclaredOrder) {
    // The id is -(2^53 + 1), which a double cannot hold: a writer that went through double would
    // print -9007199254740992.
    const Shape shape{.name = "tri",
                      .closed = true,
                      .id = -9007199254740993,
                      .points = {{0, 0.5}, {1e300, -2}},
                      .layer = std::nullopt,
                      .labels = {"a", std::nullopt},
                      .flags = {true, false}};
    EXPECT_EQ(json::Write(shape), R"({"name":"tri","closed":true,"id":-9007199254740993,)"
                                  R"("points":[{"x":0.0,"y":0.5},{"x":1e+300,"y":-2.0}],)"
                                  R"("layer":null,"labels":["a",null],"flags":[true,false]})");
    EXPECT_EQ(
        json::Write(Shape{}),
        R"({"name":"","closed":false,"id":0,"points":[],"layer":null,"labels":[],"flags":[]})");
}

TEST(JsonWrite, NumbersReadBackAsTheSameValueAndKind) {
    // NaN is tested apart from this list, because it would fail the equality check below even
    // after a perfect round trip.
    const double doubles[] = {0.1,
                              -0.0,
                              5.0,
                              1e21,
                              123456789.125,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double d : doubles) {
        const std::string text = json::Write(Point{d, 0});
        const auto back = json::Read<Point>(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->x, d) << text;
        // -0.0 == 0.0 holds, so this check is what notices a lost minus sign.
        EXPECT_EQ(std::signbit(back->x), std::signbit(d)) << text;
        // Written doubles stay doubles in a tree, not integers.
        EXPECT_FALSE(json::Parse(text)->Find("x")->IsInteger()) << text;
    }
    EXPECT_EQ(json::Write(std::numeric_limits<double>::quiet_NaN()), "null");
    for (const std::int64_t id : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                                  std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(json::Read<Shape>(json::Write(Shape{.id = id}))->id, id);
    }
}

TEST(JsonEscape, EscapesOnlyWhatJsonRequires) {
    struct Case {
        std::string raw;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", R"(say \"hi\")"},
        {"back\\slash", R"(back\\slash)"},
        {"/ and ' stay", "/ and ' stay"},
        {"\b\f\n\r\t", R"(\b\f\n\r\t)"},
        {std::string("\0\x01\x1f", 3), R"(\u0000\u0001\u001f)"},
        {"\x0b\x1b", R"(\u000b\u001b)"},
        {"\x7f", "\x7f"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xFF\xC3", "\xFF\xC3"},  // bytes pass through even when they are not valid UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(json::Escape(c.raw), c.escaped) << c.raw;
}

TEST(JsonWrite, StringsRoundTripThroughWriteAndRead) {
    // Appends the 32 characters 0x00 to 0x1F one by one, which keeps the leading zero byte in the
    // string.
    std::string every_control;
    for (int c = 0; c < 0x20; ++c) every_control += static_cast<char>(c);
    const std::string texts[] = {
        "",
        every_control,
        R"(quotes " ' and \ backslashes \\ \" \u0041)",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD\xE6\x96\x87",
        "\xFF\xFE not UTF-8 \xC3",
        "/* not a comment */ // nor this",
    };
    for (const std::string& text : texts) {
        const Shape shape{.name = text, .labels = {text}};
        const std::string written = json::Write(shape);
        const auto back = json::Read<Shape>(written);
        ASSERT_TRUE(back) << written << "\n" << back.error().message;
        EXPECT_EQ(*back, shape) << written;
        // Writing the parsed tree must give the same bytes, so the tree has to keep key order,
        // nulls and number kinds: the id 0 must not come back as 0.0.
        const auto tree = json::Parse(written);
        ASSERT_TRUE(tree);
        EXPECT_EQ(json::Write(*tree), written);
    }
}

TEST(JsonWrite, KeepsNonAsciiAsRawUtf8) {
    const std::string text = "\xC3\xA9\xF0\x9F\x98\x80";
    EXPECT_EQ(json::Write(Shape{.name = text}).find(text), 9u);
    EXPECT_EQ(json::Read<Shape>("{\"name\":\"" + text + "\"}")->name, text);
}

}  // namespace
