/*
 * Tests how files under a site directory are served over HTTP beside the /lb API. Most cases pass
 * a hand-made request straight to RequestHandler and compare the response's fields; the rule tests
 * call StaticSite's static functions with bare strings. The last two start a real server process
 * and read from a socket, where the missing HEAD body and the timing of a long send can be seen.
 * The tests that need files make their own temporary directory.
 */
#include "server/StaticSite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/BoardCodes.h"
#include "server/RequestHandler.h"
#include "server/sqlite/SqliteStore.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using sneaky::testing::HttpConnection;
using sneaky::testing::ServerProcess;
using sneaky::testing::TempDirectory;

// 31536000 seconds is 365 days, expected just for names that carry a content hash; other files
// must come back with no-cache.
constexpr const char* LongCache = "public, max-age=31536000, immutable";

// An ofstream creates no directories, hence the first step. The temporary stream closes at the end
// of its statement, before any request reads the file.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

server::Request MakeRequest(const std::string& method, const std::string& target) {
    server::Request request;
    request.Method = method;
    request.Target = target;
    return request;
}

server::HandlerSettings Settings(const server::StaticSite* site,
                                 std::vector<std::string> corsOrigins = {}) {
    server::HandlerSettings settings;
    settings.Site = site;
    settings.CorsOrigins = std::move(corsOrigins);
    return settings;
}

// Names match in their exact case and the first match wins. A missing header gives an empty
// string, which is how the tests check for absence.
std::string Header(const server::Response& response, const std::string& name) {
    for (const auto& [key, value] : response.Headers) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

/// A site beside a secret it must never hand out, with symbolic links into and out of it.
fs::path MakeSite(const fs::path& directory) {
    const fs::path site = directory / "site";
    Write(site / "index.html", "<p>menu</p>");
    Write(site / "sneaky.0123abcd.wasm", "wasm bytes");
    Write(site / "sneaky.0123abcd.wasm.gz", "gzip bytes");
    Write(site / "game.js", "js");
    Write(site / "favicon.png", "png");
    Write(site / "sub" / "index.html", "<p>sub</p>");
    Write(directory / "secret.txt", "secret");
    // This link stays inside the site and must be served; the next two lead out and must give 404.
    fs::create_symlink(site / "game.js", site / "alias.js");
    fs::create_symlink(directory / "secret.txt", site / "out.txt");
    fs::create_directory_symlink(directory, site / "outdir");
    return site;
}

class StaticSiteTest : public ::testing::Test {
protected:
    server::Response Get(const std::string& target, const std::string& acceptEncoding = "") {
        server::Request request = MakeRequest("GET", target);
        request.AcceptEncoding = acceptEncoding;
        return _handler.Handle(request);
    }

    // Members are built in the order they stand: the site's files need the directory, and the
    // handler takes the ones above it. Destruction runs in reverse, so the store goes before its
    // directory.
    TempDirectory _directory;
    const fs::path _site = MakeSite(_directory.Path());
    const server::Board _board = server::BoardCodes::Generate();
    const server::BoardDirectory _boards{{_board}};
    server::SqliteStore _store{_directory.Path() / "lb.sqlite3"};
    server::AddRateLimiter _limiter{0};
    const server::StaticSite _staticSite{_site};
    server::RequestHandler _handler{_boards, _store, _limiter, server::HandlerClock::System(),
                                    Settings(&_staticSite)};
};

TEST_F(StaticSiteTest, ServesFilesWithTheirTypeCachingAndEncoding) {
    struct Case {
        std::string Target;
        std::string AcceptEncoding;
        std::string Body;
        std::string Type;
        std::string Cache;
        std::string Encoding;
    };
    const std::string html = "text/html; charset=utf-8";
    // The query plays no part in finding the file, and %61 decodes to 'a', so /g%61me.js is
    // game.js. With "gzip;q=0, *" the explicit refusal beats the wildcard and the plain bytes
    // come; with "br;q=1, *;q=0.5" the wildcard covers gzip and the .gz twin comes. A file without
    // a twin stays plain even when gzip is accepted.
    const std::vector<Case> cases = {
        {"/", "", "<p>menu</p>", html, "no-cache", ""},
        {"/?scene=2&seed=1", "", "<p>menu</p>", html, "no-cache", ""},
        {"/index.html", "gzip", "<p>menu</p>", html, "no-cache", ""},
        {"/sub/", "", "<p>sub</p>", html, "no-cache", ""},
        {"/sneaky.0123abcd.wasm", "", "wasm bytes", "application/wasm", LongCache, ""},
        {"/sneaky.0123abcd.wasm", "deflate, gzip, br", "gzip bytes", "application/wasm", LongCache,
         "gzip"},
        {"/sneaky.0123abcd.wasm", "gzip;q=0, *", "wasm bytes", "application/wasm", LongCache, ""},
        {"/sneaky.0123abcd.wasm", "br;q=1, *;q=0.5", "gzip bytes", "application/wasm", LongCache,
         "gzip"},
        {"/game.js", "gzip", "js", "text/javascript; charset=utf-8", "no-cache", ""},
        {"/g%61me.js", "", "js", "text/javascript; charset=utf-8", "no-cache", ""},
        {"/alias.js", "", "js", "text/javascript; charset=utf-8", "no-cache", ""},
        {"/favicon.png", "", "png", "image/png", "no-cache", ""},
    };
    for (const Case& c : cases) {
        const auto response = Get(c.Target, c.AcceptEncoding);
        EXPECT_EQ(response.Status, 200) << c.Target;
        EXPECT_EQ(response.Body, c.Body) << c.Target << " " << c.AcceptEncoding;
        EXPECT_EQ(response.ContentType, c.Type) << c.Target;
        EXPECT_EQ(response.CacheControl, c.Cache) << c.Target;
        EXPECT_EQ(Header(response, "Content-Encoding"), c.Encoding) << c.Target;
    }
    // Due even on the plain answer when a twin exists: without it a shared cache could hand one
    // client's encoding to a client that can't read it.
    EXPECT_EQ(Header(Get("/sneaky.0123abcd.wasm"), "Vary"), "Accept-Encoding");
    EXPECT_EQ(Header(Get("/game.js"), "Vary"), "");
}

TEST_F(StaticSiteTest, NothingOutsideTheDirectoryAndNoListing) {
    // %2e is a dot and %2f a slash, so the check has to hold after decoding too. /sub/.. would end
    // at the site itself and is still refused, and /sub lacks the final slash that selects its
    // index.html.
    for (const std::string target :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/sub/%2E%2E/%2e%2e/secret.txt",
          "/..%2fsecret.txt", "/sub/..", "/out.txt", "/outdir/secret.txt", "/sub", "/missing.js",
          "/a%00b", "/%zz", "//etc/passwd", "/%2fetc%2fpasswd"}) {
        const auto response = Get(target);
        EXPECT_EQ(response.Status, 404) << target;
        EXPECT_EQ(response.Body, "not found\n") << target;
    }
}

