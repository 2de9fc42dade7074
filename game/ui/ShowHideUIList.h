#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace sneaky {

/// A button's handler that hides a group of objects, then shows them again, and so on.
class ShowHideUIList : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _uIList;

    /// Sets every object of the list to the opposite of the remembered state, whatever the
    /// objects' own state, then flips the remembered state.
    void ShowOrHideUIList();

private:
    bool _isShowing = true;
};

}  // namespace sneaky
