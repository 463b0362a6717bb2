// The platform's protected credential storage: named text entries kept where only this user's
// session can read them (the desktop's Secret Service), never in a file of ours in the clear.
// Calls block the calling thread briefly (a local D-Bus round trip); frame loop only.
#pragma once

#include <expected>
#include <optional>
#include <string>

namespace zarvo::credentials {

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;

    // Replaces the entry of that name. The error says why nothing was stored.
    virtual std::expected<void, std::string> Store(const std::string& name,
                                                   const std::string& secret) = 0;
    // None when no entry of that name can be read (also when the store is locked).
    virtual std::expected<std::optional<std::string>, std::string> Read(
        const std::string& name) = 0;
    // Removing an entry that is not there is no error.
    virtual std::expected<void, std::string> Delete(const std::string& name) = 0;
};

}  // namespace zarvo::credentials
