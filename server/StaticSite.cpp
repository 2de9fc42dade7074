#include "server/StaticSite.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "server/UrlText.h"

namespace server {
namespace {

constexpr const char* LongCache = "public, max-age=31536000, immutable";

std::string Lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// The path below the root that `target` names, decoded: nothing when it is not a clean path
/// (a "." or ".." part, a NUL, a bad escape).
std::optional<std::string> RelativePath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    if (target.empty() || target.front() != '/') {
        return std::nullopt;
    }
    const auto decoded = UrlText::UnescapePath(target);
    if (!decoded || decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::string relative;
    for (std::size_t begin = 1; begin <= decoded->size();) {
        const auto slash = std::min(decoded->find('/', begin), decoded->size());
        const std::string_view part(decoded->data() + begin, slash - begin);
        if (part == "." || part == "..") {
            return std::nullopt;
        }
        if (!part.empty()) {
            relative += relative.empty() ? "" : "/";
            relative += part;
        }
        begin = slash + 1;
    }
    if (decoded->back() == '/') {
        relative += relative.empty() ? "index.html" : "/index.html";
    }
    return relative;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (!in || !in.seekg(0, std::ios::end)) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

/// The q value of an Accept-Encoding item, 1 when it has none.
double Quality(std::string_view item, std::size_t semicolon) {
    double quality = 1;
    if (semicolon != std::string_view::npos) {
        const auto parameter = Trim(item.substr(semicolon + 1));
        if (parameter.starts_with("q=") || parameter.starts_with("Q=")) {
            const auto value = parameter.substr(2);
            std::from_chars(value.data(), value.data() + value.size(), quality);
        }
    }
    return quality;
}

}  // namespace

StaticSite::StaticSite(const std::filesystem::path& root) {
    std::array<char, PATH_MAX> real{};
    struct stat info {};
    if (::realpath(root.c_str(), real.data()) == nullptr || ::stat(real.data(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
        throw std::invalid_argument("--site wants a directory, not \"" + root.string() + "\"");
    }
    _root = real.data();
    if (!_root.ends_with('/')) {
        _root += '/';
    }
}

Response StaticSite::Serve(const Request& request) const {
    const auto relative = RelativePath(request.Target);
    if (!relative) {
        return Response::Text(404, "not found");
    }
    const auto compressed = Resolve(*relative + ".gz");
    const bool gzip = compressed && AcceptsGzip(request.AcceptEncoding);
    const auto file = gzip ? compressed : Resolve(*relative);
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    if (!bytes) {
        return Response::Text(404, "not found");
    }
    const std::string name = relative->substr(relative->rfind('/') + 1);
    Response response;
    response.ContentType = ContentType(name);
    response.Body = std::move(*bytes);
    response.CacheControl = IsContentHashed(name) ? LongCache : "no-cache";
    if (compressed) {
        response.Headers.emplace_back("Vary", "Accept-Encoding");
    }
    if (gzip) {
        response.Headers.emplace_back("Content-Encoding", "gzip");
    }
    return response;
}

std::optional<std::filesystem::path> StaticSite::Resolve(const std::string& relative) const {
    const std::string candidate = _root + relative;
    std::array<char, PATH_MAX> real{};
    if (::realpath(candidate.c_str(), real.data()) == nullptr) {
        return std::nullopt;
    }
    const std::string_view resolved(real.data());
    if (!resolved.starts_with(_root)) {
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(real.data(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return std::filesystem::path(resolved);
}

bool StaticSite::IsContentHashed(std::string_view fileName) {
    const auto first = fileName.find('.');
    const auto last = fileName.rfind('.');
    if (first == std::string_view::npos || first == last) {
        return false;
    }
    for (std::size_t begin = first + 1; begin < last;) {
        const auto end = fileName.find('.', begin);
        const auto part = fileName.substr(begin, end - begin);
        bool hex = part.size() >= 8;
        for (const char c : part) {
            hex = hex && IsHexDigit(c);
        }
        if (hex) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

std::string_view StaticSite::ContentType(std::string_view fileName) {
    static const std::array<std::pair<std::string_view, std::string_view>, 24> types = {{
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"data", "application/octet-stream"},
        {"css", "text/css; charset=utf-8"},
        {"png", "image/png"},
        {"svg", "image/svg+xml"},
        {"json", "application/json"},
        {"map", "application/json"},
        {"webmanifest", "application/manifest+json"},
        {"txt", "text/plain; charset=utf-8"},
        {"ico", "image/x-icon"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"wav", "audio/wav"},
        {"ogg", "audio/ogg"},
        {"mp3", "audio/mpeg"},
        {"gz", "application/gzip"},
    }};
    const auto dot = fileName.rfind('.');
    const std::string extension =
        dot == std::string_view::npos ? "" : Lowercase(fileName.substr(dot + 1));
    for (const auto& [known, type] : types) {
        if (known == extension) {
            return type;
        }
    }
    return "application/octet-stream";
}

bool StaticSite::AcceptsGzip(std::string_view acceptEncoding) {
    std::optional<double> gzip;
    std::optional<double> any;
    for (std::size_t begin = 0; begin <= acceptEncoding.size();) {
        const auto comma = std::min(acceptEncoding.find(',', begin), acceptEncoding.size());
        const auto item = acceptEncoding.substr(begin, comma - begin);
        begin = comma + 1;
        const auto semicolon = item.find(';');
        const std::string coding = Lowercase(Trim(item.substr(0, semicolon)));
        if (coding == "gzip" || coding == "x-gzip") {
            gzip = Quality(item, semicolon);
        } else if (coding == "*") {
            any = Quality(item, semicolon);
        }
    }
    // A quality given for gzip itself outranks the one for "*".
    return gzip.value_or(any.value_or(0)) > 0;
}

}  // namespace server
