/*
 * Checks how the client's address is worked out when requests come through proxies, and how the
 * limiter keyed by such addresses bounds its memory. The first test runs a table of peers and
 * headers against one set of trusted networks; the others cover malformed networks and the
 * limiter's eviction.
 */
#include "server/TrustedProxies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "server/AddRateLimiter.h"

namespace {

struct Case {
    const char* Why;
    std::string Peer;
    std::string ForwardedFor;
    std::string Forwarded;
    std::string Client;
};

TEST(TrustedProxiesTest, TheClientIsTheRightMostUntrustedHopOfATrustedPeer) {
    const server::TrustedProxies proxies({"127.0.0.1", "10.0.0.0/8", "2001:db8::/32"});
    const std::vector<Case> cases = {
        {"an untrusted peer's headers are ignored", "203.0.113.9", "198.51.100.1", "",
         "203.0.113.9"},
        {"a trusted peer without headers is the client", "127.0.0.1", "", "", "127.0.0.1"},
        {"one hop", "127.0.0.1", "198.51.100.1", "", "198.51.100.1"},
        {"a client's own made-up hops stay on the left", "127.0.0.1",
         "1.1.1.1, 2.2.2.2,198.51.100.1", "", "198.51.100.1"},
        {"trusted hops inside the block are skipped", "127.0.0.1", "198.51.100.1, 10.1.2.3", "",
         "198.51.100.1"},
        {"a chain of trusted hops only: its left-most", "10.0.0.5", "10.9.9.9, 10.0.0.1", "",
         "10.9.9.9"},
        {"a hop that is no address stands for no one", "127.0.0.1", "198.51.100.1, unknown", "",
         "127.0.0.1"},
        {"IPv6 in a block, written in another case", "2001:db8::7", "2001:DB8:0::FFFF", "",
         "2001:db8::ffff"},
        {"an IPv4-mapped peer is the IPv4 address", "::ffff:127.0.0.1", "198.51.100.1", "",
         "198.51.100.1"},
        {"Forwarded when X-Forwarded-For is absent", "127.0.0.1", "",
         "for=198.51.100.1;proto=https, For=\"[2001:db8:cafe::17]:4711\"", "198.51.100.1"},
        {"Forwarded with a port", "127.0.0.1", "", "for=\"198.51.100.2:8080\"", "198.51.100.2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(proxies.Client(c.Peer, c.ForwardedFor, c.Forwarded), c.Client) << c.Why;
    }
    // With no networks given, not even loopback is trusted, so the header is ignored.
    EXPECT_EQ(server::TrustedProxies().Client("127.0.0.1", "198.51.100.1", ""), "127.0.0.1");
}

TEST(TrustedProxiesTest, BadNetworksAreRefused) {
    // Prefix lengths stop at 32 for IPv4 and 128 for IPv6, and host names aren't looked up.
    for (const char* bad :
         {"", "localhost", "10.0.0.0/33", "10.0.0.0/", "::/129", "10.0.0.0/8x", "1.2.3.4/-1"}) {
        EXPECT_THROW(server::TrustedProxies({bad}), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(server::TrustedProxies({"0.0.0.0/0"}).Trusts("203.0.113.9"));
    EXPECT_FALSE(server::TrustedProxies({"10.0.0.0/8"}).Trusts("11.0.0.1"));
}

TEST(AddRateLimiterTest, AFloodOfAddressesPushesOutTheOneUnusedLongest) {
    server::AddRateLimiter limiter(1, 3);
    EXPECT_TRUE(limiter.Allow("198.51.100.1", 0));
    EXPECT_FALSE(limiter.Allow("198.51.100.1", 0));
    EXPECT_TRUE(limiter.Allow("198.51.100.2", 0));
    EXPECT_FALSE(limiter.Allow("198.51.100.2", 0));
    // The counter at the end makes each key distinct. The last is i = 999, with 999 % 250 = 249,
    // hence the key checked below.
    for (int i = 0; i < 1000; ++i) {
        limiter.Allow("203.0.113." + std::to_string(i % 250) + "." + std::to_string(i), 0);
    }
    EXPECT_EQ(limiter.Tracked(), 3u);
    // Used most recently, so kept: still empty.
    EXPECT_FALSE(limiter.Allow("203.0.113.249.999", 0));
    // Pushed out: a fresh bucket.
    EXPECT_TRUE(limiter.Allow("198.51.100.1", 0));
}

}  // namespace
