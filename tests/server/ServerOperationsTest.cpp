/*
 * Starts the real server program with different command-line options and checks it from outside,
 * through sockets, signals, exit status, metrics and log files. With supplies the store and board
 * options, while Add, Top and Request build the paths and raw HTTP text that the connections send.
 * Most tests wait for the server to be ready, talk to it over connections kept open on purpose,
 * and then look at replies, closed connections or logs. Where a log is checked for something
 * absent, the server is stopped first or the requests have been seen in another file.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/BoardCodes.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::ChildProcess;
using sneaky::testing::HttpConnection;
using sneaky::testing::HttpGet;
using sneaky::testing::ReadWholeFile;
using sneaky::testing::ServerProcess;
using sneaky::testing::TempDirectory;
using sneaky::testing::WaitUntil;

/// The service as an operator runs it: behind a proxy, under floods, watched and rotated.
class ServerOperationsTest : public ::testing::Test {
protected:
    // Puts the store and board options in front of the test's own. The store file and the log
    // files share the test's directory, so tests do not see each other's data.
    std::vector<std::string> With(std::vector<std::string> extra) const {
        extra.insert(extra.begin(),
                     {"--store", "sqlite:" + (_directory.Path() / "lb.sqlite3").string(), "--board",
                      _board.PrivateCode + ":" + _board.PublicCode});
        return extra;
    }
    // The name goes into the path unchanged, so a caller has to escape it first, as in "a%7cb".
    std::string Add(const std::string& name, int score) const {
        return "/lb/" + _board.PrivateCode + "/add/" + name + "/" + std::to_string(score);
    }
    std::string Top() const { return "/lb/" + _board.PublicCode + "/pipe/0/100"; }
    // Raw text, so that several requests can go out in one send. Each header passed in must end
    // with its own line break; the last one added here is the blank line that closes the header
    // block.
    static std::string Request(const std::string& target, const std::string& headers = "") {
        return "GET " + target + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n";
    }

    TempDirectory _directory;
    const server::Board _board = server::BoardCodes::Generate();
};

TEST_F(ServerOperationsTest, BehindATrustedProxyAddsArePacedPerForwardedClient) {
    // One add per client, then none for 100 s: however slowly a loaded machine sends them,
    // the refill cannot let another through during the test.
    ServerProcess server(_directory.Path(), With({"--add-rate", "0.01", "--trusted-proxy",
                                                  "10.0.0.0/8", "--trusted-proxy", "127.0.0.1"}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection proxy(server.Port);
    int allowed = 0;
    for (int i = 0; i < 5; ++i) {
        proxy.SendRaw(Request(Add("Same" + std::to_string(i), 1),
                              "X-Forwarded-For: 6.6.6.6, 198.51.100.1, 10.0.0.2\r\n"));
        allowed += proxy.ReadReply().Status == 200 ? 1 : 0;
    }
    EXPECT_EQ(allowed, 1);
    for (int i = 0; i < 5; ++i) {
        proxy.SendRaw(Request(Add("Other" + std::to_string(i), 1),
                              "X-Forwarded-For: 198.51.100." + std::to_string(10 + i) + "\r\n"));
        EXPECT_EQ(proxy.ReadReply().Status, 200) << i;
    }
    // Stopped before the log is read, so that the request lines have been written by then.
    server.Stop(SIGTERM);
    // The line names the forwarded client, not the proxy's address, and shows *** in place of the
    // board code.
    EXPECT_NE(server.Log().find(" 198.51.100.1 GET /lb/***/add/Same0/1 200"), std::string::npos)
        << server.Log();
}

