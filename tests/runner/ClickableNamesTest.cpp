#include "apps/sneaky-snack/ClickableNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ContentData.h"

namespace sneaky::testing {
namespace {

// Controls of every scene count, those of hidden panels and the shop's rows too; other objects
// do not.
TEST(RunnerClickableNames, EveryButtonAndFieldOfTheScenesAndNothingElse) {
    const auto data = content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR);
    const std::set<std::string> names = apps::ClickableNames(data);
    for (const char* name : {"StartStoryMode", "NameField", "StartRankingMode", "OpenHairTab",
                             "item Beret", "PauseButton", "ContinueButton", "SoundButton"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    for (const char* name : {"Tray", "Paw", "MainPanel", "InputNamePanel"}) {
        EXPECT_FALSE(names.contains(name)) << name;
    }
}

}  // namespace
}  // namespace sneaky::testing
