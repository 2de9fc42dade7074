#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using sneaky::testing::CannedResponse;
using sneaky::testing::LoopbackHttpServer;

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

}  // namespace
