#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/PointerSource.h"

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
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    const std::string& Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    /// Appends a binding; throws std::invalid_argument for interactions this engine cannot play
    /// (anything but none, "Press", "Press(behavior=0)" and "Press(behavior=1)").
    void AddBinding(InputBinding binding);
    InputActionMap& Map() const { return _map; }

    /// From now on the action turns its controls' events into notifications.
    void Enable() { _enabled = true; }
    /// From now on the action notifies nothing; a press in progress is dropped without a
    /// notification, so the next one starts afresh.
    void Disable();
    bool Enabled() const { return _enabled; }

    Event<const CallbackContext&> Started;
    Event<const CallbackContext&> Performed;
    Event<const CallbackContext&> Canceled;

private:
    friend class InputManager;

    using Notification = Event<const CallbackContext&> InputAction::*;

    /// The notifications that a pointer event on `control` causes, in order; updates the press
    /// in progress. The caller raises them.
    std::vector<Notification> Respond(PointerEvent::Kind kind, std::string_view control);
    const InputBinding* FirstBindingFor(std::string_view control) const;

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    std::string _type;
    std::string _expectedControlType;
    std::vector<InputBinding> _bindings;
    bool _enabled = false;
    // The control whose press the action is in the middle of: its release ends the press, and
    // other controls are ignored until then.
    std::optional<std::string> _pressedControl;
};

}  // namespace engine
