/*
 * Copies stretches of plain bytes whole and breaks off only at a byte that needs an escape. Escape
 * wraps AppendEscaped for callers without a buffer; neither adds the surrounding quotes.
 */
#include "platform/json/Escape.h"

namespace zarvo::json {
namespace detail {

void AppendEscaped(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char* run = utf8.data();
    const char* const end = utf8.data() + utf8.size();
    for (const char* p = run; p < end; ++p) {
        // Unsigned, or non-ASCII bytes could compare as negative and be escaped as control
        // characters.
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, p);
        run = p + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(run, end);
}

}  // namespace detail

std::string Escape(std::string_view utf8) {
    std::string out;
    // Enough when nothing needs escaping; otherwise the string grows.
    out.reserve(utf8.size());
    detail::AppendEscaped(out, utf8);
    return out;
}

}  // namespace zarvo::json
