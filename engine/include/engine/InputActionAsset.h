#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputActionMap.h"
#include "engine/Object.h"

namespace engine {

class InputManager;

/// A set of action maps built from an input-action JSON description. It takes part in the input
/// phase of the world that was current when it was built, for as long as it lives.
class InputActionAsset : public Object {
public:
    /// Builds the maps, actions (all disabled) and bindings of `json`, then registers with the
    /// current world's input. Throws std::invalid_argument naming the faulty part of a malformed
    /// description.
    explicit InputActionAsset(std::string_view json);
    /// Unregisters, so a destroyed asset never gets events.
    ~InputActionAsset() override;

    /// The description's "name".
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }

    /// The map named `nameOrId` (or with that id); nullptr when there is none, or
    /// std::invalid_argument when `throwIfNotFound`.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// "Map/Action", or else the first action with that name or id in map order; nullptr when
    /// there is none, or std::invalid_argument when `throwIfNotFound`.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// True when `action` belongs to one of this asset's maps.
    bool Contains(const InputAction& action) const;
    /// Every binding, map by map and action by action.
    std::vector<InputBinding> Bindings() const;

    /// Enables every action of every map.
    void Enable();
    /// Disables every action of every map.
    void Disable();

private:
    friend class InputManager;

    InputAction* FindQualifiedAction(std::string_view mapName, std::string_view actionName) const;
    InputAction* FindAnyAction(std::string_view nameOrId) const;

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    // Null once the world's input has ended before this asset.
    InputManager* _input = nullptr;
};

}  // namespace engine
