#include "platform/web/WebSavedData.h"

#include <emscripten.h>

#include <string>

namespace platform::web {

namespace {

// Every save renames a whole new file into place (engine/TextFile.h), so a rename or a removal
// in the directory is what starts a write-back. Saves come in bursts (the three files at a game's
// end); one write-back runs at a time and one more follows it when files changed meanwhile.
// clang-format off
EM_JS(void, MountSavedData, (const char* directory, void* ready), {
    const path = UTF8ToString(directory);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    let syncing = false;
    let again = false;
    const writeBack = () => {
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        FS.syncfs(false, (error) => {
            syncing = false;
            if (error) {
                console.error("Saved data could not be written to IndexedDB: " + error);
            }
            if (again) {
                again = false;
                writeBack();
            }
        });
    };
    const inside = (file) => file === path || file.startsWith(path + "/");
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        if (inside(to)) writeBack();
    };
    const unlink = FS.unlink;
    FS.unlink = (file) => {
        unlink(file);
        if (inside(file)) writeBack();
    };
    FS.syncfs(true, (error) => {
        if (error) {
            console.error("Saved data could not be read from IndexedDB: " + error);
        }
        _sneaky_saved_data_ready(ready);
    });
});
// clang-format on

}  // namespace

void WebSavedData::Open(const std::filesystem::path& directory, std::function<void()> ready) {
    std::string path = directory.string();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    MountSavedData(path.c_str(), new std::function<void()>(std::move(ready)));
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_saved_data_ready(void* ready) {
    auto* call = static_cast<std::function<void()>*>(ready);
    (*call)();
    delete call;
}
