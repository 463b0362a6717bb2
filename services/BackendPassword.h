// How the stand-in backend keeps a player's password: a salted PBKDF2-HMAC-SHA-256 hash, never the
// password itself, as a real service would.
#pragma once

#include <string>

namespace zarvo::services {

struct PasswordHash {
    std::string salt;  // random bytes, fresh for every password set
    std::string hash;  // the derived key

    static PasswordHash Of(const std::string& password);
    // Compares in constant time.
    bool Matches(const std::string& password) const;
};

}  // namespace zarvo::services
