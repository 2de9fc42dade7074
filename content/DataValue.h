#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Vector2.h"

namespace content {

/// One value of a data asset, named in messages by its file and key path, such as
/// "SoundEffects[3].ClipLength". Every read checks the value against what the game can use and
/// throws ContentError "<file>: <key>: <what is wrong>, got <the value>" otherwise, describing
/// the value by its kind and first bytes. Valid while its DataAsset lives.
class DataValue {
public:
    DataValue(const nlohmann::json& value, const std::filesystem::path& file, std::string key);

    /// The member `key` of an object, which must be there.
    DataValue Member(std::string_view key) const;
    /// The member `key` of an object, or nothing when it is left out.
    std::optional<DataValue> OptionalMember(std::string_view key) const;
    /// The member names of an object, in the order the parser keeps them.
    std::vector<std::string> MemberNames() const;
    /// The entries of a list, in order.
    std::vector<DataValue> Entries() const;

    std::string Text() const;
    /// A text that is not empty (a name, a clip, a sprite).
    std::string Name() const;
    /// A text that is not empty and is never shown in a message (an access code).
    std::string Secret() const;
    bool Flag() const;
    /// A whole number from `least` to `most`.
    std::int32_t Integer(std::int32_t least = std::numeric_limits<std::int32_t>::min(),
                         std::int32_t most = std::numeric_limits<std::int32_t>::max()) const;
    /// A number from `least` to `most`, finite in single precision.
    float Number(float least = std::numeric_limits<float>::lowest(),
                 float most = std::numeric_limits<float>::max()) const;
    /// A number greater than 0 and at most `most` (a duration, a maximum, a speed).
    float Positive(float most = std::numeric_limits<float>::max()) const;
    /// An object {"x": X, "y": Y} of finite numbers.
    engine::Vector2 Vector() const;
    /// A non-empty list of keys {"Time", "Value", "InTangent", "OutTangent"} of finite numbers
    /// at increasing times, with values from `leastValue` on.
    engine::AnimationCurve Curve(float leastValue = std::numeric_limits<float>::lowest()) const;

    /// Throws ContentError naming this value's file and key.
    [[noreturn]] void Fail(const std::string& what) const;
    /// Throws ContentError naming this value's file and key, and describing the value.
    [[noreturn]] void FailGot(const std::string& what) const;

    const std::string& Key() const { return _key; }
    const std::filesystem::path& File() const { return *_file; }

private:
    const nlohmann::json* _value;
    const std::filesystem::path* _file;
    std::string _key;
};

}  // namespace content
