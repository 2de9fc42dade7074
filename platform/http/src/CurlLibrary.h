#pragma once

#include <curl/curl.h>

#include <string>

namespace platform::http {

/// libcurl, loaded by the first thread that needs it rather than with the program: it brings
/// some thirty shared libraries of its own (TLS, compression, authentication), whose loading
/// and linking would otherwise come before a window's first frame. Loaded and set up once per
/// process and kept to its end.
class CurlLibrary {
public:
    /// The library set up for transfers on any thread, or one with a Failure whose functions
    /// are not to be called.
    static const CurlLibrary& Get();

    /// Why libcurl cannot be used; empty when it can.
    std::string Failure;
    /// Whether transfers find the certificate authorities in libcurl's default CA directory
    /// alone, leaving its default bundle out: OpenSSL then reads only the issuers a chain asks
    /// for instead of decoding the whole bundle for each connection.
    bool CaDirectoryAlone = false;

    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_multi_wakeup) MultiWakeup = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;

private:
    CurlLibrary();
    bool Bind(void* library);
    void SetUp(void* library);
};

}  // namespace platform::http
