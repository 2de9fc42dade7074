#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/InputAction.h"
#include "engine/InputActionAsset.h"
#include "engine/InputActionMap.h"

namespace sneaky {

/// The game's one kind of input, a pointer going down and coming up, as the two button actions
/// Press and Release of the map Player, built from the description below. Its actions start
/// disabled and get events of the world that was current when it was built.
class InputSystem {
public:
    /// Receives both actions' started, performed and canceled notifications once registered
    /// through PlayerActions::AddCallbacks.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        /// Runs for every notification of Press.
        virtual void OnPress(const engine::InputAction::CallbackContext& context) = 0;
        /// Runs for every notification of Release.
        virtual void OnRelease(const engine::InputAction::CallbackContext& context) = 0;
    };

    /// Typed access to the map Player of one InputSystem.
    class PlayerActions {
    public:
        explicit PlayerActions(InputSystem& wrapper) : m_Wrapper(&wrapper) {}

        engine::InputAction& Press() const;
        engine::InputAction& Release() const;
        engine::InputActionMap& Get() const;
        operator engine::InputActionMap&() const { return Get(); }

        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        /// True while either action is enabled.
        bool enabled() const { return Get().Enabled(); }

        /// Subscribes OnPress to Press's started, performed and canceled notifications, then
        /// OnRelease to Release's; nothing for a null or already registered instance.
        void AddCallbacks(IPlayerActions* instance) const;
        /// Unsubscribes a registered instance; nothing for any other.
        void RemoveCallbacks(IPlayerActions* instance) const;
        /// Leaves `instance` (if not null) the only registered one.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        void UnregisterCallbacks(IPlayerActions& instance) const;

        InputSystem* m_Wrapper;
    };

    /// The description every InputSystem of the game is built from.
    static const std::string_view kDescription;

    InputSystem() : InputSystem(kDescription) {}
    /// Builds from another description; throws std::invalid_argument when it is malformed or
    /// lacks the map Player or either of its actions Press and Release.
    explicit InputSystem(std::string_view description);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The action set; nullptr after Dispose.
    engine::InputActionAsset* Asset() const { return asset.get(); }
    PlayerActions Player() { return PlayerActions(*this); }
    /// Destroys the action set: no more notifications, and any later use is an error.
    void Dispose();

    // Passed on to the action set.
    void Enable() { LiveAsset().Enable(); }
    void Disable() { LiveAsset().Disable(); }
    engine::InputAction* FindAction(std::string_view actionNameOrId,
                                    bool throwIfNotFound = false) const {
        return LiveAsset().FindAction(actionNameOrId, throwIfNotFound);
    }
    bool Contains(const engine::InputAction& action) const { return LiveAsset().Contains(action); }
    std::vector<engine::InputBinding> bindings() const { return LiveAsset().Bindings(); }

private:
    /// Throws BrokenSceneError once disposed, instead of touching the destroyed actions.
    engine::InputActionAsset& LiveAsset() const;

    std::unique_ptr<engine::InputActionAsset> asset;
    engine::InputActionMap* m_Player = nullptr;
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
    engine::InputAction* m_Player_Press = nullptr;
    engine::InputAction* m_Player_Release = nullptr;
};

}  // namespace sneaky
