#include "server/TrustedProxies.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace server {
namespace {

using Bytes = std::array<unsigned char, 16>;

std::optional<Bytes> ParseAddress(std::string_view text) {
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(std::string(text), error);
    if (error) {
        return std::nullopt;
    }
    if (address.is_v4()) {
        return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4())
            .to_bytes();
    }
    return address.to_v6().to_bytes();
}

/// One spelling per address, so a client is one limiter key however a proxy writes it; empty
/// when `text` is no address.
std::string Canonical(std::string_view text) {
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(std::string(text), error);
    return error ? std::string() : address.to_string();
}

std::string_view Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

/// "[2001:db8::1]:4711" and "192.0.2.1:80" lose their brackets and ports; a bare address stays.
std::string_view WithoutPort(std::string_view node) {
    if (node.starts_with('[')) {
        return node.substr(1, node.find(']') - 1);
    }
    if (const auto colon = node.find(':');
        colon != std::string_view::npos && node.find(':', colon + 1) == std::string_view::npos) {
        return node.substr(0, colon);
    }
    return node;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t begin = 0; begin <= text.size();) {
        const auto comma = std::min(text.find(',', begin), text.size());
        if (const auto part = Trim(text.substr(begin, comma - begin)); !part.empty()) {
            parts.push_back(part);
        }
        begin = comma + 1;
    }
    return parts;
}

/// The for= node of one Forwarded element ("for=192.0.2.60;proto=http"), unquoted.
std::string_view ForNode(std::string_view element) {
    for (std::size_t begin = 0; begin <= element.size();) {
        const auto semicolon = std::min(element.find(';', begin), element.size());
        const auto pair = Trim(element.substr(begin, semicolon - begin));
        if (pair.size() > 4 && (pair[0] | 0x20) == 'f' && (pair[1] | 0x20) == 'o' &&
            (pair[2] | 0x20) == 'r' && pair[3] == '=') {
            auto value = pair.substr(4);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
        begin = semicolon + 1;
    }
    return {};
}

bool Contains(const Bytes& network, int prefixBits, const Bytes& address) {
    for (int bit = 0; bit < prefixBits; bit += 8) {
        const int bits = std::min(8, prefixBits - bit);
        const auto mask = static_cast<unsigned char>(0xFF << (8 - bits));
        if ((network[bit / 8] & mask) != (address[bit / 8] & mask)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& networks) {
    for (const std::string& network : networks) {
        _networks.push_back(ParseNetwork(network));
    }
}

TrustedProxies::Network TrustedProxies::ParseNetwork(const std::string& text) {
    const auto slash = text.find('/');
    const auto bytes = ParseAddress(std::string_view(text).substr(0, slash));
    if (!bytes) {
        throw std::invalid_argument("--trusted-proxy wants an address or ADDRESS/BITS, not \"" +
                                    text + "\"");
    }
    const bool v4 = boost::asio::ip::make_address(text.substr(0, slash)).is_v4();
    Network network{*bytes, 128};
    if (slash != std::string::npos) {
        int bits = -1;
        const char* first = text.data() + slash + 1;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, bits);
        if (first == last || error != std::errc() || end != last || bits < 0 ||
            bits > (v4 ? 32 : 128)) {
            throw std::invalid_argument("--trusted-proxy: bad prefix length in \"" + text + "\"");
        }
        network.PrefixBits = v4 ? 96 + bits : bits;
    }
    return network;
}

bool TrustedProxies::Trusts(std::string_view address) const {
    const auto bytes = ParseAddress(address);
    if (!bytes) {
        return false;
    }
    for (const Network& network : _networks) {
        if (Contains(network.Bytes, network.PrefixBits, *bytes)) {
            return true;
        }
    }
    return false;
}

std::string TrustedProxies::Client(const std::string& peer, std::string_view forwardedFor,
                                   std::string_view forwarded) const {
    if (_networks.empty() || !Trusts(peer)) {
        return peer;
    }
    std::vector<std::string> chain;
    if (!forwardedFor.empty()) {
        for (const auto node : SplitCommas(forwardedFor)) {
            chain.push_back(Canonical(WithoutPort(node)));
        }
    } else {
        for (const auto element : SplitCommas(forwarded)) {
            chain.push_back(Canonical(WithoutPort(ForNode(element))));
        }
    }
    return Resolve(peer, chain);
}

/// Walks from the nearest hop outwards. A hop that is no address ("unknown", an obfuscated
/// name) cannot be told from others, so the trusted hop that reported it stands for the client.
std::string TrustedProxies::Resolve(const std::string& peer,
                                    const std::vector<std::string>& chain) const {
    std::string nearest = peer;
    for (auto hop = chain.rbegin(); hop != chain.rend(); ++hop) {
        if (hop->empty()) {
            return nearest;
        }
        if (!Trusts(*hop)) {
            return *hop;
        }
        nearest = *hop;
    }
    return nearest;
}

}  // namespace server
