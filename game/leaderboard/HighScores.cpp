/*
 * Talks to the leaderboard over HTTP in routines run by one live component per world. A download
 * fills scoreList through OrganizeInfo, copies it to the top-ten asset only when every entry was
 * read, then asks for the player's own place if the name is not among the rows. Uploads settle the
 * kept best score according to the answer. _sendingPendingBest links the two paths: while a kept
 * score is being sent, downloads wait and no second send starts. Error texts pass through Masked
 * before they are logged.
 */
#include "game/leaderboard/HighScores.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/Check.h"
#include "engine/HttpRequest.h"
#include "engine/UrlEscape.h"
#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "game/leaderboard/PendingBest.h"

namespace sneaky {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kCodeMask = "<private code>";
constexpr int kNotFound = 404;

// Pieces of `text` between `separator`s.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    // The <= yields a last empty piece: "a|" gives "a" and "", and an empty text gives one empty
    // piece, so the result is never empty.
    while (begin <= text.size()) {
        std::size_t end = text.find(separator, begin);
        if (end == text.npos) {
            end = text.size();
        }
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

// A decimal 32-bit integer with an optional sign and white space around it.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == text.npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
    // from_chars accepts no plus sign, so it is removed. "+-5" keeps its plus and is rejected;
    // otherwise it would read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on overflow and on leftover characters: "12a" stops at the "a" and gives no value.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A line of a CRLF response that holds nothing but its CR counts as empty too.
bool IsBlank(std::string_view line) {
    return line.empty() || line == "\r";
}

// An answer that will not change if asked again: the board read the add and said no. A board
// that is busy, limits the rate or timed out may take it later.
bool IsRefused(const engine::HttpResult& result) {
    constexpr int kTimeout = 408;
    constexpr int kTooMany = 429;
    constexpr int kServerErrors = 500;
    return result.Status >= 400 && result.Status < kServerErrors && result.Status != kTimeout &&
           result.Status != kTooMany;
}

// The service sends at most this many entries; a longer answer is read no further.
constexpr std::size_t kMaxEntries = 100;

// The answer's lines that are not blank, at most kMaxEntries of them.
std::vector<std::string_view> Entries(std::string_view text) {
    std::vector<std::string_view> entries;
    std::size_t begin = 0;
    while (begin < text.size() && entries.size() < kMaxEntries) {
        // With no further newline, npos is cut to the text's size, so a last line without a line
        // end still counts.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = text.substr(begin, end - begin);
        if (!IsBlank(line)) {
            entries.push_back(line);
        }
        begin = end + 1;
    }
    return entries;
}

}  // namespace

engine::Ref<HighScores>& HighScores::instance() {
    return engine::World::Current().Instance<HighScores>();
}

void HighScores::OnCreate() {
    // The first component created stays the client; a later one destroys its whole game object and
    // must return before registering itself.
    if (instance()) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance() = this;
}

void HighScores::UploadScore(const std::string& username, std::int32_t score) {
    if (!instance()) {
        engine::World::Current().Log("Error uploading: no leaderboard client in this scene");
        return;
    }
    // The routine is started on the registered client, which also supplies the codes and address
    // it uses.
    instance()->StartRoutine(instance()->DatabaseUpload(username, score));
}

void HighScores::DownloadScores(std::string ownName) {
    engine::Check(_topTen != nullptr,
                  [this] { return GetGameObject().Name() + ": HighScores has no top-ten asset"; });
    // Set before the routine starts, so the scoreboard can say it is fetching from the same call
    // on, even while the routine still waits for a kept score.
    _state = FetchState::Fetching;
    StartRoutine(DatabaseDownload(std::move(ownName)));
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after co_await.
engine::Routine HighScores::DatabaseUpload(std::string userame, std::int32_t score, bool kept) {
    const std::string url =
        webURL + privateCode + "/add/" + engine::EscapeUrl(userame) + "/" + std::to_string(score);
    const engine::HttpResult result = co_await GetWorld().Http().Get(url);
    if (result.Error.empty()) {
        GetWorld().Log("Upload Successful");
    } else {
        GetWorld().Log("Error uploading" + Masked(result.Error));
    }
    SettlePendingBest(result, score);
    // Lowered whatever the answer was, so a failed send does not hold up waiting downloads. An
    // ordinary upload leaves the flag alone, as it did not raise it.
    if (kept) {
        _sendingPendingBest = false;
    }
}

// Decides what becomes of the kept score. A failure that may pass, such as a lost connection, 429
// or 503, leaves it stored for another try. A success or a refusal such as 403 settles it, since
// sending it again would change nothing.
void HighScores::SettlePendingBest(const engine::HttpResult& result, std::int32_t score) {
    if (!IsRefused(result) && !result.Error.empty()) {
        // Logs only if this score is the kept one; with nothing kept, the empty optional equals no
        // score.
        if (PendingBest::Read() == score) {
            GetWorld().Log("The best score is kept and sent again later");
        }
        return;
    }
    if (PendingBest::Settle(score) && IsRefused(result)) {
        GetWorld().Log("The leaderboard refused the best score; it is not sent again");
    }
}

void HighScores::SendPendingBest() {
    // Both the scoreboard's first frame and its refresh call this, so the flag keeps one kept
    // score from being sent twice at once.
    if (_sendingPendingBest) {
        return;
    }
    const std::optional<std::int32_t> score = PendingBest::Read();
    if (!score) {
        return;
    }
    const std::string name = JsonWork::ReadJsonPlayerData().Name;
    // Returns before the flag is raised, so a player without a name does not keep downloads
    // waiting.
    if (name.empty()) {
        GetWorld().Log("Best score kept until the player has a name");
        return;
    }
    GetWorld().Log("Sending the best score kept from an earlier game");
    // Raised before the start because the routine itself lowers it at its end.
    _sendingPendingBest = true;
    StartRoutine(DatabaseUpload(name, *score, true));
}

engine::Routine HighScores::DatabaseDownload(std::string ownName) {
    // A kept best on its way goes first, so the board fetched can hold it.
    while (_sendingPendingBest) {
        co_await engine::NextFrame();
    }
    const engine::HttpResult result =
        co_await GetWorld().Http().Get(webURL + publicCode + "/pipe/0/10");
    if (!result.Error.empty()) {
        GetWorld().Log(Masked(result.Error));
        _state = FetchState::Failed;
        co_return;
    }
    // On failure scoreList may be half filled, so the routine leaves before copying it and the
    // asset keeps its earlier rows.
    if (!OrganizeInfo(result.Body)) {
        _state = FetchState::Failed;
        co_return;
    }
    _topTen->UpdatePlayerScore(scoreList);
    _state = FetchState::Fetched;
    const bool inTopTen =
        std::any_of(scoreList.begin(), scoreList.end(),
                    [&](const PlayerScore& row) { return row.username == ownName; });
    // A place from an earlier fetch is dropped here, as it no longer applies to a player in the
    // list or without a name.
    if (ownName.empty() || inTopTen) {
        _topTen->OwnRank.reset();
        co_return;
    }
    StartRoutine(DownloadRank(std::move(ownName)));
}

engine::Routine HighScores::DownloadRank(std::string name) {
    const engine::HttpResult result =
        co_await GetWorld().Http().Get(webURL + publicCode + "/rank/" + engine::EscapeUrl(name));
    // Tested before the general error: an unknown name clears the stored place, while other
    // failures leave it as it was.
    if (result.Status == kNotFound) {
        _topTen->OwnRank.reset();
        co_return;
    }
    if (!result.Error.empty()) {
        // A board without ranks, or no network: the top ten stands on its own.
        GetWorld().Log("Error fetching the rank of " + name + ": " + Masked(result.Error));
        co_return;
    }
    const std::vector<std::string_view> lines = Entries(result.Body);
    // Only the first entry counts, and its fields are rank, name and score: "12|Ann|34500" gives
    // rank 12 and score 34500. An empty answer gives no fields and ends in the read error below.
    const std::vector<std::string_view> fields =
        lines.empty() ? std::vector<std::string_view>{} : Split(lines.front(), '|');
    const auto rank = fields.empty() ? std::nullopt : ParseInteger(fields[0]);
    // More than two fields also guarantees that fields[1], used for the name, exists.
    const auto score = fields.size() > 2 ? ParseInteger(fields[2]) : std::nullopt;
    if (!rank || !score) {
        GetWorld().Log("Error reading the rank of " + name);
        co_return;
    }
    _topTen->OwnRank = PlayerRank{*rank, PlayerScore(std::string(fields[1]), *score)};
}

bool HighScores::OrganizeInfo(const std::string& rawData) {
    // The pieces are views into rawData, so names are copied into strings before they are stored.
    // An empty answer has no entries and counts as a successful read of an empty board.
    const std::vector<std::string_view> entries = Entries(rawData);
    scoreList.assign(entries.size(), PlayerScore());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string_view> fields = Split(entries[i], '|');
        // Here the name comes first and the score second, unlike the rank answer: "Ann|34500"
        // gives 34500. One entry without a readable score rejects the whole answer.
        const auto score = fields.size() > 1 ? ParseInteger(fields[1]) : std::nullopt;
        if (!score) {
            GetWorld().Log("Error reading the top ten: entry " + std::to_string(i + 1) +
                           " has no score");
            return false;
        }
        scoreList[i] = PlayerScore(std::string(fields[0]), *score);
        GetWorld().Log(scoreList[i].username + ": " + std::to_string(scoreList[i].score));
    }
    return true;
}

std::string HighScores::Masked(std::string text) const {
    // An empty code would match at every position, and the loop below would insert masks without
    // end.
    if (privateCode.empty()) {
        return text;
    }
    // The search resumes after the inserted mask, so a code that occurs within the mask's own text
    // cannot be replaced over and over.
    for (auto at = text.find(privateCode); at != text.npos;
         at = text.find(privateCode, at + kCodeMask.size())) {
        text.replace(at, privateCode.size(), kCodeMask);
    }
    return text;
}

}  // namespace sneaky
