#include "platform/credentials/SecretServiceStore.h"

#include <libsecret/secret.h>

namespace zarvo::credentials {
namespace {

const SecretSchema& Schema() {
    static const SecretSchema schema = {
        SecretServiceStore::kSchemaName,
        SECRET_SCHEMA_NONE,
        {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return schema;
}

// The library's message, taken out of its error (which is freed).
std::string Take(GError* error, const char* fallback) {
    if (!error) return fallback;
    std::string message = error->message ? error->message : fallback;
    g_error_free(error);
    return message;
}

}  // namespace

std::expected<void, std::string> SecretServiceStore::Store(const std::string& name,
                                                           const std::string& secret) {
    GError* error = nullptr;
    const std::string label = "Zarvo " + name;
    const gboolean stored =
        secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (!stored || error)
        return std::unexpected(Take(error, "the Secret Service did not store the entry"));
    return {};
}

std::expected<std::optional<std::string>, std::string> SecretServiceStore::Read(
    const std::string& name) {
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(&Schema(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (error) {
        if (found) secret_password_free(found);
        return std::unexpected(Take(error, "the Secret Service could not be read"));
    }
    // A locked collection answers like a missing entry: nothing and no error.
    if (!found) return std::optional<std::string>{};
    std::string secret = found;
    secret_password_free(found);
    return std::optional<std::string>(std::move(secret));
}

std::expected<void, std::string> SecretServiceStore::Delete(const std::string& name) {
    GError* error = nullptr;
    secret_password_clear_sync(&Schema(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (error) return std::unexpected(Take(error, "the Secret Service could not remove the entry"));
    return {};
}

}  // namespace zarvo::credentials
