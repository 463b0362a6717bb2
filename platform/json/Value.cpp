/*
 * Keeps a JSON value in one variant, data_, whose active alternative decides the kind. Numbers use
 * two alternatives, exact integer and double, which kind() reports alike and IsInteger tells
 * apart. Strings, arrays and objects are handed out as pointers into the value itself, so these
 * last only until it is assigned or destroyed.
 */
#include "platform/json/Value.h"

#include "platform/json/Names.h"

namespace zarvo::json {

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(bool flag) noexcept : data_(flag) {}
Value::Value(double number) noexcept : data_(number) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
// Needs a non-null, zero-terminated string, since std::string measures its length.
Value::Value(const char* text) : data_(std::string(text)) {}
Value::Value(Array elements) : data_(std::move(elements)) {}
Value::Value(Object members) : data_(std::move(members)) {}

void Value::SetNumber(std::int64_t number) noexcept {
    data_ = number;
}
void Value::SetNumber(double number) noexcept {
    data_ = number;
}

// Defaulted here, where Member is complete; in the class it is only declared, and copying or
// destroying a vector of it needs the full type.
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Kind Value::kind() const {
    // The case numbers follow the order of the alternatives in data_, so changing one means
    // changing the other.
    switch (data_.index()) {
        case 0:
            return Kind::Null;
        case 1:
            return Kind::Bool;
        case 2:
        case 3:
            return Kind::Number;
        case 4:
            return Kind::String;
        case 5:
            return Kind::Array;
        default:
            return Kind::Object;
    }
}

bool Value::IsNull() const {
    return data_.index() == 0;
}
bool Value::IsInteger() const {
    return std::holds_alternative<std::int64_t>(data_);
}

std::optional<bool> Value::AsBool() const {
    if (const bool* flag = std::get_if<bool>(&data_)) return *flag;
    return std::nullopt;
}

std::optional<double> Value::AsDouble() const {
    if (const double* number = std::get_if<double>(&data_)) return *number;
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&data_)) {
        // Rounds beyond 2^53: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(*integer);
    }
    return std::nullopt;
}

std::optional<std::int64_t> Value::AsInt64() const {
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&data_)) return *integer;
    return std::nullopt;
}

const std::string* Value::AsString() const {
    return std::get_if<std::string>(&data_);
}
const Value::Array* Value::AsArray() const {
    return std::get_if<Array>(&data_);
}
Value::Array* Value::AsArray() {
    return std::get_if<Array>(&data_);
}
const Value::Object* Value::AsObject() const {
    return std::get_if<Object>(&data_);
}
Value::Object* Value::AsObject() {
    return std::get_if<Object>(&data_);
}

const Value* Value::Find(std::string_view name) const {
    const Object* members = AsObject();
    if (members == nullptr) return nullptr;
    for (const Member& m : *members) {
        if (m.name == name) return &m.value;
    }
    // Reached only after every name failed the exact test, so an exact match further back beats an
    // earlier one in other case.
    for (const Member& m : *members) {
        if (detail::EqualsIgnoringAsciiCase(m.name, name)) return &m.value;
    }
    return nullptr;
}

bool operator==(const Value& a, const Value& b) {
    // Compares alternative first, then content: integer 1 differs from double 1.0, and objects
    // with the same members in another order differ.
    return a.data_ == b.data_;
}

}  // namespace zarvo::json
