#pragma once

#include <vector>

#include "engine/PointerSource.h"
#include "engine/Vector2.h"

namespace engine {

class InputActionAsset;

/// The world's input phase: hands the pointer's events of the frame to every enabled action of
/// every registered action set.
class InputManager {
public:
    /// `pointer` may be null: a world without a pointer device gets no pointer events.
    explicit InputManager(PointerSource* pointer) : _pointer(pointer) {}

    /// The frame's input phase.
    void Dispatch();
    /// Where the pointer is, in screen pixels.
    Vector2 PointerScreenPosition() const;

    // Action sets register themselves for their lifetime.
    void Register(InputActionAsset& asset);
    void Unregister(InputActionAsset& asset);

private:
    PointerSource* _pointer;
    std::vector<InputActionAsset*> _assets;
};

}  // namespace engine
