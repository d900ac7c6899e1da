#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace quillon::test {

// size bytes of noise, the same for the same seed.
inline std::string RandomBytes(std::size_t size, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t word = rng();
        for (std::size_t k = 0; k < 8 && i + k < size; ++k)
            bytes[i + k] = static_cast<char>(word >> (8 * k));
    }
    return bytes;
}

}  // namespace quillon::test
