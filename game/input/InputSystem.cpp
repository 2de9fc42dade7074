/*
 * Builds the pointer's two actions from a JSON description and hands out checked access to them.
 * The asset owns the map and the actions; the other members are plain pointers into it, valid
 * until Dispose destroys it. PlayerActions is a light view that holds only a pointer to its
 * InputSystem, so that object must outlive it. Registered callback objects are kept in one list on
 * the InputSystem, shared by every view of it, and that list decides who is subscribed.
 */
#include "game/input/InputSystem.h"

#include <algorithm>

#include "engine/Check.h"

namespace sneaky {

// Both actions are bound to the same two controls, the left mouse button and the touchscreen
// press; only the interactions setting of the bindings tells them apart. The constructor looks up
// the names Player, Press and Release, so renaming one here makes construction fail.
const std::string_view InputSystem::kDescription = R"json({
    "name": "InputSystem",
    "maps": [
        {
            "name": "Player",
            "id": "a05a882d-c104-4993-88fd-39991cc2622c",
            "actions": [
                {
                    "name": "Press",
                    "type": "Button",
                    "id": "bd14915b-a4bc-4a90-8c27-46b620d72334",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Release",
                    "type": "Button",
                    "id": "999dff40-eb49-48f9-91fa-b32e9775d357",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "7bccc719-4038-4b7e-9a82-8a5c88636567",
                    "path": "<Mouse>/leftButton",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c0e0af13-1461-40ca-add3-00f9a672a6a9",
                    "path": "<Touchscreen>/Press",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "4784364f-dd1e-47b8-ad8e-cb16d59b9f54",
                    "path": "<Mouse>/leftButton",
                    "interactions": "Press(behavior=1)",
                    "processors": "",
                    "groups": "",
                    "action": "Release",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6c433593-e960-43f4-907d-c8d82bb407d3",
                    "path": "<Touchscreen>/Press",
                    "interactions": "Press(behavior=1)",
                    "processors": "",
                    "groups": "",
                    "action": "Release",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// The lookups need the finished asset, which works because asset is declared before the pointers
// and members are initialized in declaration order. Passing true turns a missing name into an
// exception, so a built object has all three pointers set.
InputSystem::InputSystem(std::string_view description)
    : asset(std::make_unique<engine::InputActionAsset>(description)),
      m_Player(asset->FindActionMap("Player", true)),
      m_Player_Press(m_Player->FindAction("Press", true)),
      m_Player_Release(m_Player->FindAction("Release", true)) {
}

void InputSystem::Dispose() {
    // The map and actions go with the asset, so the pointers are cleared and the list is emptied
    // without unsubscribing anyone. A second call changes nothing.
    asset.reset();
    m_Player = nullptr;
    m_PlayerActionsCallbackInterfaces.clear();
    m_Player_Press = nullptr;
    m_Player_Release = nullptr;
}

engine::InputActionAsset& InputSystem::LiveAsset() const {
    engine::Check(asset != nullptr, "InputSystem used after Dispose()");
    return *asset;
}

engine::InputAction& InputSystem::PlayerActions::Press() const {
    // Called only for its check, which must come before the dereference: after Dispose the pointer
    // is null.
    m_Wrapper->LiveAsset();
    return *m_Wrapper->m_Player_Press;
}

engine::InputAction& InputSystem::PlayerActions::Release() const {
    m_Wrapper->LiveAsset();
    return *m_Wrapper->m_Player_Release;
}

engine::InputActionMap& InputSystem::PlayerActions::Get() const {
    m_Wrapper->LiveAsset();
    return *m_Wrapper->m_Player;
}

void InputSystem::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    auto& registered = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    // The list holds each instance once; a second subscription would make its handlers run twice
    // for one notification.
    if (!instance ||
        std::find(registered.begin(), registered.end(), instance) != registered.end()) {
        return;
    }
    // Both actions are fetched before the list changes, so a disposed system throws here and the
    // instance is not recorded as registered.
    engine::InputAction& press = Press();
    engine::InputAction& release = Release();
    registered.push_back(instance);
    // All three phases go to one handler, so OnPress can run several times for a single press of
    // the button.
    press.Started.Subscribe(*instance, &IPlayerActions::OnPress);
    press.Performed.Subscribe(*instance, &IPlayerActions::OnPress);
    press.Canceled.Subscribe(*instance, &IPlayerActions::OnPress);
    release.Started.Subscribe(*instance, &IPlayerActions::OnRelease);
    release.Performed.Subscribe(*instance, &IPlayerActions::OnRelease);
    release.Canceled.Subscribe(*instance, &IPlayerActions::OnRelease);
}

void InputSystem::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    auto& registered = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    // std::erase returns how many entries it removed: 1 for a registered instance, 0 for a null or
    // unknown one, which then has nothing to unsubscribe.
    if (std::erase(registered, instance) > 0) {
        UnregisterCallbacks(*instance);
    }
}

void InputSystem::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    for (IPlayerActions* registered : m_Wrapper->m_PlayerActionsCallbackInterfaces) {
        UnregisterCallbacks(*registered);
    }
    // Emptied before AddCallbacks, whose duplicate test would otherwise skip an instance that was
    // registered already and has just been unsubscribed. With A and B registered, passing A leaves
    // A alone, and passing null leaves none.
    m_Wrapper->m_PlayerActionsCallbackInterfaces.clear();
    AddCallbacks(instance);
}

// Undoes the six subscriptions of AddCallbacks, so the two must change together. The list is left
// to the callers, because SetCallbacks is looping over it during these calls.
void InputSystem::PlayerActions::UnregisterCallbacks(IPlayerActions& instance) const {
    engine::InputAction& press = Press();
    engine::InputAction& release = Release();
    press.Started.Unsubscribe(instance, &IPlayerActions::OnPress);
    press.Performed.Unsubscribe(instance, &IPlayerActions::OnPress);
    press.Canceled.Unsubscribe(instance, &IPlayerActions::OnPress);
    release.Started.Unsubscribe(instance, &IPlayerActions::OnRelease);
    release.Performed.Unsubscribe(instance, &IPlayerActions::OnRelease);
    release.Canceled.Unsubscribe(instance, &IPlayerActions::OnRelease);
}

}  // namespace sneaky