TEST_F(StaticSiteTest, TheApiKeepsItsPathsAndOnlyGetAndHeadAreServed) {
    EXPECT_EQ(Get("/healthz").Body, "ok\n");
    EXPECT_EQ(Get("/lb/" + _board.PublicCode + "/pipe/0/10").Status, 200);
    EXPECT_EQ(Get("/lb/nope/pipe/0/10").Status, 403);
    EXPECT_EQ(Get("/lb").Status, 404);
    // The handler fills the body for HEAD too; it is left out on the way to the client, as the
    // socket test below checks.
    EXPECT_EQ(_handler.Handle(MakeRequest("HEAD", "/game.js")).Body, "js");
    for (const std::string method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
        const auto refused = _handler.Handle(MakeRequest(method, "/index.html"));
        EXPECT_EQ(refused.Status, 405) << method;
        EXPECT_EQ(Header(refused, "Allow"), "GET, HEAD");
    }
}

TEST(StaticSiteRules, ContentHashedNames) {
    // The hash is a part between two dots with at least eight hex digits in either case, not
    // necessarily next to the extension.
    for (const std::string name :
         {"sneaky-snack.3f9a12bc.wasm", "a.0123456789ABCDEF.js", "x.deadbeef.min.js"}) {
        EXPECT_TRUE(server::StaticSite::IsContentHashed(name)) << name;
    }
    // A name wrongly taken as hashed would be cached for a year. Here deadbeef stands first or
    // last, 3f9a12b has seven digits, and the g in 3f9a12bg is no hex digit.
    for (const std::string name : {"index.html", "deadbeef.js", "a.js.deadbeef", "a.3f9a12b.js",
                                   "a.3f9a12bg.js", "deadbeef01", "a..js"}) {
        EXPECT_FALSE(server::StaticSite::IsContentHashed(name)) << name;
    }
}

TEST(StaticSiteRules, AcceptEncodingValues) {
    // Case and surrounding spaces don't matter, x-gzip counts as gzip, and a wildcard with a
    // weight above zero is enough.
    for (const std::string value :
         {"gzip", "GZIP", "deflate, gzip;q=0.5", "x-gzip", "*", "br, *;q=0.1", " gzip ; q=1"}) {
        EXPECT_TRUE(server::StaticSite::AcceptsGzip(value)) << value;
    }
    // A weight of zero refuses however it is written, and a later wildcard doesn't undo it. gzipx
    // shows that the whole name must match.
    for (const std::string value :
         {"", "identity", "br, deflate", "gzip;q=0", "gzip;q=0.000, *", "*;q=0", "gzipx"}) {
        EXPECT_FALSE(server::StaticSite::AcceptsGzip(value)) << value;
    }
}

