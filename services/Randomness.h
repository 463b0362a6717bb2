// Randomness where the real services are random too: reply ids and junk bodies. Thread-safe.
#pragma once

#include <cstddef>
#include <string>

namespace zarvo::services {

std::string RandomHex(std::size_t digits);
// Bytes that are neither JSON nor any picture format (the first byte is a NUL).
std::string GarbageBytes();

}  // namespace zarvo::services
