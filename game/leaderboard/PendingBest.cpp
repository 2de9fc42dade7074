/*
 * Keeps a single integer in a small JSON file, such as {"Score":61500} while it waits and {} once
 * it is settled. Reading treats absent text, broken JSON, a missing key and a number outside 32
 * bits alike as no score, so callers have one case to handle. Settling goes through the same read,
 * once before and once after taking the lock.
 */
#include "game/leaderboard/PendingBest.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/data/SaveLock.h"
#include "game/data/SavedFile.h"

namespace sneaky {

namespace {

constexpr std::string_view kPendingBestFile = "PendingBest.json";
constexpr const char* kScore = "Score";

// An empty object: the file stays, saying that nothing is waiting.
constexpr std::string_view kNothingKept = "{}";

bool InRange(const nlohmann::json& score) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Large positives are compared as unsigned first: 18446744073709551615 fetched as a signed
    // 64-bit number would turn into -1 and pass the range test below.
    if (score.is_number_unsigned()) {
        return score.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    }
    return score.is_number_integer() && score.get<std::int64_t>() >= Limits::min() &&
           score.get<std::int64_t>() <= Limits::max();
}

}  // namespace

std::optional<std::int32_t> PendingBest::Read() {
    const std::optional<std::string> text = SavedFile(kPendingBestFile).Read();
    if (!text) {
        return std::nullopt;
    }
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // which fails the object test.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log(std::string(kPendingBestFile) + " is not a JSON object; no best score is kept");
        return std::nullopt;
    }
    const auto score = json.find(kScore);
    if (score == json.end()) {
        return std::nullopt;
    }
    if (!InRange(*score)) {
        engine::Log(std::string(kPendingBestFile) +
                    " holds no usable score; no best score is kept");
        return std::nullopt;
    }
    return score->get<std::int32_t>();
}

bool PendingBest::Keep(std::int32_t score) {
    return SavedFile(kPendingBestFile).Write(nlohmann::json{{kScore, score}}.dump());
}

bool PendingBest::Settle(std::int32_t score) {
    // An empty optional never equals a number, so having nothing kept also ends here, without
    // taking the lock.
    if (Read() != score) {
        return false;
    }
    // Read again under the lock: another copy of the game may have kept a newer best meanwhile.
    const SaveLock lock;
    if (Read() != score) {
        return false;
    }
    SavedFile(kPendingBestFile).Write(kNothingKept);
    return true;
}

}  // namespace sneaky
