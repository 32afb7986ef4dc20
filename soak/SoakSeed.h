#pragma once

#include <cstdint>
#include <cstdlib>

namespace soak {

// The seed a run takes unless told otherwise, so that every run of the
// tests plays the same actions.
constexpr std::uint64_t kDefaultSeed = 20261218;

// HUEBROOK_SOAK_SEED when it is set, for trying other seeds through the
// tests; else the default.
inline std::uint64_t SeedFromEnvironment() {
  const char* seed = std::getenv("HUEBROOK_SOAK_SEED");
  return seed != nullptr && *seed != '\0' ? std::strtoull(seed, nullptr, 10) : kDefaultSeed;
}

}  // namespace soak
