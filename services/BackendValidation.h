// The checks the stand-in game backend makes on request members, and the texts of the
// InvalidParams details they produce.
#pragma once

#include <string>
#include <string_view>

#include "services/BackendEnvelope.h"

namespace zarvo::services {

inline constexpr std::string_view kEmailNotValid = "Email address is not valid.";
inline constexpr std::string_view kPasswordLength =
    "Password must be between 6 and 100 characters.";
inline constexpr std::string_view kUsernameLength = "Username must be between 3 and 20 characters.";
inline constexpr std::string_view kDisplayNameLength =
    "Display name must be between 3 and 25 characters.";

// name@domain.tld, no blanks, one '@'.
bool IsValidEmail(std::string_view email);
// Characters, not bytes: a UTF-8 sequence counts once.
std::size_t CharacterCount(std::string_view utf8);

// Collects InvalidParams details, one entry per member, messages in the order found.
class ParamProblems {
  public:
    void Add(std::string_view member, std::string_view message);
    void Required(std::string_view member);  // "The <member> field is required."
    void CheckEmail(std::string_view email);
    void CheckPassword(std::string_view password);
    void CheckUsername(std::string_view username);
    void CheckDisplayName(std::string_view displayName);

    bool empty() const { return details_.empty(); }
    BackendError Error() const;

  private:
    ErrorDetailList details_;
};

}  // namespace zarvo::services
