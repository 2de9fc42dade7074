#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scrollbar.h"

namespace sneaky {

/// Starts a shop tab's list at its top.
class UIItemsHandle : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> _scrollbar;

protected:
    void Start() override;
};

}  // namespace sneaky
