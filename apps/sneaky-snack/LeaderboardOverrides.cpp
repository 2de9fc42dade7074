#include "apps/sneaky-snack/LeaderboardOverrides.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentError.h"

namespace apps {

namespace {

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

void ApplyFile(content::LeaderboardSettings& settings, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw content::ContentError("cannot read " + file.string());
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw content::ContentError(file.string() + ": " + error.what());
    }
    if (!document.is_object()) {
        throw content::ContentError(file.string() + ": not a JSON object");
    }
    for (const auto& [key, value] : document.items()) {
        const Setting* setting = SettingOf(key);
        if (!setting) {
            throw content::ContentError(file.string() + ": unknown key \"" + key +
                                        "\" (known: webURL, publicCode, privateCode)");
        }
        if (!value.is_string()) {
            throw content::ContentError(file.string() + ": \"" + key + "\" must be a text");
        }
        settings.*(setting->Field) = value.get<std::string>();
    }
}

}  // namespace

void OverrideLeaderboardSettings(content::LeaderboardSettings& settings,
                                 const std::filesystem::path& dataDir) {
    const auto file = dataDir / kLeaderboardSettingsFile;
    if (std::filesystem::exists(file)) {
        ApplyFile(settings, file);
    }
    for (const Setting& setting : kSettings) {
        const char* value = std::getenv(setting.Variable);
        if (value && *value != '\0') {
            settings.*(setting.Field) = value;
        }
    }
}

}  // namespace apps
