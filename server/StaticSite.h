#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/Request.h"
#include "server/Response.h"

namespace server {

/// The web game's files, served from one directory: GET and HEAD, "/" and any path ending in
/// "/" as its index.html, a precompressed FILE.gz to clients that accept gzip, never a listing
/// and never a file whose real path (symbolic links resolved) lies outside the directory.
class StaticSite {
public:
    /// Throws std::invalid_argument when `root` is not a directory.
    explicit StaticSite(const std::filesystem::path& root);

    /// The file a GET or HEAD `request` names, or 404.
    Response Serve(const Request& request) const;

    /// Whether `fileName` carries a hash of its content, so its bytes never change under that
    /// name: a dot-separated part, neither the first nor the last, of 8 or more hexadecimal
    /// digits ("sneaky-snack.3f9a12bc.wasm").
    static bool IsContentHashed(std::string_view fileName);

    /// The Content-Type for `fileName`, by its extension.
    static std::string_view ContentType(std::string_view fileName);

    /// Whether an Accept-Encoding header value allows gzip.
    static bool AcceptsGzip(std::string_view acceptEncoding);

private:
    /// The real path of the regular file `relative` names inside the root, or nothing.
    std::optional<std::filesystem::path> Resolve(const std::string& relative) const;

    /// The root's real path, ending in "/".
    std::string _root;
};

}  // namespace server
