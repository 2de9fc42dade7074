/*
 * Builds the settings of a run's test ad service in two layers. The content's values are copied
 * first, then the faults named in the environment are switched on over them. The environment can
 * therefore add a fault but never clear one the content sets.
 */
#include "apps/sneaky-snack/TestAdSettingsFor.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/WorldSetup.h"

namespace apps {

namespace {

// Names match exactly, with no trimming or case folding: "init, load" fails on " load", and the
// message quotes the text as it was read.
void AddFault(platform::ads::TestAdSettings& settings, const std::string& fault) {
    if (fault == "init") {
        settings.FailInitialization = true;
    } else if (fault == "load") {
        settings.FailLoad = true;
    } else if (fault == "show") {
        settings.FailShow = true;
    } else if (fault == "skip") {
        settings.PlayerSkips = true;
    } else {
        throw UsageError(std::string(kTestAdFaultsVariable) + ": unknown fault \"" + fault +
                         "\" (known: init, load, show, skip)");
    }
}

}  // namespace

platform::ads::TestAdSettings TestAdSettingsFor(const content::ContentData& data,
                                                bool playerCloses) {
    const content::TestAdServiceData& service = data.TestAdService;
    platform::ads::TestAdSettings settings;
    settings.InterstitialSeconds = service.InterstitialSeconds;
    settings.RewardedSeconds = service.RewardedSeconds;
    settings.PlayerCloses = playerCloses;
    settings.ScreenSize = kLogicalScreenSize;
    settings.FailInitialization = service.FailInitialization;
    settings.FailLoad = service.FailLoad;
    settings.FailShow = service.FailShow;
    settings.PlayerSkips = service.PlayerSkips;
    if (const char* faults = std::getenv(kTestAdFaultsVariable)) {
        std::istringstream list(faults);
        for (std::string fault; std::getline(list, fault, ',');) {
            // Empty pieces are skipped, so an empty variable adds nothing and "init,,show" sets
            // just the two faults.
            if (!fault.empty()) {
                AddFault(settings, fault);
            }
        }
    }
    return settings;
}

}  // namespace apps
