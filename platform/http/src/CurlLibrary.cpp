#include "CurlLibrary.h"

#include <dlfcn.h>

namespace platform::http {

namespace {

// The name of libcurl's ABI since 2006, then the development link for a libcurl without it.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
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
    const int features = versionInfo(CURLVERSION_NOW)->features;
    if ((features & CURL_VERSION_ASYNCHDNS) == 0) {
        Failure = "this libcurl resolves host names synchronously";
    } else if ((features & CURL_VERSION_THREADSAFE) == 0) {
        Failure = "this libcurl cannot be set up beside other threads";
    } else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Failure = "libcurl could not be started";
    }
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
