// Credential entries in the desktop's Secret Service (gnome-keyring and the like) through
// libsecret, under a schema of our own with the entry's name as its one attribute. Without a
// session bus or a Secret Service every call fails with the reason, and nothing is written
// anywhere else.
#pragma once

#include "platform/credentials/CredentialStore.h"

namespace zarvo::credentials {

class SecretServiceStore final : public CredentialStore {
  public:
    // The schema's name; the entries' labels start with "Zarvo".
    static constexpr const char* kSchemaName = "org.zarvo.Credentials";

    std::expected<void, std::string> Store(const std::string& name,
                                           const std::string& secret) override;
    std::expected<std::optional<std::string>, std::string> Read(const std::string& name) override;
    std::expected<void, std::string> Delete(const std::string& name) override;
};

}  // namespace zarvo::credentials
