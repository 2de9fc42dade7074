/*
 * Passes a component's requests on to its game object and world. The world hears of a change of
 * enabled after the new value is stored, and hears nothing when the value stays the same.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    GetWorld().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

}  // namespace engine
