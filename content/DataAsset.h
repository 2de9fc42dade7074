#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "content/DataValue.h"

namespace content {

/// One data asset file (`content/data/*.json`), parsed once; its values are read through
/// DataValue, which checks each one. Not movable: its values refer to it.
class DataAsset {
public:
    /// Far beyond any asset we ship, and small enough to parse at once.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    /// Reads and parses `file`; throws ContentError naming it when it is missing, is not a
    /// regular file, cannot be read, holds more than `maxBytes` or is not JSON.
    explicit DataAsset(std::filesystem::path file, std::size_t maxBytes = kMaxBytes);
    ~DataAsset();
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    /// The whole document.
    DataValue Root() const;
    /// The member `key` of the document, which must be there.
    DataValue Member(std::string_view key) const { return Root().Member(key); }

private:
    std::filesystem::path _file;
    std::unique_ptr<nlohmann::json> _document;
};

}  // namespace content
