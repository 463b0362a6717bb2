#include "services/BackendPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zarvo::services {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Few rounds: the stand-in serves tests and benchmarks on loopback, not the open network.
constexpr int kRounds = 1000;

std::string Derive(const std::string& password, const std::string& salt) {
    std::string key(kHashBytes, '\0');
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), kRounds, EVP_sha256(), kHashBytes,
                      reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

}  // namespace

PasswordHash PasswordHash::Of(const std::string& password) {
    PasswordHash out;
    out.salt.assign(kSaltBytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(out.salt.data()), kSaltBytes);
    out.hash = Derive(password, out.salt);
    return out;
}

bool PasswordHash::Matches(const std::string& password) const {
    if (hash.size() != kHashBytes) return false;
    const std::string derived = Derive(password, salt);
    return CRYPTO_memcmp(derived.data(), hash.data(), kHashBytes) == 0;
}

}  // namespace zarvo::services
