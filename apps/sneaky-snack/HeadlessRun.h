#pragma once

#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/ShippedFiles.h"
#include "content/ContentData.h"

namespace apps {

/// Runs the game without a window or sound device at a fixed frame time, printing every log
/// line to standard error, until the options' stop condition. A screenshot is drawn offscreen.
/// Returns the exit status.
int RunHeadless(const RunnerOptions& options, const std::filesystem::path& dataDir,
                const content::ContentData& data, const ShippedFiles& files);

}  // namespace apps
