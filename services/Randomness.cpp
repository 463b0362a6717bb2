/*
 * Draws hex digits and junk bytes from one process-wide generator, used only while its mutex is
 * held.
 */
#include "services/Randomness.h"

#include <mutex>
#include <random>

namespace zarvo::services {
namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::string RandomHex(std::size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::lock_guard lock(EngineLock());
    std::string out(digits, '0');
    for (auto& c : out) c = kDigits[Engine()() & 15];
    return out;
}

std::string GarbageBytes() {
    std::lock_guard lock(EngineLock());
    auto& engine = Engine();
    // Between 256 and 1023 bytes long; the loop starts at 1 to leave the leading NUL in place.
    std::string out(256 + engine() % 768, '\0');
    for (std::size_t i = 1; i < out.size(); ++i) out[i] = static_cast<char>(engine() & 0xFF);
    return out;
}

}  // namespace zarvo::services
