/*
 * Drives the request handler directly, with no sockets, once over a SQLite store and once over a
 * Redis store, and expects the same answers from both. A test sends targets through Get to the
 * handler, which changes the store, and then reads the board back through routes such as pipe,
 * json, rank and around. Time comes from counters in the fixture, so tie order, stored times and
 * pacing can be predicted exactly. Requests within a test build on each other, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/BoardCodes.h"
#include "server/BoardViews.h"
#include "server/RequestHandler.h"
#include "server/redis/RedisStore.h"
#include "server/sqlite/SqliteStore.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::RedisProcess;
using sneaky::testing::TempDirectory;

// First value of the fake wall clock. Expected times are written as this plus the number of
// earlier clock reads.
constexpr std::int64_t StartMs = 1766000000000;

/// One request of the table: "{P}" stands for the board's private code, "{U}" for its public
/// code, "{Q}" for the other board's private code.
struct Step {
    // Path as a client would send it, still percent-encoded, with the code markers not yet filled
    // in.
    std::string Target;
    int Status;
    // Compared in full, including the final newline.
    std::string Body;
};

// The steps run top to bottom on one board, and FinalTopTen is the state they leave, so a new or
// moved add can change later answers and the ranking. Example: Dee first adds 80000, then reaches
// 83452 after Cy and Abe did, and so ranks behind both although the three scores are equal.
const std::vector<Step>& Table() {
    // Several rows sit right at a limit. The accepted alphabet name is 26 letters plus 6 digits,
    // 32 bytes, and its refused twin has one more digit; 2147483647 is accepted and 2147483648 is
    // not. Among the names that are not UTF-8, %c0%af is an overlong form, %ed%a0%80 a surrogate,
    // and %c3 a sequence cut off before its second byte.
    static const std::vector<Step> steps = {
        // Keep the best per name; a lower or equal score changes nothing.
        {"/lb/{P}/add/Tom+%26+Jo/83452", 200, "stored\n"},
        {"/lb/{P}/add/Ann/90000", 200, "stored\n"},
        {"/lb/{P}/add/Ann/100", 200, "kept\n"},
        {"/lb/{P}/add/Ann/90000", 200, "kept\n"},
        // Ties rank by who reached the score first, not by name.
        {"/lb/{P}/add/Cy/83452", 200, "stored\n"},
        {"/lb/{P}/add/Abe/83452", 200, "stored\n"},
        {"/lb/{P}/add/Tom+%26+Jo/95000", 200, "stored\n"},
        {"/lb/{P}/add/Dee/80000", 200, "stored\n"},
        {"/lb/{P}/add/Dee/83452", 200, "stored\n"},
        // Edges that are fine: the largest score, zero, 32 bytes, UTF-8, escapes of either case.
        {"/lb/{P}/add/Big/2147483647", 200, "stored\n"},
        {"/lb/{P}/add/Zero/0", 200, "stored\n"},
        {"/lb/{P}/add/abcdefghijklmnopqrstuvwxyz012345/7", 200, "stored\n"},
        {"/lb/{P}/add/M%C3%A8o+%c3%9a/6", 200, "stored\n"},
        // Codes: the public one cannot write, a wrong one opens nothing; the other board is apart.
        {"/lb/{U}/add/Eve/999999", 403, "forbidden\n"},
        {"/lb/Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0/add/Eve/999999", 403, "forbidden\n"},
        {"/lb/{P}x/pipe/0/10", 403, "forbidden\n"},
        {"/lb/{Q}/add/Other/500000", 200, "stored\n"},
        // A wrong code hears nothing about the rest of the request.
        {"/lb/nope/add/%7c/-1", 403, "forbidden\n"},
        // Bad input stores nothing.
        {"/lb/{P}/add//5", 400, "name is empty\n"},
        {"/lb/{P}/add/abcdefghijklmnopqrstuvwxyz0123456/5", 400, "name is over 32 bytes\n"},
        {"/lb/{P}/add/a%7cb/5", 400, "name has a vertical bar\n"},
        {"/lb/{P}/add/a%0ab/5", 400, "name has a control character\n"},
        {"/lb/{P}/add/a%0db/5", 400, "name has a control character\n"},
        {"/lb/{P}/add/a%00b/5", 400, "name has a control character\n"},
        {"/lb/{P}/add/a%1bb/5", 400, "name has a control character\n"},
        {"/lb/{P}/add/a%7fb/5", 400, "name has a control character\n"},
        {"/lb/{P}/add/a%ffb/5", 400, "name is not UTF-8\n"},
        {"/lb/{P}/add/a%c0%afb/5", 400, "name is not UTF-8\n"},
        {"/lb/{P}/add/a%ed%a0%80b/5", 400, "name is not UTF-8\n"},
        {"/lb/{P}/add/a%c3/5", 400, "name is not UTF-8\n"},
        {"/lb/{P}/add/Ann%e2%80%aennA/5", 400, "name has a bidirectional control\n"},
        {"/lb/{P}/add/+%e2%80%8b+/5", 400, "name is blank\n"},
        {"/lb/{P}/add/a%zzb/5", 400, "name has a bad escape\n"},
        {"/lb/{P}/add/a%4/5", 400, "name has a bad escape\n"},
        {"/lb/{P}/add/Neg/-5", 400, "score is negative\n"},
        {"/lb/{P}/add/Huge/2147483648", 400, "score is over 2147483647\n"},
        {"/lb/{P}/add/Plus/+5", 400, "score is not a number\n"},
        {"/lb/{P}/add/Frac/5.5", 400, "score is not a number\n"},
        {"/lb/{P}/add/Hex/0x10", 400, "score is not a number\n"},
        {"/lb/{P}/add/Empty/", 400, "score is not a number\n"},
        {"/lb/{U}/pipe/a/10", 400, "start is not a number\n"},
        {"/lb/{U}/pipe/0/-1", 400, "count is not a number\n"},
        {"/lb/{U}/pipe/0/101", 400, "count is over 100\n"},
        {"/lb/{U}/pipe/0", 404, "not found\n"},
        {"/lb/{U}/remove/Ann/1", 404, "not found\n"},
        {"/elsewhere", 404, "not found\n"},
    };
    return steps;
}

/// The final ranking, without the times.
constexpr const char* FinalTopTen =
    "Big|2147483647\n"
    "Tom & Jo|95000\n"
    "Ann|90000\n"
    "Cy|83452\n"
    "Abe|83452\n"
    "Dee|83452\n"
    "abcdefghijklmnopqrstuvwxyz012345|7\n"
    "M\xc3\xa8o \xc3\x9a|6\n"
    "Zero|0\n";

// Fills in the codes, replacing the first occurrence of each marker. Text next to a marker stays,
// so "/lb/{P}x/pipe/0/10" turns into the private code with an extra "x", which must open nothing.
std::string Substitute(std::string target, const server::Board& board, const server::Board& other) {
    for (const auto& [marker, code] : {std::pair{"{P}", board.PrivateCode},
                                       {"{U}", board.PublicCode},
                                       {"{Q}", other.PrivateCode}}) {
        if (const auto at = target.find(marker); at != std::string::npos) {
            // 3 is the length of each marker, such as "{P}"; a longer marker would need another
            // number here.
            target.replace(at, 3, code);
        }
    }
    return target;
}

/// "name|score" lines of a pipe body.
std::string WithoutTimes(const std::string& body) {
    std::string out;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        // Cuts at the last bar, so "Ann|500|time" becomes "Ann|500" and a rank line
        // "3|Cy|400|time" keeps its rank. Names cannot hold a bar, as the handler refuses them. A
        // line without any bar is kept whole, because rfind then gives npos.
        out += line.substr(0, line.rfind('|')) + "\n";
    }
    return out;
}

// The parameter names the store. SQLite gets a new file for each test, while the Redis process is
// shared by the whole suite, so there tests are kept apart by the board codes that each one
// generates for itself.
class RequestTableTest : public ::testing::TestWithParam<std::string> {
protected:
    // Starts one Redis for the suite. Without the binary _redis stays null, which makes the Redis
    // variants skip while the SQLite ones still run.
    static void SetUpTestSuite() {
        if (RedisProcess::Binary()) {
            _redisDirectory = std::make_unique<TempDirectory>();
            _redis = std::make_unique<RedisProcess>(_redisDirectory->Path(), false);
        }
    }
    static void TearDownTestSuite() {
        // The process goes before the directory it works in.
        _redis.reset();
        _redisDirectory.reset();
    }

    void SetUp() override {
        if (GetParam() == "sqlite") {
            _store = std::make_unique<server::SqliteStore>(_directory.Path() / "lb.sqlite3");
        } else {
            if (!_redis) {
                GTEST_SKIP() << "redis-server is not installed (scripts/bootstrap installs it)";
            }
            // Checked here and not at suite start, so a Redis that did not come up fails the tests
            // that need it and leaves the SQLite ones alone.
            ASSERT_TRUE(_redis->Ready()) << "redis-server did not start";
            _store = std::make_unique<server::RedisStore>("127.0.0.1", _redis->Port);
        }
        _handler = std::make_unique<server::RequestHandler>(_boards, *_store, _limiter, Clock());
    }

    /// Each call a millisecond later, so that every add has its own time.
    server::HandlerClock Clock() {
        // The wall clock moves with each read, the steady one only when a test changes
        // _steadySeconds. Both lambdas capture the fixture, so a handler given this clock must not
        // outlive it.
        return server::HandlerClock{[this] { return StartMs + _ticks++; },
                                    [this] { return _steadySeconds; }};
    }

    // Sends one request and leaves Method at its default, which the handler takes as a GET. The
    // default client is loopback, which is exempt from pacing; from another address the table's
    // adds would soon be answered with 429.
    server::Response Get(const std::string& target, const std::string& client = "127.0.0.1") {
        server::Request request;
        request.Target = target;
        request.ClientAddress = client;
        return _handler->Handle(request);
    }

    const server::Board _board = server::BoardCodes::Generate();
    const server::Board _other = server::BoardCodes::Generate();
    // Built from the two boards above, so it has to be declared after them.
    const server::BoardDirectory _boards{{_board, _other}};
    // Lets two adds from one address through at the same steady time and refuses the third.
    server::AddRateLimiter _limiter{2};
    std::int64_t _ticks = 0;
    double _steadySeconds = 100;
    TempDirectory _directory;
    std::unique_ptr<server::ScoreStore> _store;
    // Declared after the boards, limiter, counters and store it works with, so it is destroyed
    // before them.
    std::unique_ptr<server::RequestHandler> _handler;

    // Static, as the suite-level set-up and tear-down have no fixture object to keep them in.
    static inline std::unique_ptr<TempDirectory> _redisDirectory;
    static inline std::unique_ptr<RedisProcess> _redis;
};

TEST_P(RequestTableTest, EachRequestAnswersAndStoresAsListed) {
    for (const Step& step : Table()) {
        const auto response = Get(Substitute(step.Target, _board, _other));
        EXPECT_EQ(response.Status, step.Status) << step.Target;
        EXPECT_EQ(response.Body, step.Body) << step.Target;
    }
    const std::string pipe = "/lb/" + _board.PublicCode + "/pipe/";
    EXPECT_EQ(WithoutTimes(Get(pipe + "0/10").Body), FinalTopTen);
    // The private code reads the same page as the public one.
    EXPECT_EQ(Get("/lb/" + _board.PrivateCode + "/pipe/0/10").Body, Get(pipe + "0/10").Body);
    // Start counts from 0: Big, Tom & Jo and Ann are 0 to 2, so two entries from 3 are Cy and Abe.
    EXPECT_EQ(WithoutTimes(Get(pipe + "3/2").Body), "Cy|83452\nAbe|83452\n");
    // The board has nine entries, so index 8 is the last. A count reaching past the end gives what
    // is there, and a start at the end gives an empty body.
    EXPECT_EQ(WithoutTimes(Get(pipe + "8/10").Body), "Zero|0\n");
    EXPECT_EQ(Get(pipe + "9/10").Body, "");
    EXPECT_EQ(Get(pipe + "0/0").Body, "");
    // The other board holds just its own entry, so nothing leaked across from the long list of
    // adds.
    EXPECT_EQ(WithoutTimes(Get("/lb/" + _other.PublicCode + "/pipe/0/10").Body), "Other|500000\n");
}

TEST_P(RequestTableTest, AnEntryKeepsTheTimeItsScoreWasFirstReached) {
    Get("/lb/" + _board.PrivateCode + "/add/Ann/500");
    Get("/lb/" + _board.PrivateCode + "/add/Ann/400");
    // Equals the best score but comes two ticks after the first add. The time must remain that of
    // the first, StartMs, not StartMs + 2.
    Get("/lb/" + _board.PrivateCode + "/add/Ann/500");
    const auto json = Get("/lb/" + _board.PublicCode + "/json/0/10");
    EXPECT_EQ(json.ContentType, "application/json");
    EXPECT_EQ(json.Body, "[{\"name\":\"Ann\",\"reachedAt\":\"" +
                             server::BoardViews::IsoTime(StartMs) + "\",\"score\":500}]\n");
    EXPECT_EQ(Get("/lb/" + _board.PublicCode + "/pipe/0/10").Body,
              "Ann|500|" + server::BoardViews::IsoTime(StartMs) + "\n");
}

TEST_P(RequestTableTest, AddsArePacedPerAddressExceptLoopback) {
    const std::string add = "/lb/" + _board.PrivateCode + "/add/";
    EXPECT_EQ(Get(add + "A/1", "203.0.113.7").Status, 200);
    EXPECT_EQ(Get(add + "A/2", "203.0.113.7").Status, 200);
    const auto refused = Get(add + "A/3", "203.0.113.7");
    EXPECT_EQ(refused.Status, 429);
    // The wait in seconds, as text; the steady clock is moved by just that much further down.
    EXPECT_EQ(refused.RetryAfter, "1");
    // Another address has its own allowance, untouched by the refusal above.
    EXPECT_EQ(Get(add + "B/1", "203.0.113.8").Status, 200);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Get(add + "L/" + std::to_string(i), "127.0.0.1").Status, 200);
        EXPECT_EQ(Get(add + "L6/" + std::to_string(i), "::1").Status, 200);
    }
    // Moves the limiter's time without sleeping.
    _steadySeconds += 1;
    EXPECT_EQ(Get(add + "A/4", "203.0.113.7").Status, 200);
    // L and L6 both end on 9, and L reached it one request earlier, so it ranks first. A shows 4,
    // the add accepted after the wait.
    EXPECT_EQ(WithoutTimes(Get("/lb/" + _board.PublicCode + "/pipe/0/10").Body),
              "L|9\nL6|9\nA|4\nB|1\n");
}

TEST_P(RequestTableTest, HeadReadsAsGetButNeverAdds) {
    // Get cannot be used here, since it leaves Method at its default.
    const auto head = [&](const std::string& target) {
        server::Request request;
        request.Method = "HEAD";
        request.Target = target;
        return _handler->Handle(request);
    };
    Get("/lb/" + _board.PrivateCode + "/add/Ann/500");
    const auto refused = head("/lb/" + _board.PrivateCode + "/add/Bob/900");
    EXPECT_EQ(refused.Status, 405);
    // The decltype builds the expected list in the same type as Headers, so the comparison also
    // fails on an extra header.
    EXPECT_EQ(refused.Headers, (decltype(refused.Headers){{"Allow", "GET"}}));
    const std::string top = "/lb/" + _board.PublicCode + "/pipe/0/10";
    // The handler fills in the body for HEAD just as for GET.
    EXPECT_EQ(head(top).Body, Get(top).Body);
    EXPECT_EQ(WithoutTimes(Get(top).Body), "Ann|500\n");
}

TEST_P(RequestTableTest, RanksAndTheirNeighbours) {
    const std::string add = "/lb/" + _board.PrivateCode + "/add/";
    // The order sets the times: Bob and Cy both have 400 and Bob comes first, so he ranks second
    // and Cy third.
    for (const std::string entry : {"Ann/500", "Bob/400", "Cy/400", "Dee/300", "Eve/100"}) {
        ASSERT_EQ(Get(add + entry).Status, 200) << entry;
    }
    const std::string read = "/lb/" + _board.PublicCode;
    const auto rank = Get(read + "/rank/Cy");
    EXPECT_EQ(rank.Status, 200);
    // Cy's was the third add, and each add reads the clock once, hence StartMs + 2. The line
    // starts with the rank, counted from 1.
    EXPECT_EQ(rank.Body, "3|Cy|400|" + server::BoardViews::IsoTime(StartMs + 2) + "\n");
    // Around takes up to n entries on each side of the name and stops at the ends of the board.
    // Ann with n = 2 has nobody above her, so three lines come back, not five.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/rank/Bob", "2|Bob|400\n"},
        {"/around/Cy/1", "2|Bob|400\n3|Cy|400\n4|Dee|300\n"},
        {"/around/Ann/2", "1|Ann|500\n2|Bob|400\n3|Cy|400\n"},
        {"/around/Eve/10", "1|Ann|500\n2|Bob|400\n3|Cy|400\n4|Dee|300\n5|Eve|100\n"},
        {"/around/Dee/0", "4|Dee|300\n"},
    };
    for (const auto& [path, lines] : cases) {
        EXPECT_EQ(WithoutTimes(Get(read + path).Body), lines) << path;
    }
    EXPECT_EQ(Get("/lb/" + _board.PrivateCode + "/rank/Ann").Status, 200);
    EXPECT_EQ(Get(read + "/rank/Nobody").Body, "no such name\n");
    EXPECT_EQ(Get(read + "/rank/Nobody").Status, 404);
    EXPECT_EQ(Get(read + "/around/Nobody/3").Status, 404);
    // The name exists, but on the first board; ranks are looked up per board.
    EXPECT_EQ(Get("/lb/" + _other.PublicCode + "/rank/Ann").Status, 404);
    EXPECT_EQ(Get(read + "/around/Cy/11").Body, "n is over 10\n");
    EXPECT_EQ(Get(read + "/around/Cy/-1").Body, "n is not a number\n");
    EXPECT_EQ(Get(read + "/rank/a%zz").Body, "name has a bad escape\n");
    EXPECT_EQ(Get("/lb/nope/rank/Ann").Status, 403);
}

TEST_P(RequestTableTest, ModerationTakesThePrivateCode) {
    const std::string add = "/lb/" + _board.PrivateCode + "/add/";
    for (const std::string entry : {"Ann/500", "Bob/400", "Tom+%26+Jo/300"}) {
        ASSERT_EQ(Get(add + entry).Status, 200) << entry;
    }
    // The same name on the other board, so that a delete or clear reaching too far would show in
    // the check near the end.
    Get("/lb/" + _other.PrivateCode + "/add/Ann/900");
    const std::string mod = "/lb/" + _board.PrivateCode;
    const std::string top = "/lb/" + _board.PublicCode + "/pipe/0/10";
    EXPECT_EQ(WithoutTimes(Get(top).Body), "Ann|500\nBob|400\nTom & Jo|300\n");

    EXPECT_EQ(Get("/lb/" + _board.PublicCode + "/delete/Ann").Status, 403);
    server::Request head;
    head.Method = "HEAD";
    head.Target = mod + "/delete/Ann";
    EXPECT_EQ(_handler->Handle(head).Status, 405);
    EXPECT_EQ(Get(mod + "/delete/Ann").Body, "deleted\n");
    // Deleting a name that is no longer there is a 404, so a repeated delete can be told from the
    // first.
    EXPECT_EQ(Get(mod + "/delete/Ann").Status, 404);
    EXPECT_EQ(Get(mod + "/delete/Tom+%26+Jo").Body, "deleted\n");
    EXPECT_EQ(WithoutTimes(Get(top).Body), "Bob|400\n");
    // Bob was second behind Ann; with her gone his rank line starts with "1|".
    EXPECT_EQ(Get("/lb/" + _board.PublicCode + "/rank/Bob").Body.substr(0, 2), "1|");

    // Clearing needs a confirm parameter equal to this board's public code. These lack it in turn:
    // no query, an empty value, the private code, the other board's public code, and a wrong
    // parameter name.
    for (const std::string& refused : std::vector<std::string>{
             "/clear", "/clear?confirm=", "/clear?confirm=" + _board.PrivateCode,
             "/clear?confirm=" + _other.PublicCode, "/clear?confirmed=" + _board.PublicCode}) {
        EXPECT_EQ(Get(mod + refused).Status, 400) << refused;
    }
    // The right confirmation does not help when the path carries the public code, which may only
    // read.
    EXPECT_EQ(Get("/lb/" + _board.PublicCode + "/clear?confirm=" + _board.PublicCode).Status, 403);
    EXPECT_EQ(WithoutTimes(Get(top).Body), "Bob|400\n");
    // confirm is found behind another parameter. The answer counts the removed entries, and only
    // Bob was left.
    EXPECT_EQ(Get(mod + "/clear?x=1&confirm=" + _board.PublicCode).Body, "cleared 1\n");
    EXPECT_EQ(Get(top).Body, "");
    EXPECT_EQ(WithoutTimes(Get("/lb/" + _other.PublicCode + "/pipe/0/10").Body), "Ann|900\n");
    // Lower than the 400 Bob had before. "stored" and not "kept" shows that clearing also forgot
    // his old best.
    EXPECT_EQ(Get(add + "Bob/10").Body, "stored\n");
    EXPECT_EQ(WithoutTimes(Get(top).Body), "Bob|10\n");
}

TEST_P(RequestTableTest, AddsAboveTheMaximumAreRefused) {
    server::HandlerSettings settings;
    settings.MaxScore = 1800000;
    // A second handler over the same store, so what it stores can be read back through the
    // fixture's own handler.
    server::RequestHandler capped(_boards, *_store, _limiter, Clock(), settings);
    server::Request request;
    request.Target = "/lb/" + _board.PrivateCode + "/add/Ann/1800001";
    EXPECT_EQ(capped.Handle(request).Body, "score is over 1800000\n");
    request.Target = "/lb/" + _board.PrivateCode + "/add/Ann/1800000";
    // The maximum itself is allowed; refusal starts one above it.
    EXPECT_EQ(capped.Handle(request).Body, "stored\n");
    EXPECT_EQ(WithoutTimes(Get("/lb/" + _board.PublicCode + "/pipe/0/10").Body), "Ann|1800000\n");
}

// The parameter doubles as the test name's suffix, so it may hold just letters, digits and
// underscores. SetUp takes any value other than "sqlite" to mean Redis.
INSTANTIATE_TEST_SUITE_P(Stores, RequestTableTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

}  // namespace
