/*
 * Builds the content paths on SDL's base path; when SDL gives none, the base stays empty and the
 * paths come out relative.
 */
#include "apps/sneaky-snack/ShippedFiles.h"

#include <SDL.h>

namespace apps {

ShippedFiles ShippedFilesBesideProgram() {
    std::filesystem::path base;
    if (char* programDir = SDL_GetBasePath()) {
        base = programDir;
        // SDL allocated the string, so SDL must free it, after the path has copied it.
        SDL_free(programDir);
    }
    const std::filesystem::path content = base / "content";
    return {content / "data", content / "art", content / "fonts" / "DejaVuSans-Bold.ttf"};
}

}  // namespace apps
