#include "CurlLibrary.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace platform::http {

namespace {

// The name of libcurl's ABI since 2006, then the development link for a libcurl without it.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// "5ad8a5d6.0": the names OpenSSL looks a certificate's issuer up by in a CA directory.
bool IsHashedName(std::string_view name) {
    constexpr std::size_t kHashDigits = 8;
    if (name.size() < kHashDigits + 2 || name[kHashDigits] != '.') {
        return false;
    }
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const std::string_view hash = name.substr(0, kHashDigits);
    const std::string_view index = name.substr(kHashDigits + 1);
    return std::all_of(hash.begin(), hash.end(), isHex) &&
           std::all_of(index.begin(), index.end(), isDigit);
}

bool HoldsHashedCertificates(const char* directory) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory), &closedir);
    if (!listing) {
        return false;
    }
    while (const dirent* entry = readdir(listing.get())) {
        if (IsHashedName(entry->d_name)) {
            return true;
        }
    }
    return false;
}

// With both a default CA bundle and a CA directory, libcurl on OpenSSL decodes every
// certificate of the bundle again for each connection (it keeps no store across connections
// while a directory is set): some 55 ms of CPU for the system's 144. From the directory OpenSSL
// reads only the issuers a chain asks for. The system's certificate tool writes both from the
// same certificates, and the directory alone trusts no more than the two together did; a
// directory OpenSSL could not look anything up in is not relied on.
bool UsesCaDirectoryAlone(const curl_version_info_data& info) {
    return info.age >= CURLVERSION_SEVENTH && info.ssl_version &&
           std::string_view(info.ssl_version).starts_with("OpenSSL/") && info.cainfo &&
           info.capath && HoldsHashedCertificates(info.capath);
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary library;
    return library;
}

CurlLibrary::CurlLibrary() {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
        library = library ? library : dlopen(name, RTLD_NOW | RTLD_LOCAL);
    }
    if (!library) {
        Failure = std::string("libcurl cannot be loaded: ") + dlerror();
        return;
    }
    SetUp(library);
}

// A libcurl that would resolve host names on the worker's thread, holding up every other
// transfer, or whose set-up is not safe beside the game's other threads, is not used.
void CurlLibrary::SetUp(void* library) {
    decltype(&curl_version_info) versionInfo = nullptr;
    decltype(&curl_global_init) globalInit = nullptr;
    if (!Find(library, "curl_version_info", versionInfo) ||
        !Find(library, "curl_global_init", globalInit) || !Bind(library)) {
        Failure = "libcurl lacks functions this game uses";
        return;
    }
    const curl_version_info_data& info = *versionInfo(CURLVERSION_NOW);
    const int features = info.features;
    if ((features & CURL_VERSION_ASYNCHDNS) == 0) {
        Failure = "this libcurl resolves host names synchronously";
    } else if ((features & CURL_VERSION_THREADSAFE) == 0) {
        Failure = "this libcurl cannot be set up beside other threads";
    } else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Failure = "libcurl could not be started";
    }
    CaDirectoryAlone = UsesCaDirectoryAlone(info);
}

bool CurlLibrary::Bind(void* library) {
    return Find(library, "curl_easy_init", EasyInit) &&
           Find(library, "curl_easy_setopt", EasySetopt) &&
           Find(library, "curl_easy_getinfo", EasyGetinfo) &&
           Find(library, "curl_easy_cleanup", EasyCleanup) &&
           Find(library, "curl_easy_strerror", EasyStrerror) &&
           Find(library, "curl_multi_init", MultiInit) &&
           Find(library, "curl_multi_cleanup", MultiCleanup) &&
           Find(library, "curl_multi_add_handle", MultiAddHandle) &&
           Find(library, "curl_multi_remove_handle", MultiRemoveHandle) &&
           Find(library, "curl_multi_perform", MultiPerform) &&
           Find(library, "curl_multi_poll", MultiPoll) &&
           Find(library, "curl_multi_wakeup", MultiWakeup) &&
           Find(library, "curl_multi_info_read", MultiInfoRead);
}

}  // namespace platform::http
