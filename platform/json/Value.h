// A JSON value kept as a tree, for code that wants to look around in a document (e.g. a remote
// configuration file) instead of reading it into a record.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarvo::json {

struct Member;

class Value {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Object = std::vector<Member>;  // in document order, names unique

    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool flag) noexcept;
    Value(double number) noexcept;
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I number)
    noexcept {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            if (number > static_cast<I>(std::numeric_limits<std::int64_t>::max())) {
                SetNumber(static_cast<double>(number));  // too large to stay an exact integer
                return;
            }
        }
        SetNumber(static_cast<std::int64_t>(number));
    }
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(Array elements);
    Value(Object members);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const;
    bool IsNull() const;
    // Whether the number was written as an integer that fits 64 bits (else it is kept as a double).
    bool IsInteger() const;

    // Each is empty (or null) when the value is of another kind.
    std::optional<bool> AsBool() const;
    std::optional<double> AsDouble() const;       // any number
    std::optional<std::int64_t> AsInt64() const;  // integers only, see IsInteger
    const std::string* AsString() const;
    const Array* AsArray() const;
    Array* AsArray();
    const Object* AsObject() const;
    Object* AsObject();

    // The member of an object by the same rule records use: an exact name first, else one that
    // differs only in ASCII letter case. Null when absent or when this is not an object.
    const Value* Find(std::string_view name) const;

    friend bool operator==(const Value& a, const Value& b);

  private:
    void SetNumber(std::int64_t number) noexcept;
    void SetNumber(double number) noexcept;

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> data_;
};

struct Member {
    std::string name;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

}  // namespace zarvo::json
