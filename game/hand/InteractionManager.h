#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/hand/Interactable.h"

namespace sneaky {

/// Records which registered interactable was pressed last (the interacting one).
class InteractionManager : public engine::Component {
public:
    /// Marks `interact` as the only interacting object; an unregistered one clears them all.
    void InteractWith(Interactable& interact);

protected:
    /// Registers every interactable active in the scene now; later ones are never added.
    void OnCreate() override;

private:
    std::vector<engine::Ref<Interactable>> _interactables;
};

}  // namespace sneaky
