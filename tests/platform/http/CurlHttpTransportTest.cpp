#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::CannedResponse;
using sneaky::testing::ChildProcess;
using sneaky::testing::LoopbackHttpServer;
using sneaky::testing::ReadWholeFile;
using sneaky::testing::TempDirectory;
using sneaky::testing::WaitUntil;

using sneaky::testing::kPatientLimits;

// Polls as frames would until the request's result comes, or the patient time limit is well
// past.
std::optional<engine::HttpResult> PollFor(platform::http::CurlHttpTransport& http,
                                          engine::HttpRequestId id) {
    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::seconds(static_cast<int>(2 * kPatientLimits.RequestTimeout));
    while (std::chrono::steady_clock::now() < giveUp) {
        http.Poll();
        if (auto result = http.TakeResult(id)) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// The transfer runs on the transport's own thread, but what it got is handed out only after a
// Poll (the routines phase), and once.
TEST(CurlHttpTransport, ResultsComeOutOfPollOnlyAndOnce) {
    LoopbackHttpServer server([](const std::string&) { return CannedResponse{200, "OK", "hi"}; });
    platform::http::CurlHttpTransport http(kPatientLimits);
    const engine::HttpRequestId id = http.Get(server.Url() + "/lb/x");
    while (server.Paths().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(http.TakeResult(id));
    const auto result = PollFor(http, id);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, 200);
    EXPECT_EQ(result->Body, "hi");
    EXPECT_EQ(result->Error, "");
    http.Poll();
    EXPECT_FALSE(http.TakeResult(id));
}

// A cancelled request never reports, even when it ends; one to a silent server ends by the
// time limit; the transport goes at once with requests still running.
TEST(CurlHttpTransport, CancelledRequestsStaySilentAndSilentServersTimeOut) {
    LoopbackHttpServer silent([](const std::string&) { return CannedResponse{}; }, true);
    platform::http::CurlHttpTransport http({1.0f, 2.0f});
    const engine::HttpRequestId cancelled = http.Get(silent.Url() + "/a");
    const engine::HttpRequestId waited = http.Get(silent.Url() + "/b");
    http.Cancel(cancelled);
    const auto result = PollFor(http, waited);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, 0);
    EXPECT_NE(result->Error, "");
    EXPECT_FALSE(http.TakeResult(cancelled));
    http.Get(silent.Url() + "/c");
}

TEST(CurlHttpTransport, ARefusedUrlFailsThroughPollToo) {
    platform::http::CurlHttpTransport http(kPatientLimits);
    const engine::HttpRequestId id = http.Get("ftp://127.0.0.1/x");
    EXPECT_FALSE(http.TakeResult(id));
    const auto result = PollFor(http, id);
    ASSERT_TRUE(result);
    EXPECT_NE(result->Error, "");
}

// The port an openssl s_server told it listens on ("ACCEPT 127.0.0.1:40123"), 0 until then.
int AcceptedPort(const std::filesystem::path& log) {
    const std::string text = ReadWholeFile(log);
    const auto line = text.find("ACCEPT 127.0.0.1:");
    return line == std::string::npos ? 0 : std::atoi(text.c_str() + line + 17);
}

// The certificate authorities are looked up in the system's store without loading all of it
// first; a server whose certificate none of them vouches for is still refused after the
// handshake, for that reason. The server picks its own port, so none can be taken before it.
TEST(CurlHttpTransport, AnHttpsServerNoSystemAuthorityVouchesForIsRefused) {
    TempDirectory dir;
    const std::string key = (dir.Path() / "key.pem").string();
    const std::string cert = (dir.Path() / "cert.pem").string();
    ChildProcess made({"/bin/sh", "-c",
                       "exec openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                       "-nodes -subj /CN=127.0.0.1 -days 1 -keyout " +
                           key + " -out " + cert},
                      dir.Path() / "req.log");
    ASSERT_EQ(made.Wait(), 0) << ReadWholeFile(dir.Path() / "req.log");
    const auto log = dir.Path() / "server.log";
    ChildProcess server(
        {"/bin/sh", "-c",
         "exec openssl s_server -www -accept 127.0.0.1:0 -key " + key + " -cert " + cert + " 1>&2"},
        log);
    ASSERT_TRUE(WaitUntil([&] { return AcceptedPort(log) != 0; })) << ReadWholeFile(log);

    const std::string url = "https://127.0.0.1:" + std::to_string(AcceptedPort(log)) + "/lb/";
    platform::http::CurlHttpTransport http(kPatientLimits);
    for (int request = 0; request < 2; ++request) {
        const auto result = PollFor(http, http.Get(url));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Status, 0);
        EXPECT_NE(result->Error.find("SSL certificate problem"), std::string::npos)
            << result->Error;
    }
}

}  // namespace
