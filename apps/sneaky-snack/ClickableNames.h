#pragma once

#include <set>
#include <string>

#include "content/ContentData.h"

namespace apps {

/// The object names of every button and input field of the scenes built from `data`, hidden
/// panels and the shop's rows included: what a pointer script's click lines may name. Found by
/// building each scene once in a scratch world that saves into a scratch directory, removed
/// after, so that a new control is known without a list to keep up.
std::set<std::string> ClickableNames(const content::ContentData& data);

}  // namespace apps
