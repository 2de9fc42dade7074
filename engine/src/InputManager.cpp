/*
 * Delivers pointer events to the enabled actions of the registered assets. Dispatch offers each
 * event to firstLook and passes on those it does not claim; Deliver then asks each action for its
 * notifications and raises them. Assets are held as plain pointers, so they unregister when
 * destroyed, and the manager's destructor clears their link back to it.
 */
#include "engine/InputManager.h"

#include <algorithm>

#include "engine/InputActionAsset.h"

namespace engine {

namespace {

const char* ControlPath(const PointerEvent& event) {
    return event.Touch ? "<Touchscreen>/Press" : "<Mouse>/leftButton";
}

}  // namespace

InputManager::~InputManager() {
    for (InputActionAsset* asset : _assets) {
        asset->_input = nullptr;
    }
}

void InputManager::Dispatch(const FirstLook& firstLook) {
    if (!_pointer) {
        return;
    }
    for (const PointerEvent& event : _pointer->TakeEvents()) {
        const Vector2 screen = event.Position.value_or(_pointer->ScreenPosition());
        if (!firstLook || !firstLook(event, screen)) {
            // Lets handlers that ask for PointerScreenPosition see where this event happened
            // rather than where the pointer is by now. It is reset after the loop, when the live
            // position applies again.
            _eventPosition = screen;
            Deliver(event);
        }
    }
    _eventPosition.reset();
}

float InputManager::TakeScroll() {
    return _pointer ? _pointer->TakeScroll() : 0.0f;
}

Vector2 InputManager::PointerScreenPosition() const {
    if (_eventPosition) {
        return *_eventPosition;
    }
    return _pointer ? _pointer->ScreenPosition() : Vector2{};
}

void InputManager::Register(InputActionAsset& asset) {
    // A second registration is ignored, or the asset's actions would respond twice to one event.
    if (std::find(_assets.begin(), _assets.end(), &asset) == _assets.end()) {
        _assets.push_back(&asset);
    }
}

void InputManager::Unregister(InputActionAsset& asset) {
    std::erase(_assets, &asset);
}

// Handlers may enable, disable or destroy actions: an action enabled during the event waits for
// the next one, and one disabled or destroyed before its turn (or between its own
// notifications) gets nothing more.
void InputManager::Deliver(const PointerEvent& event) {
    const char* control = ControlPath(event);
    for (const Target& target : EnabledActions()) {
        // Asset is tested first because Action is a plain pointer to something the asset owns.
        if (!target.Asset || !target.Action->Enabled()) {
            continue;
        }
        for (const auto notification : target.Action->Respond(event.EventKind, control)) {
            if (!target.Asset || !target.Action->Enabled()) {
                break;
            }
            (target.Action->*notification).Raise({target.Action});
        }
    }
}

// The order of delivery is by asset registration, then map, then action.
std::vector<InputManager::Target> InputManager::EnabledActions() const {
    std::vector<Target> targets;
    for (InputActionAsset* asset : _assets) {
        for (const auto& map : asset->Maps()) {
            for (const auto& action : map->Actions()) {
                if (action->Enabled()) {
                    targets.push_back({Ref<InputActionAsset>(asset), action.get()});
                }
            }
        }
    }
    return targets;
}

}  // namespace engine
