/*
 * Checks how board codes are made, parsed, looked up and kept out of the request log. A board is a
 * pair of codes written PRIVATE:PUBLIC: either one opens the board, but only the private one
 * allows writing. Generated pairs are passed through Parse, a boards file and BoardDirectory, and
 * must come back unchanged. The log test then checks that request targets are masked before they
 * are written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "server/BoardCodes.h"
#include "server/BoardDirectory.h"
#include "server/RequestLog.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(BoardCodesTest, GeneratedCodesHaveTheirFormAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const server::Board board = server::BoardCodes::Generate();
        const server::Board parsed =
            server::BoardCodes::Parse(board.PrivateCode + ":" + board.PublicCode);
        EXPECT_EQ(parsed.PrivateCode, board.PrivateCode);
        EXPECT_EQ(parsed.PublicCode, board.PublicCode);
        // insert reports false for a code already in the set, so a repeated private code fails
        // here.
        EXPECT_TRUE(seen.insert(board.PrivateCode).second);
    }
    // The last three each break one rule: a private code of 43 characters instead of 44, a public
    // code with upper-case hex digits, and a private code containing "!".
    for (const char* bad :
         {"", "nocolon", "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy:9d2b7a41c6e03f58b1d94ace",
          "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0:9D2B7A41C6E03F58B1D94ACE",
          "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy!:9d2b7a41c6e03f58b1d94ace"}) {
        EXPECT_THROW(server::BoardCodes::Parse(bad), server::BoardError) << bad;
    }
}

TEST(BoardCodesTest, ABoardsFileSkipsCommentsAndNamesItsBadLine) {
    const sneaky::testing::TempDirectory directory;
    const server::Board a = server::BoardCodes::Generate();
    const server::Board b = server::BoardCodes::Generate();
    const auto path = directory.Path() / "boards";
    std::ofstream(path) << "# our boards\n\n  " << a.PrivateCode << ":" << a.PublicCode << "  \r\n"
                        << b.PrivateCode << ":" << b.PublicCode << "\n";
    const auto boards = server::BoardCodes::ReadFile(path);
    ASSERT_EQ(boards.size(), 2U);
    EXPECT_EQ(boards[0].PublicCode, a.PublicCode);
    EXPECT_EQ(boards[1].PrivateCode, b.PrivateCode);

    std::ofstream(path, std::ios::app) << a.PrivateCode << "\n";
    try {
        server::BoardCodes::ReadFile(path);
        // Without this line, a ReadFile that accepted the bad line would let the test pass.
        ADD_FAILURE() << "a bad line was taken";
    } catch (const server::BoardError& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ":5: a board is PRIVATE:PUBLIC");
    }
    // The two equal boards are not neighbours, so comparing only adjacent entries would miss them.
    EXPECT_THROW(server::BoardCodes::CheckDistinct({a, b, a}), server::BoardError);
}

TEST(BoardCodesTest, ACodeOpensOnlyItsBoardAndOnlyThePrivateOneWrites) {
    const server::Board a = server::BoardCodes::Generate();
    const server::Board b = server::BoardCodes::Generate();
    const server::BoardDirectory boards({a, b});
    EXPECT_EQ(boards.Lookup(a.PrivateCode)->Opened->PublicCode, a.PublicCode);
    EXPECT_TRUE(boards.Lookup(a.PrivateCode)->CanWrite);
    EXPECT_EQ(boards.Lookup(b.PublicCode)->Opened->PublicCode, b.PublicCode);
    EXPECT_FALSE(boards.Lookup(b.PublicCode)->CanWrite);
    // Lookup must match whole codes: neither the first 43 characters of a private code nor a
    // public code with one more digit opens a board.
    EXPECT_FALSE(boards.Lookup(a.PrivateCode.substr(0, 43)));
    EXPECT_FALSE(boards.Lookup(a.PublicCode + "0"));
    EXPECT_FALSE(boards.Lookup(""));
}

TEST(RequestLogTest, CodesNeverReachTheLog) {
    const std::string privateCode = "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0";
    const std::string publicCode = "9d2b7a41c6e03f58b1d94ace";
    // The segment after the first is masked whether or not it is a real code, as "wrong-guess"
    // shows. A query is dropped whole because it can carry a code, and blanks and control
    // characters are percent-encoded.
    const std::pair<std::string, std::string> cases[] = {
        {"/lb/" + privateCode + "/add/Tom+%26+Jo/83452", "/lb/***/add/Tom+%26+Jo/83452"},
        {"/lb/" + publicCode + "/pipe/0/10?k=" + privateCode, "/lb/***/pipe/0/10"},
        {"/board/" + publicCode, "/board/***"},
        {"/lb/wrong-guess/add/x/1", "/lb/***/add/x/1"},
        {"//lb/" + privateCode + "/add", "//lb/***/add"},
        {"/x/" + publicCode, "/x/***"},
        {"/healthz", "/healthz"},
        {"/a b\x01", "/a%20b%01"},
    };
    for (const auto& [target, logged] : cases) {
        EXPECT_EQ(server::RequestLog::MaskedTarget(target), logged);
    }
}

}  // namespace
