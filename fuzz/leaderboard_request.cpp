// Any request target to the leaderboard service: the handler answers with a status it means,
// over a store in memory, and never crashes. Each input starts from an empty store, so that a
// failure replays from its input alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/AddRateLimiter.h"
#include "server/BoardDirectory.h"
#include "server/RequestHandler.h"
#include "server/ScoreStore.h"

namespace {

// The best score per (board, name), kept in memory; pages come in name order, which is all a
// fuzzer needs.
class MemoryStore final : public server::ScoreStore {
public:
    server::AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                           std::int64_t nowMs) override {
        // Indexing creates the board on first use, so a board nobody has added to reads as empty
        // instead of failing; the other methods rely on this too.
        auto& entries = _boards[board];
        const auto found = entries.find(name);
        // An equal score is kept as well, so the stored time stays that of the first add: with 50
        // stored, another 50 returns Kept and 51 replaces the entry.
        if (found != entries.end() && found->second.Score >= score) {
            return server::AddOutcome::Kept;
        }
        entries[name] = {name, score, nowMs};
        return server::AddOutcome::Stored;
    }
    std::vector<server::ScoreEntry> Top(const std::string& board, std::int64_t start,
                                        int count) override {
        std::vector<server::ScoreEntry> all;
        for (const auto& [name, entry] : _boards[board]) {
            all.push_back(entry);
        }
        std::vector<server::ScoreEntry> page;
        // A negative start, a start past the last entry or a count of zero or less gives an empty
        // page; a page that runs past the end is cut short.
        for (std::int64_t i = start; i >= 0 && i < static_cast<std::int64_t>(all.size()) &&
                                     static_cast<int>(page.size()) < count;
             ++i) {
            page.push_back(all[static_cast<std::size_t>(i)]);
        }
        return page;
    }
    std::optional<server::RankedEntries> Around(const std::string& board, const std::string& name,
                                                int span) override {
        const auto& entries = _boards[board];
        const auto found = entries.find(name);
        if (found == entries.end()) {
            return std::nullopt;
        }
        const auto rank = std::distance(entries.begin(), found);
        // The window is cut at the front, not shifted: with span 2, rank 5 asks for 5 entries from
        // 3, while rank 1 asks for 1 + 2 + 1 = 4 entries from 0.
        const auto first = std::max<std::int64_t>(0, rank - span);
        return server::RankedEntries{first,
                                     Top(board, first, static_cast<int>(rank - first) + span + 1)};
    }
    bool Remove(const std::string& board, const std::string& name) override {
        return _boards[board].erase(name) > 0;
    }
    std::int64_t Clear(const std::string& board) override {
        // Counted before the erase, which drops the entries along with the board.
        const auto count = static_cast<std::int64_t>(_boards[board].size());
        _boards.erase(board);
        return count;
    }
    bool Healthy() override { return true; }

private:
    std::map<std::string, std::map<std::string, server::ScoreEntry>> _boards;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const server::BoardDirectory boards({{"private", "public"}});
    MemoryStore store;
    // Built anew for each input like the store, so adds made by earlier inputs cannot affect this
    // one.
    server::AddRateLimiter limiter(1e9);
    // Both callbacks return constants, so the answer does not depend on when the input runs.
    server::RequestHandler handler(
        boards, store, limiter, {[] { return std::int64_t{1766000000000}; }, [] { return 0.0; }});
    server::Request request;
    request.Target.assign(reinterpret_cast<const char*>(data), size);
    const server::Response response = handler.Handle(request);
    // Error answers up to 599 pass; a status outside the range, such as 0, aborts so that the
    // fuzzer records the input.
    if (response.Status < 200 || response.Status > 599) {
        std::abort();
    }
    return 0;
}
