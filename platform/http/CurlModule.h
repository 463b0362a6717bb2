// What the web module hands the web facility. libcurl and what it brings (its TLS, HTTP/2, IDN,
// Kerberos, LDAP, SSH and RTMP libraries: 24 objects) live in a loadable module of their own, so
// that loading them need not hold up the first frame: CurlTransport loads the module on a thread
// at the first Poll with a transfer to make. Module and program are built together; the version
// tells a module left over from another build.
#pragma once

#include <cstddef>

#include "platform/http/Transport.h"

namespace zarvo::http {

inline constexpr int kCurlModuleVersion = 2;

struct CurlModule {
    int version = kCurlModuleVersion;
    // What the module was built with, so that no request or reply laid out otherwise crosses.
    std::size_t specSize = sizeof(RequestSpec);
    std::size_t replySize = sizeof(Reply);
    // A new transport on a multi handle of its own (the caller owns it), or null.
    Transport* (*make)() = nullptr;
};

// The module's one exported function.
inline constexpr const char* kCurlModuleEntry = "zarvo_curl_module";
using CurlModuleEntry = const CurlModule* (*)();

}  // namespace zarvo::http
