// What the system says about its network connection.
#pragma once

#include <string>

namespace zarvo::connectivity {

// True when an interface other than loopback is up and has an IPv4 or IPv6 address.
bool HasNetworkConnection();

// True when the address's host is this machine (127.0.0.0/8, ::1, "localhost").
bool IsLoopbackUrl(const std::string& url);

}  // namespace zarvo::connectivity
