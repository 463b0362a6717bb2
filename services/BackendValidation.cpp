/*
 * Checks request members and gathers what is wrong with them, grouped by member. Each Check method
 * adds at most one message and does not stop the others, so one error can report several members.
 * Error() wraps the collected details, and empty() tells whether there are any.
 */
#include "services/BackendValidation.h"

#include <algorithm>

#include "services/BackendErrors.h"

namespace zarvo::services {
namespace {

bool LengthWithin(std::string_view text, std::size_t low, std::size_t high) {
    const std::size_t n = CharacterCount(text);
    return n >= low && n <= high;
}

}  // namespace

bool IsValidEmail(std::string_view email) {
    const auto at = email.find('@');
    if (at == std::string_view::npos || at == 0 ||
        email.find('@', at + 1) != std::string_view::npos)
        return false;
    if (std::any_of(email.begin(), email.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        return false;
    const auto domain = email.substr(at + 1);
    const auto dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
           domain.front() != '.' && domain.find("..") == std::string_view::npos;
}

std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and only
        // C3 counts, giving 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void ParamProblems::Add(std::string_view member, std::string_view message) {
    // A linear search over a list keeps members in the order they were first reported, which a
    // sorted map would lose.
    const auto entry = std::find_if(details_.begin(), details_.end(),
                                    [&](const auto& d) { return d.first == member; });
    if (entry != details_.end()) {
        entry->second.emplace_back(message);
    } else {
        details_.push_back({std::string(member), {std::string(message)}});
    }
}

void ParamProblems::Required(std::string_view member) {
    Add(member, "The " + std::string(member) + " field is required.");
}

void ParamProblems::CheckEmail(std::string_view email) {
    if (!IsValidEmail(email)) Add("Email", kEmailNotValid);
}

void ParamProblems::CheckPassword(std::string_view password) {
    if (!LengthWithin(password, 6, 100)) Add("Password", kPasswordLength);
}

void ParamProblems::CheckUsername(std::string_view username) {
    if (!LengthWithin(username, 3, 20)) Add("Username", kUsernameLength);
}

void ParamProblems::CheckDisplayName(std::string_view displayName) {
    if (!LengthWithin(displayName, 3, 25)) Add("DisplayName", kDisplayNameLength);
}

BackendError ParamProblems::Error() const {
    return InvalidParamsError(details_);
}

}  // namespace zarvo::services
