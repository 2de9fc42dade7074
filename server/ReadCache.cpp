/*
 * Remembers responses per board and call, each tagged with the caller's version, so a changed
 * version makes the old entry a miss until Keep overwrites it.
 */
#include "server/ReadCache.h"

namespace server {

ReadCache::Key ReadCache::KeyOf(const std::string& board, const LeaderboardCall& call) {
    // Name and Score are left out, so calls differing only there would share one answer.
    return {board, call.Kind, call.Start, call.Count};
}

std::optional<Response> ReadCache::Find(const std::string& board, const LeaderboardCall& call,
                                        std::uint64_t version) const {
    const std::lock_guard lock(_mutex);
    const auto found = _answers.find(KeyOf(board, call));
    if (found == _answers.end() || found->second.Version != version) {
        return std::nullopt;
    }
    return found->second.Answer;
}

void ReadCache::Keep(const std::string& board, const LeaderboardCall& call, std::uint64_t version,
                     const Response& response) {
    const std::lock_guard lock(_mutex);
    // Bounds the map: at the limit every answer goes, even when this key would only be replaced.
    if (_answers.size() >= MostAnswers) {
        _answers.clear();
    }
    _answers.insert_or_assign(KeyOf(board, call), Kept{version, response});
}

}  // namespace server