TEST(CorsPolicyTest, OnlyTheListedOriginsReadTheApi) {
    TempDirectory directory;
    const server::Board board = server::BoardCodes::Generate();
    const server::BoardDirectory boards{{board}};
    server::SqliteStore store{directory.Path() / "lb.sqlite3"};
    server::AddRateLimiter limiter{0};
    server::RequestHandler handler{boards, store, limiter, server::HandlerClock::System(),
                                   Settings(nullptr, {"https://games.example.org"})};
    const auto ask = [&](const std::string& origin) {
        server::Request request = MakeRequest("GET", "/lb/" + board.PublicCode + "/pipe/0/10");
        request.Origin = origin;
        return handler.Handle(request);
    };
    EXPECT_EQ(Header(ask("https://games.example.org"), "Access-Control-Allow-Origin"),
              "https://games.example.org");
    // The comparison covers the whole origin: a longer host or another scheme is enough to be
    // refused.
    for (const std::string other : {"", "https://evil.example", "https://games.example.org.evil",
                                    "http://games.example.org", "null"}) {
        const auto response = ask(other);
        EXPECT_EQ(Header(response, "Access-Control-Allow-Origin"), "") << other;
        // Needed on refusals too, or a cache could replay an answer without the CORS header to the
        // listed origin.
        EXPECT_EQ(Header(response, "Vary"), "Origin");
    }
}

TEST(StaticSiteServerTest, HeadersReachTheClientAndHeadSendsNoBody) {
    TempDirectory directory;
    Write(directory.Path() / "site" / "index.html", "<p>menu</p>");
    // Just the compressed twin exists, so it must be found without a plain file, and the type must
    // come from the name without .gz.
    Write(directory.Path() / "site" / "g.0123abcd.js.gz", "zipped");
    const server::Board board = server::BoardCodes::Generate();
    ServerProcess server(
        directory.Path(),
        {"--store", "sqlite:" + (directory.Path() / "lb.sqlite3").string(), "--board",
         board.PrivateCode + ":" + board.PublicCode, "--site", (directory.Path() / "site").string(),
         "--cors-origin", "https://games.example.org"});
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection connection(server.Port);
    ASSERT_TRUE(
        connection.SendRaw("GET /g.0123abcd.js HTTP/1.1\r\nHost: t\r\n"
                           "Accept-Encoding: gzip\r\n\r\n"));
    const auto zipped = connection.ReadReply();
    EXPECT_EQ(zipped.Body, "zipped");
    for (const std::string& header :
         std::vector<std::string>{"Content-Encoding: gzip", "Vary: Accept-Encoding",
                                  std::string("Cache-Control: ") + LongCache,
                                  "Content-Type: text/javascript; charset=utf-8"}) {
        EXPECT_NE(zipped.Headers.find(header), std::string::npos) << zipped.Headers;
    }
    ASSERT_TRUE(connection.SendRaw("GET /lb/" + board.PublicCode +
                                   "/pipe/0/10 HTTP/1.1\r\nHost: t\r\n"
                                   "Origin: https://games.example.org\r\n\r\n"));
    const auto api = connection.ReadReply();
    EXPECT_NE(api.Headers.find("Access-Control-Allow-Origin: https://games.example.org"),
              std::string::npos)
        << api.Headers;
    // The earlier requests keep the connection open; this one asks the server to close it, which
    // ends the read loop below once everything sent has arrived.
    ASSERT_TRUE(connection.SendRaw("HEAD / HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n"));
    std::string head;
    for (std::string part; !(part = connection.ReadSome()).empty();) {
        head += part;
    }
    EXPECT_TRUE(head.starts_with("HTTP/1.1 200")) << head;
    EXPECT_NE(head.find("Content-Length: 11\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Cache-Control: no-cache\r\n"), std::string::npos) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
}

TEST(StaticSiteServerTest, ASlowClientGetsALargeFileWhole) {
    TempDirectory directory;
    const std::string bytes(8 * 1024 * 1024, 'w');
    Write(directory.Path() / "site" / "game.0123abcd.wasm", bytes);
    const server::Board board = server::BoardCodes::Generate();
    // The transfer is meant to run past the 0.3 second timeout and still complete, so that limit
    // must not cut off a send that is progressing.
    ServerProcess server(directory.Path(),
                         {"--store", "sqlite:" + (directory.Path() / "lb.sqlite3").string(),
                          "--board", board.PrivateCode + ":" + board.PublicCode, "--site",
                          (directory.Path() / "site").string(), "--timeout", "0.3"});
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection connection(server.Port);
    ASSERT_TRUE(connection.SendRaw(
        "GET /game.0123abcd.wasm HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n"));
    // Far slower than loopback, so the answer outlasts the request timeout.
    std::string received;
    for (std::string part; !(part = connection.ReadSome()).empty();) {
        received += part;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(received.ends_with(bytes.substr(0, 1024)));
    // Takes off the headers and the 4 bytes that end them: if these start at offset 200, 8388812 -
    // 200 - 4 = 8388608 bytes, the full 8 MiB.
    EXPECT_EQ(received.size() - received.find("\r\n\r\n") - 4, bytes.size());
}

}  // namespace
