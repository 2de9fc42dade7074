#include "engine/InputManager.h"

namespace engine {

void InputManager::Dispatch() {
    if (_pointer) {
        _pointer->TakeEvents();
    }
}

Vector2 InputManager::PointerScreenPosition() const {
    return _pointer ? _pointer->ScreenPosition() : Vector2{};
}

void InputManager::Register(InputActionAsset& asset) {
    _assets.push_back(&asset);
}
void InputManager::Unregister(InputActionAsset&) {
}

}  // namespace engine
