#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class InputActionMap;

/// One binding of an action: a control path ("<Mouse>/leftButton", "<Touchscreen>/Press") and its
/// interactions text ("Press" performs on the way down, "Press(behavior=1)" on the way up).
struct InputBinding {
    std::string Name;
    std::string Id;
    std::string Path;
    std::string Interactions;
    std::string Processors;
    std::string Groups;
    std::string Action;
    bool IsComposite = false;
    bool IsPartOfComposite = false;
};

/// A button action built from an input-action description. While enabled it turns the pointer
/// events of its bound controls into started, performed and canceled notifications.
class InputAction {
public:
    /// What a notification carries: the action it comes from.
    struct CallbackContext {
        const InputAction* Action = nullptr;
    };

    InputAction(InputActionMap& map, std::string name, std::string id, std::string type,
                std::string expectedControlType);

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    const std::string& Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    void AddBinding(InputBinding binding) { _bindings.push_back(std::move(binding)); }
    InputActionMap& Map() const { return _map; }

    void Enable() { _enabled = true; }
    void Disable() { _enabled = false; }
    bool Enabled() const { return _enabled; }

    Event<const CallbackContext&> Started;
    Event<const CallbackContext&> Performed;
    Event<const CallbackContext&> Canceled;

private:
    InputActionMap& _map;
    std::string _name;
    std::string _id;
    std::string _type;
    std::string _expectedControlType;
    std::vector<InputBinding> _bindings;
    bool _enabled = false;
};

}  // namespace engine
