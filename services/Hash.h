// Deterministic choices derived from text: the same topic or prompt always gives the same deck
// or picture, on every machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarvo::services {

constexpr std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A sequence of well-mixed numbers from one seed (splitmix64).
class HashSequence {
  public:
    explicit constexpr HashSequence(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [0, bound).
    constexpr std::uint64_t Below(std::uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }
    // A number in [0, 1).
    constexpr double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t state_;
};

}  // namespace zarvo::services
