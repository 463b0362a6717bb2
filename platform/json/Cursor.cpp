/*
 * Moves one pointer, pos_, forward through the text and hands values, names and separators to
 * recursive callers. A container is read as a loop: Open takes the bracket, then NextMember or
 * NextElement is called until it gives End or Failed, and the caller must consume exactly one
 * value after each Item. SkipValue shows that pattern in full. Failures are stored by FailAt and
 * passed up as false or Step::Failed, while line, column and member path are put together in
 * TakeError. Names and error positions may point into the text, so it must outlive the cursor's
 * use.
 */
#include "platform/json/Cursor.h"

#include <array>
#include <cstdio>

#include "platform/json/Numbers.h"

namespace zarvo::json::detail {
namespace {

// Bytes that end the fast scan through a string: quotes, backslash and control characters.
constexpr std::array<bool, 256> kStringStop = [] {
    // Starts out all false, so bytes from 0x80 up do not stop the scan and multi-byte UTF-8 passes
    // through unchanged. Both quotes are stops because a string may be opened by either.
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table['"'] = table['\''] = table['\\'] = true;
    return table;
}();

// SkipBlank in the header sends every byte up to ' ' to the slow path; the ones not listed here
// are left in place for the next reader to reject.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// The first character has no stricter rule than the rest, so a bare name may begin with a digit.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '$';
}
bool StartsNumber(char c) {
    return c == '-' || IsDigit(c);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at p (the caller guarantees they are in bounds), or -1.
long Hex4(const char* p) {
    // "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233. Four digits reach at most 0xFFFF, so -1 cannot
    // be mistaken for a value.
    long value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(p[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Expects a code point up to 0x10FFFF that is not a surrogate; DecodeEscape replaces unpaired
// surrogates before calling. U+00E9 takes the two-byte branch and becomes C3 A9, U+20AC the
// three-byte one and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// "line:column", both from 1; columns count UTF-8 characters, not bytes.
std::string Position(const char* begin, const char* at) {
    // Rescans the text from its start, which is affordable because it runs only when an error is
    // reported. For "{\n  x" the position of x is 2:3.
    std::size_t line = 1;
    std::size_t column = 1;
    for (const char* p = begin; p < at; ++p) {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

// Outside the unnamed namespace because the ReadInteger template in the header calls it.
std::string IntegerRangeMessage(std::size_t bits, bool is_signed) {
    return "number does not fit a " + std::to_string(bits) + "-bit " +
           (is_signed ? "integer" : "unsigned integer");
}

// Alternates between blank runs and comments until neither is next, so any mix of the two is
// skipped in one call.
bool Cursor::SkipBlankSlow() {
    for (;;) {
        while (pos_ < end_ && IsBlank(*pos_)) ++pos_;
        if (end_ - pos_ < 2 || pos_[0] != '/') return true;
        if (pos_[1] == '/') {
            // Stops before the line break, which the next round skips as blank. A // comment may
            // also run to the end of the text.
            pos_ += 2;
            while (pos_ < end_ && *pos_ != '\n' && *pos_ != '\r') ++pos_;
        } else if (pos_[1] == '*') {
            const std::string_view rest(pos_ + 2, static_cast<std::size_t>(end_ - pos_ - 2));
            const std::size_t close = rest.find("*/");
            if (close == std::string_view::npos) return Fail("unterminated /* comment");
            pos_ = rest.data() + close + 2;
        } else {
            return true;  // a lone '/' is left for the value reader to report
        }
    }
}

bool Cursor::Finish() {
    if (!SkipBlank()) return false;
    if (!AtEnd()) return Fail("unexpected " + Found() + " after the value");
    return true;
}

// The depth is checked before the bracket is consumed, so the error points at the bracket that
// goes too deep: 512 open containers are accepted, the 513th is not. NextMember and NextElement
// lower the count again when they consume the closing bracket.
bool Cursor::Open() {
    if (depth_ == kMaxDepth) {
        return Fail("nesting is deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    ++depth_;
    ++pos_;
    return true;
}

// In {"a":1,"b":2} the first call stops at 1, the second takes the comma and stops at 2, the third
// takes '}' and gives End. At the end of the text Peek() gives '\0', which matches no separator
// and so ends in an error.
Step Cursor::NextMember(bool first, std::string_view& name) {
    if (!SkipBlank()) return Step::Failed;
    if (Peek() == '}') {
        ++pos_;
        --depth_;
        return Step::End;
    }
    if (!first) {
        if (Peek() != ',') return Stop("expected ',' or '}', found " + Found());
        ++pos_;
        if (!SkipBlank()) return Step::Failed;
        // Checked here because the loop would otherwise go on to ReadName and complain about a
        // missing name instead of the comma.
        if (Peek() == '}') return Stop("trailing comma before '}'");
    }
    if (!ReadName(name) || !SkipBlank()) return Step::Failed;
    if (Peek() != ':') return Stop("expected ':' after a member name, found " + Found());
    ++pos_;
    return SkipBlank() ? Step::Item : Step::Failed;
}

// Does not look at the element itself: for "[,1]" the first call gives Item, and the value reader
// then rejects the comma.
Step Cursor::NextElement(bool first) {
    if (!SkipBlank()) return Step::Failed;
    if (Peek() == ']') {
        ++pos_;
        --depth_;
        return Step::End;
    }
    if (first) return Step::Item;
    if (Peek() != ',') return Stop("expected ',' or ']', found " + Found());
    ++pos_;
    if (!SkipBlank()) return Step::Failed;
    if (Peek() == ']') return Stop("trailing comma before ']'");
    return Step::Item;
}

// The name views the text itself when it can be used as written, otherwise scratch_. A later name
// that needs scratch_ overwrites it, even one inside this member's value, so callers must use or
// copy the name before reading on.
bool Cursor::ReadName(std::string_view& name) {
    const char c = Peek();
    if (c == '"' || c == '\'') {
        const char* open = pos_++;
        const char* start = pos_;
        while (pos_ < end_ && !kStringStop[static_cast<unsigned char>(*pos_)]) ++pos_;
        if (pos_ < end_ && *pos_ == c) {
            name = std::string_view(start, static_cast<std::size_t>(pos_ - start));
            ++pos_;
            return true;
        }
        // The scan stopped at something other than the closing quote, such as an escape or the
        // other kind of quote. What was scanned so far is kept and DecodeTail carries on from
        // there: for 'it"s' scratch_ starts as "it" and the rest is appended.
        scratch_.assign(start, pos_);
        if (!DecodeTail(c, open, scratch_)) return false;
        name = scratch_;
        return true;
    }
    if (!IsNameChar(c)) return Fail("expected a member name, found " + Found());
    const char* start = pos_;
    while (pos_ < end_ && IsNameChar(*pos_)) ++pos_;
    name = std::string_view(start, static_cast<std::size_t>(pos_ - start));
    return true;
}

// The opening quote decides which quote closes the string, and its position is kept for the
// unterminated error. On failure `out` may hold the part decoded so far.
bool Cursor::ReadString(std::string& out) {
    const char* open = pos_;
    const char quote = *pos_++;
    out.clear();
    return DecodeTail(quote, open, out);
}

// Appends the rest of a string to `out`, from the cursor up to and past the closing quote.
bool Cursor::DecodeTail(char quote, const char* open, std::string& out) {
    // Start of the bytes not yet copied. Plain stretches are appended in one piece, at an escape
    // or at the closing quote.
    const char* run = pos_;
    for (;;) {
        while (pos_ < end_ && !kStringStop[static_cast<unsigned char>(*pos_)]) ++pos_;
        if (pos_ == end_) return FailAt("unterminated string", open);
        const char c = *pos_;
        if (c == quote) {
            out.append(run, pos_);
            ++pos_;
            return true;
        }
        if (c == '\\') {
            out.append(run, pos_);
            // The escape has added its own character and moved pos_ past itself, so the next
            // stretch starts after it.
            if (!DecodeEscape(out)) return false;
            run = pos_;
        } else if (c == '"' || c == '\'') {
            ++pos_;  // the other quote stands for itself
        } else {
            return Fail("control character in a string (it must be written as an escape)");
        }
    }
}

bool Cursor::DecodeEscape(std::string& out) {
    // pos_ moves past the backslash and letter before the later checks, so errors need the start
    // of the escape kept.
    const char* at = pos_;
    if (end_ - pos_ < 2) return FailAt("unterminated string", at);
    const char e = pos_[1];
    pos_ += 2;
    switch (e) {
        case '"':
            out += '"';
            return true;
        case '\'':
            out += '\'';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return FailAt("invalid escape in a string", at);
    }
    // The length test must come first, as Hex4 reads four bytes without a bounds check.
    const long unit = end_ - pos_ >= 4 ? Hex4(pos_) : -1;
    if (unit < 0) return FailAt("\\u must be followed by four hex digits", at);
    pos_ += 4;
    std::uint32_t cp = static_cast<std::uint32_t>(unit);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        const long low =
            (end_ - pos_ >= 6 && pos_[0] == '\\' && pos_[1] == 'u') ? Hex4(pos_ + 2) : -1;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
            pos_ += 6;
        } else {
            cp = 0xFFFD;
        }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        // A low surrogate that no high one came before.
        cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
    return true;
}

// Checks a string the way DecodeTail does, without keeping it.
bool Cursor::SkipString() {
    const char* open = pos_;
    const char quote = *pos_++;
    for (;;) {
        while (pos_ < end_ && !kStringStop[static_cast<unsigned char>(*pos_)]) ++pos_;
        if (pos_ == end_) return FailAt("unterminated string", open);
        const char c = *pos_;
        if (c == quote) {
            ++pos_;
            return true;
        }
        if (c == '"' || c == '\'') {
            ++pos_;
            continue;
        }
        if (c != '\\') {
            return Fail("control character in a string (it must be written as an escape)");
        }
        if (end_ - pos_ < 2) return FailAt("unterminated string", open);
        switch (pos_[1]) {
            case '"':
            case '\'':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                pos_ += 2;
                break;
            case 'u':
                // Six bytes are the backslash, the 'u' and four digits. Surrogate pairing needs no
                // check, since DecodeEscape accepts unpaired ones too.
                if (end_ - pos_ < 6 || Hex4(pos_ + 2) < 0) {
                    return Fail("\\u must be followed by four hex digits");
                }
                pos_ += 6;
                break;
            default:
                return Fail("invalid escape in a string");
        }
    }
}

// Compares just the length of the word, so "trueish" matches "true" and the leftover "ish" fails
// at the next separator check or in Finish. On a mismatch the cursor does not move.
bool Cursor::Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - pos_) >= word.size() &&
        std::string_view(pos_, word.size()) == word) {
        pos_ += word.size();
        return true;
    }
    return Fail("expected a value, found " + Found());
}

bool Cursor::ReadNull() {
    return Literal("null");
}

// Checks the grammar without converting. The token views the text, sign included, and `integral`
// turns false at a fraction or exponent, even for 1.0 or 1e2. Errors point at the start of the
// number, not at the byte that broke it.
bool Cursor::ReadNumberToken(std::string_view& token, bool& integral) {
    const char* start = pos_;
    integral = true;
    if (pos_ < end_ && *pos_ == '-') ++pos_;
    if (pos_ == end_ || !IsDigit(*pos_)) return FailAt("invalid number", start);
    // After a leading zero only a fraction, an exponent or the end of the number may follow: 0, -0
    // and 0.5 pass, 012 fails.
    if (*pos_ == '0') {
        ++pos_;
        if (pos_ < end_ && IsDigit(*pos_)) return FailAt("invalid number (leading zero)", start);
    } else {
        while (pos_ < end_ && IsDigit(*pos_)) ++pos_;
    }
    if (pos_ < end_ && *pos_ == '.') {
        integral = false;
        ++pos_;
        if (pos_ == end_ || !IsDigit(*pos_)) return FailAt("invalid number", start);
        while (pos_ < end_ && IsDigit(*pos_)) ++pos_;
    }
    if (pos_ < end_ && (*pos_ == 'e' || *pos_ == 'E')) {
        integral = false;
        ++pos_;
        if (pos_ < end_ && (*pos_ == '+' || *pos_ == '-')) ++pos_;
        if (pos_ == end_ || !IsDigit(*pos_)) return FailAt("invalid number", start);
        while (pos_ < end_ && IsDigit(*pos_)) ++pos_;
    }
    token = std::string_view(start, static_cast<std::size_t>(pos_ - start));
    return true;
}

// A well-formed 1.0 or 1e3 is a kind error and gets a member path; a malformed number such as "1."
// stays a syntax error.
bool Cursor::ReadIntegerToken(std::string_view& token) {
    if (!StartsNumber(Peek())) return FailKind("an integer");
    const char* start = pos_;
    bool integral = false;
    if (!ReadNumberToken(token, integral)) return false;
    if (!integral)
        return FailRange("expected an integer, found a number with a fraction or exponent", start);
    return true;
}

bool Cursor::ReadText(std::string& out) {
    const char c = Peek();
    if (c == '"' || c == '\'') return ReadString(out);
    if (c == 'n') {
        out.clear();
        return ReadNull();
    }
    return FailKind("a string");
}

bool Cursor::ReadBoolean(bool& out) {
    const char c = Peek();
    if (c == 't' || c == 'f') {
        // Set before the word is checked, so "tru" fails with `out` already changed.
        out = c == 't';
        return Literal(out ? "true" : "false");
    }
    return FailKind("true or false");
}

bool Cursor::ReadDouble(double& out) {
    if (!StartsNumber(Peek())) return FailKind("a number");
    std::string_view token;
    bool integral = false;
    if (!ReadNumberToken(token, integral)) return false;
    out = ToDouble(token);
    return true;
}

// The cursor must stand at the value, with blanks already skipped, as it does after Step::Item.
// Skipped text is held to the same syntax as text that is read, and the recursion is bounded
// because each level goes through Open.
bool Cursor::SkipValue() {
    switch (Peek()) {
        case '{': {
            if (!Open()) return false;
            std::string_view name;
            for (bool first = true;; first = false) {
                const Step step = NextMember(first, name);
                if (step != Step::Item) return step == Step::End;
                if (!SkipValue()) return false;
            }
        }
        case '[': {
            if (!Open()) return false;
            for (bool first = true;; first = false) {
                const Step step = NextElement(first);
                if (step != Step::Item) return step == Step::End;
                if (!SkipValue()) return false;
            }
        }
        case '"':
        case '\'':
            return SkipString();
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            break;
    }
    if (StartsNumber(Peek())) {
        std::string_view token;
        bool integral = false;
        return ReadNumberToken(token, integral);
    }
    return Fail("expected a value, found " + Found());
}

// Classifies by the first bytes and does not move the cursor, so a malformed object still counts
// as an object. A '-' with no digit after it is Other, as it starts no number.
Cursor::Seen Cursor::Look() const {
    if (AtEnd()) return Seen::End;
    const auto starts = [&](std::string_view word) {
        return static_cast<std::size_t>(end_ - pos_) >= word.size() &&
               std::string_view(pos_, word.size()) == word;
    };
    switch (*pos_) {
        case '{':
            return Seen::Object;
        case '[':
            return Seen::Array;
        case '"':
        case '\'':
            return Seen::String;
        default:
            break;
    }
    if (starts("true") || starts("false")) return Seen::Boolean;
    if (starts("null")) return Seen::Null;
    if (IsDigit(*pos_) || (*pos_ == '-' && end_ - pos_ > 1 && IsDigit(pos_[1])))
        return Seen::Number;
    return Seen::Other;
}

std::string Cursor::Found() const {
    switch (Look()) {
        case Seen::End:
            return "the end of the text";
        case Seen::Object:
            return "an object";
        case Seen::Array:
            return "an array";
        case Seen::String:
            return "a string";
        case Seen::Boolean:
            return "a boolean";
        case Seen::Null:
            return "null";
        case Seen::Number:
            return "a number";
        case Seen::Other:
            break;
    }
    // Other implies a byte is present, because Look gives End first when none is left. Visible
    // ASCII is quoted, as in 'x'; anything else is shown as hex, such as byte 0xC3.
    const auto byte = static_cast<unsigned char>(*pos_);
    if (byte > ' ' && byte < 0x7F) return std::string("'") + *pos_ + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

bool Cursor::Fail(std::string why) {
    return FailAt(std::move(why), pos_);
}

// Lets the functions that give a Step fail in one return statement, as Fail does for those that
// give a bool.
Step Cursor::Stop(std::string why) {
    Fail(std::move(why));
    return Step::Failed;
}

// The first error wins, so failures reported while callers unwind cannot replace the real cause.
// The result is false in every case, which lets callers write `return Fail(...)`.
bool Cursor::FailAt(std::string why, const char* at) {
    if (!failed_) {
        failed_ = true;
        why_ = std::move(why);
        error_at_ = at;
    }
    return false;
}

bool Cursor::FailKind(std::string_view expected) {
    // Text that starts no value at all is a syntax error, not a value of another kind.
    const Seen seen = Look();
    // Must come before Fail, which sets failed_. The failed_ test keeps a late call from turning a
    // stored syntax error into a kind error.
    if (!failed_ && seen != Seen::End && seen != Seen::Other) kind_error_ = true;
    return Fail("expected " + std::string(expected) + ", found " + Found());
}

bool Cursor::FailRange(std::string why, const char* at) {
    if (!failed_) kind_error_ = true;
    return FailAt(std::move(why), at);
}

// Copies the name, since the view may point into scratch_. Does nothing for syntax errors, so
// readers can call it on any failure.
void Cursor::AddPathMember(std::string_view name) {
    if (kind_error_) path_.emplace_back(name);
}

void Cursor::AddPathIndex(std::size_t index) {
    if (!kind_error_) return;
    std::string part =
        "[";  // built in place: GCC 12 -O3 misreports "[" + std::string as overlapping
    part += std::to_string(index);
    part += ']';
    path_.push_back(std::move(part));
}

Error Cursor::TakeError() const {
    std::string message;
    if (!path_.empty()) {
        std::string path;
        // Parts were added from the inside out, so they are joined in reverse: "role", "[2]",
        // "messages" becomes messages[2].role, with no dot before an index.
        for (auto part = path_.rbegin(); part != path_.rend(); ++part) {
            if (!path.empty() && part->front() != '[') path += '.';
            path += *part;
        }
        message = (path.front() == '[' ? "element '" : "member '") + path + "': ";
    }
    // Falls back to the cursor when no error position has been stored.
    const char* at = error_at_ != nullptr ? error_at_ : pos_;
    message += why_ + " at " + Position(begin_, at);
    return Error{std::move(message), static_cast<std::size_t>(at - begin_)};
}

}  // namespace zarvo::json::detail
