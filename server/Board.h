#pragma once

#include <string>

namespace server {

/// A leaderboard's pair of access codes: the private one writes and reads, the public one only
/// reads. Entries are kept under the public code.
struct Board {
    std::string PrivateCode;
    std::string PublicCode;
};

}  // namespace server
