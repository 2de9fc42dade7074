#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The proxies whose forwarding headers are believed, and the client address they report.
class TrustedProxies {
public:
    /// Each of `networks` is an address ("10.0.0.7", "::1") or a CIDR block ("10.0.0.0/8").
    /// Throws std::invalid_argument naming a bad one.
    TrustedProxies() = default;
    explicit TrustedProxies(const std::vector<std::string>& networks);

    bool Empty() const { return _networks.empty(); }
    bool Trusts(std::string_view address) const;

    /// The client behind `peer`: from a trusted peer, the right-most address of the forwarding
    /// chain that is not itself a trusted proxy (`forwardedFor`, the X-Forwarded-For values
    /// joined by commas, or else `forwarded`, the Forwarded values); from anyone else `peer`.
    std::string Client(const std::string& peer, std::string_view forwardedFor,
                       std::string_view forwarded) const;

private:
    struct Network {
        /// IPv4 addresses are kept as IPv4-mapped IPv6, so one comparison serves both.
        std::array<unsigned char, 16> Bytes{};
        int PrefixBits = 128;
    };

    static Network ParseNetwork(const std::string& text);
    std::string Resolve(const std::string& peer, const std::vector<std::string>& chain) const;

    std::vector<Network> _networks;
};

}  // namespace server
