// The platform's default text of a date and time under a locale's regional settings: the short
// date, a blank and the long time to the whole second ("30.12.2026 20:44:46" in de_DE,
// "12/30/2026 08:44:46 PM" in en_US), and reading such a text back under the same settings.
// The C/POSIX locale, whose short date has a two-digit year, writes the invariant
// "12/30/2026 20:44:46" instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/LocalTime.h"

namespace zarvo::locale {

class DateTimeText {
  public:
    // `localeName` as the C library names locales ("de_DE.UTF-8"); empty means the user's, from
    // the environment (LC_ALL, LC_TIME, LANG). A locale that is not installed falls back to the
    // invariant form, and error() says so.
    explicit DateTimeText(const std::string& localeName = "");
    ~DateTimeText();
    DateTimeText(const DateTimeText&) = delete;
    DateTimeText& operator=(const DateTimeText&) = delete;

    // Whole seconds; the fraction is dropped.
    std::string Format(engine::LocalDateTime t) const;
    // Nothing when the text is not one date and time in this form (blanks around it allowed), or
    // names a day that does not exist.
    std::optional<engine::LocalDateTime> Parse(std::string_view text) const;

    const std::string& pattern() const { return pattern_; }
    const std::string& error() const { return error_; }

  private:
    void* locale_ = nullptr;  // the C library's locale_t
    std::string pattern_;
    std::string error_;
};

}  // namespace zarvo::locale
