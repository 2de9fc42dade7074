/*
 * Loads a board page from a local server in headless Chromium and checks the resulting DOM. Scores
 * are added over HTTP with the private code, and the page is then opened with the public one. The
 * rows must stand from highest to lowest score, and a name that looks like markup must stay plain
 * text. The test is skipped where the browser is not installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "server/BoardCodes.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::HttpGet;
using sneaky::testing::ServerProcess;
using sneaky::testing::TempDirectory;

/// The page's DOM after a real browser has loaded it (and run whatever it would run).
std::string DumpDom(const std::string& url, const std::filesystem::path& profile) {
    // Chromium refuses to start as root with its sandbox on, hence the extra flag for user id 0.
    // The URL is quoted because the command goes through a shell.
    std::string command =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=" +
        profile.string() + (::geteuid() == 0 ? " --no-sandbox" : "") + " --dump-dom '" + url +
        "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string dom;
    std::array<char, 4096> buffer{};
    // fgets stops at a newline or after 4095 characters, so long lines arrive in pieces and are
    // joined here. If popen failed, the result stays empty and the row checks fail.
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        dom += buffer.data();
    }
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    return dom;
}

TEST(BoardPageBrowserTest, RowsShowInOrderAndNamesStayText) {
    if (!std::filesystem::exists("/usr/bin/chromium")) {
        GTEST_SKIP() << "chromium is not installed (scripts/bootstrap installs it)";
    }
    TempDirectory directory;
    const server::Board board = server::BoardCodes::Generate();
    ServerProcess server(directory.Path(),
                         {"--store", "sqlite:" + (directory.Path() / "lb.sqlite3").string(),
                          "--board", board.PrivateCode + ":" + board.PublicCode});
    ASSERT_TRUE(server.Ready()) << server.Log();
    const std::string add = "/lb/" + board.PrivateCode + "/add/";
    // The scores arrive as 83452, 90000 and 5, so the order on the page cannot simply be the order
    // of adding. In the names "+" stands for a space and %26 for "&".
    ASSERT_EQ(HttpGet(server.Port, add + "Second+%26+Co/83452").Status, 200);
    ASSERT_EQ(HttpGet(server.Port, add + "%3cimg+src%3dx+onerror%3dalert(1)%3e/90000").Status, 200);
    ASSERT_EQ(HttpGet(server.Port, add + "Third/5").Status, 200);

    const std::string dom =
        DumpDom("http://127.0.0.1:" + std::to_string(server.Port) + "/board/" + board.PublicCode,
                directory.Path() / "profile");
    // Scores are shown divided by 1000: 90000 as 90, 83452 as 83.452 and 5 as 0.005. A browser
    // writes "<" inside text as "&lt;", which proves the name was not parsed as a tag.
    const auto first = dom.find("<td>&lt;img src=x onerror=alert(1)&gt;</td><td>90</td>");
    const auto second = dom.find("<td>Second &amp; Co</td><td>83.452</td>");
    const auto third = dom.find("<td>Third</td><td>0.005</td>");
    // A missing row gives npos, the largest value, which could satisfy the order checks below, so
    // each row must be found first.
    ASSERT_NE(first, std::string::npos) << dom;
    ASSERT_NE(second, std::string::npos) << dom;
    ASSERT_NE(third, std::string::npos) << dom;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(dom.find("<img"), std::string::npos) << dom;
}

}  // namespace
