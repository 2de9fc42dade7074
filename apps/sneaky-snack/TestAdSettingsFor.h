#pragma once

#include "content/ContentData.h"
#include "platform/ads/TestAdSettings.h"

namespace apps {

/// The environment variable that adds faults to a run's test ad service: a comma-separated
/// list of "init", "load", "show" and "skip".
inline constexpr const char* kTestAdFaultsVariable = "SNEAKY_TEST_AD_FAULTS";

/// The run's test ad service settings: the content's, on the logical screen, plus the faults
/// the environment names. `playerCloses`: a person at the window closes finished ads. Throws
/// UsageError for a fault the service does not know.
platform::ads::TestAdSettings TestAdSettingsFor(const content::ContentData& data,
                                                bool playerCloses);

}  // namespace apps
