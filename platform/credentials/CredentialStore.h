// The platform's protected credential storage: named text entries kept where only this user's
// session can read them (the desktop's Secret Service), never in a file of ours in the clear.
// Writes go on in the background, so a slow keyring never holds up a frame; their outcome comes
// back to the frame loop. Frame loop only.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace zarvo::credentials {

class CredentialStore {
  public:
    // The outcome of a write: nothing, or why it did not happen.
    using Done = std::function<void(std::expected<void, std::string>)>;

    virtual ~CredentialStore() = default;

    // Replaces the entry of that name. `done` (may be empty) runs on the frame loop, later or
    // within the call.
    virtual void Store(const std::string& name, const std::string& secret, Done done) = 0;
    // Removing an entry that is not there is no error.
    virtual void Delete(const std::string& name, Done done) = 0;
    // After the writes asked for before it. None when no entry of that name can be read (also
    // when the store is locked); an error when the store cannot be reached.
    virtual std::expected<std::optional<std::string>, std::string> Read(
        const std::string& name) = 0;
};

}  // namespace zarvo::credentials
