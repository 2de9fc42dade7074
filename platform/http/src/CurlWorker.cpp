#include "CurlWorker.h"

#include <curl/curl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "CurlLibrary.h"
#include "engine/HttpStatusError.h"
#include "engine/TextFile.h"

namespace platform::http {

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kFirstFailingStatus = 400;
// The worker's niceness: sharing a core with the main thread, it leaves it about nine tenths.
constexpr int kWorkerNiceness = 10;

long Milliseconds(float seconds) {
    return static_cast<long>(seconds * 1000.0f);
}

// Only once the worker has loaded libcurl: the caller's thread never loads it.
const CurlLibrary& Curl() {
    return CurlLibrary::Get();
}

// A transfer's work (loading the certificates, a handshake) gives way to the frame's: the system
// may run the worker on the core of the main thread that woke it, and at an equal priority it
// would take half that core while a frame is drawn. Linux sets this per thread; curl's own
// resolver threads inherit it.
void GiveWayToTheFrames() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
#endif
}

}  // namespace

struct CurlWorker::Transfer {
    engine::HttpRequestId Id = 0;
    CURL* Easy = nullptr;
    std::string Body;
    std::size_t MaxBodyBytes = 0;
    bool TooLarge = false;
    /// The reason phrase of the last status line received (a redirect brings several).
    std::string Reason;
    char ErrorText[CURL_ERROR_SIZE] = {};
    std::optional<engine::HttpResult> Result;

    // Returning less than was given makes curl stop the transfer there.
    static size_t WriteBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.Body.size() + size * count > transfer.MaxBodyBytes) {
            transfer.TooLarge = true;
            return 0;
        }
        transfer.Body.append(data, size * count);
        return size * count;
    }

    // "HTTP/1.1 404 Not Found\r\n": the reason is what follows the status code.
    static size_t ReadHeader(char* data, size_t size, size_t count, void* self) {
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            auto& reason = static_cast<Transfer*>(self)->Reason;
            const auto code = line.find(' ');
            const auto phrase = code == line.npos ? line.npos : line.find(' ', code + 1);
            reason = phrase == line.npos ? "" : std::string(line.substr(phrase + 1));
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
                reason.pop_back();
            }
        }
        return size * count;
    }
};

CurlWorker::CurlWorker(HttpLimits limits) : _limits(limits) {
    _thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    {
        const std::lock_guard hold(_lock);
        _stopping = true;
    }
    Wake();
    _thread.join();
    while (!_transfers.empty()) {
        Stop(_transfers.begin()->first);
    }
    if (_multi) {
        Curl().MultiCleanup(static_cast<CURLM*>(_multi));
    }
}

void CurlWorker::Start(engine::HttpRequestId id, std::string url) {
    {
        const std::lock_guard hold(_lock);
        _toStart.emplace_back(id, std::move(url));
    }
    Wake();
}

void CurlWorker::Cancel(engine::HttpRequestId id) {
    {
        const std::lock_guard hold(_lock);
        _toCancel.push_back(id);
    }
    Wake();
}

// Before the worker has made its multi handle it takes its orders without being woken.
void CurlWorker::Wake() {
    void* multi = nullptr;
    {
        const std::lock_guard hold(_lock);
        multi = _multi;
    }
    if (multi) {
        Curl().MultiWakeup(static_cast<CURLM*>(multi));
    }
    _ordered.notify_one();
}

std::vector<std::pair<engine::HttpRequestId, engine::HttpResult>> CurlWorker::TakeFinished() {
    const std::lock_guard hold(_lock);
    return std::exchange(_finished, {});
}

// Loading libcurl and its TLS library and setting them up take the worker's first
// milliseconds. curl's poll returns early for a socket, a transfer's time limit or a wakeup;
// the second is a bound for none of them. Without a multi handle every order fails at once.
void CurlWorker::Run() {
    constexpr int kLongestSleepMs = 1000;
    GiveWayToTheFrames();
    OpenMulti();
    auto* multi = static_cast<CURLM*>(_multi);
    while (TakeOrders()) {
        if (!multi) {
            CollectFinished();
            std::unique_lock hold(_lock);
            _ordered.wait(hold, [this] { return _stopping || !_toStart.empty(); });
            continue;
        }
        int running = 0;
        Curl().MultiPerform(multi, &running);
        CollectFinished();
        Curl().MultiPoll(multi, nullptr, 0, kLongestSleepMs, nullptr);
    }
}

void CurlWorker::OpenMulti() {
    const CurlLibrary& curl = Curl();
    CURLM* multi = curl.Failure.empty() ? curl.MultiInit() : nullptr;
    if (!multi) {
        _failure = curl.Failure.empty() ? "libcurl could not be started" : curl.Failure;
    }
    const std::lock_guard hold(_lock);
    _multi = multi;
}