TEST_F(ServerOperationsTest, AForeignTransferCodingIsRefusedAndEndsTheConnection) {
    ServerProcess server(_directory.Path(), With({}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection smuggler(server.Port);
    // Both requests leave in one send. The server cannot tell where the first body ends, so it
    // must not treat the bytes after it as a second request.
    smuggler.SendRaw(Request("/healthz", "Transfer-Encoding: xchunked\r\n") +
                     Request(Add("Smuggled", 5)));
    EXPECT_EQ(smuggler.ReadReply().Status, 400);
    EXPECT_TRUE(smuggler.ClosedByPeer());
    // The same arrangement with a coding the server knows. The "0" chunk and blank line are an
    // empty body, so the add behind it is a real request and is answered.
    HttpConnection chunked(server.Port);
    chunked.SendRaw(Request("/healthz", "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n" +
                    Request(Add("Plain", 5)));
    EXPECT_EQ(chunked.ReadReply().Status, 200);
    EXPECT_EQ(chunked.ReadReply().Body, "stored\n");
    const std::string top = HttpGet(server.Port, Top()).Body;
    EXPECT_EQ(top.find("Smuggled"), std::string::npos) << top;
}

TEST_F(ServerOperationsTest, StoppingAnswersEveryRequestAlreadyReceived) {
    ServerProcess server(_directory.Path(), With({}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection pipelined(server.Port);
    // Waiting for one reply makes sure the server has accepted this connection before it is told
    // to stop. The idle one gets the same treatment.
    ASSERT_EQ(pipelined.Get("/healthz").Status, 200);
    HttpConnection idle(server.Port);
    ASSERT_EQ(idle.Get("/healthz").Status, 200);
    pipelined.SendRaw(Request(Add("Ann", 5)) + Request(Add("Bob", 6)) + Request("/healthz"));
    // No reply is awaited here, so this connection may not even be accepted yet when the signal
    // arrives.
    HttpConnection fresh(server.Port);
    fresh.SendRaw(Request(Add("Cy", 7)));
    // Returns the exit status, so the process has ended by now and the replies below come out of
    // what the sockets had already received.
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    // Replies come in the order of the three pipelined requests, and only then the close.
    EXPECT_EQ(pipelined.ReadReply().Body, "stored\n");
    EXPECT_EQ(pipelined.ReadReply().Body, "stored\n");
    EXPECT_EQ(pipelined.ReadReply().Body, "ok\n");
    EXPECT_TRUE(pipelined.ClosedByPeer());
    EXPECT_EQ(fresh.ReadReply().Body, "stored\n");
    EXPECT_TRUE(idle.ClosedByPeer());
}

TEST_F(ServerOperationsTest, AtTheConnectionCapTheIdleLongestMakeRoom) {
    ServerProcess server(_directory.Path(), With({"--max-connections", "8", "--threads", "1"}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    std::vector<std::unique_ptr<HttpConnection>> connections;
    for (int i = 0; i < 12; ++i) {
        connections.push_back(std::make_unique<HttpConnection>(server.Port));
        // Each connection is used once, right after it opens, so the order of opening is also the
        // order of idleness.
        ASSERT_EQ(connections.back()->Get("/healthz").Status, 200) << i;
    }
    // With a cap of 8, connections 8 to 11 each push out the one idle longest, which are 0 to 3 in
    // turn. The other eight must still answer.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(connections[i]->ClosedByPeer()) << i;
    }
    for (int i = 4; i < 12; ++i) {
        EXPECT_EQ(connections[i]->Get("/healthz").Status, 200) << i;
    }
}

TEST_F(ServerOperationsTest, AFloodOfIdleConnectionsPastTheFileLimitLeavesTheServiceAnswering) {
    // Tells the test which port the server got, since it is asked to listen on port 0.
    const auto portFile = _directory.Path() / "port";
    // The shell lowers its own file limit, which the server inherits. The first argument after the
    // script becomes $0, here the server's path, and the rest become $@. exec replaces the shell,
    // so the child process is the server itself and not a shell around it.
    std::vector<std::string> arguments = {"/bin/sh",
                                          "-c",
                                          "ulimit -n 128 && exec \"$0\" \"$@\"",
                                          LEADERBOARD_SERVER_PATH,
                                          "--listen",
                                          "127.0.0.1:0",
                                          "--port-file",
                                          portFile.string()};
    for (const std::string& argument : With({"--threads", "2"})) {
        arguments.push_back(argument);
    }
    ChildProcess server(arguments, _directory.Path() / "server.log");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(portFile); }))
        << ReadWholeFile(_directory.Path() / "server.log");
    const int port = std::stoi(ReadWholeFile(portFile));
    std::vector<std::unique_ptr<HttpConnection>> flood;
    // More than twice as many connections as the 128 files the server may open, and none of them
    // sends anything.
    for (int i = 0; i < 300; ++i) {
        flood.push_back(std::make_unique<HttpConnection>(port));
    }
    for (int i = 0; i < 5; ++i) {
        // New clients must get in while the whole flood is still held open by the vector.
        EXPECT_EQ(HttpGet(port, "/healthz").Status, 200) << i;
        EXPECT_EQ(HttpGet(port, Add("Ann", i)).Status, 200) << i;
    }
}

TEST_F(ServerOperationsTest, MetricsOnTheirOwnAddressAndARotatedAccessLog) {
    const auto log = _directory.Path() / "access.log";
    // On a port the kernel picks, which the server names: a port found free beforehand may be
    // taken by another test's socket before the server binds it.
    ServerProcess server(_directory.Path(),
                         With({"--metrics-listen", "127.0.0.1:0", "--access-log", log.string()}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    // Has to match the wording of the server's start message, because the port is read from the
    // text after it.
    constexpr std::string_view kMetricsOn = ", metrics on port ";
    ASSERT_TRUE(WaitUntil([&] { return server.Log().find(kMetricsOn) != std::string::npos; }))
        << server.Log();
    const std::string started = server.Log();
    // stoi stops at the first character that is not a digit, so the rest of the log does no harm.
    const int metricsPort = std::stoi(started.substr(started.find(kMetricsOn) + kMetricsOn.size()));
    HttpConnection client(server.Port);
    // Three adds, one stored, one kept and one refused for its bar, then one read. The metrics
    // below therefore show two adds with 200, one with 400, and a duration count of 3.
    client.Get(Add("Ann", 5));
    client.Get(Add("Ann", 4));
    client.Get(Add("a%7cb", 4));
    client.Get(Top());
    // Metrics have their own port and are not served on the public one.
    EXPECT_EQ(client.Get("/metrics").Status, 404);
    const std::string metrics = HttpGet(metricsPort, "/metrics").Body;
    // Each expected line ends with its line break, so a value of 1 cannot match 10 or 12. One open
    // connection means the client's; the one fetching the metrics is not counted.
    for (const char* line :
         {"leaderboard_http_requests_total{route=\"add\",status=\"200\"} 2\n",
          "leaderboard_http_requests_total{route=\"add\",status=\"400\"} 1\n",
          "leaderboard_http_requests_total{route=\"pipe\",status=\"200\"} 1\n",
          "leaderboard_http_request_duration_seconds_count{route=\"add\"} 3\n",
          "leaderboard_adds_total{outcome=\"stored\"} 1\n",
          "leaderboard_adds_total{outcome=\"kept\"} 1\n", "leaderboard_rate_limited_total 0\n",
          "leaderboard_store_errors_total 0\n", "leaderboard_open_connections 1\n"}) {
        EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
    }

    // The add and page lines must be in the file before it is renamed, or the checks on the
    // rotated file could run too early.
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(log).find("/pipe/") != std::string::npos; }));
    // The server still has the file open, so it keeps writing to the renamed one until the signal
    // makes it open the old path again.
    std::filesystem::rename(log, _directory.Path() / "access.log.1");
    server.Signal(SIGHUP);
    // The signal takes effect at some later moment, and a line may still go to the old file, so a
    // new request is sent on each try until one appears in the new file.
    ASSERT_TRUE(WaitUntil([&] {
        client.Get("/healthz");
        return ReadWholeFile(log).find("GET /healthz 200") != std::string::npos;
    }));
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    const std::string rotated = ReadWholeFile(_directory.Path() / "access.log.1");
    EXPECT_NE(rotated.find("GET /lb/***/add/Ann/5 200 7 "), std::string::npos) << rotated;
    EXPECT_EQ(rotated.find(_board.PrivateCode), std::string::npos);
    // With an access log file set, request lines go there and not into the server's own log.
    EXPECT_EQ(server.Log().find("GET /"), std::string::npos) << server.Log();
}

TEST_F(ServerOperationsTest, AnAccessLogThatIsOffWritesNoRequestLines) {
    ServerProcess server(_directory.Path(), With({"--access-log", "off"}));
    ASSERT_TRUE(server.Ready()) << server.Log();
    EXPECT_EQ(HttpGet(server.Port, Add("Ann", 5)).Status, 200);
    // Stopped first, so that a request line written late would still be found.
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_EQ(server.Log().find("GET /"), std::string::npos) << server.Log();
    // The server's own messages are still logged, so the missing request lines are not just due to
    // an empty log.
    EXPECT_NE(server.Log().find("leaderboard-server: stopped"), std::string::npos);
}

}  // namespace
