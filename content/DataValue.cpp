/*
 * Gives checked access to single values of a parsed JSON document. Each DataValue carries its path
 * from the root, extended by Member and Entries on the way down, so that an error can name the
 * file and the exact place. The typed readers either return a value that meets their rule or throw
 * ContentError through Fail. Most go through FailGot, which also describes the value found.
 */
#include "content/DataValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "engine/JsonValueText.h"
#include "engine/NumberText.h"

namespace content {

namespace {

// The extreme float values stand for no limit on that side, so a least of 0 alone reads "a number
// of 0 or more".
std::string RangeText(float least, float most) {
    const bool anyLeast = least == std::numeric_limits<float>::lowest();
    const bool anyMost = most == std::numeric_limits<float>::max();
    if (anyLeast && anyMost) {
        return "a finite number";
    }
    if (anyMost) {
        return "a number of " + engine::ShortestText(least) + " or more";
    }
    if (anyLeast) {
        return "a number of at most " + engine::ShortestText(most);
    }
    return "a number from " + engine::ShortestText(least) + " to " + engine::ShortestText(most);
}

}  // namespace

// Only pointers to the value and the file path are kept, so a DataValue must not outlive the
// DataAsset it came from.
DataValue::DataValue(const nlohmann::json& value, const std::filesystem::path& file,
                     std::string key)
    : _value(&value), _file(&file), _key(std::move(key)) {
}

DataValue DataValue::Member(std::string_view key) const {
    std::optional<DataValue> member = OptionalMember(key);
    if (!member) {
        Fail("needs \"" + std::string(key) + "\"");
    }
    return *member;
}

// Only a missing key gives an empty result; asking something that is not an object still throws.
std::optional<DataValue> DataValue::OptionalMember(std::string_view key) const {
    if (!_value->is_object()) {
        FailGot("must be an object");
    }
    const auto found = _value->find(key);
    if (found == _value->end()) {
        return std::nullopt;
    }
    // Builds paths step by step: "Cost" under "Items[2]" becomes "Items[2].Cost", while a member
    // of the root has no leading dot.
    return DataValue(*found, *_file,
                     _key.empty() ? std::string(key) : _key + "." + std::string(key));
}

std::vector<std::string> DataValue::MemberNames() const {
    if (!_value->is_object()) {
        FailGot("must be an object");
    }
    // The json type keeps its members sorted by name, so this is not the order in the file.
    std::vector<std::string> names;
    for (const auto& [name, value] : _value->items()) {
        names.push_back(name);
    }
    return names;
}

std::vector<DataValue> DataValue::Entries() const {
    if (!_value->is_array()) {
        FailGot("must be a list");
    }
    std::vector<DataValue> entries;
    entries.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) {
        entries.emplace_back((*_value)[i], *_file, _key + "[" + std::to_string(i) + "]");
    }
    return entries;
}

std::string DataValue::Text() const {
    if (!_value->is_string()) {
        FailGot("must be a text");
    }
    return _value->get<std::string>();
}

std::string DataValue::Name() const {
    std::string text = Text();
    if (text.empty()) {
        Fail("must not be empty");
    }
    return text;
}

// Uses Fail and not FailGot, because FailGot would put the value into the error text.
std::string DataValue::Secret() const {
    if (!_value->is_string() || _value->get_ref<const std::string&>().empty()) {
        Fail("must be a text that is not empty");
    }
    return _value->get<std::string>();
}

bool DataValue::Flag() const {
    if (!_value->is_boolean()) {
        FailGot("must be true or false");
    }
    return _value->get<bool>();
}

std::int32_t DataValue::Integer(std::int32_t least, std::int32_t most) const {
    const auto outOfRange = [&] {
        FailGot("must be a whole number from " + std::to_string(least) + " to " +
                std::to_string(most));
    };
    if (_value->is_number_integer()) {
        // An unsigned value beyond the signed 64-bit range would wrap when read as signed:
        // 18446744073709551615 would turn into -1 and might pass the range check.
        const bool fits = !_value->is_number_unsigned() ||
                          _value->get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        const std::int64_t value = fits ? _value->get<std::int64_t>() : 0;
        if (!fits || value < least || value > most) {
            outOfRange();
        }
        return static_cast<std::int32_t>(value);
    }
    if (!_value->is_number()) {
        outOfRange();
    }
    // Written with a fraction or an exponent (2.0, 1e3): usable only when whole and in range.
    const double value = _value->get<double>();
    // 1e3 passes as 1000, while 2.5 is refused because cutting its fraction changes it.
    if (!(value >= least && value <= most) || std::trunc(value) != value) {
        outOfRange();
    }
    return static_cast<std::int32_t>(value);
}

float DataValue::Number(float least, float most) const {
    const auto outOfRange = [&] { FailGot("must be " + RangeText(least, most)); };
    if (!_value->is_number()) {
        outOfRange();
    }
    const double value = _value->get<double>();
    // Compared as a double before narrowing, so 1e39 is refused instead of overflowing a float.
    // The negated form also refuses NaN.
    if (!(value >= least && value <= most)) {
        outOfRange();
    }
    return static_cast<float>(value);
}

// Zero is excluded, and so is a value like 1e-50, which is above 0 as a double but becomes 0 as a
// float.
float DataValue::Positive(float most) const {
    const auto outOfRange = [&] {
        FailGot(most == std::numeric_limits<float>::max()
                    ? std::string("must be a number greater than 0")
                    : "must be a number greater than 0 and at most " + engine::ShortestText(most));
    };
    if (!_value->is_number()) {
        outOfRange();
    }
    const double value = _value->get<double>();
    // Checked in single precision too: a tiny positive value may round to 0 there.
    if (!(value > 0.0 && value <= most) || !(static_cast<float>(value) > 0.0f)) {
        outOfRange();
    }
    return static_cast<float>(value);
}

engine::Vector2 DataValue::Vector() const {
    return {Member("x").Number(), Member("y").Number()};
}

engine::AnimationCurve DataValue::Curve(float leastValue) const {
    std::vector<engine::Keyframe> keys;
    for (const DataValue& entry : Entries()) {
        const engine::Keyframe key{
            entry.Member("Time").Number(), entry.Member("Value").Number(leastValue),
            entry.Member("InTangent").Number(), entry.Member("OutTangent").Number()};
        // Times must rise strictly: keys at 0, 1 and 1 fail at the third, so no two keys share a
        // time or leave a segment of zero length.
        if (!keys.empty() && !(key.Time > keys.back().Time)) {
            entry.Member("Time").FailGot("must be later than the key before it");
        }
        keys.push_back(key);
    }
    if (keys.empty()) {
        Fail("must have at least one key");
    }
    return engine::AnimationCurve(std::move(keys));
}

// Always throws, and the readers count on that: they go on to use the value after a failed check
// without returning first. The message runs file, path, problem, and leaves the path out for the
// root.
void DataValue::Fail(const std::string& what) const {
    throw ContentError(_file->string() + ": " + (_key.empty() ? "" : _key + ": ") + what);
}

void DataValue::FailGot(const std::string& what) const {
    Fail(what + ", got " + engine::DescribeJsonValue(*_value));
}

}  // namespace content
