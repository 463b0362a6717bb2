/*
 * Turns a local date and time into text and back through one pattern, which the constructor picks
 * from the named locale's date and time formats. Format and Parse share that pattern and the
 * locale handle; without a handle they use the plain C calls.
 */
#include "platform/locale/DateTimeText.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cctype>
#include <cstring>

namespace zarvo::locale {
namespace {

constexpr const char* kInvariant = "%m/%d/%Y %H:%M:%S";

locale_t Handle(void* p) {
    return static_cast<locale_t>(p);
}

}  // namespace

DateTimeText::DateTimeText(const std::string& localeName) {
    locale_t loc = newlocale(LC_TIME_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (!loc) {
        error_ = "locale '" + localeName + "' is not installed; the invariant form is used";
        pattern_ = kInvariant;
        return;
    }
    locale_ = loc;
    // A later nl_langinfo_l call may overwrite the returned text, so each result is copied at
    // once.
    const std::string date = nl_langinfo_l(D_FMT, loc);
    const std::string time = nl_langinfo_l(T_FMT, loc);
    // The C locale's "%m/%d/%y" would lose the century.
    if (date.empty() || time.empty() || (date == "%m/%d/%y" && time == "%H:%M:%S"))
        pattern_ = kInvariant;
    else
        pattern_ = date + " " + time;
}

DateTimeText::~DateTimeText() {
    if (locale_) freelocale(Handle(locale_));
}

std::string DateTimeText::Format(engine::LocalDateTime t) const {
    const std::tm fields = engine::ToTm(t);
    char out[128];
    // strftime returns 0 when the text does not fit, leaving the buffer unspecified; building from
    // n then gives an empty string.
    const std::size_t n =
        locale_ ? strftime_l(out, sizeof out, pattern_.c_str(), &fields, Handle(locale_))
                : strftime(out, sizeof out, pattern_.c_str(), &fields);
    return std::string(out, n);
}

std::optional<engine::LocalDateTime> DateTimeText::Parse(std::string_view text) const {
    // strptime needs a terminating zero, which a string_view need not have.
    const std::string copy(text);
    std::tm fields{};
    fields.tm_mday = 1;
    const char* end = locale_ ? strptime_l(copy.c_str(), pattern_.c_str(), &fields, Handle(locale_))
                              : strptime(copy.c_str(), pattern_.c_str(), &fields);
    if (!end) return std::nullopt;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end) return std::nullopt;
    // strptime checks each field by its own range, so 02/31/2024 gets this far.
    if (!engine::IsRealDate(fields)) return std::nullopt;
    return engine::FromTm(fields);
}

}  // namespace zarvo::locale
