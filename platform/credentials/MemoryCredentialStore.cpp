#include "platform/credentials/MemoryCredentialStore.h"

namespace zarvo::credentials {
namespace {

constexpr const char* kNoService = "no Secret Service answered";

}  // namespace

std::expected<void, std::string> MemoryCredentialStore::Store(const std::string& name,
                                                              const std::string& secret) {
    ++calls;
    if (!available) return std::unexpected(kNoService);
    entries_[name] = secret;
    return {};
}

std::expected<std::optional<std::string>, std::string> MemoryCredentialStore::Read(
    const std::string& name) {
    ++calls;
    if (!available) return std::unexpected(kNoService);
    const auto at = entries_.find(name);
    if (at == entries_.end()) return std::optional<std::string>{};
    return std::optional<std::string>(at->second);
}

std::expected<void, std::string> MemoryCredentialStore::Delete(const std::string& name) {
    ++calls;
    if (!available) return std::unexpected(kNoService);
    entries_.erase(name);
    return {};
}

}  // namespace zarvo::credentials
