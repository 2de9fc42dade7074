/*
 * Replaces leaderboard settings in place, first from the settings file and then from the
 * environment, so a variable wins over the file. A setting that neither source gives keeps the
 * value it came with. Both passes go through the kSettings table.
 */
#include "apps/sneaky-snack/LeaderboardOverrides.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "content/ContentError.h"
#include "content/DataAsset.h"
#include "engine/JsonValueText.h"

namespace apps {

namespace {

// Ties a JSON key and an environment variable to the member they set; the member pointer lets both
// passes assign without a branch for each name.
struct Setting {
    const char* Key;
    const char* Variable;
    std::string content::LeaderboardSettings::*Field;
};

constexpr Setting kSettings[] = {
    {"webURL", "SNEAKY_LEADERBOARD_URL", &content::LeaderboardSettings::webURL},
    {"publicCode", "SNEAKY_LEADERBOARD_PUBLIC_CODE", &content::LeaderboardSettings::publicCode},
    {"privateCode", "SNEAKY_LEADERBOARD_PRIVATE_CODE", &content::LeaderboardSettings::privateCode},
};

const Setting* SettingOf(const std::string& key) {
    for (const Setting& setting : kSettings) {
        if (key == setting.Key) {
            return &setting;
        }
    }
    return nullptr;
}

// A settings file holds three short texts.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

void ApplyFile(content::LeaderboardSettings& settings, const std::filesystem::path& file) {
    const content::DataAsset asset(file, kMaxSettingsBytes);
    const content::DataValue document = asset.Root();
    for (const std::string& key : document.MemberNames()) {
        const Setting* setting = SettingOf(key);
        if (!setting) {
            // The key as a JSON value, so a huge or binary one is shown short and readable.
            document.Fail("unknown key " + engine::DescribeJsonValue(nlohmann::json(key)) +
                          " (known: webURL, publicCode, privateCode)");
        }
        const content::DataValue value = document.Member(key);
        // Only the URL is read with Name(); a row added to the table would be read with Secret()
        // unless this test changes.
        settings.*(setting->Field) =
            setting->Field == &content::LeaderboardSettings::webURL ? value.Name() : value.Secret();
    }
}

}  // namespace

void OverrideLeaderboardSettings(content::LeaderboardSettings& settings,
                                 const std::filesystem::path& dataDir) {
    const auto file = dataDir / kLeaderboardSettingsFile;
    std::error_code error;
    // A missing file is not an error here and leaves `error` clear; only a failed lookup, such as
    // a directory that may not be searched, throws.
    const bool present = std::filesystem::exists(file, error);
    if (error) {
        throw content::ContentError("cannot read " + file.string() + ": " + error.message());
    }
    if (present) {
        ApplyFile(settings, file);
    }
    for (const Setting& setting : kSettings) {
        const char* value = std::getenv(setting.Variable);
        // An empty variable counts as unset, so it cannot blank a setting.
        if (value && *value != '\0') {
            settings.*(setting.Field) = value;
        }
    }
}

}  // namespace apps
