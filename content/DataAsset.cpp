/*
 * Loads one JSON file into memory and hands out DataValues that point into it, turning read and
 * parse failures into ContentError.
 */
#include "content/DataAsset.h"

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "engine/TextFile.h"

namespace content {

namespace {

std::string TextOf(const std::filesystem::path& file, std::size_t maxBytes) {
    std::optional<std::string> text;
    try {
        text = engine::ReadTextFile(file, maxBytes);
    } catch (const engine::FileError& error) {
        throw ContentError(error.what());
    }
    if (!text) {
        // ReadTextFile reports a missing file by an empty result, not by throwing, so it needs its
        // own message.
        throw ContentError("cannot read " + file.string() + ": no such file");
    }
    return *text;
}

}  // namespace

DataAsset::DataAsset(std::filesystem::path file, std::size_t maxBytes) : _file(std::move(file)) {
    const std::string text = TextOf(_file, maxBytes);
    try {
        _document = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& error) {
        // The parser quotes the token it stopped in, which may be the rest of a huge file.
        constexpr std::size_t kLongestReason = 160;
        std::string reason = error.what();
        if (reason.size() > kLongestReason) {
            reason = reason.substr(0, kLongestReason) + "...";
        }
        throw ContentError(_file.string() + ": " + reason);
    }
}

// Defined here because the header only forward-declares the json type, and deleting it needs the
// full definition.
DataAsset::~DataAsset() = default;

DataValue DataAsset::Root() const {
    // The root's key is empty, so paths in errors start at the first member.
    return DataValue(*_document, _file, "");
}

}  // namespace content
