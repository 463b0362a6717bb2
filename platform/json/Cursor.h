// The tokenizer shared by Read (straight into records) and Parse (into a Value tree). It walks
// the text once, without building anything itself, and keeps the first error it meets.
//
// Syntax it accepts beyond strict JSON: strings and member names in single quotes, bare member
// names made of letters, digits, '_' and '$', and /* */ and // comments wherever blank space may
// stand. Trailing commas, leading zeros and raw control characters in strings are rejected.
// An unpaired UTF-16 surrogate in a \u escape is decoded as U+FFFD rather than failing the read.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/json/Error.h"

namespace zarvo::json::detail {

// Deeper documents fail instead of exhausting the stack of the recursive readers.
inline constexpr std::size_t kMaxDepth = 512;

enum class Step { Item, End, Failed };

class Cursor {
  public:
    explicit Cursor(std::string_view text)
        : begin_(text.data()), pos_(text.data()), end_(text.data() + text.size()) {}

    // Skips blank space and comments; false only for an unclosed /* comment.
    bool SkipBlank() {
        const bool maybe_blank =
            pos_ == end_ || *pos_ == '/' || static_cast<unsigned char>(*pos_) <= ' ';
        return maybe_blank ? SkipBlankSlow() : true;
    }
    char Peek() const { return pos_ < end_ ? *pos_ : '\0'; }
    bool AtEnd() const { return pos_ == end_; }
    // After the top-level value: only blank space and comments may follow.
    bool Finish();

    // Containers. Open consumes '{' or '[' (Peek() must be one). Next* consume the separators and,
    // for members, the name and ':'; on Item the cursor stands at the value, on End the container
    // has been closed.
    bool Open();
    Step NextMember(bool first, std::string_view& name);  // name may point into a scratch buffer
    Step NextElement(bool first);

    // Scalars by kind; each fails with a kind error when the value at the cursor is of another
    // kind.
    bool ReadText(std::string& out);  // a string; null leaves `out` empty
    bool ReadBoolean(bool& out);
    bool ReadDouble(double& out);
    template <std::integral I>
    bool ReadInteger(I& out);

    // Tokens; the caller has checked Peek().
    bool ReadString(std::string& out);  // Peek() is a quote
    bool ReadNull();                    // Peek() is 'n'
    bool ReadNumberToken(std::string_view& token, bool& integral);
    bool SkipValue();

    // Errors. Syntax errors describe the text; kind errors (a value of the wrong kind or range)
    // also name the member path, which the readers add while unwinding.
    bool Fail(std::string why);  // at the cursor
    bool FailAt(std::string why, const char* at);
    bool FailKind(std::string_view expected);  // "expected <expected>, found <what is here>"
    bool FailRange(std::string why, const char* at);
    void AddPathMember(std::string_view name);
    void AddPathIndex(std::size_t index);
    Error TakeError() const;

  private:
    enum class Seen { End, Object, Array, String, Boolean, Null, Number, Other };

    bool SkipBlankSlow();
    Step Stop(std::string why);
    Seen Look() const;
    bool ReadName(std::string_view& name);
    bool DecodeTail(char quote, const char* open, std::string& out);
    bool DecodeEscape(std::string& out);
    bool SkipString();
    bool Literal(std::string_view word);
    bool ReadIntegerToken(std::string_view& token);
    std::string Found() const;

    const char* begin_;
    const char* pos_;
    const char* end_;
    std::size_t depth_ = 0;
    std::string scratch_;  // member names that hold escapes

    bool failed_ = false;
    bool kind_error_ = false;
    std::string why_;
    const char* error_at_ = nullptr;
    std::vector<std::string> path_;  // innermost first
};

std::string IntegerRangeMessage(std::size_t bits, bool is_signed);

template <std::integral I>
bool Cursor::ReadInteger(I& out) {
    std::string_view token;
    if (!ReadIntegerToken(token)) return false;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    if (ec != std::errc{} || end != token.data() + token.size()) {
        return FailRange(IntegerRangeMessage(sizeof(I) * 8, std::is_signed_v<I>), token.data());
    }
    return true;
}

}  // namespace zarvo::json::detail