// Starts and stops what was asked for; false once the transport is going away.
bool CurlWorker::TakeOrders() {
    std::vector<std::pair<engine::HttpRequestId, std::string>> toStart;
    std::vector<engine::HttpRequestId> toCancel;
    {
        const std::lock_guard hold(_lock);
        if (_stopping) {
            return false;
        }
        toStart.swap(_toStart);
        toCancel.swap(_toCancel);
    }
    for (const auto& [id, url] : toStart) {
        Begin(id, url);
    }
    for (const engine::HttpRequestId id : toCancel) {
        Stop(id);
    }
    return true;
}

void CurlWorker::Begin(engine::HttpRequestId id, const std::string& url) {
    auto& transfer = *_transfers.emplace(id, std::make_unique<Transfer>()).first->second;
    transfer.Id = id;
    if (!_multi) {
        transfer.Result = engine::HttpResult{0, "", _failure};
        return;
    }
    const CurlLibrary& curl = Curl();
    transfer.Easy = curl.EasyInit();
    if (!transfer.Easy) {
        transfer.Result = engine::HttpResult{0, "", "out of memory"};
        return;
    }
    CURL* easy = transfer.Easy;
    transfer.MaxBodyBytes = _limits.MaxBodyBytes;
    curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
    curl.EasySetopt(easy, CURLOPT_PRIVATE, &transfer);
    curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.EasySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_limits.ConnectTimeout));
    curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(_limits.RequestTimeout));
    curl.EasySetopt(easy, CURLOPT_USERAGENT, "SneakySnack");
    if (curl.CaDirectoryAlone) {
        curl.EasySetopt(easy, CURLOPT_CAINFO, nullptr);
    }
    curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl.EasySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.EasySetopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
    curl.EasySetopt(easy, CURLOPT_HEADERDATA, &transfer);
    const CURLcode accepted = curl.EasySetopt(easy, CURLOPT_URL, url.c_str());
    if (accepted != CURLE_OK) {
        Finish(transfer, accepted);
    } else if (curl.MultiAddHandle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        Finish(transfer, CURLE_OUT_OF_MEMORY);
    }
}

void CurlWorker::Stop(engine::HttpRequestId id) {
    const auto found = _transfers.find(id);
    if (found == _transfers.end()) {
        return;
    }
    if (CURL* easy = found->second->Easy) {
        Curl().MultiRemoveHandle(static_cast<CURLM*>(_multi), easy);
        Curl().EasyCleanup(easy);
    }
    _transfers.erase(found);
}

// Hands the results over, including those that ended before they started (a refused URL).
void CurlWorker::CollectFinished() {
    auto* multi = static_cast<CURLM*>(_multi);
    int left = 0;
    while (CURLMsg* message = multi ? Curl().MultiInfoRead(multi, &left) : nullptr) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        Curl().EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Finish(*transfer, message->data.result);
    }
    std::vector<std::pair<engine::HttpRequestId, engine::HttpResult>> done;
    std::erase_if(_transfers, [&](auto& entry) {
        if (!entry.second->Result) {
            return false;
        }
        done.emplace_back(entry.first, std::move(*entry.second->Result));
        return true;
    });
    if (!done.empty()) {
        const std::lock_guard hold(_lock);
        std::move(done.begin(), done.end(), std::back_inserter(_finished));
    }
}

// Ends the transfer with curl's code for it: the transport's reason, or a failing status with
// its reason phrase, or the response.
void CurlWorker::Finish(Transfer& transfer, int code) {
    engine::HttpResult result;
    const auto curlCode = static_cast<CURLcode>(code);
    if (transfer.TooLarge) {
        result.Error = "the answer is larger than " + engine::SizeText(transfer.MaxBodyBytes) +
                       "; not read further";
    } else if (curlCode != CURLE_OK) {
        result.Error =
            transfer.ErrorText[0] != '\0' ? transfer.ErrorText : Curl().EasyStrerror(curlCode);
    } else {
        long status = 0;
        Curl().EasyGetinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        result.Status = static_cast<int>(status);
        if (status >= kFirstFailingStatus) {
            result.Error = engine::HttpStatusError(static_cast<int>(status), transfer.Reason);
        }
        result.Body = std::move(transfer.Body);
    }
    transfer.Result = std::move(result);
    Curl().MultiRemoveHandle(static_cast<CURLM*>(_multi), transfer.Easy);
    Curl().EasyCleanup(transfer.Easy);
    transfer.Easy = nullptr;
}

}  // namespace platform::http
