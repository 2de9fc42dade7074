#pragma once

#include "content/ContentData.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace content {

/// The shop's content on its dialog box: a tab button and a scrolling page per item type, each
/// item a button with its picture, title and cost.
void BuildShopPanel(engine::World& world, const ContentData& data, engine::GameObject& box);

}  // namespace content
