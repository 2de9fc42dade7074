#pragma once

#include <set>
#include <string>

#include "content/ContentData.h"

namespace content {

/// The object names of every button and input field in the scenes built from `data`, hidden
/// panels included: what a pointer script's click lines may name.
std::set<std::string> ClickableNames(const ContentData& data);

}  // namespace content
