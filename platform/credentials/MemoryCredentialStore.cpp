/*
 * Plays the credential store with a map: each call is counted first, then either works on the map
 * or, while switched off, fails with one fixed message and leaves the entries as they were.
 */
#include "platform/credentials/MemoryCredentialStore.h"

namespace zarvo::credentials {
namespace {

constexpr const char* kNoService = "no Secret Service answered";

}  // namespace

void MemoryCredentialStore::Store(const std::string& name, const std::string& secret, Done done) {
    ++calls;
    if (available) entries_[name] = secret;
    if (done) done(available ? std::expected<void, std::string>{} : std::unexpected(kNoService));
}

std::expected<std::optional<std::string>, std::string> MemoryCredentialStore::Read(
    const std::string& name) {
    ++calls;
    if (!available) return std::unexpected(kNoService);
    const auto at = entries_.find(name);
    // A missing name is a success holding an empty optional; only an unavailable store gives an
    // error.
    if (at == entries_.end()) return std::optional<std::string>{};
    return std::optional<std::string>(at->second);
}

void MemoryCredentialStore::Delete(const std::string& name, Done done) {
    ++calls;
    if (available) entries_.erase(name);
    if (done) done(available ? std::expected<void, std::string>{} : std::unexpected(kNoService));
}

}  // namespace zarvo::credentials
