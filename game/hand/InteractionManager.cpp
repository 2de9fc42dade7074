/*
 * Keeps at most one registered interactable marked as interacting, in a single pass over the list.
 */
#include "game/hand/InteractionManager.h"

#include "engine/World.h"

namespace sneaky {

void InteractionManager::OnCreate() {
    for (Interactable* interactable : GetWorld().FindObjectsOfType<Interactable>()) {
        _interactables.emplace_back(interactable);
    }
}

void InteractionManager::InteractWith(Interactable& interact) {
    for (const auto& entry : _interactables) {
        if (entry->IsInteracting) {
            // Already marked means no other entry is, so nothing has to change.
            if (entry == &interact) {
                return;
            }
            entry->IsInteracting = false;
        }
        if (!entry->IsInteracting) {
            entry->IsInteracting = entry == &interact;
        }
    }
}

}  // namespace sneaky
