/*
 * Appends a Value tree to a string as compact JSON, switching on the kind and calling itself for
 * array elements and member values.
 */
#include "platform/json/Write.h"

namespace zarvo::json::detail {

void WriteValue(std::string& out, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            out += "null";
            return;
        case Value::Kind::Bool:
            out += *value.AsBool() ? "true" : "false";
            return;
        case Value::Kind::Number:
            // Integers are tried first and keep their exact digits; 5 is written as 5, but a
            // double 5.0 as 5.0, so each reads back as the same sort of number.
            if (const auto integer = value.AsInt64()) {
                AppendInteger(out, *integer);
            } else {
                AppendDouble(out, *value.AsDouble());
            }
            return;
        case Value::Kind::String:
            WriteString(out, *value.AsString());
            return;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Value& element : *value.AsArray()) {
                // The comma goes before each element but the first, so an empty array gives [].
                if (!first) out += ',';
                first = false;
                WriteValue(out, element);
            }
            out += ']';
            return;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const Member& member : *value.AsObject()) {
                if (!first) out += ',';
                first = false;
                // Names pass through the same quoting and escaping as string values.
                WriteString(out, member.name);
                out += ':';
                WriteValue(out, member.value);
            }
            out += '}';
            return;
        }
    }
}

}  // namespace zarvo::json::detail
