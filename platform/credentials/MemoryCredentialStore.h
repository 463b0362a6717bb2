// Credential entries held in memory, for tests and benchmarks: a stand-in for the Secret Service
// that can also play one that does not answer.
#pragma once

#include <map>
#include <string>

#include "platform/credentials/CredentialStore.h"

namespace zarvo::credentials {

class MemoryCredentialStore final : public CredentialStore {
  public:
    // Off: every call fails as if no Secret Service answered.
    bool available = true;
    // Every call, answered or not.
    int calls = 0;

    // Writes happen within the call, and `done` runs there too.
    void Store(const std::string& name, const std::string& secret, Done done) override;
    void Delete(const std::string& name, Done done) override;
    std::expected<std::optional<std::string>, std::string> Read(const std::string& name) override;

    const std::map<std::string, std::string>& entries() const { return entries_; }

  private:
    std::map<std::string, std::string> entries_;
};

}  // namespace zarvo::credentials
