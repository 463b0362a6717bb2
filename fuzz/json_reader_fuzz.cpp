// Feeds arbitrary bytes to the tree and the record readers. Besides crashes, hangs and leaks it
// checks that what is read writes back to text that reads back equal, and that the record
// reader never accepts text the tree reader rejects.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace json = zarvo::json;

namespace {

struct Leaf {
    std::string text;
    bool flag = false;
    std::int32_t small = 0;
    std::int64_t large = 0;
    std::uint32_t count = 0;
    double number = 0;
    friend bool operator==(const Leaf&, const Leaf&) = default;
};

// Recursive, so that deep text reaches deep records.
struct Node {
    std::string name;
    std::optional<Leaf> leaf;
    std::vector<Node> children;
    std::optional<std::vector<std::optional<Leaf>>> leaves;
    std::vector<std::string> tags;
    json::Value extra;
    friend bool operator==(const Node&, const Node&) = default;
};

}  // namespace

template <>
struct zarvo::json::Fields<Leaf> {
    static constexpr auto list =
        std::make_tuple(json::member("text", &Leaf::text), json::member("flag", &Leaf::flag),
                        json::member("small", &Leaf::small), json::member("large", &Leaf::large),
                        json::member("count", &Leaf::count), json::member("number", &Leaf::number));
};

template <>
struct zarvo::json::Fields<Node> {
    static constexpr auto list = std::make_tuple(
        json::member("name", &Node::name), json::member("leaf", &Node::leaf),
        json::member("children", &Node::children), json::member("leaves", &Node::leaves),
        json::member("tags", &Node::tags), json::member("extra", &Node::extra));
};

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto tree = json::Parse(text);
    if (tree) {
        const std::string written = json::Write(*tree);
        const auto again = json::Parse(written);
        Check(again.has_value() && *again == *tree);
        Check(json::Write(*again) == written);
    } else {
        Check(tree.error().offset <= size && !tree.error().message.empty());
    }

    const auto node = json::Read<Node>(text);
    if (node) {
        Check(tree.has_value());
        const auto again = json::Read<Node>(json::Write(*node));
        Check(again.has_value() && *again == *node);
    } else {
        Check(node.error().offset <= size);
    }

    // Any bytes survive escaping and reading back.
    const std::string escaped = json::Escape(text);
    Check(json::Read<std::string>("\"" + escaped + "\"").value() == text);
    return 0;
}
