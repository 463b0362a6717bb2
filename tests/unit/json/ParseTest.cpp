// The tree reader: member order, duplicates, number kinds, lookups, and the nesting cap that
// also guards the record reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace json = zarvo::json;

namespace {

// Members are reached by index below, so document order is part of what a tree promises. Writing
// the tree back shows that the lenient spelling is not kept: 'z' and the bare a come out in double
// quotes, and the comment and spaces are gone.
TEST(JsonParse, BuildsATreeInDocumentOrder) {
    const auto tree = json::Parse(R"({ 'z': [1, -2.5, true, null, "s"], /* c */ a: {}, "m": [] })");
    ASSERT_TRUE(tree) << tree.error().message;
    const json::Value::Object& members = *tree->AsObject();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].name, "z");
    EXPECT_EQ(members[1].name, "a");
    EXPECT_EQ(members[2].name, "m");

    const json::Value::Array& z = *members[0].value.AsArray();
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[0].AsInt64(), 1);
    EXPECT_EQ(z[1].AsDouble(), -2.5);
    // A fraction is not cut off: -2.5 asked for as an integer gives nothing, not -2.
    EXPECT_EQ(z[1].AsInt64(), std::nullopt);
    EXPECT_EQ(z[2].AsBool(), true);
    EXPECT_TRUE(z[3].IsNull());
    EXPECT_EQ(*z[4].AsString(), "s");
    EXPECT_EQ(z[4].AsBool(), std::nullopt);
    EXPECT_EQ(json::Write(*tree), R"({"z":[1,-2.5,true,null,"s"],"a":{},"m":[]})");
}

// The spelling and the 64-bit range decide whether a number is an integer. "1.0" and "1e2" are
// whole but have a fraction or an exponent, so they are doubles; 9223372036854775808 is one past
// the largest signed 64-bit value, so it becomes a double instead of an error.
TEST(JsonParse, KeepsIntegersExactAndOthersAsDoubles) {
    struct Case {
        const char* text;
        bool integer;
        double value;
    };
    const Case cases[] = {
        {"9007199254740993", true, 9007199254740993.0},
        {"-9223372036854775808", true, -9223372036854775808.0},
        {"9223372036854775808", false, 9223372036854775808.0},
        {"1e2", false, 100},
        {"1.0", false, 1},
        {"-0", true, 0},
    };
    for (const Case& c : cases) {
        const auto tree = json::Parse(c.text);
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(tree->kind(), json::Value::Kind::Number);
        EXPECT_EQ(tree->IsInteger(), c.integer) << c.text;
        EXPECT_EQ(tree->AsDouble(), c.value) << c.text;
    }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. The double comparison in the loop
    // rounds both sides to 9007199254740992, so this check is the one that proves the last digit
    // survives.
    EXPECT_EQ(json::Parse("9007199254740993")->AsInt64(), 9007199254740993);
}

TEST(JsonParse, DuplicateMembersKeepTheLastValueAtTheFirstPlace) {
    const auto small = json::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(small);
    EXPECT_EQ(json::Write(*small), R"({"a":3,"b":2})");

    std::string text = "{";
    // With i % 7 the names repeat: k0 receives 0, 7 and 14, k5 receives 5, 12 and 19, k6 receives
    // 6 and 13. The last values are thus 14 to 19 for k0 to k5 and 13 for k6, still in order of
    // first appearance.
    for (int i = 0; i < 20; ++i)
        text += "\"k" + std::to_string(i % 7) + "\":" + std::to_string(i) + ",";
    text += "\"last\":true}";
    const auto large = json::Parse(text);
    ASSERT_TRUE(large);
    EXPECT_EQ(json::Write(*large),
              R"({"k0":14,"k1":15,"k2":16,"k3":17,"k4":18,"k5":19,"k6":13,"last":true})");
}

TEST(JsonParse, FindMatchesLikeRecordFields) {
    const auto tree = json::Parse(R"({"Name":"upper","name":"lower","Other":1})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(*tree->Find("Name")->AsString(), "upper");
    EXPECT_EQ(*tree->Find("name")->AsString(), "lower");
    // "NAME" equals neither member exactly but folds to both, so the earlier one in the document
    // is taken: "upper" begins with 'u'.
    EXPECT_EQ(tree->Find("NAME")->AsString()->front(), 'u');
    EXPECT_EQ(tree->Find("oTHER")->AsInt64(), 1);
    EXPECT_EQ(tree->Find("missing"), nullptr);
    // Looking inside a value that is not an object, here a string, gives a null pointer just like
    // a missing name.
    EXPECT_EQ(tree->Find("Name")->Find("x"), nullptr);
}

// A record that contains itself, so reading it recurses as deeply as the text nests.
struct Node {
    std::vector<Node> children;
};

}  // namespace

// A specialization of a template in zarvo::json cannot be declared inside the unnamed namespace,
// so that namespace is closed here and reopened below.
template <>
struct zarvo::json::Fields<Node> {
    static constexpr auto list = std::make_tuple(json::member("children", &Node::children));
};

namespace {

std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// NestedNodes(2) gives {"children":[{"children":[]}]}, which is four levels, two for each node.
std::string NestedNodes(std::size_t depth) {  // each node is an object holding an array
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "{\"children\":[";
    for (std::size_t i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST(JsonParse, NestingIsCappedAt512Levels) {
    const std::string too_deep = "nesting is deeper than 512 levels";
    EXPECT_TRUE(json::Parse(NestedArrays(512)));
    EXPECT_EQ(json::Parse(NestedArrays(513)).error().message, too_deep + " at 1:513");
    // Skipped members count too.
    EXPECT_TRUE(json::Read<Node>("{\"skip\":" + NestedArrays(511) + "}"));
    // The outer object takes one level itself: 1 + 511 is just allowed, 1 + 512 is one too many.
    EXPECT_FALSE(json::Read<Node>("{\"skip\":" + NestedArrays(512) + "}"));
    // So do recursive records: 256 nodes are 512 levels.
    EXPECT_TRUE(json::Read<Node>(NestedNodes(256)));
    // 257 nodes make 514 levels. Only the reason is looked for, so the test does not depend on the
    // path or position around it.
    const auto node = json::Read<Node>(NestedNodes(257));
    ASSERT_FALSE(node);
    EXPECT_NE(node.error().message.find(too_deep), std::string::npos);
    // Far deeper text fails the same way instead of exhausting the stack.
    const std::string abyss(1'000'000, '[');
    EXPECT_FALSE(json::Parse(abyss));
    EXPECT_FALSE(json::Read<Node>(abyss));
    // The unknown member sends the brackets down the skipping path, which must keep to the same
    // cap.
    EXPECT_FALSE(json::Read<Node>("{\"skip\":" + abyss));
}

}  // namespace
