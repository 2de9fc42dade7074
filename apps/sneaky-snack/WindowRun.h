#pragma once

#include <filesystem>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/ShippedFiles.h"
#include "content/ContentData.h"

namespace apps {

/// Runs the game in a window with sound and the mouse or touch (or the options' pointer script)
/// until the window is closed or Escape (Back on a phone) is pressed. Returns the exit status;
/// throws SdlError without a display.
int RunWindowed(const RunnerOptions& options, const std::filesystem::path& dataDir,
                const content::ContentData& data, const ShippedFiles& files);

}  // namespace apps
