#include "platform/http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <stdexcept>
#include <string_view>

#include "engine/HttpStatusError.h"

namespace platform::http {

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kFirstFailingStatus = 400;

bool CurlInitialised() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

long Milliseconds(float seconds) {
    return static_cast<long>(seconds * 1000.0f);
}

}  // namespace

struct CurlHttpTransport::Transfer {
    CURL* Easy = nullptr;
    std::string Body;
    /// The reason phrase of the last status line received (a redirect brings several).
    std::string Reason;
    char ErrorText[CURL_ERROR_SIZE] = {};
    std::optional<engine::HttpResult> Result;

    static size_t WriteBody(char* data, size_t size, size_t count, void* self) {
        static_cast<Transfer*>(self)->Body.append(data, size * count);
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

CurlHttpTransport::CurlHttpTransport(HttpLimits limits) : _limits(limits) {
    if ((curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0) {
        throw std::runtime_error("this libcurl resolves host names synchronously");
    }
}

CurlHttpTransport::~CurlHttpTransport() {
    while (!_transfers.empty()) {
        Cancel(_transfers.begin()->first);
    }
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

// libcurl and its TLS library start with the first request: a run that asks for nothing
// spends neither the time nor the memory.
bool CurlHttpTransport::Started() {
    if (!_multi && CurlInitialised()) {
        _multi = curl_multi_init();
    }
    return _multi != nullptr;
}

engine::HttpRequestId CurlHttpTransport::Get(const std::string& url) {
    const engine::HttpRequestId id = _nextId++;
    auto& transfer = *_transfers.emplace(id, std::make_unique<Transfer>()).first->second;
    if (!Started()) {
        transfer.Result = engine::HttpResult{0, "", "libcurl could not be started"};
        return id;
    }
    transfer.Easy = curl_easy_init();
    if (!transfer.Easy) {
        transfer.Result = engine::HttpResult{0, "", "out of memory"};
        return id;
    }
    CURL* easy = transfer.Easy;
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_limits.ConnectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(_limits.RequestTimeout));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "SneakySnack");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    const CURLcode accepted = curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (accepted != CURLE_OK) {
        Finish(transfer, accepted);
    } else if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        Finish(transfer, CURLE_OUT_OF_MEMORY);
    }
    return id;
}

void CurlHttpTransport::Poll() {
    auto* multi = static_cast<CURLM*>(_multi);
    if (!multi) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Finish(*transfer, message->data.result);
    }
}

std::optional<engine::HttpResult> CurlHttpTransport::TakeResult(engine::HttpRequestId id) {
    const auto found = _transfers.find(id);
    if (found == _transfers.end() || !found->second->Result) {
        return std::nullopt;
    }
    auto result = std::move(found->second->Result);
    _transfers.erase(found);
    return result;
}

void CurlHttpTransport::Cancel(engine::HttpRequestId id) {
    const auto found = _transfers.find(id);
    if (found == _transfers.end()) {
        return;
    }
    if (CURL* easy = found->second->Easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), easy);
        curl_easy_cleanup(easy);
    }
    _transfers.erase(found);
}

// Ends the transfer with curl's code for it: the transport's reason, or a failing status with
// its reason phrase, or the response.
void CurlHttpTransport::Finish(Transfer& transfer, int code) {
    engine::HttpResult result;
    const auto curlCode = static_cast<CURLcode>(code);
    if (curlCode != CURLE_OK) {
        result.Error =
            transfer.ErrorText[0] != '\0' ? transfer.ErrorText : curl_easy_strerror(curlCode);
    } else {
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        result.Status = static_cast<int>(status);
        if (status >= kFirstFailingStatus) {
            result.Error = engine::HttpStatusError(static_cast<int>(status), transfer.Reason);
        }
        result.Body = std::move(transfer.Body);
    }
    transfer.Result = std::move(result);
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer.Easy);
    curl_easy_cleanup(transfer.Easy);
    transfer.Easy = nullptr;
}

}  // namespace platform::http
