/*
 * Turns at most two command-line numbers into one soak that logs to standard output, and gives its
 * result as an exit status: 0 when no promise broke, 1 when one did, 2 when the arguments were
 * refused.
 */
#include "soak/SoakCommand.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>

#include "soak/Soak.h"
#include "soak/SoakSeed.h"

int SoakCommand(int argc, char** argv) {
  if (argc > 3) {
    std::cerr << "usage: " << argv[0] << " [actions] [seed]\n";
    return 2;
  }
  try {
    const unsigned long long asked = argc > 1 ? std::stoull(argv[1]) : 100000;
    // A count the platform's sizes cannot hold is refused like a malformed one.
    if (asked > std::numeric_limits<std::size_t>::max()) throw std::out_of_range("actions");
    const auto actions = static_cast<std::size_t>(asked);
    const std::uint64_t seed = argc > 2 ? std::stoull(argv[2]) : soak::kDefaultSeed;
    const soak::TSoakResult result = soak::Soak(seed, actions, std::cout);
    return result.Failure ? 1 : 0;
  } catch (const std::logic_error&) {
    // std::stoull's invalid_argument and out_of_range both derive from logic_error, so "abc" and a
    // number too large end here alike.
    std::cerr << argv[0] << ": actions and seed are whole numbers\n";
    return 2;
  }
}
