#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/PointerSource.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class InputAction;
class InputActionAsset;

/// The world's input phase: hands the pointer's events of the frame to every enabled action of
/// every registered action set.
class InputManager {
public:
    /// `pointer` may be null: a world without a pointer device gets no pointer events.
    explicit InputManager(PointerSource* pointer) : _pointer(pointer) {}
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;
    /// Assets that outlive the input stop referring to it.
    ~InputManager();

    /// Offered each event first, with where it happened in screen pixels; true keeps it from
    /// the actions.
    using FirstLook = std::function<bool(const PointerEvent&, Vector2 screen)>;

    /// The frame's input phase: each event of the frame, oldest first, goes to `firstLook` and,
    /// unless it takes it, to the actions that are enabled when the event's turn comes; an
    /// action fires at most once per event.
    void Dispatch(const FirstLook& firstLook = {});
    /// Wheel notches since the last call.
    float TakeScroll();
    /// Where the pointer is, in screen pixels; while an event is delivered, where it was when
    /// that event happened.
    Vector2 PointerScreenPosition() const;

    /// Action sets register themselves for their lifetime; registering twice counts once.
    void Register(InputActionAsset& asset);
    void Unregister(InputActionAsset& asset);

private:
    // An action as seen when an event began: handlers may destroy its asset meanwhile.
    struct Target {
        Ref<InputActionAsset> Asset;
        InputAction* Action = nullptr;
    };

    void Deliver(const PointerEvent& event);
    std::vector<Target> EnabledActions() const;

    PointerSource* _pointer;
    std::vector<InputActionAsset*> _assets;
    std::optional<Vector2> _eventPosition;  // of the event being delivered
};

}  // namespace engine
